#pragma once

// The flow totals of a building: design and measured, each as resultant, supply and exhaust,
// summed over the live grilles of its live rooms (m3/h, signed). The building panel shows them
// and the reports print them; both compute them here so they always agree.

class TVornBuilding;

// Recomputes the six totals and the measured flag from the building's records and stores them
// in the building. A design or measured flow above 0 counts as supply, 0 or below as exhaust;
// the measured sums take only the grilles that have a measured flow.
void ComputeBuildingTotals(TVornBuilding& building);
