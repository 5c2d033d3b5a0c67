#pragma once

// After a save the card is asked whether it holds what was written: every data file and list file
// of the project at its final place, with the lines written and the time that keeps the order of
// its siblings. A volume that lost a time (fusefat loses one set just before a rename) gets it set
// again at the final place and is asked again. What the instrument wrote into a grille file after
// the program did (its measured lines, the design lines as written) is no fault: it is taken into
// the grille. The records' card state (model/vorn.h) is brought up to date on the way.

#include <QString>

class TVornProject;

// Empty when the card holds the project as written; otherwise the path of the first file that
// holds other lines than written or a time that cannot be set.
QString CheckWrittenProject(TVornProject& project);
