#pragma once

// A walk over a project's live grilles, skipping deleted buildings, rooms and grilles.

#include "model/vorn.h"
#include "model/vorngrille.h"

// Calls f(building, room, grille) for every live grille, in the order WriteXml writes them.
template <typename F> void ForEachLiveGrille(const TVorn& project, F f) {
    for (int b = 0; b < project.ChildCount(); ++b) {
        const TVorn* building = project.ChildAt(b);
        if (!building || building->Deleted)
            continue;
        for (int r = 0; r < building->ChildCount(); ++r) {
            const TVorn* room = building->ChildAt(r);
            if (!room || room->Deleted)
                continue;
            for (int g = 0; g < room->ChildCount(); ++g) {
                const auto* grille = dynamic_cast<const TVornGrille*>(room->ChildAt(g));
                if (grille && !grille->Deleted)
                    f(*building, *room, *grille);
            }
        }
    }
}
