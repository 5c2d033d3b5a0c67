#include "model/vornbuilding.h"

#include "model/cardnumbers.h"
#include "model/cardtext.h"
#include "model/vornroom.h"

TVornBuilding::TVornBuilding(const QString& name, TVorn* parent)
    : TVorn(name, parent) {}

TVorn* TVornBuilding::CreateChild(const QString& name) {
    return AppendChild(name, std::make_unique<TVornRoom>(name, this));
}

bool TVornBuilding::Load() {
    const bool loaded = TVorn::Load();
    // Reset before the early return, so a failed load leaves no stale measured flag.
    Measured = false;
    // Runs before the result is checked, so room names are sorted out even when the building's own
    // data did not load.
    KeepRoomFoldersApart();
    if (!loaded)
        return false;
    FanPositionIn = DataLine(1);
    FanPositionOut = DataLine(2);
    FanType = DataLine(3);
    DesignIn = ReadStoredFlow(DataLine(4));
    DesignOut = ReadStoredFlow(DataLine(5));
    DesignResult = ReadStoredFlow(DataLine(6));
    // An empty result line means no measured totals; the in and out lines are then not read.
    const QString result = DataLine(9);
    if (!result.isEmpty()) {
        Measured = true;
        MeasuredIn = ReadStoredFlow(DataLine(7));
        MeasuredOut = ReadStoredFlow(DataLine(8));
        MeasuredResult = ReadStoredFlow(result);
    }
    Remarks = DataLine(10);
    return true;
}

void TVornBuilding::KeepRoomFoldersApart() {
    // A room named from its data file may bear the folder name of a room loaded after it, which
    // keeps that name: the first room then takes its own folder's name back.
    for (int i = 0; i < ChildCount(); ++i) {
        TVorn* room = ChildAt(i);
        // Only a room whose name differs from its stored folder name can clash. For example, room
        // A is stored as R1 but named R2, and room B is stored as R2: A takes the name R1 back.
        // The comparison ignores case.
        if (!room || room->Name == room->StoredName)
            continue;
        for (int j = 0; j < ChildCount(); ++j) {
            const TVorn* other = ChildAt(j);
            if (j != i && other && other->StoredName.compare(room->Name, Qt::CaseInsensitive) == 0) {
                room->Name = room->StoredName;
                break;
            }
        }
    }
}

bool TVornBuilding::Save(double timeStamp, const ProgressNotify& progress) {
    Lines = QStringList{CardUpper(Name).left(13),
                        FanPositionIn,
                        FanPositionOut,
                        FanType,
                        FormatFlow(DesignIn),
                        FormatFlow(DesignOut),
                        FormatFlow(DesignResult),
                        Measured ? FormatFlow(MeasuredIn) : QString(),
                        Measured ? FormatFlow(MeasuredOut) : QString(),
                        Measured ? FormatFlow(MeasuredResult) : QString(),
                        Remarks};
    return TVorn::Save(timeStamp, progress);
}

void TVornBuilding::CopyTo(TVorn* target, bool designOnly) {
    // A target that is not a building receives nothing.
    auto* building = dynamic_cast<TVornBuilding*>(target);
    if (!building)
        return;
    TVorn::CopyTo(building, designOnly);
    building->FanPositionIn = FanPositionIn;
    building->FanPositionOut = FanPositionOut;
    building->FanType = FanType;
    building->DesignIn = DesignIn;
    building->DesignOut = DesignOut;
    building->DesignResult = DesignResult;
    building->Remarks = Remarks;
    // A design-only copy drops the measured totals and zeroes them.
    building->Measured = designOnly ? false : Measured;
    building->MeasuredIn = designOnly ? 0.0 : MeasuredIn;
    building->MeasuredOut = designOnly ? 0.0 : MeasuredOut;
    building->MeasuredResult = designOnly ? 0.0 : MeasuredResult;
}

// ReadXml and WriteXml: model/exchangereader.cpp and model/exchangewriter.cpp.
