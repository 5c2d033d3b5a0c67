#include "model/buildingtotals.h"

#include "model/cardnumbers.h"
#include "model/flowverdict.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <iterator>

bool ComputeBuildingTotals(TVornBuilding& building, TKindTally* kinds) {
    double designResult = 0.0, designIn = 0.0, designOut = 0.0;
    double measuredResult = 0.0, measuredIn = 0.0, measuredOut = 0.0;
    bool measured = false;
    // Deleted records stay in their lists until the project is written: skip them.
    for (int r = 0; r < building.ChildCount(); ++r) {
        const TVornRoom* room = building.RoomAt(r);
        if (!room || room->Deleted)
            continue;
        for (int g = 0; g < room->ChildCount(); ++g) {
            const TVornGrille* grille = room->GrilleAt(g);
            if (!grille || grille->Deleted)
                continue;
            if (kinds != nullptr)
                kinds->Add(*grille);
            const double d = grille->DesignFlow;
            designResult += d;
            (d > 0 ? designIn : designOut) += d;
            if (grille->HasMeasuredFlow) {
                const double m = grille->MeasuredFlow;
                measured = true;
                measuredResult += m;
                (m > 0 ? measuredIn : measuredOut) += m;
            }
        }
    }
    // The sums are kept as the card keeps them: the flows are tenths already, and the rounding
    // drops what adding them in binary left behind (0.1 + 0.2), so a total compares and shows
    // as the building file holds it.
    const double totals[] = {RoundCardFlow(designResult), RoundCardFlow(designIn),
                             RoundCardFlow(designOut),    RoundCardFlow(measuredResult),
                             RoundCardFlow(measuredIn),   RoundCardFlow(measuredOut)};
    double* fields[] = {&building.DesignResult,   &building.DesignIn,   &building.DesignOut,
                        &building.MeasuredResult, &building.MeasuredIn, &building.MeasuredOut};
    bool changed = building.Measured != measured;
    for (size_t i = 0; i < std::size(fields); ++i) {
        changed = changed || *fields[i] != totals[i];
        *fields[i] = totals[i];
    }
    building.Measured = measured;
    return changed;
}

void ComputeProjectTotals(TVorn& project) {
    for (int i = 0; i < project.ChildCount(); ++i) {
        auto* building = dynamic_cast<TVornBuilding*>(project.ChildAt(i));
        if (building != nullptr && !building->Deleted)
            ComputeBuildingTotals(*building);
    }
}
