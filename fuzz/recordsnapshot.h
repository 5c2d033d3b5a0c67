#pragma once

// The records of a project as text: one entry per record, in tree order (a record, then its
// children in list order), holding the record's kind, its depth and every field that the card
// storage or the exchange format keeps. Two projects that hold the same records give equal
// snapshots. Numbers appear as the files write them ("%+.1f"), so only what a file can carry is
// compared.

#include <QStringList>

#include <vector>

class TVornProject;

using RecordSnapshot = std::vector<QStringList>;

RecordSnapshot ProjectSnapshot(const TVornProject& project);

// What a save and a load of the card tree make of a snapshot's fields, as the card format
// defines it: labels (room type; grille type, position, situation) are upper-cased and cut to
// their length, a room's name is read back from its label line (upper-cased, cut to 14), and a
// room's supply grilles come first, each kind in its order.
RecordSnapshot AfterCardRoundTrip(const RecordSnapshot& snapshot);

// Whether AFTER is what a save and a load make of BEFORE: AfterCardRoundTrip, except that a room
// may also keep the name it had (its folder's) where its label line names another room.
bool MatchesAfterCardRoundTrip(const RecordSnapshot& before, const RecordSnapshot& after);

// Prints both snapshots to stderr and marks the first record where they differ.
void PrintDifference(const char* what, const RecordSnapshot& expected, const RecordSnapshot& actual);
