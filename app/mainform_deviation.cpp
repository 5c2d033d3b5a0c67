// Measured against design in the grid: the deviation column and the verdict flags of the measured
// flows, both shown only while the deviation switch is on. With the switch off the grid has its
// columns and cells as before. The verdicts are the report's (model/flowverdict.h), judged with the
// room tolerance of the report settings; nothing here changes a record or the unsaved mark.

#include "app/mainform.h"
#include "app/roomlistmodel.h"
#include "app/roomlistrow.h"
#include "app/verdictflag.h"

#include "model/catalogtext.h"
#include "model/flowverdict.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QTreeView>

#include <algorithm>

namespace {

constexpr int ColumnWidth = 120;
// With the temperature and the deviation shown, nine columns share the width of eight.
constexpr int NarrowColumnWidth = 106;
// The others when the deviation column needs more: "EXTRACTION 10" still fits.
constexpr int MinimumColumnWidth = 96;
constexpr int DeviationCellMargins = 12;
// The balancing columns hold short figures ("120,0 ◆", "-40,0").
constexpr int BalancingColumnWidth = 84;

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
        if (RoomModel->columnCount() == RoomListColumnCount)
            RoomModel->SetColumnCount(RoomListColumnCount + 1);
        ShowDeviationHeader();
        ReadTolerances();
        ShowAllVerdicts();
    } else if (RoomModel->columnCount() > RoomListColumnCount) {
        // The flags go first, while their column is still there to be told.
        ShowAllVerdicts();
        RoomModel->SetColumnCount(RoomListColumnCount);
    }
    ApplyBalancingColumns();
    FitGridColumns();
}

void TMainForm::ShowDeviationHeader() {
    if (!DeviationShown())
        return;
    RoomModel->SetHeader(DeviationCol, DeviationHeading());
    FitGridColumns();
}

void TMainForm::FitGridColumns() {
    const bool narrow = DeviationShown() && !RoomList->isColumnHidden(TempCol);
    const int width = narrow ? NarrowColumnWidth : ColumnWidth;
    for (int c = 0; c < RoomModel->columnCount(); ++c)
        RoomList->setColumnWidth(c, c >= RatioCol ? BalancingColumnWidth : width);
    if (DeviationShown() && RoomModel->columnCount() > DeviationCol)
        ShareGridWidth(width);
    // A header wraps between its words, never inside one: a column is at least as wide as its
    // header's longest word (a long German word, for one).
    for (int c = 0; c < RoomModel->columnCount(); ++c) {
        const int needed = HeaderWordWidth(c);
        if (RoomList->columnWidth(c) > 0 && RoomList->columnWidth(c) < needed)
            RoomList->setColumnWidth(c, needed);
    }
}

void TMainForm::ShareGridWidth(int width) {
    // The deviation column is as wide as a room's longest total line in the active language
    // ("Σ Extraction -888,8 % ⇅", with room for a fourth digit), so that no total is cut; the
    // other columns give up that width between them, so the grid stays as wide as before.
    const QFontMetrics metrics(RoomList->font());
    int widest = 0;
    for (const char* kind : {"SUPPLY", "EXHAUST"}) {
        const QString line = QStringLiteral("%1 %2 -8888%38 % %4")
                                 .arg(QChar(0x03A3), CatalogueText(QString::fromLatin1(kind)),
                                      QString(DecimalSeparator), QChar(0x21C5));
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    int others = 0;
    for (int c = 0; c < DeviationCol; ++c)
        others += RoomList->isColumnHidden(c) ? 0 : 1;
    const int total = width * (others + 1);
    // The cell's text margins on both sides.
    const int deviation = std::clamp(widest + DeviationCellMargins, width, total / 3);
    const int each = std::max(MinimumColumnWidth, (total - deviation) / std::max(1, others));
    for (int c = 0; c < DeviationCol; ++c)
        RoomList->setColumnWidth(c, each);
    // What the division leaves over goes to the deviation column too.
    RoomList->setColumnWidth(DeviationCol, std::max(deviation, total - each * others));
}

void TMainForm::ReadTolerances() {
    Tolerances = ReadReportSettings(Settings).Settings.Tolerances();
    GridVerdicts.Tolerance = TVerdictRule(Tolerances.Room, Tolerances.Minimum);
}

void TMainForm::ShowRoomVerdicts(const TVornGrille* grille) {
    // The cells judge their grilles when the grid asks (app/roomlistrow.h): the grid is only told
    // which cells changed, the grille's flag and deviation and the room's totals in its own row.
    if (grille == nullptr || !DeviationShown())
        return;
    RoomModel->GrilleChanged(grille, MeasuredCol, MeasuredCol);
    RoomModel->GrilleChanged(grille, DeviationCol, DeviationCol);
    RoomModel->RoomChanged(RoomModel->RowOf(static_cast<const TVornRoom*>(grille->Parent)), DeviationCol,
                           DeviationCol);
}

void TMainForm::ShowAllVerdicts() {
    // The tolerance and the decimal mark are kept by ReadTolerances and the start.
    GridVerdicts.Shown = DeviationShown();
    // Every row's height and cells again at once, instead of a change per row.
    RoomList->doItemsLayout();
    RoomList->viewport()->update();
}

void TMainForm::RefreshVerdicts() {
    ReadTolerances();
    ShowAllVerdicts();
    ShowCompleteness();
}
