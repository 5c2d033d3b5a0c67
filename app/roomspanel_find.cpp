// Finding the next grille: F3 and the room panel's button move the focus to the next grille, after
// the current row, that is out of tolerance or not measured (NeedsMeasuring, judged with the room
// tolerance as the grid's flags are); Shift+F3 searches backwards. The search runs through the rows
// as the grid shows them and wraps at either end. While balancing, F3 follows the order to
// throttle instead, largest ratio first; the systems' figures (model/balancing.h) are computed
// when first needed after a change (app/gridbalancing.h). Nothing here stores anything.

#include "app/roomspanel.h"

#include "app/openproject.h"
#include "model/catalogtext.h"
#include "model/flowverdict.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <QMessageBox>
#include <QTreeView>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

QString WithSeparator(QString text, QChar separator) {
    if (separator != u'.')
        text.replace(u'.', separator);
    return text;
}

// A system's figures: "Supply 98,5 %, spread 10,7 %, fan step +5,9 % ✗" under the totals (the mark
// ✓ when it is proportional), or in words for the tooltip and screen readers ("Supply: system ratio
// 98,5 %, spread 10,7 %, fan step +5,9 %, not proportional").
QString SystemLine(const TBalanceSystem& system, const QString& room, QChar separator, bool words) {
    QString kind = CatalogueText(system.Kind == TFlowKind::Supply ? QStringLiteral("SUPPLY")
                                                                  : QStringLiteral("EXHAUST"));
    if (!room.isEmpty()) // a room balanced on its own, named as the grid shows it: "OFFICE 1 Supply ..."
        kind = room + u' ' + kind;
    QStringList figures;
    if (system.HasSystemRatio)
        figures << (words ? CatalogueText(QStringLiteral("SYSTEM_RATIO")) + u' ' : QString()) +
                       WithSeparator(TenthsDigits(system.SystemRatio), separator) + QStringLiteral(" %");
    if (system.HasSpread)
        figures << QStringLiteral("%1 %2 %").arg(CatalogueText(QStringLiteral("SPREAD")),
                                                 WithSeparator(TenthsDigits(system.Spread), separator));
    if (system.HasFanStep)
        figures << QStringLiteral("%1 %2 %").arg(CatalogueText(QStringLiteral("FAN_STEP")),
                                                 WithSeparator(SignedTenths(system.FanStep), separator));
    if (system.IndexGrille >= 0 && words)
        figures << CatalogueText(system.Proportional ? QStringLiteral("PROPORTIONAL")
                                                     : QStringLiteral("NOT_PROPORTIONAL"));
    QString line =
        kind + (words ? QStringLiteral(": ") : QStringLiteral(" ")) + figures.join(QStringLiteral(", "));
    if (system.IndexGrille >= 0 && !words)
        line += system.Proportional ? QStringLiteral(" \u2713") : QStringLiteral(" \u2717");
    return line;
}

} // namespace

void TRoomsPanel::BalancingLines(QStringList& lines, QStringList& words) {
    Balancing.Invalidate();
    if (!BalancingShown() || Open.Project() == nullptr || Open.Building() == nullptr)
        return;
    for (const TBalanceSystem& system : Balancing.Systems(*Open.Building()))
        if (system.MeasuredGrilles > 0) {
            QString room;
            if (system.Room != nullptr) {
                const int row = RoomModel->RowOf(system.Room);
                room = row >= 0 ? RoomModel->RoomAt(row).Shown : system.Room->Name;
            }
            lines << SystemLine(system, room, Open.DecimalMark(), false);
            words << SystemLine(system, room, Open.DecimalMark(), true);
        }
    // Every row's figures again: a changed flow moves the targets of its whole system.
    Repaint();
}

void TRoomsPanel::NextGrilleBtnClick() {
    GoToGrilleToMeasure(false);
}

void TRoomsPanel::GoToGrilleToMeasure(bool backwards) {
    if (Open.Project() == nullptr || Open.Building() == nullptr || !isVisible())
        return;
    // An open edit is stored first; a refused design flow keeps its editor and the focus.
    if (!CommitRoomListEdit())
        return;
    if (BalancingShown()) {
        GoToGrilleToThrottle(backwards);
        return;
    }

    const std::vector<QModelIndex> rows = RoomModel->RowsInOrder();
    const auto count = qsizetype(rows.size());
    qsizetype current = -1;
    if (const QModelIndex focused = RoomList->currentIndex().siblingAtColumn(0); focused.isValid()) {
        for (qsizetype i = 0; i < count; ++i) {
            if (rows[size_t(i)] == focused) {
                current = i;
                break;
            }
        }
    }
    // Without a current row the search starts before the first row (after the last one backwards).
    if (current < 0)
        current = backwards ? count : -1;
    // Every row once, the current one last.
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype at = ((current + (backwards ? -step : step)) % count + count) % count;
        const QModelIndex row = rows[size_t(at)].siblingAtColumn(DesignCol);
        const TVornGrille* grille = RowGrille(row);
        if (grille == nullptr || !NeedsMeasuring(CompareGrille(*grille, Verdicts.Tolerance).Verdict))
            continue;
        // The measured flow takes no focus: the grille's design flow, beside it, becomes current.
        RoomList->setCurrentIndex(row);
        RoomList->scrollTo(row);
        RoomList->setFocus(Qt::ShortcutFocusReason);
        // Its editor opens at once, so that what is typed next goes into the cell.
        RoomList->edit(row);
        return;
    }
    QMessageBox::information(this, window()->windowTitle(),
                             CatalogueText(QStringLiteral("BUILDING_COMPLETE")));
}

void TRoomsPanel::GoToGrilleToThrottle(bool backwards) {
    // The grilles above their index's ratio, in the grid's order, then largest ratio first.
    // The records may have changed without an edit in the window (a card read again): figures anew.
    Balancing.Invalidate();
    std::unordered_map<const TVornGrille*, const TBalanceGrille*> throttle;
    for (const TBalanceSystem& system : Balancing.Systems(*Open.Building()))
        for (const int at : system.ThrottleOrder())
            throttle[system.Grilles[size_t(at)].Grille] = &system.Grilles[size_t(at)];
    std::vector<std::pair<QModelIndex, const TBalanceGrille*>> order;
    for (const QModelIndex& row : RoomModel->RowsInOrder()) {
        const auto found = throttle.find(RowGrille(row));
        if (found != throttle.end())
            order.emplace_back(row, found->second);
    }
    if (order.empty()) {
        QMessageBox::information(this, window()->windowTitle(),
                                 CatalogueText(QStringLiteral("NOTHING_TO_THROTTLE")));
        return;
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return __int128(a.second->RatioMeasured) * b.second->RatioDesign >
               __int128(b.second->RatioMeasured) * a.second->RatioDesign;
    });
    const auto count = qsizetype(order.size());
    qsizetype current = backwards ? count : -1;
    for (qsizetype i = 0; i < count; ++i)
        if (order[size_t(i)].first == RoomList->currentIndex().siblingAtColumn(0))
            current = i;
    const qsizetype at = ((current + (backwards ? -1 : 1)) % count + count) % count;
    const QModelIndex row = order[size_t(at)].first.siblingAtColumn(DesignCol);
    RoomList->setCurrentIndex(row);
    RoomList->scrollTo(row);
    RoomList->setFocus(Qt::ShortcutFocusReason);
}
