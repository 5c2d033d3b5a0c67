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
};

// The catalogue text id of a verdict: WITHIN_TOLERANCE, TOO_HIGH, TOO_LOW, REVERSED,
// NOT_MEASURED, INCOMPLETE.
QLatin1String VerdictTextId(TFlowVerdict verdict);

// A short stable key of a verdict for documents and style sheets: "ok", "high", "low",
// "reversed", "none", "incomplete".
QLatin1String VerdictKey(TFlowVerdict verdict);

// True for the verdicts that ask for work on the grille or room: TooHigh, TooLow, Reversed.
bool OutOfTolerance(TFlowVerdict verdict);

// True for the verdicts that send the technician back to the grille or room: out of tolerance,
// not measured, or incomplete (a grille is never incomplete). The window's search for the next
// grille to measure goes by it.
bool NeedsMeasuring(TFlowVerdict verdict);

enum class TFlowKind { Supply, Exhaust };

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

    // The measured flow minus the design, as amounts: negative means less air than designed.
    double Difference() const;
    qint64 DifferenceTenths() const;
};

// The pure rule: design and measured flow in m3/h (taken as the card keeps them, in tenths), the
// kind that gives the sign when the design is 0, and the tolerance in per cent.
TFlowComparison CompareFlow(TFlowKind kind, double design, bool hasMeasured, double measured,
                            double tolerance);
// The same on tenths of m3/h.
TFlowComparison CompareTenths(TFlowKind kind, qint64 design, bool hasMeasured, qint64 measured,
                              double tolerance);

// A grille judged against the tolerance in per cent (the room tolerance, in the report).
TFlowComparison CompareGrille(const TVornGrille& grille, double tolerance);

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
    TKindComparisons Judge(double tolerance) const;

private:
    struct Sums {
        int Grilles = 0;
        int Measured = 0;
        qint64 DesignAll = 0; // tenths of m3/h
        qint64 Design = 0;
        qint64 MeasuredFlow = 0;
    };
    Sums SupplySums;
    Sums ExhaustSums;
};

// The live grilles of a room, judged against the tolerance (the room tolerance).
TKindComparisons CompareRoom(const TVornRoom& room, double tolerance);

// The live grilles of the live rooms of a building, judged against the tolerance (the building
// tolerance).
TKindComparisons CompareBuilding(const TVornBuilding& building, double tolerance);
