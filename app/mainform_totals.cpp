// The six flow totals of the shown building: design and measured, each as resultant, supply
// and exhaust. The sums are kept in the building in m3/h (they are written with it and read by
// the reports); only the display follows the project's flow unit.

#include "app/mainform.h"

#include "model/buildingtotals.h"
#include "model/flowentry.h"
#include "model/flowfigures.h"
#include "model/flowverdict.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

void TMainForm::ShowTotals(const TVornGrille* edited) {
    TVornBuilding* building = CurrentBuilding;
    if (CurrentProject == nullptr || building == nullptr)
        return;
    const auto complete = [](const TKindComparison& kind) {
        return kind.Compared() && kind.MeasuredGrilles == kind.Grilles;
    };
    const bool judge =
        edited == nullptr || ShownKindsBuilding != building || complete(ShownKinds.Of(GrilleKind(*edited)));
    // The same sums the reports compute (model/buildingtotals.h), stored in the building. Totals
    // that differ from what the building held are no edit of the user's by themselves (the
    // instrument's measurements change them): every save writes them as the grilles give them.
    TKindTally kinds;
    ComputeBuildingTotals(*building, judge ? &kinds : nullptr);

    // Each total in the project's unit, decided once (model/flowfigures.h) as the report shows
    // it; a total that shows as nothing reads "+0.0", never "-0.0".
    const TFlowUnit unit = FlowUnitOf(CurrentProject->FlowUnitId);
    const auto show = [this, unit](QLineEdit* result, QLineEdit* supply, QLineEdit* exhaust, double sum,
                                   double in, double out) {
        result->setText(ShownFlowWithSign(sum < 0, sum, unit, DecimalSeparator));
        supply->setText(ShownFlowWithSign(false, in, unit, DecimalSeparator));
        exhaust->setText(ShownFlowWithSign(true, out, unit, DecimalSeparator));
    };
    show(DesignResultEdit, DesignSupplyEdit, DesignExhaustEdit, building->DesignResult, building->DesignIn,
         building->DesignOut);
    if (building->Measured) {
        show(MeasuredResultEdit, MeasuredSupplyEdit, MeasuredExhaustEdit, building->MeasuredResult,
             building->MeasuredIn, building->MeasuredOut);
    } else {
        for (QLineEdit* box : {MeasuredResultEdit, MeasuredSupplyEdit, MeasuredExhaustEdit})
            box->setText(QStringLiteral("x"));
    }
    if (judge)
        ShowCompleteness(kinds.Judge(TVerdictRule(Tolerances.Building, Tolerances.Minimum)));
    else
        ShowBalancing(); // a changed flow moves the balancing figures of its whole system
}

// "Total supply, Design [m³/h]": screen readers read a total with its row and its column.
void TMainForm::NameTotalBoxes() {
    const struct {
        QLineEdit* Box;
        QLabel* Row;
        QLabel* Column;
    } boxes[] = {
        {DesignResultEdit, ResultLab, DesignLab},     {DesignSupplyEdit, SupplyLab, DesignLab},
        {DesignExhaustEdit, ExhaustLab, DesignLab},   {MeasuredResultEdit, ResultLab, MeasuredLab},
        {MeasuredSupplyEdit, SupplyLab, MeasuredLab}, {MeasuredExhaustEdit, ExhaustLab, MeasuredLab},
    };
    // Without the word joiner that keeps a unit whole on screen: it is not spoken.
    for (const auto& b : boxes)
        b.Box->setAccessibleName(b.Row->text() + QStringLiteral(", ") +
                                 QString(b.Column->text()).remove(QChar(0x2060)));
}
