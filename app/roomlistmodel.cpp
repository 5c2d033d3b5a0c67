/*
 * Presents the rooms of a building as a two-level tree for the room grid. Each top row is a room
 * and shows its first grille beside the room's own cells, and each further grille of that room is
 * a child row below it. Every index carries its record as the internal pointer: the room for a top
 * row and the grille for a child row. RowByRoom maps each room to its top row and has to be
 * brought up to date after every change of the row order. The cell texts are read from the records
 * each time they are asked for, so the owner changes a record first and then calls one of the
 * Changed methods so that the view paints it again.
 */
#include "app/roomlistmodel.h"

#include "app/roomlistcolumns.h"

#include "model/catalogtext.h"
#include "model/flowfigures.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <algorithm>
#include <utility>

// The model opens with the base columns only; SetColumnCount adds the deviation and balancing
// columns or takes them away again.
TRoomListModel::TRoomListModel(const TGridVerdicts& verdicts, QObject* parent)
    : QAbstractItemModel(parent)
    , Verdicts(verdicts)
    , Columns(RoomListColumnCount) {}

// QHash::insert overwrites an existing entry, so the rooms at and after from get their current
// rows without a removal step.
void TRoomListModel::Reindex(int from) {
    for (int r = from; r < RoomCount(); ++r)
        RowByRoom.insert(Rooms[size_t(r)].Room, r);
}

void TRoomListModel::SetRooms(std::vector<TShownRoom> rooms) {
    beginResetModel();
    Rooms = std::move(rooms);
    RowByRoom.clear();
    RowByRoom.reserve(RoomCount());
    Reindex(0);
    endResetModel();
}

int TRoomListModel::RowOf(const TVornRoom* room) const {
    return RowByRoom.value(room, -1);
}

void TRoomListModel::InsertRooms(int row, std::vector<TShownRoom> rooms) {
    if (rooms.empty())
        return;
    // A row outside the list is clamped, so rooms are always inserted at the start, at the end or
    // between two rooms.
    row = std::clamp(row, 0, RoomCount());
    beginInsertRows(QModelIndex(), row, row + int(rooms.size()) - 1);
    Rooms.insert(Rooms.begin() + row, std::make_move_iterator(rooms.begin()),
                 std::make_move_iterator(rooms.end()));
    Reindex(row);
    endInsertRows();
}

void TRoomListModel::RemoveRoom(int row) {
    if (row < 0 || row >= RoomCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // The room leaves the map first; Reindex then moves each room that followed it one row up.
    RowByRoom.remove(Rooms[size_t(row)].Room);
    Rooms.erase(Rooms.begin() + row);
    Reindex(row);
    endRemoveRows();
}

void TRoomListModel::SwapWithNext(int row) {
    if (row < 0 || row + 1 >= RoomCount())
        return;
    // The lower room moves before the upper one, with its grille rows.
    beginMoveRows(QModelIndex(), row + 1, row + 1, QModelIndex(), row);
    std::swap(Rooms[size_t(row)], Rooms[size_t(row) + 1]);
    Reindex(row);
    endMoveRows();
}

void TRoomListModel::SetGrilles(int row, std::vector<TVornGrille*> grilles, int supply) {
    if (row < 0 || row >= RoomCount())
        return;
    TShownRoom& room = Rooms[size_t(row)];
    // The child rows go and come; the room's own row stays and shows its first grille.
    const QModelIndex roomIndex = RoomIndex(row);
    // The first grille lives on the room's own row, so a room with n grilles has n - 1 children,
    // and none when it has none or one.
    const int oldChildren = std::max(0, int(room.Grilles.size()) - 1);
    if (oldChildren > 0) {
        beginRemoveRows(roomIndex, 0, oldChildren - 1);
        // One grille is kept while the children go, so the room row still has a grille to show
        // during the removal.
        room.Grilles.resize(1);
        endRemoveRows();
    }
    const int newChildren = std::max(0, int(grilles.size()) - 1);
    // The new list is assigned inside begin/endInsertRows, so rowCount gives the old count before
    // and the new count after.
    if (newChildren > 0) {
        beginInsertRows(roomIndex, 0, newChildren - 1);
        room.Grilles = std::move(grilles);
        room.Supply = supply;
        endInsertRows();
    } else {
        room.Grilles = std::move(grilles);
        room.Supply = supply;
    }
    // The room row's own cells show the first grille, which may have changed as well, so every
    // column of that row is reported.
    emit dataChanged(roomIndex, RoomIndex(row, Columns - 1));
}

void TRoomListModel::SetShownNames(const std::vector<std::pair<int, QString>>& names) {
    int first = -1;
    int last = -1;
    for (const auto& [row, shown] : names) {
        // Rows outside the list and names that did not change are skipped; when nothing is left,
        // nothing is emitted.
        if (row < 0 || row >= RoomCount() || Rooms[size_t(row)].Shown == shown)
            continue;
        Rooms[size_t(row)].Shown = shown;
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    if (first < 0)
        return;
    if (first == last) {
        const QModelIndex cell = RoomIndex(first, RoomCol);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
        return;
    }
    // A tree view measures every row of a changed range again; a new layout measures only the
    // rows in sight.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

// Every index this model creates carries a TVorn pointer; an invalid index gives nullptr.
TVorn* TRoomListModel::Record(const QModelIndex& index) {
    return index.isValid() ? static_cast<TVorn*>(index.internalPointer()) : nullptr;
}

bool TRoomListModel::IsRoomRow(const QModelIndex& index) {
    return dynamic_cast<const TVornRoom*>(Record(index)) != nullptr;
}

// On a room row the grille shown is the room's first one, or nullptr for a room without grilles;
// on a child row the record itself is the grille.
TVornGrille* TRoomListModel::Grille(const QModelIndex& index) const {
    TVorn* record = Record(index);
    if (auto* room = dynamic_cast<TVornRoom*>(record)) {
        const int row = RowOf(room);
        return row >= 0 && !Rooms[size_t(row)].Grilles.empty() ? Rooms[size_t(row)].Grilles.front() : nullptr;
    }
    return static_cast<TVornGrille*>(record);
}

TVornRoom* TRoomListModel::Room(const QModelIndex& index) {
    TVorn* record = Record(index);
    if (auto* room = dynamic_cast<TVornRoom*>(record))
        return room;
    // A child row's record is a grille, and its Parent is taken as the room that holds it.
    return record != nullptr ? static_cast<TVornRoom*>(record->Parent) : nullptr;
}

QModelIndex TRoomListModel::RoomIndex(int row, int column) const {
    if (row < 0 || row >= RoomCount())
        return QModelIndex();
    return createIndex(row, column, static_cast<TVorn*>(Rooms[size_t(row)].Room));
}

QModelIndex TRoomListModel::IndexOf(const TVornGrille* grille, int column) const {
    if (grille == nullptr)
        return QModelIndex();
    const int row = RowOf(static_cast<const TVornRoom*>(grille->Parent));
    if (row < 0)
        return QModelIndex();
    const std::vector<TVornGrille*>& grilles = Rooms[size_t(row)].Grilles;
    for (size_t i = 0; i < grilles.size(); ++i) {
        // Position 0 is the room's own row; position i from 1 up is child row i - 1.
        if (grilles[i] == grille)
            return i == 0 ? RoomIndex(row, column)
                          : createIndex(int(i) - 1, column, static_cast<TVorn*>(grilles[i]));
    }
    return QModelIndex();
}

// Gives one index per shown line, in column 0, in the order the tree shows them: each room's row
// and then its grille rows.
std::vector<QModelIndex> TRoomListModel::RowsInOrder() const {
    std::vector<QModelIndex> rows;
    for (int r = 0; r < RoomCount(); ++r) {
        const std::vector<TVornGrille*>& grilles = Rooms[size_t(r)].Grilles;
        for (size_t i = 0; i < grilles.size(); ++i)
            rows.push_back(i == 0 ? RoomIndex(r)
                                  : createIndex(int(i) - 1, 0, static_cast<TVorn*>(grilles[i])));
    }
    return rows;
}

// Supply grilles come first and are numbered from 1, then the exhaust grilles start again at 1.
// With Supply = 2, positions 0, 1, 2 and 3 give 1, 2, 1 and 2.
int TRoomListModel::NumberOf(const QModelIndex& index) const {
    const int row = RowOf(Room(index));
    if (row < 0)
        return 0;
    const TShownRoom& room = Rooms[size_t(row)];
    const int position = IsRoomRow(index) ? 0 : index.row() + 1;
    return position < room.Supply ? position + 1 : position - room.Supply + 1;
}

// first and last are columns; a grille that is not shown gives no signal.
void TRoomListModel::GrilleChanged(const TVornGrille* grille, int first, int last) {
    const QModelIndex from = IndexOf(grille, first);
    if (from.isValid())
        emit dataChanged(from, from.siblingAtColumn(last));
}

void TRoomListModel::RoomChanged(int row, int first, int last) {
    const QModelIndex from = RoomIndex(row, first);
    if (from.isValid())
        emit dataChanged(from, from.siblingAtColumn(last));
}

void TRoomListModel::EverythingChanged() {
    // The view paints what is in sight again; nothing else asks for the cells.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

// Columns are added or taken away only at the right end, so the base columns keep their places.
void TRoomListModel::SetColumnCount(int columns) {
    if (columns == Columns)
        return;
    if (columns > Columns) {
        beginInsertColumns(QModelIndex(), Columns, columns - 1);
        Columns = columns;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), columns, Columns - 1);
        Columns = columns;
        endRemoveColumns();
    }
}

// The header list grows on demand; an unchanged text emits no signal.
void TRoomListModel::SetHeader(int column, const QString& text) {
    if (Headers.size() <= column)
        Headers.resize(column + 1);
    if (Headers[column] == text)
        return;
    Headers[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QModelIndex TRoomListModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= Columns)
        return QModelIndex();
    if (!parent.isValid())
        return RoomIndex(row, column);
    if (!IsRoomRow(parent))
        return QModelIndex();
    const TShownRoom& room = Rooms[size_t(parent.row())];
    // Child row r shows the grille at position r + 1, so r must be smaller than the number of
    // grilles minus one.
    if (size_t(row) + 1 >= room.Grilles.size())
        return QModelIndex();
    return createIndex(row, column, static_cast<TVorn*>(room.Grilles[size_t(row) + 1]));
}

QModelIndex TRoomListModel::parent(const QModelIndex& child) const {
    const TVorn* record = Record(child);
    if (record == nullptr || IsRoomRow(child))
        return QModelIndex();
    // A grille whose room is not listed gets RowOf's -1, and RoomIndex then gives an invalid
    // parent.
    return RoomIndex(RowOf(static_cast<const TVornRoom*>(record->Parent)));
}

int TRoomListModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return RoomCount();
    // Only column 0 of a room row has children, as a tree view expects.
    if (parent.column() != 0 || !IsRoomRow(parent))
        return 0;
    return std::max(0, int(Rooms[size_t(parent.row())].Grilles.size()) - 1);
}

int TRoomListModel::columnCount(const QModelIndex& /*parent*/) const {
    return Columns;
}

Qt::ItemFlags TRoomListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The delegate decides which cells take an editor.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Stores nothing and only accepts a valid index: the cell text comes from the records, and the
// delegate's Edited callback changes the record.
bool TRoomListModel::setData(const QModelIndex& index, const QVariant& /*value*/, int /*role*/) {
    return index.isValid();
}

QVariant TRoomListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= Columns)
        return QVariant();
    // A column with no text set yet gets an empty header.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Headers.value(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter | Qt::TextWordWrap);
    return QVariant();
}

bool TRoomListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                   int role) {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    SetHeader(section, value.toString());
    return true;
}

QVariant TRoomListModel::data(const QModelIndex& index, int role) const {
    const TVorn* record = Record(index);
    if (record == nullptr)
        return QVariant();
    const auto* ownRoom = dynamic_cast<const TVornRoom*>(record);
    const int row = RowOf(ownRoom != nullptr ? ownRoom : static_cast<const TVornRoom*>(record->Parent));
    if (row < 0 || Rooms[size_t(row)].Grilles.empty())
        return QVariant();
    const TShownRoom& room = Rooms[size_t(row)];
    // Position is the grille's place in the room's list: 0 on the room row and the child row plus
    // one below it.
    const int position = ownRoom != nullptr ? 0 : index.row() + 1;
    const TVornGrille& grille = *room.Grilles[size_t(position)];
    const auto plain = [&] {
        return PlainData(grille, room, position, index.column(), role);
    };
    QVariant judged;
    // JudgedCell gets the plain value as a lazy callback and is asked first; when it fills judged,
    // that value is shown instead of the plain one.
    if (JudgedCell(grille, ownRoom, index.column(), role, Verdicts, plain, judged))
        return judged;
    return plain();
}

// The cell's text, alignment and history tooltip, as the records give them.
QVariant TRoomListModel::PlainData(const TVornGrille& grille, const TShownRoom& room, int position,
                                   int column, int role) const {
    if (role == Qt::TextAlignmentRole)
        return column == TempCol || column == DesignCol || column == MeasuredCol
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant();
    if (column == MeasuredCol && (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)) {
        // The journal's readings; a grille without a history has none.
        const QString history = History ? History(grille) : QString();
        return history.isEmpty() ? QVariant() : QVariant(history);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const QChar separator = Verdicts.Separator;
    switch (column) {
    case RoomCol:
        return position == 0 ? room.Shown : QString();
    case GrilleCol: {
        // The same numbering as NumberOf, shown after the word for the kind of grille.
        const int number = position < room.Supply ? position + 1 : position - room.Supply + 1;
        return CatalogueText(grille.Supply ? QStringLiteral("SUPPLY") : QStringLiteral("EXHAUST")).toUpper() +
               u' ' + QString::number(number);
    }
    case TypeCol:
        return grille.GrilleType;
    case PosCol:
        return grille.Position;
    case SituationCol:
        return grille.Situation;
    case TempCol:
        if (Project == nullptr)
            return QString();
        // A grille without a measured temperature shows "x"; without a project the cell stays
        // empty.
        return grille.HasMeasuredTemp
                   ? ShownTemperature(grille.MeasuredTemp, Project->TempUnitId == 2, separator)
                   : QStringLiteral("x");
    case DesignCol:
        // The sign of a design flow follows the kind of grille, not the stored value.
        return Project == nullptr ? QString()
                                  : ShownFlowWithSign(!grille.Supply, grille.DesignFlow,
                                                      FlowUnitOf(Project->FlowUnitId), separator);
    case MeasuredCol:
        if (Project == nullptr)
            return QString();
        // Unlike the design flow, a measured flow takes its sign from its own value.
        return grille.HasMeasuredFlow ? ShownFlowWithSign(grille.MeasuredFlow < 0, grille.MeasuredFlow,
                                                          FlowUnitOf(Project->FlowUnitId), separator)
                                      : QStringLiteral("x");
    case RoomTypeCol:
        return position == 0 && room.Room != nullptr ? room.Room->RoomType : QString();
    default:
        return QString();
    }
}
