// Balancing in the window: the proportional method's figures (model/balancing.h) beside the grid's
// flows, under the building totals and behind F3. Each kind of the building's grilles is one
// system. The figures are computed when first needed after a change (app/gridbalancing.h).

#include "app/gridbalancing.h"
#include "app/mainform.h"
#include "app/roomlistmodel.h"

#include "model/catalogtext.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QTreeView>

#include <algorithm>
#include <unordered_map>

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

bool TMainForm::BalancingShown() const {
    return ShowBalancingBox->isChecked();
}

void TMainForm::ShowBalancingBoxClick() {
    Settings.WriteInteger(QString::fromLatin1(SettingShowBalancing), BalancingShown() ? 1 : 0);
    BalanceByRoomBox->setEnabled(BalancingShown());
    ApplyBalancingColumns();
    FitGridColumns();
    ShowBalancing();
}

void TMainForm::BalanceByRoomBoxClick() {
    Settings.WriteInteger(QString::fromLatin1(SettingBalanceByRoom), BalanceByRoomBox->isChecked() ? 1 : 0);
    GridBalancing->SetByRoom(BalanceByRoomBox->isChecked());
    ShowBalancing();
}

void TMainForm::ApplyBalancingColumns() {
    const bool shown = BalancingShown();
    GridVerdicts.Balancing = shown;
    if (shown) {
        if (RoomModel->columnCount() < BalancingColumnCount)
            RoomModel->SetColumnCount(BalancingColumnCount);
        // The deviation column stays between them, hidden while its switch is off.
        RoomList->setColumnHidden(DeviationCol, !DeviationShown());
        RoomModel->SetHeader(RatioCol, CatalogueText(QStringLiteral("RATIO_HEADER")));
        RoomModel->SetHeader(TargetCol, CatalogueText(QStringLiteral("TARGET_HEADER")));
        RoomModel->SetHeader(AdjustCol, CatalogueText(QStringLiteral("ADJUST_HEADER")));
    } else if (RoomModel->columnCount() > DeviationCol + 1 || !DeviationShown()) {
        RoomList->setColumnHidden(DeviationCol, false);
        RoomModel->SetColumnCount(DeviationShown() ? DeviationCol + 1 : RoomListColumnCount);
    }
}

void TMainForm::ShowBalancing() {
    GridBalancing->Invalidate();
    if (!BalancingShown() || CurrentProject == nullptr || CurrentBuilding == nullptr) {
        BalancingLab->clear();
        BalancingLab->setVisible(false);
        return;
    }
    QStringList lines;
    QStringList words;
    for (const TBalanceSystem& system : GridBalancing->Systems(*CurrentBuilding))
        if (system.MeasuredGrilles > 0) {
            QString room;
            if (system.Room != nullptr) {
                const int row = RoomModel->RowOf(system.Room);
                room = row >= 0 ? RoomModel->RoomAt(row).Shown : system.Room->Name;
            }
            lines << SystemLine(system, room, DecimalSeparator, false);
            words << SystemLine(system, room, DecimalSeparator, true);
        }
    // A line too long for the panel is cut at its end; the tooltip holds it whole, in words.
    BalancingLab->setText(lines.join(QStringLiteral("   ")));
    BalancingLab->setToolTip(words.join(u'\n'));
    BalancingLab->setAccessibleName(CatalogueText(QStringLiteral("BALANCING")));
    BalancingLab->setAccessibleDescription(words.join(QStringLiteral("; ")));
    BalancingLab->setVisible(true);
    // Every row's figures again: a changed flow moves the targets of its whole system.
    RoomList->viewport()->update();
}

void TMainForm::GoToGrilleToThrottle(bool backwards) {
    // The grilles above their index's ratio, in the grid's order, then largest ratio first.
    // The records may have changed without an edit in the window (a card read again): figures anew.
    GridBalancing->Invalidate();
    std::unordered_map<const TVornGrille*, const TBalanceGrille*> throttle;
    for (const TBalanceSystem& system : GridBalancing->Systems(*CurrentBuilding))
        for (const int at : system.ThrottleOrder())
            throttle[system.Grilles[size_t(at)].Grille] = &system.Grilles[size_t(at)];
    std::vector<std::pair<QModelIndex, const TBalanceGrille*>> order;
    for (const QModelIndex& row : RoomModel->RowsInOrder()) {
        const auto found = throttle.find(RowGrille(row));
        if (found != throttle.end())
            order.emplace_back(row, found->second);
    }
    if (order.empty()) {
        QMessageBox::information(this, windowTitle(), CatalogueText(QStringLiteral("NOTHING_TO_THROTTLE")));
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
