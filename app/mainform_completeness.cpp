// Under the building totals: how many of the building's grilles are measured ("16 of 23 grilles
// measured"), and beside the supply and exhaust totals the building's deviation of each kind whose
// grilles are all measured, with its verdict by mark, colour and words (tooltip, screen readers).
// Judged as the report judges a building: its live grilles per kind, the building tolerance of the
// report settings. A deviation is computed from the kind's measured flow against the design of
// its measured grilles; where that measured flow is not the total beside it (a grille of the kind
// blows the other way, so the panel's total, sorted by sign, holds it elsewhere), the line under
// the totals names the two figures the deviation stands on. Only reads the records.

#include "app/mainform.h"
#include "app/verdictflag.h"

#include "model/catalogtext.h"
#include "model/flowfigures.h"
#include "model/flowverdict.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// "Measured +22.2, design of the measured grilles +23.2": the figures a kind's deviation stands
// on, in the project's unit.
QString DeviationFigures(const TKindComparison& kind, TFlowUnit unit, QChar separator) {
    return QStringLiteral("%1 %2, %3 %4")
        .arg(CatalogueText(QStringLiteral("MEASURED")),
             ShownFlowWithSign(kind.Measured < 0, kind.Measured, unit, separator),
             CatalogueText(QStringLiteral("DESIGN_OF_MEASURED")),
             ShownFlowWithSign(kind.Design < 0, kind.Design, unit, separator));
}

void ShowKind(QLineEdit* box, const QLabel* row, const QLabel* column, const TKindComparison& kind,
              TFlowUnit unit, QChar separator) {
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
        const QString description = VerdictDescription(kind, separator) + QStringLiteral(": ") +
                                    DeviationFigures(kind, unit, separator);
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
        ShowBalancing();
        for (QWidget* w : {static_cast<QWidget*>(DeviationLab), static_cast<QWidget*>(SupplyDeviationEdit),
                           static_cast<QWidget*>(ExhaustDeviationEdit)})
            w->setVisible(false);
        return;
    }
    ShowCompleteness(
        CompareBuilding(*CurrentBuilding, TVerdictRule(Tolerances.Building, Tolerances.Minimum)));
}

void TMainForm::ShowCompleteness(const TKindComparisons& kinds) {
    ShownKinds = kinds;
    ShownKindsBuilding = CurrentBuilding;
    const TFlowUnit unit = FlowUnitOf(CurrentProject->FlowUnitId);
    QString line = MeasuredCountText(kinds.Supply.MeasuredGrilles + kinds.Exhaust.MeasuredGrilles,
                                     kinds.Supply.Grilles + kinds.Exhaust.Grilles);
    // A shown deviation whose measured flow is not the total beside it says what it stands on.
    const auto differs = [](const TKindComparison& kind, double total) {
        return kind.Compared() && kind.MeasuredGrilles == kind.Grilles &&
               kind.MeasuredTenths != FlowTenths(total);
    };
    if (differs(kinds.Supply, CurrentBuilding->MeasuredIn))
        line += QStringLiteral("; %1 %2: %3")
                    .arg(SupplyLab->text(), DeviationText(kinds.Supply, DecimalSeparator),
                         DeviationFigures(kinds.Supply, unit, DecimalSeparator));
    if (differs(kinds.Exhaust, CurrentBuilding->MeasuredOut))
        line += QStringLiteral("; %1 %2: %3")
                    .arg(ExhaustLab->text(), DeviationText(kinds.Exhaust, DecimalSeparator),
                         DeviationFigures(kinds.Exhaust, unit, DecimalSeparator));
    CompletenessLab->setText(line);
    CompletenessLab->setToolTip(line);
    DeviationLab->setText(DeviationHeading());
    FitDeviationLabel();
    ShowKind(SupplyDeviationEdit, SupplyLab, DeviationLab, kinds.Supply, unit, DecimalSeparator);
    ShowKind(ExhaustDeviationEdit, ExhaustLab, DeviationLab, kinds.Exhaust, unit, DecimalSeparator);
    DeviationLab->setVisible(SupplyDeviationEdit->isVisibleTo(BldDetails) ||
                             ExhaustDeviationEdit->isVisibleTo(BldDetails));
    ShowBalancing();
}
