#pragma once

// The figures of the proportional (index terminal) balancing method. A system is the live grilles
// of one kind (supply or exhaust) of a building, or of one room when each room is balanced on its
// own. With every damper open the technician reads every grille; the grille with the lowest ratio
// of measured to design flow is the index and stays open; every other grille is throttled until
// its ratio matches the index's; then one fan step brings the whole system to design, since the
// flows of a duct system keep their proportions when the fan changes.
//
// Every figure is decided on whole numbers: flows as the card keeps them, in tenths of m3/h, and
// each shown figure is an exact quotient rounded once, half away from zero, to the tenth shown
// (model/flowfigures.h). Flows are given in tenths of the project's unit, per cents in tenths of
// a per cent. The window, the report document and the card tool all take them from here.

#include "model/flowfigures.h"
#include "model/flowverdict.h"

#include <vector>

class TVornBuilding;
class TVornGrille;
class TVornRoom;

// One grille of a system.
struct TBalanceGrille {
    const TVornRoom* Room = nullptr;
    const TVornGrille* Grille = nullptr;
    qint64 Design = 0; // tenths of the unit, signed as the flows are (supply +, exhaust -)
    bool HasMeasured = false;
    qint64 Measured = 0; // tenths of the unit, signed
    bool Reversed = false;
    // measured / design in per cent: only for a measured grille that is not reversed and has a
    // design; a reversed or unmeasured grille has no ratio.
    bool HasRatio = false;
    qint64 Ratio = 0; // tenths of a per cent
    bool Index = false;
    // design x ratio of the index / 100: what the grille should read once throttled; for every
    // grille when the system has an index.
    bool HasTarget = false;
    qint64 Target = 0; // tenths of the unit, signed
    // target - measured, for a measured grille when the system has an index.
    bool HasAdjust = false;
    qint64 Adjust = 0; // tenths of the unit, signed

    // The ratio exactly, as |measured| / |design| in tenths of m3/h (for ordering and the
    // system's figures).
    qint64 RatioMeasured = 0;
    qint64 RatioDesign = 0;
};

struct TBalanceSystem {
    TFlowKind Kind = TFlowKind::Supply;
    const TVornRoom* Room = nullptr;     // the room when each room is its own system, else none
    std::vector<TBalanceGrille> Grilles; // in the grid's order
    int IndexGrille = -1;                // position in Grilles, -1 when no grille has a ratio above 0
    int MeasuredGrilles = 0;
    // Sums over the measured grilles, a reversed one counting with its measured sign.
    qint64 DesignSum = 0;   // tenths of the unit, signed
    qint64 MeasuredSum = 0; // tenths of the unit, signed
    // The system ratio: measured sum / design sum in per cent.
    bool HasSystemRatio = false;
    qint64 SystemRatio = 0; // tenths of a per cent
    // The largest ratio / the smallest - 1, in per cent. A grille that reads 0 takes no part in the
    // index, the spread or the fan step: it is blocked or broken, and would make them endless.
    bool HasSpread = false;
    qint64 Spread = 0; // tenths of a per cent
    // 100 / ratio of the index - 1 in per cent: how much the fan must raise every flow once the
    // others are throttled.
    bool HasFanStep = false;
    qint64 FanStep = 0; // tenths of a per cent
    // The spread, as shown, is at most MaxProportionalSpread.
    bool Proportional = false;

    // The positions of the grilles to throttle, largest ratio first (ties: the grid's order): every
    // grille whose ratio is above the index's (a grille reading 0 is not throttled).
    std::vector<int> ThrottleOrder() const;
};

// The largest spread, in tenths of a per cent, of a system that counts as proportional.
constexpr qint64 MaxProportionalSpread = 100;

// The systems of a building's live grilles in its live rooms: supply, then exhaust, or with
// `byRoom` each room's supply and exhaust in the rooms' order. A kind without a live grille has
// no system.
std::vector<TBalanceSystem> BalanceBuilding(const TVornBuilding& building, bool byRoom, TFlowUnit unit);

// "proportional" or "not-proportional": a short stable key of a system's verdict for documents;
// empty when the system has no ratio.
QString ProportionalKey(const TBalanceSystem& system);
