// Under the building totals: how many of the building's grilles are measured ("16 of 23 grilles
// measured"), and beside the supply and exhaust totals the building's deviation of each kind whose
// grilles are all measured, with its verdict by mark, colour and words (tooltip, screen readers).
// Judged as the report judges a building: its live grilles per kind, the building tolerance of the
// report settings. Only reads the records.

#include "app/mainform.h"
#include "app/verdictflag.h"

#include "model/flowverdict.h"
#include "model/vornbuilding.h"

#include <QLabel>
#include <QLineEdit>

namespace {

void ShowKind(QLineEdit* box, const QLabel* row, const QLabel* column, const TKindComparison& kind,
              QChar separator) {
    const bool complete = kind.Compared() && kind.MeasuredGrilles == kind.Grilles;
    box->setVisible(complete);
    box->setAccessibleName(row->text() + QStringLiteral(", ") + column->text());
    if (!complete) {
        box->clear();
        box->setToolTip(QString());
        box->setAccessibleDescription(QString());
        // Setting a style sheet restyles the box even when it is the same: only on a change.
        if (!box->styleSheet().isEmpty())
            box->setStyleSheet(QString());
    } else {
        const QString deviation = DeviationText(kind, separator);
        box->setText((deviation.isEmpty() ? QString() : deviation + u' ') + VerdictMark(kind.Verdict));
        const QString description = VerdictDescription(kind, separator);
        box->setToolTip(description);
        box->setAccessibleDescription(description);
        // The box's own rule wins over the panel's colour of the totals.
        const QString rule =
            QStringLiteral("QLineEdit { color: %1; }").arg(VerdictColour(kind.Verdict).name());
        if (box->styleSheet() != rule)
            box->setStyleSheet(rule);
    }
}

} // namespace

void TMainForm::ShowCompleteness() {
    if (CurrentProject == nullptr || CurrentBuilding == nullptr) {
        ShownKindsBuilding = nullptr;
        CompletenessLab->clear();
        for (QWidget* w : {static_cast<QWidget*>(DeviationLab), static_cast<QWidget*>(SupplyDeviationEdit),
                           static_cast<QWidget*>(ExhaustDeviationEdit)})
            w->setVisible(false);
        return;
    }
    ShowCompleteness(CompareBuilding(*CurrentBuilding, Tolerances.Building));
}

void TMainForm::ShowCompleteness(const TKindComparisons& kinds) {
    ShownKinds = kinds;
    ShownKindsBuilding = CurrentBuilding;
    CompletenessLab->setText(MeasuredCountText(kinds.Supply.MeasuredGrilles + kinds.Exhaust.MeasuredGrilles,
                                               kinds.Supply.Grilles + kinds.Exhaust.Grilles));
    DeviationLab->setText(DeviationHeading());
    ShowKind(SupplyDeviationEdit, SupplyLab, DeviationLab, kinds.Supply, DecimalSeparator);
    ShowKind(ExhaustDeviationEdit, ExhaustLab, DeviationLab, kinds.Exhaust, DecimalSeparator);
    DeviationLab->setVisible(SupplyDeviationEdit->isVisibleTo(BldDetails) ||
                             ExhaustDeviationEdit->isVisibleTo(BldDetails));
}
