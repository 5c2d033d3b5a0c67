#pragma once

// The order of a room's grilles when the room is read from the card. The card keeps the order of
// a record's children in the last-write times of their data files, but the instrument writes its
// measurements into the grille files: a grille measured after the last save would move behind
// the others, and the grid, which numbers grilles by their place, would give it another grille's
// name and so the next save another grille's folder. So a grille named as the program names
// grilles keeps the place its number gives it, whatever its file's time says. The program always
// saves grilles numbered in their order, so for a card only the program wrote nothing changes.

#include <QString>
#include <QStringView>

#include <vector>

// A grille as read from the card, in the order of its data file's time.
struct TLoadedGrille {
    QString Name;
    bool Supply = true;
};

// The number the program gives in the grille's name, as its decimal digits: the name is SUPPLY<n>
// for a supply grille or EXHAUST<n> for an exhaust grille, letter case ignored as on a card, n a
// positive decimal number without leading zeros. Empty for any other name.
QStringView ProgramGrilleNumber(const QString& name, bool supply);

// The positions of the grilles (given in the order of their files' times) in the order the room
// keeps them: supply grilles first, then exhaust grilles; within each kind first the grilles the
// program named, by their numbers, then any other grille, in the order given.
std::vector<int> GrilleOrder(const std::vector<TLoadedGrille>& grilles);
