#pragma once

// The room grid's roles and judged cells. With the deviation switch on, a grille's verdict flag on
// its measured flow (colour, mark, words for screen readers and the tooltip) and its deviation, and
// in a room's own row the room's totals per kind, are not stored anywhere: a cell judges its grille
// when the grid asks for it (model/flowverdict.h decides), so only the rows in sight are judged and
// a changed flow, tolerance or switch needs no pass over every row.

#include "model/flowverdict.h"

#include <QChar>
#include <QVariant>

#include <functional>

class TVornGrille;
class TVornRoom;

// On a measured flow cell: the key of its grille's verdict (VerdictKey), for whoever reads the
// grid's flags without looking at colours.
inline constexpr int VerdictRole = Qt::UserRole + 1;

// On a balancing ratio cell: true on the index grille of its system.
inline constexpr int BalanceIndexRole = Qt::UserRole + 2;

class TGridBalancing;

// What the rows judge with; the window keeps it up to date.
struct TGridVerdicts {
    bool Shown = false;                // the deviation switch
    bool Balancing = false;            // the balancing switch
    TGridBalancing* Balance = nullptr; // the building's balancing figures, while Balancing
    TVerdictRule Tolerance;            // the room tolerance of the report settings (one-sided for MINIMUM)
    QChar Separator = QLatin1Char('.');
};

// The judged cells of a grille's row while a switch is on: the measured flow with its verdict flag,
// the deviation (with the room's totals in the room's own row, `ownRoom`) and the balancing
// figures. `plain` gives the cell's data without judging (the journal's readings on the measured
// flow's tooltip). Returns false, leaving `value` alone, for a cell that is not judged.
bool JudgedCell(const TVornGrille& grille, const TVornRoom* ownRoom, int column, int role,
                const TGridVerdicts& verdicts, const std::function<QVariant()>& plain, QVariant& value);
