// Opening a project through the project chooser and showing it, reading it again from storage,
// and the project's units.

#include "app/mainform.h"

#include "dialogs/exchangefiledlg.h"
#include "dialogs/openprjdlg.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"

void TMainForm::PrjOpenBtnClick() {
    if (!QuerySaveProject() || App == nullptr)
        return;

    // Closed in this order, so that emptying the name field writes into no project.
    PrjPanel->Clear();
    BldPanel->setVisible(false);
    ClearBuilding();
    Open->SetProject(nullptr);
    PrjPanel->ShowName(QString());

    if (ImportDlg == nullptr) {
        ImportDlg = new TExchangeFileDlg(this, TExchangeFileDlg::TKind::Import);
        ExportDlg = new TExchangeFileDlg(this, TExchangeFileDlg::TKind::Export);
    }
    {
        TVornProject* chosen = nullptr;
        TOpenPrjDlg chooser(this, *ExportDlg, *ImportDlg, chosen, *App, Journal.get());
        chooser.exec();
        Open->SetProject(chosen);
    }

    ShowProject();
}

void TMainForm::ShowProject() {
    PrjPanel->ShowProject();
    if (Open->Project() != nullptr)
        RecordProjectReadings(*Open->Project());
    BldPanel->setVisible(Open->Project() != nullptr);
    FollowCard();
}

void TMainForm::ReadProjectAgain() {
    TVornProject* project = Open->Project();
    if (project == nullptr || project->NotStored)
        return;
    // The building shown before is shown again when the card still holds it.
    const QString shown = Open->Building() != nullptr ? Open->Building()->StoredName : QString();
    RoomsPanel->EndRoomListEdit();
    ClearBuilding();
    project->Name = project->StoredName;
    project->Load();
    ShowProject();
    if (!shown.isEmpty()) {
        auto* building = dynamic_cast<TVornBuilding*>(project->FindChild(shown));
        if (building != nullptr && !building->Deleted) {
            Open->SetBuilding(building);
            ShowBuilding();
        }
    }
    Open->SetUnsaved(false);
}

// Choosing the project's own unit again changes nothing, but the building is shown again.
void TMainForm::FlowUnitBoxChange(int unitId) {
    if (Open->Project() == nullptr)
        return;
    // A flow still in a cell's editor was typed in the unit it showed: stored first. A refused
    // entry keeps the unit.
    if (!RoomsPanel->CommitRoomListEdit()) {
        PrjPanel->SelectFlowUnit(Open->Project()->FlowUnitId);
        return;
    }
    Open->SetFlowUnit(unitId);
    ShowBuilding();
}

void TMainForm::TempUnitBoxChange(int unitId) {
    if (Open->Project() == nullptr)
        return;
    if (!RoomsPanel->CommitRoomListEdit()) {
        PrjPanel->SelectTempUnit(Open->Project()->TempUnitId);
        return;
    }
    Open->SetTempUnit(unitId);
    ShowBuilding();
}
