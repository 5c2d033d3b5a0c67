// The deviation switch and the tolerances the window judges with: the room panel's grid shows the
// deviation column and the verdict flags while the switch is on, judged with the room tolerance
// of the report settings; the building panel judges the building with the building tolerance.

#include "app/mainform.h"

#include "model/reportsettings.h"
#include "platform/settingsstore.h"

#include <QCheckBox>

void TMainForm::ShowDeviationBoxClick() {
    const bool shown = PrjPanel->DeviationShown();
    Settings.WriteInteger(QString::fromLatin1(SettingShowDeviation), shown ? 1 : 0);
    if (shown)
        ReadTolerances();
    RoomsPanel->SetDeviationShown(shown);
}

void TMainForm::ReadTolerances() {
    Open->SetTolerances(ReadReportSettings(Settings).Settings.Tolerances());
}

void TMainForm::RefreshVerdicts() {
    ReadTolerances();
    RoomsPanel->ShowAllVerdicts();
    ShowCompleteness();
}
