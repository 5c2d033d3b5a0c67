// The room panel (app/roomspanel.h) in the window: the totals follow its changes, and a grille's
// remark is kept in the journal.

#include "app/mainform.h"

#include <QVBoxLayout>

void TMainForm::BuildRoomsPanel(QVBoxLayout* form) {
    RoomsPanel = new TRoomsPanel(*Open, this);
    form->addWidget(RoomsPanel, 1);
    connect(RoomsPanel, &TRoomsPanel::GrillesChanged, this, &TMainForm::ShowTotals);
    connect(RoomsPanel, &TRoomsPanel::RemarkAsked, this, &TMainForm::EditGrilleRemark);
    // The measured flow's tooltip and description hold the grille's readings from the journal.
    RoomsPanel->SetHistory([this](const TVornGrille& grille) { return GrilleHistory(grille); });
}
