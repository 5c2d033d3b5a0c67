/*
 * Wraps a grid row as a persistent index of its column 0 together with the view, and reads cells,
 * children and parent through the index's own model. A default or invalid row answers empty
 * everywhere: an invalid cell, a null QVariant, zero children, null records. Because the index is
 * persistent, a row follows its record when the model moves rows, which the Up and Down test
 * relies on.
 */
#include "gridrows.h"

#include <QAbstractItemModel>
#include <QTreeView>

TGridRow::TGridRow(QTreeView* view, const QModelIndex& index)
    : View(view)
    , Index(index.isValid() ? index.siblingAtColumn(0) : QModelIndex()) {}

QModelIndex TGridRow::Cell(int column) const {
    return Index.isValid() ? QModelIndex(Index).siblingAtColumn(column) : QModelIndex();
}

QString TGridRow::text(int column) const {
    return data(column, Qt::DisplayRole).toString();
}

QVariant TGridRow::data(int column, int role) const {
    const QModelIndex cell = Cell(column);
    return cell.isValid() ? cell.data(role) : QVariant();
}

int TGridRow::childCount() const {
    return Index.isValid() ? Index.model()->rowCount(Index) : 0;
}

TGridRow TGridRow::child(int i) const {
    return Index.isValid() ? TGridRow(View, Index.model()->index(i, 0, Index)) : TGridRow();
}

TGridRow TGridRow::parent() const {
    return Index.isValid() ? TGridRow(View, Index.parent()) : TGridRow();
}

TVornGrille* TGridRow::Grille() const {
    const auto* model = qobject_cast<const TRoomListModel*>(Index.model());
    return model != nullptr ? model->Grille(Index) : nullptr;
}

TVornRoom* TGridRow::Room() const {
    return TRoomListModel::Room(Index);
}

int TopRowCount(const QTreeView* grid) {
    return grid->model()->rowCount();
}

TGridRow TopRow(QTreeView* grid, int row) {
    return TGridRow(grid, grid->model()->index(row, 0));
}

TGridRow CurrentGridRow(QTreeView* grid) {
    return TGridRow(grid, grid->currentIndex());
}

void SetCurrentCell(QTreeView* grid, const TGridRow& row, int column) {
    grid->setCurrentIndex(row.Cell(column));
}

QString HeaderText(const QTreeView* grid, int column) {
    return grid->model()->headerData(column, Qt::Horizontal).toString();
}

QList<TGridRow> AllRows(QTreeView* grid) {
    QList<TGridRow> rows;
    // Rooms come first, each followed directly by its grilles; only one level of children is read.
    for (int i = 0; i < TopRowCount(grid); ++i) {
        const TGridRow room = TopRow(grid, i);
        rows << room;
        for (int c = 0; c < room.childCount(); ++c)
            rows << room.child(c);
    }
    return rows;
}
