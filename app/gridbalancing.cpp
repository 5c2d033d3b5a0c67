/*
 * Caches the balancing of one building. Systems computes it once and indexes each grille's
 * figures, Of reaches a grille's building through its room, and Invalidate or a changed ByRoom
 * empties the cache.
 */
#include "app/gridbalancing.h"

#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

void TGridBalancing::Invalidate() {
    Building = nullptr;
    Computed.clear();
    ByGrille.clear();
}

const std::vector<TBalanceSystem>& TGridBalancing::Systems(const TVornBuilding& building) {
    // The cache is keyed by the building's address alone; changes inside the same building need
    // Invalidate.
    if (Building == &building)
        return Computed;
    Invalidate();
    const auto* project = dynamic_cast<const TVornProject*>(building.Parent);
    const TFlowUnit unit = FlowUnitOf(project ? project->FlowUnitId : 1);
    Computed = BalanceBuilding(building, ByRoom, unit);
    // These pointers point into Computed, which stays unchanged until Invalidate clears both
    // together.
    for (const TBalanceSystem& system : Computed)
        for (const TBalanceGrille& g : system.Grilles)
            ByGrille[g.Grille] = &g;
    Building = &building;
    return Computed;
}

void TGridBalancing::SetByRoom(bool byRoom) {
    if (ByRoom != byRoom)
        Invalidate();
    ByRoom = byRoom;
}

const TBalanceGrille* TGridBalancing::Of(const TVornGrille& grille) {
    const TVorn* room = grille.Parent;
    const auto* building = room ? dynamic_cast<const TVornBuilding*>(room->Parent) : nullptr;
    if (building == nullptr)
        return nullptr;
    Systems(*building);
    const auto found = ByGrille.find(&grille);
    return found == ByGrille.end() ? nullptr : found->second;
}
