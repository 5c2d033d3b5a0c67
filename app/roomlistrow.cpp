#include "app/roomlistrow.h"

#include "app/gridbalancing.h"
#include "app/mainform.h"
#include "app/verdictflag.h"

#include "model/catalogtext.h"
#include "model/flowverdict.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <QBrush>
#include <QStringList>

namespace {

// "x" where nothing is measured (as the measured flow shows it), else the deviation (empty for a
// design of 0).
QString DeviationCell(const TFlowComparison& comparison, QChar separator) {
    return comparison.HasMeasured ? DeviationText(comparison, separator) : QStringLiteral("x");
}

// A room's totals per kind as the report has them: the lines "Σ Supply +1.5 % ✓" below the first
// grille's deviation, or their words for screen readers and the tooltip.
QStringList RoomTotals(const TVornRoom& room, const TGridVerdicts& verdicts, bool words) {
    const TKindComparisons totals = CompareRoom(room, verdicts.Tolerance);
    QStringList lines;
    for (const TFlowKind kind : {TFlowKind::Supply, TFlowKind::Exhaust}) {
        const TKindComparison& total = totals.Of(kind);
        if (!total.Compared())
            continue;
        const bool supply = kind == TFlowKind::Supply;
        if (words)
            lines << QStringLiteral("%1: %2, %3")
                         .arg(CatalogueText(supply ? QStringLiteral("TOTAL_SUPPLY")
                                                   : QStringLiteral("TOTAL_EXHAUST")),
                              VerdictDescription(total, verdicts.Separator),
                              MeasuredCountText(total.MeasuredGrilles, total.Grilles));
        else
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(QChar(0x03A3),
                              CatalogueText(supply ? QStringLiteral("SUPPLY") : QStringLiteral("EXHAUST")),
                              DeviationCell(total, verdicts.Separator), VerdictMark(total.Verdict));
    }
    return lines;
}

} // namespace

TRoomListRow::TRoomListRow(const TGridVerdicts& verdicts)
    : Verdicts(verdicts) {}

TRoomListRow::TRoomListRow(QTreeWidgetItem* roomRow, const TGridVerdicts& verdicts)
    : QTreeWidgetItem(roomRow)
    , Verdicts(verdicts) {}

TVornGrille* TRoomListRow::Grille(const QTreeWidgetItem* row) {
    return row == nullptr ? nullptr
                          : reinterpret_cast<TVornGrille*>(
                                row->QTreeWidgetItem::data(RoomCol, BindingRole).value<quintptr>());
}

void TRoomListRow::VerdictsChanged() {
    emitDataChanged();
}

QVariant TRoomListRow::data(int column, int role) const {
    if (Verdicts.Balancing && Verdicts.Balance != nullptr && column >= RatioCol && column <= AdjustCol) {
        if (const TVornGrille* grille = Grille(this))
            return BalancingData(*grille, column, role);
    }
    if (Verdicts.Shown && (column == MeasuredCol || column == DeviationCol)) {
        if (const TVornGrille* grille = Grille(this))
            return column == MeasuredCol ? MeasuredData(*grille, role) : DeviationData(*grille, role);
    }
    return QTreeWidgetItem::data(column, role);
}

QVariant TRoomListRow::MeasuredData(const TVornGrille& grille, int role) const {
    switch (role) {
    case Qt::ForegroundRole:
        return QBrush(VerdictColour(CompareGrille(grille, Verdicts.Tolerance).Verdict));
    case Qt::DecorationRole:
        return VerdictIcon(CompareGrille(grille, Verdicts.Tolerance).Verdict);
    case Qt::AccessibleDescriptionRole:
    case Qt::ToolTipRole: {
        // The verdict, then the grille's readings from the journal when the window set them.
        const QString verdict =
            VerdictDescription(CompareGrille(grille, Verdicts.Tolerance), Verdicts.Separator);
        const QString readings = QTreeWidgetItem::data(MeasuredCol, role).toString();
        return readings.isEmpty() ? verdict : verdict + u'\n' + readings;
    }
    case VerdictRole:
        return QString(VerdictKey(CompareGrille(grille, Verdicts.Tolerance).Verdict));
    default:
        return QTreeWidgetItem::data(MeasuredCol, role);
    }
}

QVariant TRoomListRow::DeviationData(const TVornGrille& grille, int role) const {
    // The room's totals go in its own row, the one without a parent row.
    const auto* room = parent() == nullptr ? static_cast<const TVornRoom*>(grille.Parent) : nullptr;
    switch (role) {
    case Qt::DisplayRole: {
        QStringList lines{DeviationCell(CompareGrille(grille, Verdicts.Tolerance), Verdicts.Separator)};
        if (room != nullptr)
            lines << RoomTotals(*room, Verdicts, false);
        return lines.join(u'\n');
    }
    case Qt::AccessibleDescriptionRole:
        return room == nullptr ? QVariant()
                               : QVariant(RoomTotals(*room, Verdicts, true).join(QStringLiteral("; ")));
    case Qt::ToolTipRole:
        return room == nullptr ? QVariant() : QVariant(RoomTotals(*room, Verdicts, true).join(u'\n'));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant TRoomListRow::BalancingData(const TVornGrille& grille, int column, int role) const {
    const TBalanceGrille* figures = Verdicts.Balance->Of(grille);
    if (figures == nullptr)
        return QVariant();
    const auto shown = [this](QString text) {
        if (Verdicts.Separator != u'.')
            text.replace(u'.', Verdicts.Separator);
        return text;
    };
    switch (role) {
    case Qt::DisplayRole:
        if (column == RatioCol) {
            if (!figures->HasRatio)
                return QString();
            // The index grille is marked beside its ratio: it stays fully open.
            return shown(TenthsDigits(figures->Ratio)) +
                   (figures->Index ? QStringLiteral(" \u25C6") : QString());
        }
        if (column == TargetCol)
            return figures->HasTarget ? shown(SignedTenths(figures->Target)) : QString();
        return figures->HasAdjust ? shown(SignedTenths(figures->Adjust)) : QString();
    case Qt::AccessibleDescriptionRole:
    case Qt::ToolTipRole:
        if (column == RatioCol && figures->Index)
            return CatalogueText(QStringLiteral("INDEX_GRILLE"));
        return QVariant();
    case BalanceIndexRole:
        return column == RatioCol && figures->Index;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}
