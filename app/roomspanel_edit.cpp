// The room panel's handlers: adding rooms with their grilles, changing a room's type and grille
// counts, deleting rooms and grilles, moving rooms, the enabling of the buttons from the focused
// row, and the storing of every accepted cell edit into its grille at once.

#include "app/roomspanel.h"

#include "app/openproject.h"
#include "app/roomlistdelegate.h"
#include "app/roomlistmodel.h"

#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogs/roomdlg.h"
#include "model/cardnumbers.h"
#include "model/catalogtext.h"
#include "model/flowentry.h"
#include "model/flowfigures.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/formattext.h"

#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

// Only Yes goes on; Return answers No, the safe answer to a deletion.
bool ConfirmDeletion(QWidget* owner, const char* id, const QString& name) {
    TConfirmDlg confirm(owner, FormatText(CatalogueText(QString::fromLatin1(id)), name), TReturnAnswer::No);
    return confirm.exec() == ResultYes;
}

QString GrilleName(bool supply, int number) {
    return (supply ? QStringLiteral("SUPPLY") : QStringLiteral("EXHAUST")) + QString::number(number);
}

} // namespace

// The GRILLE and MEASURED FLOW cells only show: the focus passes on to the next cell that can
// take it in the direction it came from (a click counts as coming from the left), or back.
void TRoomsPanel::KeepFocusOffFixedCells(const QModelIndex& current, const QModelIndex& previous) {
    const auto takesFocus = [this](int column) {
        return column >= 0 && column < RoomListColumnCount && column != GrilleCol && column != MeasuredCol &&
               !RoomList->isColumnHidden(column) && RoomList->columnWidth(column) > 0;
    };
    if (!current.isValid() || takesFocus(current.column()))
        return;
    const int step = previous.isValid() && previous.column() > current.column() ? -1 : 1;
    for (const int direction : {step, -step}) {
        for (int column = current.column() + direction; column >= 0 && column < RoomListColumnCount;
             column += direction) {
            if (takesFocus(column)) {
                RoomList->setCurrentIndex(current.siblingAtColumn(column));
                return;
            }
        }
    }
}

bool TRoomsPanel::CommitRoomListEdit() {
    return RoomListDelegate->Commit();
}

void TRoomsPanel::EndRoomListEdit() {
    RoomListDelegate->End();
}

int TRoomsPanel::LiveRoomCount() const {
    if (Open.Building() == nullptr)
        return 0;
    int live = 0;
    for (int i = 0; i < Open.Building()->ChildCount(); ++i) {
        const TVorn* room = Open.Building()->ChildAt(i);
        if (room != nullptr && !room->Deleted)
            ++live;
    }
    return live;
}

void TRoomsPanel::RoomListFocusedNodeChanged() {
    for (QPushButton* b : {DelRoomBtn, EditRoomBtn, UpRoomBtn, DownRoomBtn})
        b->setEnabled(false);
    // The card keeps at most MaxRooms live rooms of a building.
    NewRoomBtn->setEnabled(Open.Building() == nullptr || LiveRoomCount() < TRoomDlg::MaxRooms);
    const QModelIndex row = RoomList->currentIndex();
    if (!row.isValid())
        return;
    const bool roomRow = TRoomListModel::IsRoomRow(row);
    const int index = row.row();
    UpRoomBtn->setEnabled(roomRow && index > 0);
    DownRoomBtn->setEnabled(roomRow && index < RoomModel->RoomCount() - 1);
    EditRoomBtn->setEnabled(roomRow);
    DelRoomBtn->setEnabled(true);
}

void TRoomsPanel::NewRoomBtnClick() {
    if (Open.Project() == nullptr || Open.Building() == nullptr || !CommitRoomListEdit())
        return;
    const int freeRooms = TRoomDlg::MaxRooms - LiveRoomCount();
    if (freeRooms <= 0)
        return;
    QString roomType;
    QString supplyType;
    QString exhaustType;
    int rooms = 0;
    int supply = 0;
    int exhaust = 0;
    int result = ResultCancel;
    {
        TRoomDlg dialog(this, roomType, rooms, supply, exhaust, supplyType, exhaustType, *Open.Project(),
                        freeRooms);
        result = dialog.exec();
    }
    if (result != ResultOK)
        return;
    Open.SetUnsaved(true);
    AddRooms(roomType, std::min(rooms, freeRooms), supply, exhaust, supplyType, exhaustType);
}

void TRoomsPanel::AddRooms(const QString& roomType, int rooms, int supply, int exhaust,
                           const QString& supplyType, const QString& exhaustType) {
    if (Open.Building() == nullptr)
        return;
    EndRoomListEdit();
    // The rooms join the grid in one step, after their records are made.
    std::vector<TRoomListModel::TShownRoom> shown;
    shown.reserve(size_t(std::max(0, rooms)));
    for (int r = 0; r < rooms; ++r) {
        auto* room = static_cast<TVornRoom*>(Open.Building()->CreateChild(roomType));
        room->RoomType = roomType;
        for (const bool isSupply : {true, false}) {
            const int count = isSupply ? supply : exhaust;
            for (int j = 1; j <= count; ++j) {
                auto* grille = static_cast<TVornGrille*>(room->CreateChild(GrilleName(isSupply, j)));
                grille->Supply = isSupply;
                grille->GrilleType = isSupply ? supplyType : exhaustType;
            }
        }
        // Without grilles asked for, the room still gets its one supply grille.
        shown.push_back(RoomRows(room));
    }
    const int first = RoomModel->RoomCount();
    const int added = int(shown.size());
    RoomModel->InsertRooms(first, std::move(shown));
    for (int r = first; r < first + added; ++r)
        RoomList->expand(RoomModel->RoomIndex(r));
    NameRooms();
}

void TRoomsPanel::EditRoomBtnClick() {
    const QModelIndex row = RoomList->currentIndex();
    TVornRoom* room = RowRoom(row);
    if (Open.Project() == nullptr || !TRoomListModel::IsRoomRow(row) || room == nullptr ||
        !CommitRoomListEdit())
        return;
    const int roomRow = row.row();
    int oldSupply = 0;
    int oldExhaust = 0;
    for (const TVornGrille* grille : RoomModel->RoomAt(roomRow).Grilles)
        ++(grille->Supply ? oldSupply : oldExhaust);

    // The type comes from the room itself: a renamed room type is already there.
    QString roomType = room->RoomType;
    QString supplyType;
    QString exhaustType;
    int rooms = 1;
    int supply = oldSupply;
    int exhaust = oldExhaust;
    int result = ResultCancel;
    {
        TRoomDlg dialog(this, roomType, rooms, supply, exhaust, supplyType, exhaustType, *Open.Project());
        result = dialog.exec();
    }
    if (result != ResultOK)
        return;
    Open.SetUnsaved(true);
    room->RoomType = roomType;

    // The last grilles of each kind go.
    int dropSupply = oldSupply - supply;
    int dropExhaust = oldExhaust - exhaust;
    for (int i = room->ChildCount() - 1; i >= 0; --i) {
        auto* grille = static_cast<TVornGrille*>(room->ChildAt(i));
        if (grille == nullptr || grille->Deleted)
            continue;
        int& drop = grille->Supply ? dropSupply : dropExhaust;
        if (drop > 0) {
            room->DeleteChild(grille);
            --drop;
        }
    }
    for (const bool isSupply : {true, false}) {
        const int old = isSupply ? oldSupply : oldExhaust;
        const int wanted = isSupply ? supply : exhaust;
        for (int i = 0; i < wanted - old; ++i) {
            auto* grille = static_cast<TVornGrille*>(room->CreateChild(GrilleName(isSupply, old + i + 1)));
            grille->Supply = isSupply;
            grille->GrilleType = isSupply ? supplyType : exhaustType;
        }
    }
    FillRoomRows(roomRow, room);
    NameRooms();
}

void TRoomsPanel::DelRoomBtnClick() {
    const QModelIndex row = RoomList->currentIndex();
    if (Open.Building() == nullptr || !row.isValid() || !CommitRoomListEdit())
        return;
    const bool roomRow = TRoomListModel::IsRoomRow(row);
    TVornRoom* room = RowRoom(row);
    const int index = RoomModel->RowOf(room);
    if (room == nullptr || index < 0)
        return;

    if (roomRow) {
        if (!ConfirmDeletion(this, "REALY_WANT_TO_DELETE_ROOM", RoomModel->RoomAt(index).Shown))
            return;
        Open.SetUnsaved(true);
        Open.Building()->DeleteChild(room);
        // No cell of the row may keep an editor or the focus while it goes.
        EndRoomListEdit();
        RoomList->setCurrentIndex(QModelIndex());
        RoomModel->RemoveRoom(index);
        NameRooms();
        RoomList->setCurrentIndex(RoomModel->RoomIndex(std::max(0, index - 1)));
    } else {
        if (!ConfirmDeletion(this, "REALY_WANT_TO_DELETE_GRILLE",
                             row.siblingAtColumn(GrilleCol).data().toString()))
            return;
        Open.SetUnsaved(true);
        EndRoomListEdit();
        TVornGrille* grille = RowGrille(row);
        RoomList->setCurrentIndex(RoomModel->RoomIndex(index));
        room->DeleteChild(grille);
        FillRoomRows(index, room);
        emit GrillesChanged();
    }
    RoomListFocusedNodeChanged();
}

void TRoomsPanel::UpRoomBtnClick() {
    const QModelIndex row = RoomList->currentIndex();
    if (TRoomListModel::IsRoomRow(row) && row.row() > 0)
        MoveRoomRow(row.row(), row.row() - 1);
}

void TRoomsPanel::DownRoomBtnClick() {
    const QModelIndex row = RoomList->currentIndex();
    if (TRoomListModel::IsRoomRow(row) && row.row() < RoomModel->RoomCount() - 1)
        MoveRoomRow(row.row(), row.row() + 1);
}

// The focused room row at `from` changes places with the room row at `to`, in the grid and in
// the building's room list; the focus stays with the moved room.
void TRoomsPanel::MoveRoomRow(int from, int to) {
    if (Open.Building() == nullptr || !CommitRoomListEdit())
        return;
    TVornRoom* moved = RoomModel->RoomAt(from).Room;
    Open.Building()->ExchangeChildren(moved, RoomModel->RoomAt(to).Room);
    EndRoomListEdit();
    RoomList->setCurrentIndex(QModelIndex());
    RoomModel->SwapWithNext(std::min(from, to));
    RoomList->expand(RoomModel->RoomIndex(from));
    RoomList->expand(RoomModel->RoomIndex(to));
    RoomList->setCurrentIndex(RoomModel->RoomIndex(RoomModel->RowOf(moved)));
    RoomListFocusedNodeChanged();
    NameRooms();
    Open.SetUnsaved(true);
}

void TRoomsPanel::RoomListEdited(const QModelIndex& index, const QString& text) {
    TVornGrille* grille = RowGrille(index);
    if (Open.Project() == nullptr || grille == nullptr)
        return;
    const int column = index.column();
    QString* stored = nullptr;
    switch (column) {
    case TypeCol:
        stored = &grille->GrilleType;
        break;
    case PosCol:
        stored = &grille->Position;
        break;
    case SituationCol:
        stored = &grille->Situation;
        break;
    case DesignCol: {
        // Read exactly in the shown unit and stored as the card will keep it, a whole tenth of
        // m3/h (8,25 l/s is 29.7 m3/h), and shown again from what was stored: the cell, the
        // totals, the card and a reopened project show the same tenth.
        qint64 tenths = 0;
        if (ReadFlowEntryTenths(text, Open.FlowUnit(), tenths))
            Open.SetDesignFlow(*grille, tenths); // shown through DesignFlowChanged
        return;
    }
    default:
        return;
    }
    if (text.compare(*stored, Qt::CaseInsensitive) != 0)
        Open.SetUnsaved(true);
    *stored = text;
    RoomModel->GrilleChanged(grille, column, column);
}

void TRoomsPanel::DesignFlowChanged(TVornGrille* grille) {
    RoomModel->GrilleChanged(grille, DesignCol, DesignCol);
    // The grille's verdict and its room's totals follow the new design.
    ShowRoomVerdicts(grille);
}
