// The rows of the room grid: one row per grille, a room's first grille in the room's own row, its
// further grilles in child rows; and the names of the rooms after their room types. Each row is
// bound to its grille record, and the grid only shows what the records hold.

#include "app/mainform.h"
#include "app/roomlistdelegate.h"

#include "model/catalogtext.h"
#include "model/flowentry.h"
#include "model/flowfigures.h"
#include "model/listchoice.h"
#include "model/roomnames.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QSet>
#include <QTreeWidget>

#include <cmath>
#include <vector>

namespace {

void Bind(QTreeWidgetItem* row, TVornGrille* grille) {
    row->setData(RoomCol, BindingRole, QVariant::fromValue(reinterpret_cast<quintptr>(grille)));
}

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

TVornGrille* TMainForm::RowGrille(const QTreeWidgetItem* row) {
    return TRoomListRow::Grille(row);
}

TVornRoom* TMainForm::RowRoom(const QTreeWidgetItem* row) {
    const TVornGrille* grille = RowGrille(row);
    return grille == nullptr ? nullptr : static_cast<TVornRoom*>(grille->Parent);
}

void TMainForm::FillGridChoices() {
    RoomListDelegate->DecimalSeparator = DecimalSeparator;
    if (CurrentProject == nullptr)
        return;
    RoomListDelegate->SetChoices(TypeCol, CurrentProject->GrilleTypes);
    RoomListDelegate->SetChoices(PosCol, CurrentProject->GrillePositions);
    RoomListDelegate->SetChoices(SituationCol, CurrentProject->GrilleSituations);
}

void TMainForm::FillRoomRows(QTreeWidgetItem* row, TVornRoom* room) {
    // The child rows go: no editor may stay open on one of them.
    EndRoomListEdit();
    Bind(row, nullptr);
    qDeleteAll(row->takeChildren());

    // Supply grilles first, then exhaust grilles; the records are renamed without gaps.
    for (const bool supply : {true, false}) {
        int n = 0;
        for (int i = 0; i < room->ChildCount(); ++i) {
            auto* grille = static_cast<TVornGrille*>(room->ChildAt(i));
            if (grille == nullptr || grille->Deleted || grille->Supply != supply)
                continue;
            QTreeWidgetItem* target = RowGrille(row) == nullptr ? row : new TRoomListRow(row, GridVerdicts);
            ++n;
            const QString name =
                (supply ? QStringLiteral("SUPPLY") : QStringLiteral("EXHAUST")) + QString::number(n);
            if (grille->Name != name) {
                grille->Name = name;
                SetUnsaved(true);
            }
            FillGrilleRow(target, grille, n);
        }
    }
    // A room keeps at least one grille.
    if (RowGrille(row) == nullptr) {
        auto* grille = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY1")));
        SetUnsaved(true);
        FillGrilleRow(row, grille, 1);
    }
    row->setText(RoomTypeCol, room->RoomType);
    row->setExpanded(true);
    ShowRoomVerdicts(row);
}

void TMainForm::FillGrilleRow(QTreeWidgetItem* row, TVornGrille* grille, int number) {
    Bind(row, grille);
    // The delegate decides which cells take an editor.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    row->setText(
        GrilleCol,
        CatalogueText(grille->Supply ? QStringLiteral("SUPPLY") : QStringLiteral("EXHAUST")).toUpper() +
            u' ' + QString::number(number));
    const std::pair<int, QString*> choices[] = {
        {TypeCol, &grille->GrilleType}, {PosCol, &grille->Position}, {SituationCol, &grille->Situation}};
    for (const auto& [column, value] : choices) {
        if (Choose(*value, RoomListDelegate->Choices(column)))
            SetUnsaved(true);
        row->setText(column, *value);
    }

    row->setText(DesignCol, DesignFlowText(*grille));
    ShowMeasuredCells(row, *grille);
    for (const int column : {TempCol, DesignCol, MeasuredCol})
        row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    ShowGrilleHistory(row, grille);
}

void TMainForm::ShowMeasuredCells(QTreeWidgetItem* row, const TVornGrille& grille) {
    const QChar separator = DecimalSeparator;
    if (grille.HasMeasuredTemp)
        row->setText(TempCol,
                     ShownTemperature(grille.MeasuredTemp, CurrentProject->TempUnitId == 2, separator));
    else
        row->setText(TempCol, QStringLiteral("x"));
    if (grille.HasMeasuredFlow)
        row->setText(MeasuredCol, ShownFlowWithSign(grille.MeasuredFlow < 0, grille.MeasuredFlow,
                                                    FlowUnitOf(CurrentProject->FlowUnitId), separator));
    else
        row->setText(MeasuredCol, QStringLiteral("x"));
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
    std::vector<QTreeWidgetItem*> rows;
    std::vector<TRoomNameInput> input;
    QSet<const TVornRoom*> shown;
    for (int i = 0; i < RoomList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = RoomList->topLevelItem(i);
        TVornRoom* room = RowRoom(row);
        if (room == nullptr || room->Deleted || shown.contains(room))
            continue;
        shown.insert(room);
        rooms.push_back(room);
        rows.push_back(row);
        input.push_back(TRoomNameInput{room->RoomType, room->Name, true});
    }
    // Live rooms the grid does not show (no grilles at all) keep their names, and the others
    // steer clear of them.
    for (int i = 0; i < CurrentBuilding->ChildCount(); ++i) {
        auto* room = static_cast<TVornRoom*>(CurrentBuilding->ChildAt(i));
        if (room == nullptr || room->Deleted || shown.contains(room))
            continue;
        rooms.push_back(room);
        rows.push_back(nullptr);
        input.push_back(TRoomNameInput{room->RoomType, room->Name, false});
    }

    const std::vector<TRoomName> names = RoomNames(input, CurrentProject->RoomTypes);
    for (size_t i = 0; i < rooms.size(); ++i) {
        // Name and list entry alike, so that the building finds the room under its name.
        if (rooms[i]->Name != names[i].Name ||
            CurrentBuilding->EntryText(CurrentBuilding->IndexOfChild(rooms[i])) != names[i].Name)
            SetUnsaved(true);
        CurrentBuilding->RenameChild(names[i].Name, rooms[i]);
        if (rows[i] != nullptr && !names[i].Shown.isNull())
            rows[i]->setText(RoomCol, names[i].Shown);
    }
    RoomListFocusedNodeChanged();
    ShowTotals();
}
