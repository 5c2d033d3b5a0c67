// The rows of the room grid: one row per grille, a room's first grille in the room's own row, its
// further grilles in child rows; and the names of the rooms after their room types. The grid's
// model (app/roomlistmodel.h) shows the records themselves: here the window decides which grilles
// a room shows in which order, and keeps the records fit to be shown.

#include "app/mainform.h"
#include "app/roomlistdelegate.h"
#include "app/roomlistmodel.h"

#include "model/catalogtext.h"
#include "model/flowfigures.h"
#include "model/listchoice.h"
#include "model/roomnames.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QSet>
#include <QTreeView>

#include <vector>

namespace {

// A text of the grille that must stand for one of the column's choices: one that stands for none
// becomes the first choice (the record changes), unless there are no choices. A value the card
// stored upper-cased or cut stands for its entry and stays as it is.
// True when the record changed.
bool Choose(QString& value, const QStringList& choices) {
    if (choices.isEmpty() || FindChoice(choices, value) >= 0)
        return false;
    value = choices.first();
    return true;
}

} // namespace

TVornGrille* TMainForm::RowGrille(const QModelIndex& index) const {
    return RoomModel->Grille(index);
}

TVornRoom* TMainForm::RowRoom(const QModelIndex& index) {
    return TRoomListModel::Room(index);
}

void TMainForm::FillGridChoices() {
    RoomListDelegate->DecimalSeparator = DecimalSeparator;
    RoomModel->SetProject(CurrentProject);
    if (CurrentProject == nullptr)
        return;
    RoomListDelegate->SetChoices(TypeCol, CurrentProject->GrilleTypes);
    RoomListDelegate->SetChoices(PosCol, CurrentProject->GrillePositions);
    RoomListDelegate->SetChoices(SituationCol, CurrentProject->GrilleSituations);
}

TRoomListModel::TShownRoom TMainForm::RoomRows(TVornRoom* room) {
    TRoomListModel::TShownRoom shown;
    shown.Room = room;
    // Supply grilles first, then exhaust grilles; the records are renamed without gaps.
    for (const bool supply : {true, false}) {
        int n = 0;
        for (int i = 0; i < room->ChildCount(); ++i) {
            auto* grille = static_cast<TVornGrille*>(room->ChildAt(i));
            if (grille == nullptr || grille->Deleted || grille->Supply != supply)
                continue;
            ++n;
            const QString name =
                (supply ? QStringLiteral("SUPPLY") : QStringLiteral("EXHAUST")) + QString::number(n);
            if (grille->Name != name) {
                grille->Name = name;
                SetUnsaved(true);
            }
            ChooseListEntries(*grille);
            shown.Grilles.push_back(grille);
        }
        if (supply)
            shown.Supply = n;
    }
    // A room keeps at least one grille.
    if (shown.Grilles.empty()) {
        auto* grille = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY1")));
        SetUnsaved(true);
        ChooseListEntries(*grille);
        shown.Grilles.push_back(grille);
        shown.Supply = grille->Supply ? 1 : 0;
    }
    return shown;
}

void TMainForm::ChooseListEntries(TVornGrille& grille) {
    const std::pair<int, QString*> choices[] = {
        {TypeCol, &grille.GrilleType}, {PosCol, &grille.Position}, {SituationCol, &grille.Situation}};
    for (const auto& [column, value] : choices) {
        if (Choose(*value, RoomListDelegate->Choices(column)))
            SetUnsaved(true);
    }
}

void TMainForm::FillRoomRows(int row, TVornRoom* room) {
    // The child rows go: no editor may stay open on one of them.
    EndRoomListEdit();
    TRoomListModel::TShownRoom shown = RoomRows(room);
    RoomModel->SetGrilles(row, std::move(shown.Grilles), shown.Supply);
    RoomList->expand(RoomModel->RoomIndex(row));
    ShowRoomVerdicts(RowGrille(RoomModel->RoomIndex(row)));
}

// The sign of a design flow follows the kind of grille, not the stored value.
QString TMainForm::DesignFlowText(const TVornGrille& grille) const {
    return ShownFlowWithSign(!grille.Supply, grille.DesignFlow, FlowUnitOf(CurrentProject->FlowUnitId),
                             DecimalSeparator);
}

// Rooms of a room type are named after it; when several rooms share a type they are numbered
// from the top. The names are made storable and unique in the building (see RoomNames); the
// ROOM cells show the type and the number among the rooms of that type.
void TMainForm::NameRooms() {
    if (CurrentProject == nullptr || CurrentBuilding == nullptr)
        return;
    std::vector<TVornRoom*> rooms;
    std::vector<int> rows;
    std::vector<TRoomNameInput> input;
    QSet<const TVornRoom*> shown;
    for (int i = 0; i < RoomModel->RoomCount(); ++i) {
        TVornRoom* room = RoomModel->RoomAt(i).Room;
        if (room == nullptr || room->Deleted || shown.contains(room))
            continue;
        shown.insert(room);
        rooms.push_back(room);
        rows.push_back(i);
        input.push_back(TRoomNameInput{room->RoomType, room->Name, true});
    }
    // Live rooms the grid does not show (no grilles at all) keep their names, and the others
    // steer clear of them.
    for (int i = 0; i < CurrentBuilding->ChildCount(); ++i) {
        auto* room = static_cast<TVornRoom*>(CurrentBuilding->ChildAt(i));
        if (room == nullptr || room->Deleted || shown.contains(room))
            continue;
        rooms.push_back(room);
        rows.push_back(-1);
        input.push_back(TRoomNameInput{room->RoomType, room->Name, false});
    }

    const std::vector<TRoomName> names = RoomNames(input, CurrentProject->RoomTypes);
    std::vector<std::pair<int, QString>> shownNames;
    for (size_t i = 0; i < rooms.size(); ++i) {
        // Name and list entry alike, so that the building finds the room under its name.
        if (rooms[i]->Name != names[i].Name ||
            CurrentBuilding->EntryText(CurrentBuilding->IndexOfChild(rooms[i])) != names[i].Name)
            SetUnsaved(true);
        CurrentBuilding->RenameChild(names[i].Name, rooms[i]);
        if (rows[i] >= 0 && !names[i].Shown.isNull())
            shownNames.emplace_back(rows[i], names[i].Shown);
    }
    RoomModel->SetShownNames(shownNames);
    RoomListFocusedNodeChanged();
    ShowTotals();
}
