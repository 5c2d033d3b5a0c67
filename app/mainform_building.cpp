// Opening a building through the building chooser, and showing it: the one refresh of everything
// below the project panel.

#include "app/mainform.h"

#include "dialogs/openblddlg.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"

void TMainForm::BldOpenBtnClick() {
    // The shown building stays shown while it fails its checks.
    if (!CheckBuilding())
        return;
    ClearBuilding();
    bool changed = false;
    if (Open->Project() != nullptr) {
        const int entries = Open->Project()->ChildCount();
        TVornBuilding* chosen = nullptr;
        TOpenBldDlg chooser(this, changed, chosen, *Open->Project());
        chooser.exec();
        Open->SetBuilding(chosen);
        // A building made by New or Clone is a change of the project.
        changed = changed || Open->Project()->ChildCount() != entries;
    }
    // A deletion or a new order counts even when the chooser was cancelled.
    if (changed)
        Open->SetUnsaved(true);
    ShowBuilding();
}

void TMainForm::ShowBuilding() {
    TVornBuilding* building = Open->Project() != nullptr ? Open->Building() : nullptr;
    BldPanel->ShowBuilding();
    if (building != nullptr) {
        // The verdicts of the rows below use the tolerances of the report settings as they are now.
        ReadTolerances();
        RoomsPanel->ShowBuilding();
    }
    // The shown building's grille files are watched first.
    FollowCard();
}
