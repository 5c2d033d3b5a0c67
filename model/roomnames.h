#pragma once

// The names of a building's rooms. Rooms are named after their room type, and numbered in the
// order of the grid when several rooms share a type: KITCHEN, or KITCHEN1, KITCHEN2 shown as
// "KITCHEN 1", "KITCHEN 2". A room's name becomes its folder name on the card and is read back from
// its data file, which holds 14 characters; the card's file system ignores case. So every name
// made here is a clean folder name (A-Z, 0-9, "_") of at most 14 characters, and no two live rooms
// of a building get names equal ignoring case: where the type alone would break that (a type with
// blanks or lower case, a long type, OFFICE numbered OFFICE1 next to a room of type OFFICE1), the
// room takes the cleaned type and the next free number.

#include <QString>
#include <QStringList>

#include <vector>

// A live room of the building, in the order of the grid.
struct TRoomNameInput {
    QString RoomType;
    QString Name; // its present name
    // False for a room the grid does not show (one without grilles): it keeps its name, and the
    // others steer clear of it.
    bool Shown = true;
};

struct TRoomName {
    QString Name;
    // The text of the room's ROOM cell: the type, or the type, a blank and the room's number among
    // the rooms of its type. Null for a room whose type is not in the list: its cell stays as it is.
    QString Shown;
};

// The longest room name the card reads back.
constexpr int MaxRoomNameLength = 14;

// Names the rooms (same order as the input) by the entries of `roomTypes`; a room's type stands
// for an entry as FindRoomType says (ignoring case, or the entry cut to 12), and the room is
// named and shown after the entry.
// A room whose type is not listed keeps its name when that is storable, fits and is free.
std::vector<TRoomName> RoomNames(const std::vector<TRoomNameInput>& rooms, const QStringList& roomTypes);
