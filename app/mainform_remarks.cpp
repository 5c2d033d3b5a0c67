// Remarks per grille: Shift+F2 on a grille's row of the grid opens its remark, kept in the
// measurement journal (not on the card, whose format stays as the instrument reads it) and
// printed under the grille and in the to-do list of the report.

#include "app/grilleremarkdlg.h"
#include "app/mainform.h"

#include "dialogs/catalogue.h"
#include "journal/vornjournal.h"
#include "model/reportreadings.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"

#include <QMessageBox>

void TMainForm::EditGrilleRemark(TVornGrille* grille) {
    if (!Open->Project() || !grille || !grille->Parent || !grille->Parent->Parent)
        return;
    const TVorn* room = grille->Parent;
    const TVorn* building = room->Parent;
    // Kept under the names the card holds: a grille not saved yet has none.
    const QString key = GrilleJournalKey(building->StoredName, room->StoredName, grille->StoredName);
    if (!Journal || !Journal->Usable() || Open->Project()->NotStored || grille->StoredName.isEmpty() ||
        room->StoredName.isEmpty() || building->StoredName.isEmpty()) {
        QMessageBox::information(this, windowTitle(), CatalogueText("REMARK_NOT_KEPT"));
        return;
    }
    TGrilleRemarkDlg dialog(this, grille->Name, Journal->ReportJob(*Open->Project()).Remarks.value(key));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!Journal->SetRemark(*Open->Project(), key, dialog.Remark()))
        QMessageBox::warning(this, windowTitle(), CatalogueText("REMARK_NOT_KEPT"));
}
