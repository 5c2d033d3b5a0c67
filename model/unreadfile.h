#pragma once

// A card file that could not be read (larger than any the program writes, not a regular file,
// unreadable) leaves its record with default fields: a grille would show design +0.0 and no
// measurement. An export or a report of such a record would pass those off as the card's
// figures, so both refuse and name the file, as they do for a text XML cannot carry.

#include <QString>

class TVorn;

// The path of the first card file (or folder) that could not be read among the live records
// below the record, in tree order; empty when every one was read.
QString UnreadCardFile(const TVorn& record);
