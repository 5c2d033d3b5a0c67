// The balancing switches: the proportional method's figures (model/balancing.h) beside the grid's
// flows (the room panel), under the building totals (the building panel) and behind F3.

#include "app/mainform.h"

#include "platform/settingsstore.h"

#include <QCheckBox>

void TMainForm::ShowBalancingBoxClick() {
    const bool shown = PrjPanel->BalancingShown();
    Settings.WriteInteger(QString::fromLatin1(SettingShowBalancing), shown ? 1 : 0);
    PrjPanel->SetByRoomEnabled(shown);
    RoomsPanel->SetBalancingShown(shown);
    ShowBalancing();
}

void TMainForm::BalanceByRoomBoxClick() {
    Settings.WriteInteger(QString::fromLatin1(SettingBalanceByRoom), PrjPanel->BalanceByRoom() ? 1 : 0);
    RoomsPanel->SetBalanceByRoom(PrjPanel->BalanceByRoom());
    ShowBalancing();
}

void TMainForm::ShowBalancing() {
    QStringList lines;
    QStringList words;
    RoomsPanel->BalancingLines(lines, words);
    // While the switch is on the line stays, empty until a system is measured.
    if (lines.isEmpty() && RoomsPanel->BalancingShown() && Open->Building() != nullptr)
        lines << QString();
    BldPanel->ShowBalancing(lines, words);
}
