#pragma once

// The flow totals of a building: design and measured, each as resultant, supply and exhaust,
// summed over the live grilles of its live rooms (m3/h, signed). The building panel shows them
// and the reports print them; both compute them here so they always agree.

#include <QtGlobal>

class TKindTally;
class TVornBuilding;
class TVorn;

// Recomputes the six totals and the measured flag from the building's records and stores them
// in the building. A design or measured flow above 0 counts as supply, 0 or below as exhaust;
// the measured sums take only the grilles that have a measured flow. The sums are exact, on the
// flows' whole tenths of m3/h (model/flowfigures.h), as the building file holds them. True when a total or
// the flag differs from what the building held before. With `kinds`, each live grille is also added to that
// tally in the same pass (the building panel judges the building after every edit: one pass over its grilles
// instead of two).
bool ComputeBuildingTotals(TVornBuilding& building, TKindTally* kinds = nullptr);

// After one live grille's design flow changed from `from` to `to` (tenths of m3/h, signed): the
// building's design totals follow the difference, as ComputeBuildingTotals would sum them, without a
// pass over the building's grilles.
void MoveBuildingDesign(TVornBuilding& building, qint64 from, qint64 to);

// ComputeBuildingTotals for every live building of a project, before a save writes them.
void ComputeProjectTotals(TVorn& project);
