#include "model/buildingtotals.h"

#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

void ComputeBuildingTotals(TVornBuilding& building) {
    double designResult = 0.0, designIn = 0.0, designOut = 0.0;
    double measuredResult = 0.0, measuredIn = 0.0, measuredOut = 0.0;
    bool measured = false;
    // Deleted records stay in their lists until the project is written: skip them.
    for (int r = 0; r < building.ChildCount(); ++r) {
        const TVorn* room = building.ChildAt(r);
        if (!room || room->Deleted)
            continue;
        for (int g = 0; g < room->ChildCount(); ++g) {
            const auto* grille = dynamic_cast<const TVornGrille*>(room->ChildAt(g));
            if (!grille || grille->Deleted)
                continue;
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
    building.DesignResult = designResult;
    building.DesignIn = designIn;
    building.DesignOut = designOut;
    building.Measured = measured;
    building.MeasuredResult = measuredResult;
    building.MeasuredIn = measuredIn;
    building.MeasuredOut = measuredOut;
}
