#pragma once

// Measured against design: the deviation and the verdict of a grille, and of a room's or a
// building's supply and exhaust. The report and the window both judge through these functions,
// so they never disagree.
//
// Rules (flows in m3/h, signed: supply positive, exhaust negative; each flow taken as the card
// keeps it, with one decimal):
// - The deviation is (|measured| - |design|) / |design| x 100 per cent, computed exactly on the
//   flows' tenths and rounded once, half away from zero, to one decimal (model/flowfigures.h);
//   the verdict is decided on that rounded figure, so the figure shown and its verdict agree.
//   Within tolerance when -tolerance <= deviation <= +tolerance: 230.1 against 200 is +15.05 %,
//   shown +15.1 and too high against 15 %.
// - Reversed: a measured flow whose sign differs from the design's (an exhaust grille that
//   blows). Its deviation is -(|measured| + |design|) / |design| x 100, -100 % or worse, and its
//   verdict is Reversed whatever the tolerance. A measured 0 is not reversed: it is -100 %.
// - A design of 0 has no deviation: a measured 0 is within tolerance, a flow of the grille's
//   kind too high, a flow of the other kind reversed.
// - The kind of a grille is that of its design flow (TVornGrille::Supply: a design flow of
//   0.1 or more is supply, -0.1 or less exhaust, a design of 0 keeps the kind its name gives).
//   A reversed grille still counts in the kind of its design.
// - A room or building compares, per kind, the measured flows of its measured grilles with the
//   design flows of the same grilles. With no grille of the kind there is no comparison; with
//   none measured the verdict is NotMeasured; with some measured it is Incomplete (the
//   deviation of the measured part is still given); with all measured it is judged as a grille.
// - The instrument's uncertainty (a per cent of reading plus b m3/h) gives each measured grille
//   U = a x |measured| / 100 + b, and a total the root of the sum of its measured grilles' U
//   squared. A comparison within tolerance whose distance to the border it can fail at is less
//   than U (both taken in m3/h: the distance is the shown deviation's distance, in per cent of
//   the design) is Borderline. The comparison is made on whole numbers by squaring both sides.
//   Without an accuracy nothing changes.
// - A minimum rule (extract rates of building regulations) fails only below the design minus the
//   tolerance: too high never fails, and only the lower border can make a comparison borderline.
//
// The building panel's totals (buildingtotals.h) sort by the measured sign instead; these do not
// change them.

#include <QLatin1String>
#include <QtGlobal>

class TVornBuilding;
class TVornGrille;
class TVornRoom;

enum class TFlowVerdict {
    WithinTolerance,
    TooHigh,
    TooLow,
    Reversed,
    NotMeasured,
    Incomplete, // a room or building with grilles of the kind still unmeasured
    Borderline, // within tolerance, but nearer its border than the instrument's uncertainty
};

// The catalogue text id of a verdict: WITHIN_TOLERANCE, TOO_HIGH, TOO_LOW, REVERSED,
// NOT_MEASURED, INCOMPLETE, BORDERLINE.
QLatin1String VerdictTextId(TFlowVerdict verdict);

// A short stable key of a verdict for documents and style sheets: "ok", "high", "low",
// "reversed", "none", "incomplete", "borderline".
QLatin1String VerdictKey(TFlowVerdict verdict);

// True for the verdicts that ask for work on the grille or room: TooHigh, TooLow, Reversed.
bool OutOfTolerance(TFlowVerdict verdict);

// True for the verdicts that send the technician back to the grille or room: out of tolerance,
// not measured, or incomplete (a grille is never incomplete). The window's search for the next
// grille to measure goes by it.
bool NeedsMeasuring(TFlowVerdict verdict);

enum class TFlowKind { Supply, Exhaust };

// An instrument's accuracy: a per cent of reading plus a fixed flow, both in tenths (of a per
// cent, of m3/h). None when both are 0.
struct TAccuracy {
    qint64 PercentTenths = 0;
    qint64 FlowTenths = 0;

    bool Known() const { return PercentTenths > 0 || FlowTenths > 0; }
    bool operator==(const TAccuracy&) const = default;
};

// A grille's uncertainty in ten-thousandths of m3/h: a x |measured| / 100 + b, exactly.
qint64 GrilleUncertainty(const TAccuracy& accuracy, qint64 measuredTenths);

// How a comparison is judged: the tolerance in per cent, one-sided (minimum) or two-sided, and
// the instrument's accuracy. A bare tolerance converts to a two-sided rule without accuracy.
struct TVerdictRule {
    double Tolerance = 15.0;
    bool Minimum = false;
    TAccuracy Accuracy;

    TVerdictRule() = default;
    TVerdictRule(double tolerance, bool minimum = false, TAccuracy accuracy = {})
        : Tolerance(tolerance)
        , Minimum(minimum)
        , Accuracy(accuracy) {}
};

TFlowKind GrilleKind(const TVornGrille& grille);

// One comparison of measured against design: a grille's, or a kind's total of a room or
// building.
// The figures are decided on whole tenths (of m3/h, of a per cent); the doubles are the same
// figures as the records hold flows, for whoever computes with them.
struct TFlowComparison {
    TFlowVerdict Verdict = TFlowVerdict::NotMeasured;
    double Design = 0.0;   // m3/h, signed; for a total: the design of the measured grilles only
    double Measured = 0.0; // m3/h, signed; 0 when nothing is measured
    bool HasMeasured = false;
    bool HasDeviation = false;  // false when nothing is measured or the design is 0
    double Deviation = 0.0;     // per cent, rounded to one decimal; 0 when !HasDeviation
    bool Reversed = false;      // the measured flow's sign differs from the kind's
    qint64 DesignTenths = 0;    // Design in tenths of m3/h
    qint64 MeasuredTenths = 0;  // Measured in tenths of m3/h
    qint64 DeviationTenths = 0; // Deviation in tenths of a per cent
    // The uncertainty in ten-thousandths of m3/h (for a total the root of the sum of squares,
    // rounded half up); 0 without an accuracy or a measured flow.
    qint64 Uncertainty = 0;

    // The measured flow minus the design, as amounts: negative means less air than designed.
    double Difference() const;
    qint64 DifferenceTenths() const;
};

// The pure rule: design and measured flow in m3/h (taken as the card keeps them, in tenths), the
// kind that gives the sign when the design is 0, and the tolerance in per cent.
TFlowComparison CompareFlow(TFlowKind kind, double design, bool hasMeasured, double measured,
                            const TVerdictRule& rule);
// The same on tenths of m3/h.
TFlowComparison CompareTenths(TFlowKind kind, qint64 design, bool hasMeasured, qint64 measured,
                              const TVerdictRule& rule);
// The same with the square of the uncertainty given (ten-thousandths of m3/h, squared): a total's.
TFlowComparison CompareTenths(TFlowKind kind, qint64 design, bool hasMeasured, qint64 measured,
                              const TVerdictRule& rule, __int128 uncertaintySquared);

// A grille judged against the rule (the room tolerance, in the report).
TFlowComparison CompareGrille(const TVornGrille& grille, const TVerdictRule& rule);

// One kind of a room or building.
struct TKindComparison : TFlowComparison {
    int Grilles = 0;         // live grilles of the kind
    int MeasuredGrilles = 0; // of those, the ones with a measured flow
    double DesignAll = 0.0;  // m3/h: the design of all live grilles of the kind
    qint64 DesignAllTenths = 0;

    // False when the room or building has no grille of the kind: nothing to show.
    bool Compared() const { return Grilles > 0; }
};

struct TKindComparisons {
    TKindComparison Supply;
    TKindComparison Exhaust;

    const TKindComparison& Of(TFlowKind kind) const { return kind == TFlowKind::Supply ? Supply : Exhaust; }
};

// Sums per kind over live grilles, then judges each kind. Call Add for every grille, then Judge.
class TKindTally {
public:
    void Add(const TVornGrille& grille);
    // The same with the grille's flows in tenths of m3/h already taken (FlowTenths), for a pass
    // that sums them for other totals too.
    void Add(const TVornGrille& grille, qint64 design, qint64 measured);
    // A grille added already has a new design flow (tenths of m3/h): its kind's sums follow the
    // difference, so an edit costs no pass over the building.
    void ChangeDesign(const TVornGrille& grille, qint64 from, qint64 to);
    TKindComparisons Judge(const TVerdictRule& rule) const;

private:
    struct Sums {
        int Grilles = 0;
        int Measured = 0;
        qint64 DesignAll = 0; // tenths of m3/h
        qint64 Design = 0;
        qint64 MeasuredFlow = 0;
        // Of the measured flows: the sum of the amounts and of the squares, for the total's
        // uncertainty whatever the accuracy it is judged with.
        __int128 AmountSum = 0;
        __int128 SquareSum = 0;
    };
    static TKindComparison JudgeSums(const Sums& sums, TFlowKind kind, const TVerdictRule& rule);
    Sums SupplySums;
    Sums ExhaustSums;
};

// The live grilles of a room, judged against the tolerance (the room tolerance).
TKindComparisons CompareRoom(const TVornRoom& room, const TVerdictRule& rule);

// The live grilles of the live rooms of a building, judged against the tolerance (the building
// tolerance).
TKindComparisons CompareBuilding(const TVornBuilding& building, const TVerdictRule& rule);
