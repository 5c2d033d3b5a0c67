// The building panel (app/bldpanel.h) in the window: what its buttons start.

#include "app/bldpanel.h"
#include "app/mainform.h"
#include "model/report.h"

#include <QVBoxLayout>

// Puts the building panel into the layout, sharing the open project state with the other panels,
// and links its signals. Its Open, Print and Excel buttons go to the window's click handlers, and
// its two sheet choices go to BuildingReport with their kind.
void TMainForm::BuildBldPanel(QVBoxLayout* form) {
    BldPanel = new TBldPanel(*Open, this);
    form->addWidget(BldPanel);
    connect(BldPanel, &TBldPanel::OpenClicked, this, &TMainForm::BldOpenBtnClick);
    connect(BldPanel, &TBldPanel::PrintClicked, this, &TMainForm::BldPrnBtnClick);
    connect(BldPanel, &TBldPanel::ExcelClicked, this, &TMainForm::BldExcelBtnClick);
    connect(BldPanel, &TBldPanel::BalancingSheetChosen, this,
            [this] { BuildingReport(ReportKind::Balancing); });
    connect(BldPanel, &TBldPanel::OdsChosen, this, [this] { BuildingReport(ReportKind::Ods); });
}

// BldPanel is dereferenced without a check, so this must run only after BuildBldPanel.
void TMainForm::SetBldPanelExpanded(bool expanded) {
    BldPanel->SetExpanded(expanded);
}

bool TMainForm::BldPanelExpanded() const {
    return BldPanel->Expanded();
}
