#pragma once

// Names the windows give new records: the catalogue word upper-cased, "_" and the number of
// entries of the parent plus one. Entries of deleted children (still in the list until the next
// save) and of projects the chooser hides count too. The names are not tested for uniqueness.

#include <QString>

class TVorn;

// "PROJECT_3" for a root with two entries (catalogue word of PROJECT).
QString GeneratedProjectName(const TVorn& root);
// "BUILDING_3" for a project with two entries (catalogue word of BUILDING).
QString GeneratedBuildingName(const TVorn& project);
