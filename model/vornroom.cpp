#include "model/vornroom.h"

#include "model/cardtext.h"
#include "model/vorngrille.h"

#include <algorithm>

namespace {

bool IsCleanName(const QString& name) {
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    }
    return true;
}

} // namespace

TVornRoom::TVornRoom(const QString& name, TVorn* parent)
    : TVorn(name, parent) {}

TVorn* TVornRoom::CreateChild(const QString& name) {
    TVorn* grille = AppendChild(name, std::make_unique<TVornGrille>(name, this));
    RestoreGrilleOrder();
    return grille;
}

void TVornRoom::RestoreGrilleOrder() {
    std::stable_partition(Children.begin(), Children.end(), [](const TVornEntry& entry) {
        const auto* grille = dynamic_cast<const TVornGrille*>(entry.Record.get());
        return grille && grille->Supply;
    });
}

bool TVornRoom::Load() {
    if (!TVorn::Load())
        return false;
    if (!Lines.isEmpty())
        RoomType = Lines[0];
    if (Lines.size() >= 2) {
        // The name becomes the room's folder name at the next save: whatever the card holds, it
        // is cleaned to A-Z, 0-9 and "_"; when nothing is left the room keeps its folder's name.
        const QString& line = Lines[1];
        const QString name = IsCleanName(line) ? line : CleanName(line);
        if (!name.isEmpty())
            Name = name;
    }
    return true;
}

bool TVornRoom::Save(double timeStamp, const ProgressNotify& progress) {
    Lines = QStringList{CardUpper(RoomType).left(12), CardUpper(Name).left(14)};
    RestoreGrilleOrder();
    return TVorn::Save(timeStamp, progress);
}

void TVornRoom::CopyTo(TVorn* target, bool designOnly) {
    auto* room = dynamic_cast<TVornRoom*>(target);
    if (!room)
        return;
    TVorn::CopyTo(room, designOnly);
    room->RoomType = RoomType;
}

// ReadXml and WriteXml: model/exchangereader.cpp and model/exchangewriter.cpp.
