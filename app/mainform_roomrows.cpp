// The rows of the room grid: one row per grille, a room's first grille in the room's own row,
// its further grilles in child rows; and the names of the rooms after their room types. Each
// row is bound to its grille record.

#include "app/mainform.h"

#include "model/catalogtext.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QHash>
#include <QTreeWidget>

#include <cmath>
#include <vector>

namespace {

constexpr int BindingRole = Qt::UserRole;

void Bind(QTreeWidgetItem* row, TVornGrille* grille) {
    row->setData(RoomCol, BindingRole, QVariant::fromValue(reinterpret_cast<quintptr>(grille)));
}

// A text of the grille that must be one of the column's choices: one that is not becomes the
// first choice (the record changes), unless there are no choices.
const QString& Chosen(QString& value, const QStringList& choices) {
    if (!choices.isEmpty() && !choices.contains(value))
        value = choices.first();
    return value;
}

QString Signed(bool plus, const QString& digits) {
    return (plus ? QStringLiteral("+") : QStringLiteral("-")) + digits;
}

} // namespace

TVornGrille* TMainForm::RowGrille(const QTreeWidgetItem* row) {
    return row == nullptr ? nullptr
                          : reinterpret_cast<TVornGrille*>(row->data(RoomCol, BindingRole).value<quintptr>());
}

void TMainForm::FillGridChoices() {
    if (CurrentProject == nullptr)
        return;
    TypeChoices = CurrentProject->GrilleTypes;
    PosChoices = CurrentProject->GrillePositions;
    SituationChoices = CurrentProject->GrilleSituations;
}

void TMainForm::FillRoomRows(QTreeWidgetItem* row, TVornRoom* room) {
    Bind(row, nullptr);
    qDeleteAll(row->takeChildren());

    // Supply grilles first, then exhaust grilles; the records are renamed without gaps.
    for (const bool supply : {true, false}) {
        int n = 0;
        for (int i = 0; i < room->ChildCount(); ++i) {
            auto* grille = static_cast<TVornGrille*>(room->ChildAt(i));
            if (grille == nullptr || grille->Deleted || grille->Supply != supply)
                continue;
            QTreeWidgetItem* target = RowGrille(row) == nullptr ? row : new QTreeWidgetItem(row);
            ++n;
            grille->Name =
                (supply ? QStringLiteral("SUPPLY") : QStringLiteral("EXHAUST")) + QString::number(n);
            FillGrilleRow(target, grille, n);
        }
    }
    // A room keeps at least one grille.
    if (RowGrille(row) == nullptr) {
        auto* grille = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY1")));
        FillGrilleRow(row, grille, 1);
    }
    row->setText(RoomTypeCol, room->RoomType);
    row->setExpanded(true);
}

void TMainForm::FillGrilleRow(QTreeWidgetItem* row, TVornGrille* grille, int number) {
    Bind(row, grille);
    row->setText(
        GrilleCol,
        CatalogueText(grille->Supply ? QStringLiteral("SUPPLY") : QStringLiteral("EXHAUST")).toUpper() +
            u' ' + QString::number(number));
    row->setText(TypeCol, Chosen(grille->GrilleType, TypeChoices));
    row->setText(PosCol, Chosen(grille->Position, PosChoices));
    row->setText(SituationCol, Chosen(grille->Situation, SituationChoices));

    if (grille->HasMeasuredTemp) {
        const double t = grille->MeasuredTemp * CurrentProject->TempFactor + CurrentProject->TempOffset;
        row->setText(TempCol, Signed(t >= 0, FixedText(std::abs(t))));
    } else {
        row->setText(TempCol, QStringLiteral("x"));
    }
    const double f = CurrentProject->FlowFactor;
    // The sign of a design flow follows the kind of grille, not the stored value.
    row->setText(DesignCol, Signed(grille->Supply, FixedText(std::abs(grille->DesignFlow * f))));
    if (grille->HasMeasuredFlow)
        row->setText(MeasuredCol,
                     Signed(grille->MeasuredFlow >= 0, FixedText(std::abs(grille->MeasuredFlow * f))));
    else
        row->setText(MeasuredCol, QStringLiteral("x"));
    for (const int column : {TempCol, DesignCol, MeasuredCol})
        row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

// Rooms of a room type are named after it; when several rooms share a type they are numbered
// from the top. The rows are walked once: each room joins the rooms of its type.
void TMainForm::NameRooms() {
    if (CurrentProject == nullptr || CurrentBuilding == nullptr)
        return;
    QHash<QString, std::vector<QTreeWidgetItem*>> byType;
    for (int i = 0; i < RoomList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = RoomList->topLevelItem(i);
        const TVornGrille* grille = RowGrille(row);
        if (grille != nullptr && grille->Parent != nullptr)
            byType[static_cast<TVornRoom*>(grille->Parent)->RoomType].push_back(row);
    }
    for (const QString& type : CurrentProject->RoomTypes) {
        const auto rows = byType.constFind(type);
        if (rows == byType.constEnd())
            continue;
        const bool numbered = rows->size() > 1;
        int n = 0;
        for (QTreeWidgetItem* row : *rows) {
            TVorn* room = RowGrille(row)->Parent;
            if (numbered) {
                ++n;
                CurrentBuilding->RenameChild(type + QString::number(n), room);
                row->setText(RoomCol, type + u' ' + QString::number(n));
            } else {
                room->Name = type;
                row->setText(RoomCol, type);
            }
        }
    }
    ShowTotals();
}
