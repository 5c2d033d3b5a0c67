#include "model/vornroom.h"

#include "model/cardtext.h"
#include "model/grilleorder.h"
#include "model/vorngrille.h"

#include <algorithm>

namespace {

// The name a room may take from line 1 of its data file: one that can be a folder and that no
// sibling loaded before it bears, ignoring case as the card does.
bool NameFree(const TVorn& room, const QString& name) {
    if (!IsStorableName(name))
        return false;
    if (!room.Parent)
        return true;
    const TVorn& parent = *room.Parent;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const TVorn* sibling = parent.ChildAt(i);
        if (sibling == &room)
            break;
        if (sibling && sibling->Name.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

} // namespace

TVornRoom::TVornRoom(const QString& name, TVorn* parent)
    : TVorn(name, parent) {}

TVorn* TVornRoom::CreateChild(const QString& name) {
    TVorn* grille = AppendChild(name, std::make_unique<TVornGrille>(name, this));
    if (!AddingGrilles)
        RestoreGrilleOrder();
    return grille;
}

bool TVornRoom::AddGrilles(const std::function<bool()>& add) {
    AddingGrilles = true;
    const bool done = add();
    AddingGrilles = false;
    RestoreGrilleOrder();
    return done;
}

void TVornRoom::RestoreGrilleOrder() {
    std::stable_partition(Children.begin(), Children.end(), [](const TVornEntry& entry) {
        const auto* grille = dynamic_cast<const TVornGrille*>(entry.Record.get());
        return grille && grille->Supply;
    });
}

void TVornRoom::TakeGrilleOrderFromNames() {
    std::vector<TLoadedGrille> loaded;
    loaded.reserve(Children.size());
    for (const TVornEntry& entry : Children) {
        // The name the grille is written under (the grid renames grilles, not their entries);
        // a deleted grille is not written and takes no number.
        const auto* grille = dynamic_cast<const TVornGrille*>(entry.Record.get());
        const bool live = grille && !grille->Deleted;
        loaded.push_back(TLoadedGrille{live ? grille->Name : QString(), grille && grille->Supply});
    }
    const std::vector<int> order = GrilleOrder(loaded);
    std::vector<TVornEntry> ordered;
    ordered.reserve(Children.size());
    for (const int i : order)
        ordered.push_back(std::move(Children[size_t(i)]));
    Children = std::move(ordered);
}

bool TVornRoom::Load() {
    const bool loaded = AddGrilles([this] { return TVorn::Load(); });
    TakeGrilleOrderFromNames();
    if (!loaded)
        return false;
    if (!Lines.isEmpty())
        RoomType = Lines[0];
    if (Lines.size() >= 2) {
        // Line 1 names the room as written; it becomes the room's folder name at the next save.
        // A name that cannot be a folder, or that an earlier sibling already bears, would write
        // two rooms into one folder: the room then keeps its folder's name, which is unique.
        const QString& line = Lines[1];
        if (NameFree(*this, line))
            Name = line;
    }
    return true;
}

bool TVornRoom::Save(double timeStamp, const ProgressNotify& progress) {
    Lines = QStringList{CardUpper(RoomType).left(12), CardUpper(Name).left(14)};
    // The grilles are written in the order a load gives them back. Only grilles that were never
    // shown in the grid (which names them after their places) can change places here: ones read
    // from an exchange file with names that disagree with their order.
    TakeGrilleOrderFromNames();
    return TVorn::Save(timeStamp, progress);
}

void TVornRoom::CopyTo(TVorn* target, bool designOnly) {
    auto* room = dynamic_cast<TVornRoom*>(target);
    if (!room)
        return;
    room->AddGrilles([&] {
        TVorn::CopyTo(room, designOnly);
        return true;
    });
    room->RoomType = RoomType;
}

// ReadXml and WriteXml: model/exchangereader.cpp and model/exchangewriter.cpp.
