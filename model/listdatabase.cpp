#include "model/listdatabase.h"

#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <functional>

namespace {

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Calls `visit` for every value of the kind's column in the project, in the order of the
// buildings, rooms and grilles, with whether the value belongs to a live record inside live
// parents. Fan positions: each building's supply position, then its exhaust position.
// The records stay owned by the project; a const project still hands out its records.
void ForEachValue(const TVornProject& project, int kind,
                  const std::function<void(QString&, bool live)>& visit) {
    for (int b = 0; b < project.ChildCount(); ++b) {
        auto* building = static_cast<TVornBuilding*>(project.ChildAt(b));
        const bool buildingLive = !building->Deleted;
        if (kind == FanPositionsList) {
            visit(building->FanPositionIn, buildingLive);
            visit(building->FanPositionOut, buildingLive);
            continue;
        }
        for (int r = 0; r < building->ChildCount(); ++r) {
            auto* room = static_cast<TVornRoom*>(building->ChildAt(r));
            const bool roomLive = buildingLive && !room->Deleted;
            if (kind == RoomTypesList) {
                visit(room->RoomType, roomLive);
                continue;
            }
            for (int g = 0; g < room->ChildCount(); ++g) {
                auto* grille = static_cast<TVornGrille*>(room->ChildAt(g));
                const bool grilleLive = roomLive && !grille->Deleted;
                QString& value = kind == GrilleTypesList       ? grille->GrilleType
                                 : kind == GrillePositionsList ? grille->Position
                                                               : grille->Situation;
                visit(value, grilleLive);
            }
        }
    }
}

} // namespace

QStringList& ProjectList(TVornProject& project, int kind) {
    switch (kind) {
    case FanPositionsList:
        return project.FanPositions;
    case RoomTypesList:
        return project.RoomTypes;
    case GrilleTypesList:
        return project.GrilleTypes;
    case GrillePositionsList:
        return project.GrillePositions;
    default:
        return project.GrilleSituations;
    }
}

const QStringList& ProjectList(const TVornProject& project, int kind) {
    return ProjectList(const_cast<TVornProject&>(project), kind);
}

int StoredValueLength(int kind) {
    switch (kind) {
    case FanPositionsList:
        return 0;
    case RoomTypesList:
        return 12;
    default:
        return 14;
    }
}

bool ValueMatchesEntry(const QString& value, const QString& entry, int kind) {
    if (SameText(value, entry))
        return true;
    const int stored = StoredValueLength(kind);
    return stored > 0 && entry.size() > stored && SameText(value, entry.left(stored));
}

TListItems ScanListUsage(const TVornProject& project, int kind) {
    TListItems items;
    const QStringList& list = ProjectList(project, kind);
    items.reserve(static_cast<size_t>(list.size()));
    for (const QString& text : list)
        items.push_back({text, QString()});
    // One walk over the records marks every entry that a live value holds; it only reads them.
    ForEachValue(project, kind, [&](const QString& value, bool live) {
        if (!live || value.isEmpty())
            return;
        for (TListItem& item : items) {
            if (!item.InUse() && ValueMatchesEntry(value, item.Text, kind))
                item.Tag = item.Text;
        }
    });
    return items;
}

void StoreListItems(TVornProject& project, int kind, const TListItems& items) {
    QStringList& list = ProjectList(project, kind);
    list.clear();
    for (const TListItem& item : items)
        list << item.Text;
}

int RenameListValues(TVornProject& project, int kind, const TListItems& items) {
    int changed = 0;
    ForEachValue(project, kind, [&](QString& value, bool) {
        if (value.isEmpty())
            return;
        // The item whose tag the value holds whole comes before one whose cut tag it holds.
        const TListItem* holder = nullptr;
        for (const TListItem& item : items) {
            if (item.InUse() && SameText(value, item.Tag)) {
                holder = &item;
                break;
            }
        }
        for (size_t i = 0; holder == nullptr && i < items.size(); ++i) {
            if (items[i].InUse() && ValueMatchesEntry(value, items[i].Tag, kind))
                holder = &items[i];
        }
        // An item renamed only in case leaves the value as it is.
        if (holder != nullptr && !SameText(holder->Text, holder->Tag)) {
            value = holder->Text;
            ++changed;
        }
    });
    return changed;
}
