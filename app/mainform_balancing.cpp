// Balancing in the window: the proportional method's figures (model/balancing.h) beside the grid's
// flows, under the building totals and behind F3. Each kind of the building's grilles is one
// system. The figures are computed when first needed after a change (app/gridbalancing.h).

#include "app/gridbalancing.h"
#include "app/mainform.h"

#include "model/catalogtext.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QTreeWidget>

#include <algorithm>
#include <unordered_map>

namespace {

QString WithSeparator(QString text, QChar separator) {
    if (separator != u'.')
        text.replace(u'.', separator);
    return text;
}

// "Σ Supply: system ratio 78,6 %, spread 50,0 %, fan step +25,0 % – not proportional".
QString SystemLine(const TBalanceSystem& system, QChar separator) {
    const QString kind = CatalogueText(system.Kind == TFlowKind::Supply ? QStringLiteral("SUPPLY")
                                                                        : QStringLiteral("EXHAUST"));
    QStringList figures;
    if (system.HasSystemRatio)
        figures << QStringLiteral("%1 %2 %").arg(CatalogueText(QStringLiteral("SYSTEM_RATIO")),
                                                 WithSeparator(TenthsDigits(system.SystemRatio), separator));
    if (system.HasSpread)
        figures << QStringLiteral("%1 %2 %").arg(CatalogueText(QStringLiteral("SPREAD")),
                                                 WithSeparator(TenthsDigits(system.Spread), separator));
    if (system.HasFanStep)
        figures << QStringLiteral("%1 %2 %").arg(CatalogueText(QStringLiteral("FAN_STEP")),
                                                 WithSeparator(SignedTenths(system.FanStep), separator));
    QString line = QStringLiteral("%1 %2: %3").arg(QChar(0x03A3), kind, figures.join(QStringLiteral(", ")));
    if (system.IndexGrille >= 0)
        line += QStringLiteral(" \u2013 ") + CatalogueText(system.Proportional
                                                               ? QStringLiteral("PROPORTIONAL")
                                                               : QStringLiteral("NOT_PROPORTIONAL"));
    return line;
}

// The rows from top to bottom: each room row, then its grille rows.
std::vector<QTreeWidgetItem*> GridRows(const QTreeWidget& grid) {
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < grid.topLevelItemCount(); ++i) {
        QTreeWidgetItem* room = grid.topLevelItem(i);
        rows.push_back(room);
        for (int c = 0; c < room->childCount(); ++c)
            rows.push_back(room->child(c));
    }
    return rows;
}

} // namespace

bool TMainForm::BalancingShown() const {
    return ShowBalancingBox->isChecked();
}

void TMainForm::ShowBalancingBoxClick() {
    Settings.WriteInteger(QString::fromLatin1(SettingShowBalancing), BalancingShown() ? 1 : 0);
    ApplyBalancingColumns();
    FitGridColumns();
    ShowBalancing();
}

void TMainForm::ApplyBalancingColumns() {
    const bool shown = BalancingShown();
    GridVerdicts.Balancing = shown;
    if (shown) {
        if (RoomList->columnCount() < BalancingColumnCount)
            RoomList->setColumnCount(BalancingColumnCount);
        // The deviation column stays between them, hidden while its switch is off.
        RoomList->setColumnHidden(DeviationCol, !DeviationShown());
        QTreeWidgetItem* headers = RoomList->headerItem();
        headers->setText(RatioCol, CatalogueText(QStringLiteral("RATIO_HEADER")));
        headers->setText(TargetCol, CatalogueText(QStringLiteral("TARGET_HEADER")));
        headers->setText(AdjustCol, CatalogueText(QStringLiteral("ADJUST_HEADER")));
        for (int c = RatioCol; c <= AdjustCol; ++c)
            headers->setTextAlignment(c, Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    } else if (RoomList->columnCount() > DeviationCol + 1 || !DeviationShown()) {
        RoomList->setColumnHidden(DeviationCol, false);
        RoomList->setColumnCount(DeviationShown() ? DeviationCol + 1 : RoomListColumnCount);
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
    for (const TBalanceSystem& system : GridBalancing->Systems(*CurrentBuilding))
        if (system.MeasuredGrilles > 0)
            lines << SystemLine(system, DecimalSeparator);
    const QString text = lines.join(QStringLiteral("; "));
    BalancingLab->setText(text);
    BalancingLab->setToolTip(text);
    BalancingLab->setAccessibleName(CatalogueText(QStringLiteral("BALANCING")));
    BalancingLab->setAccessibleDescription(text);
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
    std::vector<std::pair<QTreeWidgetItem*, const TBalanceGrille*>> order;
    for (QTreeWidgetItem* row : GridRows(*RoomList)) {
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
        if (order[size_t(i)].first == RoomList->currentItem())
            current = i;
    const qsizetype at = ((current + (backwards ? -1 : 1)) % count + count) % count;
    QTreeWidgetItem* row = order[size_t(at)].first;
    RoomList->setCurrentItem(row, DesignCol);
    RoomList->scrollToItem(row);
    RoomList->setFocus(Qt::ShortcutFocusReason);
}
