#pragma once

// The card has a second writer: the instrument writes the measured lines of grille files, and
// another program (the card tool, a second window) may change a project too. Before a save, and
// whenever the window looks at the card again, the stored project is compared with what the
// program last read or wrote of it (the records' card state, model/vorn.h): the instrument's
// measured lines are taken into the live grilles; a grille the user deleted but the instrument
// measured meanwhile, and every other change, are reported for the caller to ask about.
//
// The comparison lists the folders of projects, buildings and rooms and asks each data file for
// its time and size only: just the files that changed are read.

#include <QString>
#include <QStringList>

#include <vector>

class TVornGrille;
class TVornProject;

struct TCardChanges {
    // Grilles whose measured lines were taken from the card, as paths below the storage folder.
    QStringList Taken;
    std::vector<TVornGrille*> TakenGrilles;
    // A grille deleted in memory that the instrument measured since it was read: the path and
    // the measured flow line of its file.
    struct TLostMeasurement {
        TVornGrille* Grille = nullptr;
        QString Path;
        QString Value;
    };
    std::vector<TLostMeasurement> DeletedMeasured;
    // Anything else another program changed since the project was read or written.
    enum class TKind { Added, Removed, Changed };
    struct TOther {
        QString Path;
        TKind Kind = TKind::Changed;
    };
    std::vector<TOther> Other;

    bool Empty() const { return Taken.isEmpty() && DeletedMeasured.empty() && Other.empty(); }
};

// Compares the stored project with its card state, takes the instrument's measured lines into
// its live grilles and reports the rest. A project that was never stored has nothing to compare.
// Without `othersToo` only grille files are looked at (the window following the card).
TCardChanges TakeCardChanges(TVornProject& project, bool othersToo = true);

// Gives a grille that was deleted in memory back to its room (and the room and building back, when
// they were deleted with it), with what the card holds now. False when a live sibling has taken
// one of their names meanwhile.
bool KeepDeletedGrille(TVornGrille& grille);
