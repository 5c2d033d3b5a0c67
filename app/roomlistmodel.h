#pragma once

// TRoomListModel: the room grid's rows over the shown building's records, in two levels. A room's
// first grille is shown in the room's own top-level row, its further grilles in child rows. An
// index's internal pointer is its record (the room in a room's row, the grille in a child row),
// so a row is no object and costs nothing
// until the view asks for one of its cells. The cells are read from the records each time: a
// changed record needs only a dataChanged for its index (GrilleChanged).
//
// The model holds which grilles are shown and in which order (supply first, then exhaust); the
// window decides that order and the room names, and stores every accepted edit in the records.

#include "app/roomlistrow.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TVorn;
class TVornGrille;
class TVornProject;
class TVornRoom;

class TRoomListModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // A room as the grid shows it: its live grilles in the shown order, the first `Supply` of
    // them supply grilles, and the text of its ROOM cell.
    struct TShownRoom {
        TVornRoom* Room = nullptr;
        std::vector<TVornGrille*> Grilles;
        int Supply = 0;
        QString Shown;
    };

    TRoomListModel(const TGridVerdicts& verdicts, QObject* parent = nullptr);

    // The project whose units the flows and temperatures are shown in (nullptr: no cells).
    void SetProject(const TVornProject* project) { Project = project; }
    // The journal's readings of a grille for its measured flow's tooltip (empty: none).
    std::function<QString(const TVornGrille&)> History;

    // --- Rows ----------------------------------------------------------------------------------
    // All rooms at once (a reset: the view lays them out once).
    void SetRooms(std::vector<TShownRoom> rooms);
    void Clear() { SetRooms({}); }
    int RoomCount() const { return int(Rooms.size()); }
    const TShownRoom& RoomAt(int row) const { return Rooms[size_t(row)]; }
    // The row of a room, -1 when it is not shown.
    int RowOf(const TVornRoom* room) const;
    // Rooms inserted before `row` in one step.
    void InsertRooms(int row, std::vector<TShownRoom> rooms);
    void RemoveRoom(int row);
    // The room at `row` and the one below change places.
    void SwapWithNext(int row);
    // The grilles of a shown room anew (its child rows change, its own row shows the first one).
    void SetGrilles(int row, std::vector<TVornGrille*> grilles, int supply);
    // The texts of rooms' ROOM cells, each a row and its text, told to the view at once (one
    // cell, or a new layout for several: a tree view told of a range measures all its rows).
    void SetShownNames(const std::vector<std::pair<int, QString>>& names);

    // --- Indexes -------------------------------------------------------------------------------
    // The record an index carries: the room in a room's own row, the grille in a child row.
    static TVorn* Record(const QModelIndex& index);
    static bool IsRoomRow(const QModelIndex& index);
    // The grille a row shows (a room's own row shows its first grille), and its room.
    TVornGrille* Grille(const QModelIndex& index) const;
    static TVornRoom* Room(const QModelIndex& index);
    // The cell of a grille in a column; invalid when the grille is not shown.
    QModelIndex IndexOf(const TVornGrille* grille, int column) const;
    // The room's own row.
    QModelIndex RoomIndex(int row, int column = 0) const;
    // Every row from top to bottom: each room row, then its grille rows (column 0).
    std::vector<QModelIndex> RowsInOrder() const;
    // The number a grille has among the grilles of its kind in its room (1 for the first).
    int NumberOf(const QModelIndex& index) const;

    // --- Changes -------------------------------------------------------------------------------
    // The cells of one grille from `first` to `last` column changed (one dataChanged).
    void GrilleChanged(const TVornGrille* grille, int first, int last);
    // The cells of a room's own row from `first` to `last` column changed.
    void RoomChanged(int row, int first, int last);
    // Every cell of every row changed (a unit, a switch or the tolerances).
    void EverythingChanged();
    void SetColumnCount(int columns);
    void SetHeader(int column, const QString& text);
    QString Header(int column) const { return Headers.value(column); }

    // --- QAbstractItemModel --------------------------------------------------------------------
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The cell editors store through the window (TRoomListDelegate::Edited): the cells only
    // show records, so a value set here is accepted and shown from the record.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    QVariant PlainData(const TVornGrille& grille, const TShownRoom& room, int position, int column,
                       int role) const;
    void Reindex(int from);

    const TGridVerdicts& Verdicts;
    const TVornProject* Project = nullptr;
    std::vector<TShownRoom> Rooms;
    QHash<const TVornRoom*, int> RowByRoom;
    QStringList Headers;
    int Columns;
};
