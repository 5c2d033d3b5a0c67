#pragma once

// Names the windows give new records: the catalogue word upper-cased, "_" and a number. The
// number starts at the count of the parent's entries plus one (entries of deleted children, still
// in the list until the next save, and of projects the chooser hides count too) and goes up past
// every number a live child's name or entry already uses, ignoring case.

#include <QString>

class TVorn;

// "PROJECT_3" for a root with two entries (catalogue word of PROJECT), "PROJECT_4" when a live
// project is named PROJECT_3.
QString GeneratedProjectName(const TVorn& root);
// "BUILDING_3" for a project with two entries (catalogue word of BUILDING).
QString GeneratedBuildingName(const TVorn& project);
