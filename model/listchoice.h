#pragma once

// Which entry of a list database a stored value stands for. The card keeps a grille's type,
// position and situation upper-cased and cut to 14 characters, while the list files keep their
// entries as typed: a stored value is that entry when it equals the entry ignoring case, or the
// entry cut to 14 characters ignoring case.

#include <QString>
#include <QStringList>

// The length to which the card cuts a grille's type, position and situation.
constexpr int StoredChoiceLength = 14;

// Index of the first entry the value stands for, or -1.
qsizetype FindChoice(const QStringList& choices, const QString& value);
