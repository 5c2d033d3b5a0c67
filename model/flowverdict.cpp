#include "model/flowverdict.h"

#include "model/flowfigures.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <cmath>

namespace {

int SignOf(qint64 value) {
    return (value > 0.0) - (value < 0.0);
}

TKindComparison JudgeKind(int grilles, int measured, qint64 designAll, qint64 design, qint64 measuredFlow,
                          TFlowKind kind, double tolerance) {
    TKindComparison result;
    static_cast<TFlowComparison&>(result) =
        CompareTenths(kind, design, measured > 0, measuredFlow, tolerance);
    result.Grilles = grilles;
    result.MeasuredGrilles = measured;
    result.DesignAllTenths = designAll;
    result.DesignAll = TenthsFlow(designAll);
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
    return TenthsFlow(DifferenceTenths());
}

qint64 TFlowComparison::DifferenceTenths() const {
    const qint64 measured = MeasuredTenths < 0 ? -MeasuredTenths : MeasuredTenths;
    const qint64 design = DesignTenths < 0 ? -DesignTenths : DesignTenths;
    return (Reversed ? -measured : measured) - design;
}

TFlowComparison CompareFlow(TFlowKind kind, double design, bool hasMeasured, double measured,
                            double tolerance) {
    return CompareTenths(kind, FlowTenths(design), hasMeasured, hasMeasured ? FlowTenths(measured) : 0,
                         tolerance);
}

TFlowComparison CompareTenths(TFlowKind kind, qint64 design, bool hasMeasured, qint64 measured,
                              double tolerance) {
    TFlowComparison result;
    result.DesignTenths = design;
    result.Design = TenthsFlow(design);
    if (!hasMeasured)
        return result; // NotMeasured
    result.HasMeasured = true;
    result.MeasuredTenths = measured;
    result.Measured = TenthsFlow(measured);
    const int designSign = design != 0 ? SignOf(design) : (kind == TFlowKind::Supply ? 1 : -1);
    const int measuredSign = SignOf(measured);
    result.Reversed = measuredSign != 0 && measuredSign != designSign;
    if (design == 0) {
        result.Verdict = result.Reversed ? TFlowVerdict::Reversed
                         : measured == 0 ? TFlowVerdict::WithinTolerance
                                         : TFlowVerdict::TooHigh;
        return result;
    }
    result.HasDeviation = true;
    result.DeviationTenths = DeviationTenths(design, measured, result.Reversed);
    result.Deviation = double(result.DeviationTenths) / 10.0;
    // The tolerance is a whole per cent in the settings; tenths of it are compared exactly.
    const double limit = std::round(tolerance * 10.0);
    if (result.Reversed)
        result.Verdict = TFlowVerdict::Reversed;
    else if (double(result.DeviationTenths) > limit)
        result.Verdict = TFlowVerdict::TooHigh;
    else if (double(result.DeviationTenths) < -limit)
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
    Add(grille, FlowTenths(grille.DesignFlow), grille.HasMeasuredFlow ? FlowTenths(grille.MeasuredFlow) : 0);
}

void TKindTally::Add(const TVornGrille& grille, qint64 design, qint64 measured) {
    Sums& sums = GrilleKind(grille) == TFlowKind::Supply ? SupplySums : ExhaustSums;
    ++sums.Grilles;
    sums.DesignAll += design;
    if (grille.HasMeasuredFlow) {
        ++sums.Measured;
        sums.Design += design;
        sums.MeasuredFlow += measured;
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
