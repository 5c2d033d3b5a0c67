#pragma once

// vornix-card check, for information: the rooms whose grille files were written after the last
// save in another order than the grilles' numbers (the instrument writes its measurements into
// the grille files). The program reads such a room's grille order from the names
// (model/grilleorder.h), so nothing is lost; the check says so, without counting it a problem.
// Only reads, as the check does: no byte and no time on the card changes.

#include <QString>
#include <QStringList>

// The rooms below the storage folder (its path, without trailing "/") whose grille order by the
// data files' times differs from the order the program reads, as paths beginning with that path,
// in the order of a walk through the tree, names sorted.
QStringList RoomsOrderedByNames(const QString& storageFolder);
