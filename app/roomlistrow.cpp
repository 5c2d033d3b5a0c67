/*
 * Picks, per column and role, the judged data of a grille's cell from the switches in
 * TGridVerdicts: balancing figures, the measured flow's verdict flag, or the deviation with room
 * totals. Every call judges afresh through CompareGrille and CompareRoom with the current
 * tolerance, so nothing is cached and a changed tolerance shows on the next read. Roles a builder
 * does not judge come back empty, except on the measured flow, where they fall back to the
 * caller's `plain` data.
 */
#include "app/roomlistrow.h"

#include "app/gridbalancing.h"
#include "app/roomlistcolumns.h"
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
    // The deviation text uses the verdicts' decimal separator.
    return comparison.HasMeasured ? DeviationText(comparison, separator) : QStringLiteral("x");
}

// A room's totals per kind as the report has them: the lines "Σ Supply +1.5 % ✓" below the first
// grille's deviation, or their words for screen readers and the tooltip.
QStringList RoomTotals(const TVornRoom& room, const TGridVerdicts& verdicts, bool words) {
    // The totals are computed anew on each call. A kind with no comparison is skipped, so a room
    // with only supply grilles gives one line and a room with neither kind gives none.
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

// Colour, icon and verdict key each compare the grille again rather than sharing one result.
QVariant MeasuredData(const TVornGrille& grille, int role, const TGridVerdicts& verdicts,
                      const std::function<QVariant()>& plain) {
    switch (role) {
    case Qt::ForegroundRole:
        return QBrush(VerdictColour(CompareGrille(grille, verdicts.Tolerance).Verdict));
    case Qt::DecorationRole:
        return VerdictIcon(CompareGrille(grille, verdicts.Tolerance).Verdict);
    case Qt::AccessibleDescriptionRole:
    case Qt::ToolTipRole: {
        // The verdict, then the grille's readings from the journal when the window has them.
        const QString verdict =
            VerdictDescription(CompareGrille(grille, verdicts.Tolerance), verdicts.Separator);
        // On the tooltip role, `plain` yields the journal's readings, which may be empty when the
        // window has none.
        const QString readings = plain().toString();
        return readings.isEmpty() ? verdict : verdict + u'\n' + readings;
    }
    case VerdictRole:
        return QString(VerdictKey(CompareGrille(grille, verdicts.Tolerance).Verdict));
    default:
        return plain();
    }
}

QVariant DeviationData(const TVornGrille& grille, const TVornRoom* room, int role,
                       const TGridVerdicts& verdicts) {
    switch (role) {
    case Qt::DisplayRole: {
        // `room` is non-null only in a room's own row, so child rows show just their own
        // deviation. A room row with both kinds compared shows three lines.
        QStringList lines{DeviationCell(CompareGrille(grille, verdicts.Tolerance), verdicts.Separator)};
        if (room != nullptr)
            lines << RoomTotals(*room, verdicts, false);
        return lines.join(u'\n');
    }
    case Qt::AccessibleDescriptionRole:
        // The screen reader text joins the totals with "; ", while the tooltip uses line breaks.
        // Child rows get neither.
        return room == nullptr ? QVariant()
                               : QVariant(RoomTotals(*room, verdicts, true).join(QStringLiteral("; ")));
    case Qt::ToolTipRole:
        return room == nullptr ? QVariant() : QVariant(RoomTotals(*room, verdicts, true).join(u'\n'));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant BalancingData(const TVornGrille& grille, int column, int role, const TGridVerdicts& verdicts) {
    // A grille without balancing figures gets no data for any role.
    const TBalanceGrille* figures = verdicts.Balance->Of(grille);
    if (figures == nullptr)
        return QVariant();
    const auto shown = [&verdicts](QString text) {
        // The figures are formatted with '.', which is swapped for the separator. For example,
        // "1.5" becomes "1,5" when the separator is ','.
        if (verdicts.Separator != u'.')
            text.replace(u'.', verdicts.Separator);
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
        // Any column other than the ratio or target shows the adjustment.
        return figures->HasAdjust ? shown(SignedTenths(figures->Adjust)) : QString();
    case Qt::AccessibleDescriptionRole:
    case Qt::ToolTipRole:
        if (column == RatioCol && figures->Index)
            return CatalogueText(QStringLiteral("INDEX_GRILLE"));
        return QVariant();
    case BalanceIndexRole:
        // Gives a bool, true only on the ratio cell of the index grille.
        return column == RatioCol && figures->Index;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

} // namespace

bool JudgedCell(const TVornGrille& grille, const TVornRoom* ownRoom, int column, int role,
                const TGridVerdicts& verdicts, const std::function<QVariant()>& plain, QVariant& value) {
    // The balancing range is tested first, so within it the balancing figures take precedence over
    // the measured and deviation cases. The range also needs a non-null Balance.
    if (verdicts.Balancing && verdicts.Balance != nullptr && column >= RatioCol && column <= AdjustCol) {
        value = BalancingData(grille, column, role, verdicts);
        return true;
    }
    if (verdicts.Shown && column == MeasuredCol) {
        value = MeasuredData(grille, role, verdicts, plain);
        return true;
    }
    if (verdicts.Shown && column == DeviationCol) {
        value = DeviationData(grille, ownRoom, role, verdicts);
        return true;
    }
    // Returning false leaves `value` untouched, and the caller then shows the cell's unjudged
    // data.
    return false;
}
