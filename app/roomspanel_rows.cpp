// The rows of the room grid: one row per grille, a room's first grille in the room's own row, its
// further grilles in child rows; and the names of the rooms after their room types. The grid's
// model (app/roomlistmodel.h) shows the records themselves: here the panel decides which grilles
// a room shows in which order, and keeps the records fit to be shown.

#include "app/roomspanel.h"

#include "app/openproject.h"
#include "app/panelfields.h"
#include "app/roomlistdelegate.h"

#include "model/listchoice.h"
#include "model/roomnames.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QPushButton>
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

void TRoomsPanel::ShowBuilding() {
    TVornBuilding* building = Open.Project() != nullptr ? Open.Building() : nullptr;
    if (building == nullptr)
        return;
    FillGridChoices();
    Verdicts.Tolerance = Open.RoomRule();
    RoomModel->SetHeader(TempCol, CaptionWithUnit("MEASURED_TEMP", Open.TempUnitName()));
    RoomModel->SetHeader(DesignCol, CaptionWithUnit("DESIGN_FLOW", Open.FlowUnitName()));
    RoomModel->SetHeader(MeasuredCol, CaptionWithUnit("MEASURED_FLOW", Open.FlowUnitName()));
    ShowDeviationHeader();
    ApplyBalancingColumns();

    // Rows are rebuilt whole: an open cell edit ends first (an accepted entry is stored, a
    // refused one dropped), so that nothing is stored into a row that goes.
    EndRoomListEdit();
    // The rooms join the grid at once: the view lays out the rows once, and asks only for the
    // cells in sight.
    std::vector<TRoomListModel::TShownRoom> rooms;
    rooms.reserve(size_t(building->ChildCount()));
    for (int i = 0; i < building->ChildCount(); ++i) {
        auto* room = static_cast<TVornRoom*>(building->ChildAt(i));
        // A room without any grille entry gets no row.
        if (room == nullptr || room->Deleted || room->ChildCount() == 0)
            continue;
        rooms.push_back(RoomRows(room));
    }
    RoomModel->SetRooms(std::move(rooms));
    RoomList->expandAll();
    // A building is shown from its first row, whatever the grid showed before.
    RoomList->scrollToTop();
    setVisible(true);
    // The rows, the room names and the totals turn the mark on themselves where they change a
    // record.
    NameRooms();
}

void TRoomsPanel::Clear() {
    // No row stays bound to a record that may go with its project.
    RoomModel->Clear();
    setVisible(false);
    for (QPushButton* b : {DelRoomBtn, EditRoomBtn, UpRoomBtn, DownRoomBtn})
        b->setEnabled(false);
}

TVornGrille* TRoomsPanel::RowGrille(const QModelIndex& index) const {
    return RoomModel->Grille(index);
}

TVornRoom* TRoomsPanel::RowRoom(const QModelIndex& index) {
    return TRoomListModel::Room(index);
}

void TRoomsPanel::FillGridChoices() {
    RoomListDelegate->DecimalSeparator = Open.DecimalMark();
    Verdicts.Separator = Open.DecimalMark();
    RoomModel->SetProject(Open.Project());
    if (Open.Project() == nullptr)
        return;
    RoomListDelegate->SetChoices(TypeCol, Open.Project()->GrilleTypes);
    RoomListDelegate->SetChoices(PosCol, Open.Project()->GrillePositions);
    RoomListDelegate->SetChoices(SituationCol, Open.Project()->GrilleSituations);
}

TRoomListModel::TShownRoom TRoomsPanel::RoomRows(TVornRoom* room) {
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
                Open.SetUnsaved(true);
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
        Open.SetUnsaved(true);
        ChooseListEntries(*grille);
        shown.Grilles.push_back(grille);
        shown.Supply = grille->Supply ? 1 : 0;
    }
    return shown;
}

void TRoomsPanel::ChooseListEntries(TVornGrille& grille) {
    const std::pair<int, QString*> choices[] = {
        {TypeCol, &grille.GrilleType}, {PosCol, &grille.Position}, {SituationCol, &grille.Situation}};
    for (const auto& [column, value] : choices) {
        if (Choose(*value, RoomListDelegate->Choices(column)))
            Open.SetUnsaved(true);
    }
}

void TRoomsPanel::FillRoomRows(int row, TVornRoom* room) {
    // The child rows go: no editor may stay open on one of them.
    EndRoomListEdit();
    TRoomListModel::TShownRoom shown = RoomRows(room);
    RoomModel->SetGrilles(row, std::move(shown.Grilles), shown.Supply);
    RoomList->expand(RoomModel->RoomIndex(row));
    ShowRoomVerdicts(RowGrille(RoomModel->RoomIndex(row)));
}

// Rooms of a room type are named after it; when several rooms share a type they are numbered
// from the top. The names are made storable and unique in the building (see RoomNames); the
// ROOM cells show the type and the number among the rooms of that type.
void TRoomsPanel::NameRooms() {
    TVornBuilding* building = Open.Building();
    if (Open.Project() == nullptr || building == nullptr)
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
    for (int i = 0; i < building->ChildCount(); ++i) {
        auto* room = static_cast<TVornRoom*>(building->ChildAt(i));
        if (room == nullptr || room->Deleted || shown.contains(room))
            continue;
        rooms.push_back(room);
        rows.push_back(-1);
        input.push_back(TRoomNameInput{room->RoomType, room->Name, false});
    }

    const std::vector<TRoomName> names = RoomNames(input, Open.Project()->RoomTypes);
    std::vector<std::pair<int, QString>> shownNames;
    for (size_t i = 0; i < rooms.size(); ++i) {
        // Name and list entry alike, so that the building finds the room under its name.
        if (rooms[i]->Name != names[i].Name ||
            building->EntryText(building->IndexOfChild(rooms[i])) != names[i].Name)
            Open.SetUnsaved(true);
        building->RenameChild(names[i].Name, rooms[i]);
        if (rows[i] >= 0 && !names[i].Shown.isNull())
            shownNames.emplace_back(rows[i], names[i].Shown);
    }
    RoomModel->SetShownNames(shownNames);
    RoomListFocusedNodeChanged();
    emit GrillesChanged();
}

bool TRoomsPanel::ShowMeasurements(const std::vector<TVornGrille*>& taken) {
    bool shown = false;
    for (const TVornGrille* grille : taken) {
        // A grille not shown (of another building) has no cell to change.
        if (!RoomModel->IndexOf(grille, TempCol).isValid())
            continue;
        // Its measured temperature and flow, one row's cells.
        RoomModel->GrilleChanged(grille, TempCol, MeasuredCol);
        ShowRoomVerdicts(grille);
        shown = true;
    }
    // The judged cells (flags, deviations, room totals) are painted from the records: the rows
    // in sight are painted again.
    if (shown)
        Repaint();
    return shown;
}

void TRoomsPanel::Repaint() {
    RoomList->viewport()->update();
}
