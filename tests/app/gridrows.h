#pragma once

// The room grid's rows for tests, read through its model and view as the user's window shows
// them: a row is the model index of its first column. The grid itself is RoomList(form) of
// formwidgets.h, found by its objectName.

#include "app/roomlistmodel.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QString>
#include <QVariant>

#include <cstddef>

class QTreeView;

class TGridRow {
public:
    TGridRow() = default;
    TGridRow(QTreeView* view, const QModelIndex& index);

    // Rows are handed around like the pointers they once were.
    const TGridRow* operator->() const { return this; }
    explicit operator bool() const { return Index.isValid(); }
    bool operator==(const TGridRow& other) const { return Index == other.Index; }
    bool operator==(std::nullptr_t) const { return !Index.isValid(); }

    QModelIndex Cell(int column) const;
    QString text(int column) const;
    QVariant data(int column, int role) const;
    int childCount() const;
    TGridRow child(int i) const;
    TGridRow parent() const;
    // The grille the row shows and its room.
    TVornGrille* Grille() const;
    TVornRoom* Room() const;

    QTreeView* View = nullptr;
    QPersistentModelIndex Index;
};

// The rows of the window's grid (RoomList in formwidgets.h).
int TopRowCount(const QTreeView* grid);
TGridRow TopRow(QTreeView* grid, int row);
// The row of the current cell (none without one).
TGridRow CurrentGridRow(QTreeView* grid);
// Makes a cell current, as a click or the keys do.
void SetCurrentCell(QTreeView* grid, const TGridRow& row, int column);
QString HeaderText(const QTreeView* grid, int column);
// Every row from top to bottom: each room row, then its grille rows.
QList<TGridRow> AllRows(QTreeView* grid);
