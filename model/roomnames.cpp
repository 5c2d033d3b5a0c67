#include "model/roomnames.h"

#include "model/listchoice.h"
#include "model/vorn.h"

#include <QSet>

namespace {

// What a room is named from, when its own text is of no use as a folder name.
const QString FallbackBase = QStringLiteral("ROOM");

QString Base(const QString& text) {
    const QString clean = CleanName(text);
    return clean.isEmpty() ? FallbackBase : clean;
}

// The base followed by the number, the base cut so that both fit.
QString Numbered(const QString& base, int number) {
    const QString digits = QString::number(number);
    return base.left(MaxRoomNameLength - digits.size()) + digits;
}

class TNameSet {
public:
    bool Taken(const QString& name) const { return Names.contains(name.toUpper()); }
    void Take(const QString& name) { Names.insert(name.toUpper()); }
    // The base (cut to fit) when it is free, else the base with the first free number from 1.
    QString Claim(const QString& base) {
        const QString whole = base.left(MaxRoomNameLength);
        if (!Taken(whole)) {
            Take(whole);
            return whole;
        }
        int number = 0;
        return ClaimNumbered(base, number);
    }
    // The base with the first free number above `number`; `number` becomes the one used.
    QString ClaimNumbered(const QString& base, int& number) {
        QString name;
        do {
            name = Numbered(base, ++number);
        } while (Taken(name));
        Take(name);
        return name;
    }

private:
    QSet<QString> Names;
};

} // namespace

std::vector<TRoomName> RoomNames(const std::vector<TRoomNameInput>& rooms, const QStringList& roomTypes) {
    const size_t n = rooms.size();
    std::vector<TRoomName> names(n);
    // The list index of each shown room's type (-1: not listed or not shown), the number of rooms
    // per listed type and each room's number among them.
    std::vector<qsizetype> type(n, -1);
    std::vector<int> ordinal(n, 0);
    std::vector<int> perType(size_t(roomTypes.size()), 0);
    for (size_t i = 0; i < n; ++i) {
        if (!rooms[i].Shown)
            continue;
        // The card keeps a room type upper-cased and cut: MEETING stands for the entry Meeting.
        type[i] = FindRoomType(roomTypes, rooms[i].RoomType);
        if (type[i] >= 0)
            ordinal[i] = ++perType[size_t(type[i])];
    }

    // Names that stay come first, then the names of single rooms of a type, then the numbered
    // ones: a room is renumbered rather than another room renamed.
    TNameSet taken;
    for (size_t i = 0; i < n; ++i) {
        if (type[i] >= 0)
            continue;
        const QString& name = rooms[i].Name;
        if (IsStorableName(name) && name.size() <= MaxRoomNameLength && !taken.Taken(name)) {
            taken.Take(name);
            names[i].Name = name;
        } else {
            names[i].Name = taken.Claim(Base(name));
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (type[i] < 0 || perType[size_t(type[i])] != 1)
            continue;
        const QString& entry = roomTypes[type[i]];
        names[i].Name = taken.Claim(Base(entry));
        names[i].Shown = entry;
    }
    std::vector<int> lastNumber(size_t(roomTypes.size()), 0);
    for (size_t i = 0; i < n; ++i) {
        if (type[i] < 0 || perType[size_t(type[i])] == 1)
            continue;
        const QString& entry = roomTypes[type[i]];
        names[i].Name = taken.ClaimNumbered(Base(entry), lastNumber[size_t(type[i])]);
        names[i].Shown = entry + u' ' + QString::number(ordinal[i]);
    }
    return names;
}
