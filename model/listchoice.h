#pragma once

// Which entry of a list database a stored value stands for. The card keeps a grille's type,
// position and situation upper-cased and cut to 14 characters, while the list files keep their
// entries as typed: a stored value is that entry when it equals the entry ignoring case, or the
// entry cut to 14 characters ignoring case. A room's type is kept the same way, cut to 12.

#include <QString>
#include <QStringList>

// The length to which the card cuts a grille's type, position and situation.
constexpr int StoredChoiceLength = 14;

// The length to which the card cuts a room's type.
constexpr int StoredRoomTypeLength = 12;

// Index of the first entry the value stands for, or -1: equal ignoring case first, then equal
// to an entry cut to `storedLength` ignoring case.
qsizetype FindChoice(const QStringList& choices, const QString& value, int storedLength = StoredChoiceLength);
// Index of the first room type the value stands for (FindChoice with the room type's length).
qsizetype FindRoomType(const QStringList& roomTypes, const QString& value);
