// Operations of the building panel that the other panels rely on.

#include "app/mainform.h"

#include <QLineEdit>
#include <QPushButton>

// Shows the current building. Without one only the building controls are switched off; the
// display of an open building (fields, totals, room grid) joins here.
void TMainForm::ShowBuilding() {
    const bool open = CurrentBuilding != nullptr;
    BldEdit->setEnabled(open);
    BldPrnBtn->setEnabled(open);
    BldExcelBtn->setEnabled(open);
}
