#pragma once

// Numbers in card files and exchange documents, the same in every locale: "." is the decimal
// point, written and read.

#include <QString>

#include <cmath>

// A flow as the card keeps it: the value rounded to one decimal by the one rule of every flow
// figure of the program. The rule is "%+.1f"'s: the tenth nearest to the exact binary value, and
// a half that the double holds exactly goes to the even tenth (90.25 -> 90.2, 7.25 -> 7.2,
// 0.05 -> 0.1 since 0.05 is held a little above the half). Design flows are stored rounded so;
// the card writer, the grid, the building panel, the totals and the report document all round
// through this function, so a figure never differs by a tenth between two of them. Works on any
// unit (a flow in l/s is rounded to its tenth the same way); infinity and NaN pass unchanged.
inline double RoundCardFlow(double value);
// RoundCardFlow of a value that is not a tenth already.
double RoundCardFlowExactly(double value);

// As "%+.1f" writes it: a sign always, one decimal, rounded by RoundCardFlow (-70.25 gives -70.2);
// a value that rounds to 0 is "+0.0", never "-0.0".
QString FormatCardFlow(double value);
// The digits of RoundCardFlow(value) with one decimal and "." as decimal point, no sign for a
// value of 0 or more ("90.2", "-0.1", "0.0" for -0.01): the shown figures add their own sign and
// decimal mark.
QString CardFlowDigits(double value);

// The longest numeric prefix after leading white space: optional sign, digits with an optional
// "." fraction, optional exponent. "12,5" reads 12.0; a line without a number reads 0.0.
double ReadCardFlow(const QString& text);
// The largest flow or temperature a card line carries back: below it the "%+.1f" text keeps the
// decimal that the double holds; beyond it, or not finite, the number cannot be written and read
// back as it was (two such flows sum to infinity, which a save would write as "+inf").
inline constexpr double LargestStorableFlow = 1e14;

// Most flows are a tenth already (read from a card line or rounded before): the double nearest
// to a tenth, which the correctly rounded division gives back. The totals and verdicts of a
// building round every grille's flows after each edit, so this test is inline.
inline double RoundCardFlow(double value) {
    const double amount = std::abs(value);
    if (amount < LargestStorableFlow && std::floor(amount * 10.0 + 0.5) / 10.0 == amount)
        return value;
    return RoundCardFlowExactly(value);
}
bool IsStorableFlow(double value);

// A flow, number or temperature line of a card data file: as ReadCardFlow, but a number that a
// line cannot carry back (see IsStorableFlow) reads as no number (0): a save would write it as
// other text, the next load would read another number and a grille could change its kind.
double ReadStoredFlow(const QString& text);

// Leading white space, optional sign, decimal digits; anything else stops the number; no digits
// give 0. Values beyond the int range are clamped.
int ReadCardInteger(const QString& text);
