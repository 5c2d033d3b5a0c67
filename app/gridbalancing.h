#pragma once

// The balancing figures the room grid shows (model/balancing.h), kept for the building whose rows
// are shown. A row asks for its grille's figures when the grid paints it; they are computed for the
// whole building at the first such question after a change, so a flow edit costs one pass over
// the building however many rows are in sight.

#include "model/balancing.h"

#include <unordered_map>
#include <vector>

class TGridBalancing {
public:
    // After any change of a flow, a grille, a room or the unit: the next question computes again.
    void Invalidate();
    // The figures of the grille within its system, or none when the grille is not of a building.
    const TBalanceGrille* Of(const TVornGrille& grille);
    // The systems of the building: each kind over the whole building, or over each room.
    const std::vector<TBalanceSystem>& Systems(const TVornBuilding& building);
    // Each room's kinds as systems of their own instead of the building's.
    void SetByRoom(bool byRoom);

private:
    bool ByRoom = false;
    const TVornBuilding* Building = nullptr;
    std::vector<TBalanceSystem> Computed;
    std::unordered_map<const TVornGrille*, const TBalanceGrille*> ByGrille;
};
