#pragma once

// vornix-card balance: the figures of the proportional balancing method (model/balancing.h) of one
// building, as CSV or as a plain table.

#include "model/flowfigures.h"

#include <QTextStream>

class TVornBuilding;

// The header line of the CSV form.
extern const char* const BalanceCsvHeader;

// Writes the building's systems (each room its own system with `byRoom`): per kind, a line per
// grille, then a line of sums. Flows in tenths of the unit with a sign, per cents with one decimal.
void WriteBalancing(const TVornBuilding& building, TFlowUnit unit, bool byRoom, bool csv, QTextStream& out);
