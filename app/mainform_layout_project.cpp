// The project panel (app/prjpanel.h) in the window: what its buttons, unit boxes and switches
// start.

#include "app/mainform.h"
#include "model/report.h"

#include <QVBoxLayout>

// Puts the project panel into the layout over the shared open state and routes each button, unit
// box and switch to its handler. The ODS choice goes to ProjectReport.
void TMainForm::BuildPrjPanel(QVBoxLayout* form) {
    PrjPanel = new TPrjPanel(*Open, this);
    form->addWidget(PrjPanel);
    connect(PrjPanel, &TPrjPanel::OpenClicked, this, &TMainForm::PrjOpenBtnClick);
    connect(PrjPanel, &TPrjPanel::SaveClicked, this, &TMainForm::PrjSaveBtnClick);
    connect(PrjPanel, &TPrjPanel::ReportSettingsClicked, this, &TMainForm::ReportSettingsBtnClick);
    connect(PrjPanel, &TPrjPanel::HelpClicked, this, &TMainForm::HelpBtnClick);
    connect(PrjPanel, &TPrjPanel::PrintClicked, this, &TMainForm::PrjPrnBtnClick);
    connect(PrjPanel, &TPrjPanel::ExcelClicked, this, &TMainForm::PrjExcelBtnClick);
    connect(PrjPanel, &TPrjPanel::OdsChosen, this, [this] { ProjectReport(ReportKind::Ods); });
    connect(PrjPanel, &TPrjPanel::NewRoundClicked, this, &TMainForm::NewRoundBtnClick);
    // The signal carries the list kind, so all five list buttons share EditListDatabase.
    connect(PrjPanel, &TPrjPanel::ListClicked, this, &TMainForm::EditListDatabase);
    // The unit id is passed on, and a refused cell edit selects the project's old unit in the box
    // again.
    connect(PrjPanel, &TPrjPanel::FlowUnitChosen, this, &TMainForm::FlowUnitBoxChange);
    connect(PrjPanel, &TPrjPanel::TempUnitChosen, this, &TMainForm::TempUnitBoxChange);
    connect(PrjPanel, &TPrjPanel::TempSwitched, this, &TMainForm::ShowTempBoxClick);
    connect(PrjPanel, &TPrjPanel::DeviationSwitched, this, &TMainForm::ShowDeviationBoxClick);
    // Turning this switch off also disables the by-room switch through SetByRoomEnabled.
    connect(PrjPanel, &TPrjPanel::BalancingSwitched, this, &TMainForm::ShowBalancingBoxClick);
    connect(PrjPanel, &TPrjPanel::ByRoomSwitched, this, &TMainForm::BalanceByRoomBoxClick);
}

// PrjPanel is used unchecked, so BuildPrjPanel must have run first.
void TMainForm::SetPrjPanelExpanded(bool expanded) {
    PrjPanel->SetExpanded(expanded);
}

bool TMainForm::PrjPanelExpanded() const {
    return PrjPanel->Expanded();
}
