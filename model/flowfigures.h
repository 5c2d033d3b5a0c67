#pragma once

// Every flow and deviation figure the program shows is decided here, on whole numbers. The card
// keeps a flow in m3/h with one decimal: a whole number of tenths. A figure in l/s or CFM is an
// exact fraction of it (1 m3/h is 10/36 l/s and 100000/169902 CFM), a deviation the exact
// quotient (|measured| - |design|) / |design| x 100, and each is rounded once, half away from
// zero, to the tenth that is shown. Binary floating point never decides a shown digit or a
// verdict: 29.7 m3/h is 8.25 l/s exactly and shows 8.3, and 230.1 against 200 is +15.05 %,
// shown +15.1. The grid, the building panel, the card files, the report document and the card
// tool all take their figures from these functions.

#include "model/cardnumbers.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <cmath>

// The project's flow units, by their stored id (TVornProject::FlowUnitId).
enum class TFlowUnit { CubicMetresPerHour = 1, LitresPerSecond = 2, CubicFeetPerMinute = 3 };

// The unit of a stored unit id; any other id is m3/h, as the project reads it.
TFlowUnit FlowUnitOf(int flowUnitId);

// A flow of the records (m3/h) as the card keeps it, in whole tenths of m3/h: a value that is not
// a tenth yet is rounded as the card file writes it (RoundCardFlow). Flows beyond what a card line
// can carry (IsStorableFlow) count as 0.
inline qint64 FlowTenths(double flow);
// FlowTenths decided on the exact binary value, for a value near a half of a tenth.
qint64 FlowTenthsExactly(double flow);

// The totals and verdicts of a building take every grille's flows after each edit, so the common
// case is inline and costs no division: ten times the value, rounded to the nearest whole number,
// is the answer whenever the product lies clearly away from a half. The product's own rounding
// error is below 0.07 for any storable flow, so a product within 0.25 of the whole number means
// the exact ten times the value lies within 0.32 of it: its nearest tenth, and no half that
// "%+.1f" would settle otherwise. Only values near a half take the exact path. Below the largest
// storable flow the truncation of a positive value is its floor, and the difference of the two
// doubles is exact.
inline qint64 FlowTenths(double flow) {
    const double amount = std::abs(flow);
    if (amount < LargestStorableFlow) {
        const double scaled = amount * 10.0;
        const qint64 nearest = qint64(scaled + 0.5);
        const double off = scaled - double(nearest);
        if (off < 0.25 && off > -0.25)
            return flow < 0 ? -nearest : nearest;
    }
    return FlowTenthsExactly(flow);
}

// Tenths of m3/h as the records hold a flow: the double nearest to the tenth.
double TenthsFlow(qint64 tenths);

// numerator / denominator rounded once, half away from zero; the denominator is not 0.
qint64 RoundedQuotient(__int128 numerator, __int128 denominator);

// Tenths of m3/h in tenths of the unit, rounded once half away from zero.
qint64 UnitTenths(qint64 tenths, TFlowUnit unit);
// The exact quotient numerator / denominator of tenths of m3/h in tenths of the unit, rounded once
// half away from zero; the denominator is not 0.
qint64 UnitTenthsOfQuotient(__int128 numerator, __int128 denominator, TFlowUnit unit);

// The deviation of a measured flow from its design in tenths of a per cent, both in tenths of
// m3/h, the design not 0: (|measured| - |design|) / |design| x 100, or for a reversed flow
// -(|measured| + |design|) / |design| x 100; rounded once, half away from zero.
qint64 DeviationTenths(qint64 design, qint64 measured, bool reversed);

// Tenths as text with "." and one decimal: "12.3", "-0.5", "0.0". A value that rounded to 0 has
// no sign, so no figure ever reads "-0.0".
QString TenthsDigits(qint64 tenths);
// The same with a sign always: "+12.3", "-0.5", "+0.0".
QString SignedTenths(qint64 tenths);

// A flow of the records (m3/h) in the unit, with its sign and "." ("+8.3"); the report document
// carries it so.
QString ShownFlow(double flow, TFlowUnit unit);
// The amount of a flow of the records in the unit, no sign, with the decimal mark ("8,3").
QString ShownAmount(double flow, TFlowUnit unit, QChar decimalSeparator);
// A flow with a sign given by the caller (the grid: the grille's kind; the panel: the total's
// side) and the amount in the unit; "+0.0" for a zero amount whatever the sign asked.
QString ShownFlowWithSign(bool negative, double flow, TFlowUnit unit, QChar decimalSeparator);

// A measured temperature kept in degrees Celsius (one decimal, as the card keeps it) in tenths of
// the shown unit: Celsius as kept, or Fahrenheit exactly (C x 1.8 + 32, rounded once).
qint64 TemperatureTenths(double celsius, bool fahrenheit);
// The same as text with a sign and the decimal mark ("+21,5").
QString ShownTemperature(double celsius, bool fahrenheit, QChar decimalSeparator);

// A typed flow in the unit ("8,25", "12.5", "-3", "1e3": either decimal mark, any sign, which is
// dropped) read exactly and turned into tenths of m3/h without sign, rounded once half away from
// zero: "8,25" l/s is 297 (29.7 m3/h). False when the text is not a decimal number.
bool ReadFlowEntryTenths(const QString& typed, TFlowUnit unit, qint64& tenths);
