// The totals of the shown building: summed by the open project (stored in the building, as the
// reports print them) and shown by the building panel, with the verdicts that follow an edit.

#include "app/bldpanel.h"
#include "app/mainform.h"

#include "model/flowverdict.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"

void TMainForm::ShowTotals() {
    if (Open->Project() == nullptr || Open->Building() == nullptr)
        return;
    Open->SumBuilding();
    BldPanel->ShowTotals();
    ShowCompleteness();
}

void TMainForm::DesignFlowChanged(TVornGrille* grille) {
    // The room panel shows the cell and the room's verdicts itself.
    if (grille->Parent == nullptr || grille->Parent->Parent != Open->Building())
        return;
    // The open project moved the totals and the building's verdicts by the edit's difference.
    BldPanel->ShowTotals();
    // A design flow changes neither a grille's kind nor what is measured: the line under the
    // totals changes only where the edited kind is judged, all its grilles measured.
    const TKindComparison& kind = Open->BuildingKinds().Of(GrilleKind(*grille));
    if (kind.Compared() && kind.MeasuredGrilles == kind.Grilles)
        BldPanel->ShowCompleteness();
    ShowBalancing(); // a changed flow moves the balancing figures of its whole system
}
