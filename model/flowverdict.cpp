#include "model/flowverdict.h"

#include "model/cardnumbers.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <cmath>

namespace {

// Flows are judged as the card keeps them, by the one rounding rule of every flow figure.
double Kept(double flow) {
    return RoundCardFlow(flow);
}

// A deviation is a figure of the report and the window, never of the card: half a tenth goes
// away from zero (56.25 % is 56.3 %). Shown through the flow formatter it stays as it is, since
// it already has one decimal.
double OneDecimal(double value) {
    return std::round(value * 10.0) / 10.0;
}

int SignOf(double value) {
    return (value > 0.0) - (value < 0.0);
}

TKindComparison JudgeKind(int grilles, int measured, double designAll, double design, double measuredFlow,
                          TFlowKind kind, double tolerance) {
    TKindComparison result;
    static_cast<TFlowComparison&>(result) = CompareFlow(kind, design, measured > 0, measuredFlow, tolerance);
    result.Grilles = grilles;
    result.MeasuredGrilles = measured;
    result.DesignAll = Kept(designAll);
    if (measured > 0 && measured < grilles)
        result.Verdict = TFlowVerdict::Incomplete;
    return result;
}

} // namespace

QLatin1String VerdictTextId(TFlowVerdict verdict) {
    switch (verdict) {
    case TFlowVerdict::WithinTolerance:
        return QLatin1String("WITHIN_TOLERANCE");
    case TFlowVerdict::TooHigh:
        return QLatin1String("TOO_HIGH");
    case TFlowVerdict::TooLow:
        return QLatin1String("TOO_LOW");
    case TFlowVerdict::Reversed:
        return QLatin1String("REVERSED");
    case TFlowVerdict::Incomplete:
        return QLatin1String("INCOMPLETE");
    case TFlowVerdict::NotMeasured:
        break;
    }
    return QLatin1String("NOT_MEASURED");
}

QLatin1String VerdictKey(TFlowVerdict verdict) {
    switch (verdict) {
    case TFlowVerdict::WithinTolerance:
        return QLatin1String("ok");
    case TFlowVerdict::TooHigh:
        return QLatin1String("high");
    case TFlowVerdict::TooLow:
        return QLatin1String("low");
    case TFlowVerdict::Reversed:
        return QLatin1String("reversed");
    case TFlowVerdict::Incomplete:
        return QLatin1String("incomplete");
    case TFlowVerdict::NotMeasured:
        break;
    }
    return QLatin1String("none");
}

bool OutOfTolerance(TFlowVerdict verdict) {
    return verdict == TFlowVerdict::TooHigh || verdict == TFlowVerdict::TooLow ||
           verdict == TFlowVerdict::Reversed;
}

bool NeedsMeasuring(TFlowVerdict verdict) {
    return OutOfTolerance(verdict) || verdict == TFlowVerdict::NotMeasured ||
           verdict == TFlowVerdict::Incomplete;
}

TFlowKind GrilleKind(const TVornGrille& grille) {
    return grille.Supply ? TFlowKind::Supply : TFlowKind::Exhaust;
}

double TFlowComparison::Difference() const {
    return std::abs(Measured) * (Reversed ? -1.0 : 1.0) - std::abs(Design);
}

TFlowComparison CompareFlow(TFlowKind kind, double design, bool hasMeasured, double measured,
                            double tolerance) {
    TFlowComparison result;
    result.Design = Kept(design);
    if (!hasMeasured)
        return result; // NotMeasured
    result.HasMeasured = true;
    result.Measured = Kept(measured);
    const int designSign =
        result.Design != 0.0 ? SignOf(result.Design) : (kind == TFlowKind::Supply ? 1 : -1);
    const int measuredSign = SignOf(result.Measured);
    result.Reversed = measuredSign != 0 && measuredSign != designSign;
    if (result.Reversed) {
        result.Verdict = TFlowVerdict::Reversed;
        if (result.Design != 0.0) {
            result.HasDeviation = true;
            result.Deviation = OneDecimal(-(std::abs(result.Measured) + std::abs(result.Design)) /
                                          std::abs(result.Design) * 100.0);
        }
        return result;
    }
    if (result.Design == 0.0) {
        result.Verdict = result.Measured == 0.0 ? TFlowVerdict::WithinTolerance : TFlowVerdict::TooHigh;
        return result;
    }
    result.HasDeviation = true;
    const double d = std::abs(result.Design);
    result.Deviation = OneDecimal((std::abs(result.Measured) - d) / d * 100.0);
    if (result.Deviation > tolerance)
        result.Verdict = TFlowVerdict::TooHigh;
    else if (result.Deviation < -tolerance)
        result.Verdict = TFlowVerdict::TooLow;
    else
        result.Verdict = TFlowVerdict::WithinTolerance;
    return result;
}

TFlowComparison CompareGrille(const TVornGrille& grille, double tolerance) {
    return CompareFlow(GrilleKind(grille), grille.DesignFlow, grille.HasMeasuredFlow, grille.MeasuredFlow,
                       tolerance);
}

void TKindTally::Add(const TVornGrille& grille) {
    Sums& sums = GrilleKind(grille) == TFlowKind::Supply ? SupplySums : ExhaustSums;
    const double design = Kept(grille.DesignFlow);
    ++sums.Grilles;
    sums.DesignAll += design;
    if (grille.HasMeasuredFlow) {
        ++sums.Measured;
        sums.Design += design;
        sums.MeasuredFlow += Kept(grille.MeasuredFlow);
    }
}

TKindComparisons TKindTally::Judge(double tolerance) const {
    TKindComparisons result;
    result.Supply = JudgeKind(SupplySums.Grilles, SupplySums.Measured, SupplySums.DesignAll,
                              SupplySums.Design, SupplySums.MeasuredFlow, TFlowKind::Supply, tolerance);
    result.Exhaust = JudgeKind(ExhaustSums.Grilles, ExhaustSums.Measured, ExhaustSums.DesignAll,
                               ExhaustSums.Design, ExhaustSums.MeasuredFlow, TFlowKind::Exhaust, tolerance);
    return result;
}

namespace {

void AddRoom(TKindTally& tally, const TVornRoom& room) {
    for (int g = 0; g < room.ChildCount(); ++g) {
        const TVornGrille* grille = room.GrilleAt(g);
        if (grille && !grille->Deleted)
            tally.Add(*grille);
    }
}

} // namespace

TKindComparisons CompareRoom(const TVornRoom& room, double tolerance) {
    TKindTally tally;
    AddRoom(tally, room);
    return tally.Judge(tolerance);
}

TKindComparisons CompareBuilding(const TVornBuilding& building, double tolerance) {
    TKindTally tally;
    // Deleted records stay in their lists until the project is written: skip them.
    for (int r = 0; r < building.ChildCount(); ++r) {
        const TVornRoom* room = building.RoomAt(r);
        if (room && !room->Deleted)
            AddRoom(tally, *room);
    }
    return tally.Judge(tolerance);
}
