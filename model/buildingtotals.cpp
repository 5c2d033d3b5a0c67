/*
 * Sums a building's design and measured flows over its live grilles into six totals and a measured
 * flag, stores them in the building and reports whether any of them changed. MoveBuildingDesign
 * shifts the design totals for one edited grille without a pass, and ComputeProjectTotals runs the
 * full sum for each live building. Every sum runs on whole tenths from FlowTenths and is turned
 * back into a double only once, with TenthsFlow, so an edit followed by a full recount gives the
 * same doubles.
 */
#include "model/buildingtotals.h"

#include "model/flowfigures.h"
#include "model/flowverdict.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <iterator>

bool ComputeBuildingTotals(TVornBuilding& building, TKindTally* kinds) {
    // Whole tenths of m3/h, as the card keeps every flow: the sums are exact.
    qint64 designResult = 0, designIn = 0, designOut = 0;
    qint64 measuredResult = 0, measuredIn = 0, measuredOut = 0;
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
            const qint64 d = FlowTenths(grille->DesignFlow);
            // An unmeasured grille hands 0 to the tally but stays out of the measured sums below.
            const qint64 m = grille->HasMeasuredFlow ? FlowTenths(grille->MeasuredFlow) : 0;
            if (kinds != nullptr)
                kinds->Add(*grille, d, m);
            designResult += d;
            (d > 0 ? designIn : designOut) += d;
            if (grille->HasMeasuredFlow) {
                measured = true;
                measuredResult += m;
                (m > 0 ? measuredIn : measuredOut) += m;
            }
        }
    }
    // Kept as the records hold flows: the double nearest to each tenth, as the building file
    // reads back.
    const double totals[] = {TenthsFlow(designResult),   TenthsFlow(designIn),   TenthsFlow(designOut),
                             TenthsFlow(measuredResult), TenthsFlow(measuredIn), TenthsFlow(measuredOut)};
    double* fields[] = {&building.DesignResult,   &building.DesignIn,   &building.DesignOut,
                        &building.MeasuredResult, &building.MeasuredIn, &building.MeasuredOut};
    // The flag's comparison seeds the result, and each field is compared before it is overwritten,
    // so any differing total or the flag makes it true.
    bool changed = building.Measured != measured;
    for (size_t i = 0; i < std::size(fields); ++i) {
        changed = changed || *fields[i] != totals[i];
        *fields[i] = totals[i];
    }
    building.Measured = measured;
    return changed;
}

void MoveBuildingDesign(TVornBuilding& building, qint64 from, qint64 to) {
    qint64 in = FlowTenths(building.DesignIn);
    qint64 out = FlowTenths(building.DesignOut);
    (from > 0 ? in : out) -= from;
    (to > 0 ? in : out) += to;
    building.DesignIn = TenthsFlow(in);
    building.DesignOut = TenthsFlow(out);
    building.DesignResult = TenthsFlow(in + out);
}

void ComputeProjectTotals(TVorn& project) {
    for (int i = 0; i < project.ChildCount(); ++i) {
        auto* building = dynamic_cast<TVornBuilding*>(project.ChildAt(i));
        if (building != nullptr && !building->Deleted)
            ComputeBuildingTotals(*building);
    }
}
