// Measured against design in the grid: the deviation column and the verdict flags of the measured
// flows, both shown only while the deviation switch is on. With the switch off the grid has its
// columns and cells as before. The verdicts are the report's (model/flowverdict.h), judged with the
// room tolerance of the report settings; nothing here changes a record or the unsaved mark.

#include "app/mainform.h"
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

// On a measured flow cell: the key of its grille's verdict (VerdictKey), for whoever reads the
// grid's flags without looking at colours.
constexpr int VerdictRole = Qt::UserRole + 1;

constexpr int ColumnWidth = 120;
// With the temperature and the deviation shown, nine columns share the width of eight.
constexpr int NarrowColumnWidth = 106;

void SetFlag(QTreeWidgetItem* row, const TFlowComparison& comparison, QChar separator) {
    const QString description = VerdictDescription(comparison, separator);
    row->setData(MeasuredCol, Qt::ForegroundRole, QBrush(VerdictColour(comparison.Verdict)));
    row->setData(MeasuredCol, Qt::DecorationRole, VerdictIcon(comparison.Verdict));
    row->setData(MeasuredCol, Qt::AccessibleDescriptionRole, description);
    row->setData(MeasuredCol, Qt::ToolTipRole, description);
    row->setData(MeasuredCol, VerdictRole, QString(VerdictKey(comparison.Verdict)));
}

void ClearFlag(QTreeWidgetItem* row) {
    for (const int role : {int(Qt::ForegroundRole), int(Qt::DecorationRole),
                           int(Qt::AccessibleDescriptionRole), int(Qt::ToolTipRole), VerdictRole})
        row->setData(MeasuredCol, role, QVariant());
    for (const int role : {int(Qt::DisplayRole), int(Qt::AccessibleDescriptionRole), int(Qt::ToolTipRole)})
        row->setData(DeviationCol, role, QVariant());
}

// "x" where nothing is measured (as the measured flow shows it), else the deviation (empty for a
// design of 0).
QString DeviationCell(const TFlowComparison& comparison, QChar separator) {
    return comparison.HasMeasured ? DeviationText(comparison, separator) : QStringLiteral("x");
}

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
}

void TMainForm::ShowRoomVerdicts(QTreeWidgetItem* roomRow) {
    if (roomRow == nullptr || !DeviationShown())
        return;
    const QChar separator = DecimalSeparator;
    for (int i = -1; i < roomRow->childCount(); ++i) {
        QTreeWidgetItem* row = i < 0 ? roomRow : roomRow->child(i);
        const TVornGrille* grille = RowGrille(row);
        if (grille == nullptr)
            continue;
        const TFlowComparison comparison = CompareGrille(*grille, Tolerances.Room);
        SetFlag(row, comparison, separator);
        row->setText(DeviationCol, DeviationCell(comparison, separator));
        row->setTextAlignment(DeviationCol, Qt::AlignRight | Qt::AlignVCenter);
    }

    // Below the first grille's deviation, the room's total per kind as the report has it:
    // "Σ Supply +1.5 % ✓", its words for screen readers and in the tooltip.
    const TVornRoom* room = RowRoom(roomRow);
    if (room == nullptr)
        return;
    const TKindComparisons totals = CompareRoom(*room, Tolerances.Room);
    QStringList lines{roomRow->text(DeviationCol)};
    QStringList descriptions;
    for (const TFlowKind kind : {TFlowKind::Supply, TFlowKind::Exhaust}) {
        const TKindComparison& total = totals.Of(kind);
        if (!total.Compared())
            continue;
        const bool supply = kind == TFlowKind::Supply;
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(QChar(0x03A3),
                          CatalogueText(supply ? QStringLiteral("SUPPLY") : QStringLiteral("EXHAUST")),
                          DeviationCell(total, separator), VerdictMark(total.Verdict));
        descriptions << QStringLiteral("%1: %2, %3")
                            .arg(CatalogueText(supply ? QStringLiteral("TOTAL_SUPPLY")
                                                      : QStringLiteral("TOTAL_EXHAUST")),
                                 VerdictDescription(total, separator),
                                 MeasuredCountText(total.MeasuredGrilles, total.Grilles));
    }
    roomRow->setText(DeviationCol, lines.join(u'\n'));
    roomRow->setData(DeviationCol, Qt::AccessibleDescriptionRole, descriptions.join(QStringLiteral("; ")));
    roomRow->setData(DeviationCol, Qt::ToolTipRole, descriptions.join(u'\n'));
}

void TMainForm::ShowAllVerdicts() {
    const bool shown = DeviationShown();
    for (int i = 0; i < RoomList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* roomRow = RoomList->topLevelItem(i);
        if (shown) {
            ShowRoomVerdicts(roomRow);
            continue;
        }
        ClearFlag(roomRow);
        for (int c = 0; c < roomRow->childCount(); ++c)
            ClearFlag(roomRow->child(c));
    }
}

void TMainForm::RefreshVerdicts() {
    ReadTolerances();
    ShowAllVerdicts();
    ShowCompleteness();
}
