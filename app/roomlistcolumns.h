#pragma once

// The columns of the room grid RoomList, in display order.
enum TRoomListColumn : int {
    RoomCol = 0,
    GrilleCol,
    TypeCol,
    PosCol,
    SituationCol,
    TempCol,
    DesignCol,
    MeasuredCol,
    RoomTypeCol,
    RoomListColumnCount
};

// The deviation column is there only while the deviation switch is on. It comes after the hidden
// room type column, so that it shows right after the measured flow, and with the switch off the
// grid keeps exactly its columns above.
inline constexpr int DeviationCol = RoomListColumnCount;
// While the balancing switch is on, its three columns follow the deviation column (hidden while the
// deviation switch is off).
inline constexpr int RatioCol = DeviationCol + 1;
inline constexpr int TargetCol = DeviationCol + 2;
inline constexpr int AdjustCol = DeviationCol + 3;
inline constexpr int BalancingColumnCount = DeviationCol + 4;
