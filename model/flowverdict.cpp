/*
 * Judges measured against design flows on whole tenths, for a single grille and for the supply and
 * exhaust totals of a room or building. A grille's doubles go through FlowTenths to CompareTenths,
 * which works out the instrument's uncertainty squared and passes it to the six-argument
 * CompareTenths; that overload decides the verdict on the rounded deviation and then lets
 * JudgeBorderline soften it. For totals, TKindTally gathers per-kind sums over live grilles: Add
 * is called for each grille, or ChangeDesign after an edit, and Judge comes last. JudgeSums
 * rebuilds the total's uncertainty squared from those sums and feeds it to the same CompareTenths.
 */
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

qint64 Amount(qint64 value) {
    return value < 0 ? -value : value;
}

// The root of a non-negative whole number, rounded half up.
qint64 RoundedRoot(__int128 square) {
    if (square <= 0)
        return 0;
    // The double root can be off for large squares, so the two loops correct it to the exact
    // floor. Example: 13 gives 3, and 13 > 9 + 3 rounds it to 4 (root 3.61); 12 stays 3 (root
    // 3.46).
    qint64 root = qint64(std::sqrt(double(square)));
    while (__int128(root) * root > square)
        --root;
    while (__int128(root + 1) * (root + 1) <= square)
        ++root;
    // root <= sqrt < root + 1; round up from root + 1/2, i.e. when square > root^2 + root.
    return square > __int128(root) * root + root ? root + 1 : root;
}

// Within tolerance but nearer the border than the uncertainty: borderline. The distance is that
// of the shown deviation (tenths of a per cent) to the border, times the design's amount (tenths
// of m3/h): in ten-thousandths of m3/h, as the uncertainty is.
void JudgeBorderline(TFlowComparison& result, const TVerdictRule& rule, qint64 limit,
                     __int128 uncertaintySquared) {
    // Only a within-tolerance comparison that has a deviation and a known uncertainty can become
    // borderline.
    if (result.Verdict != TFlowVerdict::WithinTolerance || !result.HasDeviation || uncertaintySquared <= 0)
        return;
    // A minimum rule can fail only at the lower border, so it measures the distance above -limit;
    // a two-sided rule measures to the nearer border. Example: limit 150, deviation -140 gives 10.
    const qint64 distance =
        rule.Minimum ? result.DeviationTenths + limit : limit - Amount(result.DeviationTenths);
    // A distance of 10 (1.0 %) on a design of 2000 (200 m3/h) is 20000 (2.0 m3/h). A measured
    // 172.0 with 3 % accuracy has an uncertainty of 51600, so the comparison is borderline.
    const __int128 scaled = __int128(distance) * Amount(result.DesignTenths);
    if (scaled * scaled < uncertaintySquared)
        result.Verdict = TFlowVerdict::Borderline;
}

} // namespace

// Any value outside the named cases also falls through to the not-measured id.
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
    case TFlowVerdict::Borderline:
        return QLatin1String("BORDERLINE");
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
    case TFlowVerdict::Borderline:
        return QLatin1String("borderline");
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

// Amounts are compared, and a reversed reading counts as negative air. Example: design -500 with a
// reversed measured 300 gives -300 - 500 = -800.
qint64 TFlowComparison::DifferenceTenths() const {
    const qint64 measured = MeasuredTenths < 0 ? -MeasuredTenths : MeasuredTenths;
    const qint64 design = DesignTenths < 0 ? -DesignTenths : DesignTenths;
    return (Reversed ? -measured : measured) - design;
}

qint64 GrilleUncertainty(const TAccuracy& accuracy, qint64 measuredTenths) {
    // a/10 per cent of |m|/10 m3/h plus b/10 m3/h, in ten-thousandths of m3/h.
    return accuracy.PercentTenths * Amount(measuredTenths) + 1000 * accuracy.FlowTenths;
}

TFlowComparison CompareFlow(TFlowKind kind, double design, bool hasMeasured, double measured,
                            const TVerdictRule& rule) {
    return CompareTenths(kind, FlowTenths(design), hasMeasured, hasMeasured ? FlowTenths(measured) : 0, rule);
}

TFlowComparison CompareTenths(TFlowKind kind, qint64 design, bool hasMeasured, qint64 measured,
                              const TVerdictRule& rule) {
    // With no accuracy or no measured flow the square is 0, and JudgeBorderline then leaves the
    // verdict alone.
    const __int128 u = rule.Accuracy.Known() && hasMeasured ? GrilleUncertainty(rule.Accuracy, measured) : 0;
    return CompareTenths(kind, design, hasMeasured, measured, rule, u * u);
}

TFlowComparison CompareTenths(TFlowKind kind, qint64 design, bool hasMeasured, qint64 measured,
                              const TVerdictRule& rule, __int128 uncertaintySquared) {
    TFlowComparison result;
    result.DesignTenths = design;
    result.Design = TenthsFlow(design);
    if (!hasMeasured)
        return result; // NotMeasured
    result.HasMeasured = true;
    result.MeasuredTenths = measured;
    result.Measured = TenthsFlow(measured);
    result.Uncertainty = RoundedRoot(uncertaintySquared);
    // A design of 0 has no sign of its own, so the kind supplies it.
    const int designSign = design != 0 ? SignOf(design) : (kind == TFlowKind::Supply ? 1 : -1);
    const int measuredSign = SignOf(measured);
    // A measured 0 has sign 0 and is never reversed.
    result.Reversed = measuredSign != 0 && measuredSign != designSign;
    // With a design of 0, a minimum rule accepts any flow of the grille's kind; a two-sided rule
    // accepts only 0.
    if (design == 0) {
        result.Verdict = result.Reversed                 ? TFlowVerdict::Reversed
                         : measured == 0 || rule.Minimum ? TFlowVerdict::WithinTolerance
                                                         : TFlowVerdict::TooHigh;
        return result;
    }
    result.HasDeviation = true;
    result.DeviationTenths = DeviationTenths(design, measured, result.Reversed);
    result.Deviation = double(result.DeviationTenths) / 10.0;
    // The tolerance is a whole per cent in the settings; tenths of it are compared exactly.
    const qint64 limit = std::llround(rule.Tolerance * 10.0);
    // Reversed is checked first, so it wins whatever the deviation. A minimum rule never reaches
    // TooHigh. Both borders are inclusive: exactly +150 stays within tolerance.
    if (result.Reversed)
        result.Verdict = TFlowVerdict::Reversed;
    else if (result.DeviationTenths > limit && !rule.Minimum)
        result.Verdict = TFlowVerdict::TooHigh;
    else if (result.DeviationTenths < -limit)
        result.Verdict = TFlowVerdict::TooLow;
    else
        result.Verdict = TFlowVerdict::WithinTolerance;
    JudgeBorderline(result, rule, limit, uncertaintySquared);
    return result;
}

TFlowComparison CompareGrille(const TVornGrille& grille, const TVerdictRule& rule) {
    return CompareFlow(GrilleKind(grille), grille.DesignFlow, grille.HasMeasuredFlow, grille.MeasuredFlow,
                       rule);
}

void TKindTally::Add(const TVornGrille& grille) {
    Add(grille, FlowTenths(grille.DesignFlow), grille.HasMeasuredFlow ? FlowTenths(grille.MeasuredFlow) : 0);
}

void TKindTally::Add(const TVornGrille& grille, qint64 design, qint64 measured) {
    // The kind comes from the design, so a reversed grille still adds to its design kind's sums.
    Sums& sums = GrilleKind(grille) == TFlowKind::Supply ? SupplySums : ExhaustSums;
    ++sums.Grilles;
    // DesignAll counts every grille, while Design counts only measured ones, so a total compares
    // like with like.
    sums.DesignAll += design;
    if (grille.HasMeasuredFlow) {
        ++sums.Measured;
        sums.Design += design;
        sums.MeasuredFlow += measured;
        sums.AmountSum += Amount(measured);
        // The amount and square sums let Judge expand the total's uncertainty for any accuracy,
        // without a further pass.
        sums.SquareSum += __int128(measured) * measured;
    }
}

void TKindTally::ChangeDesign(const TVornGrille& grille, qint64 from, qint64 to) {
    Sums& sums = GrilleKind(grille) == TFlowKind::Supply ? SupplySums : ExhaustSums;
    // The sums are picked by the grille's current kind and measured state. They match what Add did
    // only while both are unchanged since the grille was added.
    sums.DesignAll += to - from;
    if (grille.HasMeasuredFlow)
        sums.Design += to - from;
}

TKindComparison TKindTally::JudgeSums(const Sums& sums, TFlowKind kind, const TVerdictRule& rule) {
    // The sum over the measured grilles of (a |m| + 1000 b)^2.
    const __int128 a = rule.Accuracy.PercentTenths;
    const __int128 b = 1000 * __int128(rule.Accuracy.FlowTenths);
    const __int128 uncertaintySquared =
        rule.Accuracy.Known() ? a * a * sums.SquareSum + 2 * a * b * sums.AmountSum + b * b * sums.Measured
                              : 0;
    TKindComparison result;
    // Assigns only the comparison part; the counts are set after it.
    static_cast<TFlowComparison&>(result) =
        CompareTenths(kind, sums.Design, sums.Measured > 0, sums.MeasuredFlow, rule, uncertaintySquared);
    result.Grilles = sums.Grilles;
    result.MeasuredGrilles = sums.Measured;
    result.DesignAllTenths = sums.DesignAll;
    result.DesignAll = TenthsFlow(sums.DesignAll);
    // A partly measured kind becomes Incomplete, overriding even Reversed or Borderline. A kind
    // with none measured stays NotMeasured.
    if (sums.Measured > 0 && sums.Measured < sums.Grilles)
        result.Verdict = TFlowVerdict::Incomplete;
    return result;
}

TKindComparisons TKindTally::Judge(const TVerdictRule& rule) const {
    TKindComparisons result;
    result.Supply = JudgeSums(SupplySums, TFlowKind::Supply, rule);
    result.Exhaust = JudgeSums(ExhaustSums, TFlowKind::Exhaust, rule);
    return result;
}

namespace {

void AddRoom(TKindTally& tally, const TVornRoom& room) {
    for (int g = 0; g < room.ChildCount(); ++g) {
        const TVornGrille* grille = room.GrilleAt(g);
        // Null and deleted grilles add nothing, so counts cover live grilles only.
        if (grille && !grille->Deleted)
            tally.Add(*grille);
    }
}

} // namespace

TKindComparisons CompareRoom(const TVornRoom& room, const TVerdictRule& rule) {
    TKindTally tally;
    AddRoom(tally, room);
    return tally.Judge(rule);
}

TKindComparisons CompareBuilding(const TVornBuilding& building, const TVerdictRule& rule) {
    TKindTally tally;
    // Deleted records stay in their lists until the project is written: skip them.
    for (int r = 0; r < building.ChildCount(); ++r) {
        const TVornRoom* room = building.RoomAt(r);
        if (room && !room->Deleted)
            AddRoom(tally, *room);
    }
    return tally.Judge(rule);
}
