// The six flow totals of the shown building: design and measured, each as resultant, supply
// and exhaust. The sums are kept in the building in m3/h (they are written with it and read by
// the reports); only the display follows the project's flow unit.

#include "app/mainform.h"

#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

struct TSums {
    double Result = 0.0;
    double In = 0.0;
    double Out = 0.0;

    // Supply flows are above 0; a flow of 0 counts as exhaust.
    void Add(double flow) {
        Result += flow;
        if (flow > 0)
            In += flow;
        else
            Out += flow;
    }
};

} // namespace

QString TMainForm::FixedText(double value) const {
    QString text = QString::number(value, 'f', 1);
    if (DecimalSeparator != u'.')
        text.replace(u'.', DecimalSeparator);
    return text;
}

void TMainForm::ShowTotals() {
    TVornBuilding* building = CurrentBuilding;
    if (CurrentProject == nullptr || building == nullptr)
        return;
    TSums design;
    TSums measured;
    bool anyMeasured = false;
    // Deleted rooms and grilles stay in their lists until the project is written.
    for (int r = 0; r < building->ChildCount(); ++r) {
        const auto* room = static_cast<const TVornRoom*>(building->ChildAt(r));
        if (room == nullptr || room->Deleted)
            continue;
        for (int g = 0; g < room->ChildCount(); ++g) {
            const auto* grille = static_cast<const TVornGrille*>(room->ChildAt(g));
            if (grille == nullptr || grille->Deleted)
                continue;
            design.Add(grille->DesignFlow);
            if (grille->HasMeasuredFlow) {
                anyMeasured = true;
                measured.Add(grille->MeasuredFlow);
            }
        }
    }
    building->DesignResult = design.Result;
    building->DesignIn = design.In;
    building->DesignOut = design.Out;
    building->Measured = anyMeasured;
    building->MeasuredResult = measured.Result;
    building->MeasuredIn = measured.In;
    building->MeasuredOut = measured.Out;

    // The sign comes from the sum in m3/h, the digits from the converted value.
    const double f = CurrentProject->FlowFactor;
    const auto show = [this, f](QLineEdit* result, QLineEdit* supply, QLineEdit* exhaust, const TSums& sums) {
        result->setText((sums.Result >= 0 ? QStringLiteral("+") : QStringLiteral("-")) +
                        FixedText(std::abs(sums.Result * f)));
        supply->setText(u'+' + FixedText(std::abs(sums.In * f)));
        exhaust->setText(u'-' + FixedText(std::abs(sums.Out * f)));
    };
    show(DesignResultEdit, DesignSupplyEdit, DesignExhaustEdit, design);
    if (anyMeasured) {
        show(MeasuredResultEdit, MeasuredSupplyEdit, MeasuredExhaustEdit, measured);
    } else {
        for (QLineEdit* box : {MeasuredResultEdit, MeasuredSupplyEdit, MeasuredExhaustEdit})
            box->setText(QStringLiteral("x"));
    }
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
    for (const auto& b : boxes)
        b.Box->setAccessibleName(b.Row->text() + QStringLiteral(", ") + b.Column->text());
}
