// Under the building totals: how many of the building's grilles are measured, and the building's
// deviation of each kind whose grilles are all measured (shown by the building panel), with the
// balancing figures below them.

#include "app/bldpanel.h"
#include "app/mainform.h"

void TMainForm::ShowCompleteness() {
    BldPanel->ShowCompleteness();
    ShowBalancing();
}
