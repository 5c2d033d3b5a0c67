// Measured against design in the grid: the deviation column and the verdict flags of the measured
// flows, both shown only while the deviation switch is on. With the switch off the grid has its
// columns and cells as before. The verdicts are the report's (model/flowverdict.h), judged with the
// room tolerance of the report settings; nothing here changes a record or the unsaved mark.

#include "app/mainform.h"
#include "app/roomlistrow.h"
#include "app/verdictflag.h"

#include "model/catalogtext.h"
#include "model/flowverdict.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"
#include "platform/settingsstore.h"

#include <QBrush>
#include <QCheckBox>
#include <QTreeWidget>

namespace {

constexpr int ColumnWidth = 120;
// With the temperature and the deviation shown, nine columns share the width of eight.
constexpr int NarrowColumnWidth = 106;

} // namespace

bool TMainForm::DeviationShown() const {
    return ShowDeviationBox->isChecked();
}

void TMainForm::ShowDeviationBoxClick() {
    Settings.WriteInteger(QString::fromLatin1(SettingShowDeviation), DeviationShown() ? 1 : 0);
    ApplyDeviationSwitch();
}

void TMainForm::ApplyDeviationSwitch() {
    if (DeviationShown()) {
        if (RoomList->columnCount() == RoomListColumnCount) {
            RoomList->setColumnCount(RoomListColumnCount + 1);
            RoomList->headerItem()->setTextAlignment(DeviationCol,
                                                     Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        }
        ShowDeviationHeader();
        ReadTolerances();
        ShowAllVerdicts();
    } else if (RoomList->columnCount() > RoomListColumnCount) {
        // The flags go first, while their column is still there to be told.
        ShowAllVerdicts();
        RoomList->setColumnCount(RoomListColumnCount);
    }
    FitGridColumns();
}

void TMainForm::ShowDeviationHeader() {
    if (DeviationShown())
        RoomList->headerItem()->setText(DeviationCol, DeviationHeading());
}

void TMainForm::FitGridColumns() {
    const bool narrow = DeviationShown() && !RoomList->isColumnHidden(TempCol);
    const int width = narrow ? NarrowColumnWidth : ColumnWidth;
    for (int c = 0; c < RoomList->columnCount(); ++c)
        RoomList->setColumnWidth(c, width);
}

void TMainForm::ReadTolerances() {
    Tolerances = ReadReportSettings(Settings).Settings.Tolerances();
    GridVerdicts.Tolerance = Tolerances.Room;
}

void TMainForm::ShowRoomVerdicts(QTreeWidgetItem* roomRow, QTreeWidgetItem* grilleRow) {
    // The rows judge their grilles when the grid asks (app/roomlistrow.h): the grid is only told
    // which rows changed, the room's own row for its totals and the row whose flow changed.
    if (roomRow == nullptr || !DeviationShown())
        return;
    for (QTreeWidgetItem* row : {roomRow, grilleRow}) {
        if (auto* judged = dynamic_cast<TRoomListRow*>(row))
            judged->VerdictsChanged();
        if (grilleRow == roomRow)
            break;
    }
}

void TMainForm::ShowAllVerdicts() {
    GridVerdicts.Shown = DeviationShown();
    GridVerdicts.Tolerance = Tolerances.Room;
    GridVerdicts.Separator = DecimalSeparator;
    // Every row's height and cells again at once, instead of a change per row.
    RoomList->doItemsLayout();
    RoomList->viewport()->update();
}

void TMainForm::RefreshVerdicts() {
    ReadTolerances();
    ShowAllVerdicts();
    ShowCompleteness();
}
