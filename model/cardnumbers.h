#pragma once

// Numbers in card files and exchange documents, the same in every locale: "." is the decimal
// point, written and read.

#include <QString>

// As "%+.1f" writes it: a sign always, one decimal, rounded to nearest (-70.25 gives -70.2).
QString FormatCardFlow(double value);

// The longest numeric prefix after leading white space: optional sign, digits with an optional
// "." fraction, optional exponent. "12,5" reads 12.0; a line without a number reads 0.0.
double ReadCardFlow(const QString& text);
// The largest flow or temperature a card line carries back: below it the "%+.1f" text keeps the
// decimal that the double holds; beyond it, or not finite, the number cannot be written and read
// back as it was (two such flows sum to infinity, which a save would write as "+inf").
inline constexpr double LargestStorableFlow = 1e14;
bool IsStorableFlow(double value);

// A flow, number or temperature line of a card data file: as ReadCardFlow, but a number that a
// line cannot carry back (see IsStorableFlow) reads as no number (0): a save would write it as
// other text, the next load would read another number and a grille could change its kind.
double ReadStoredFlow(const QString& text);

// Leading white space, optional sign, decimal digits; anything else stops the number; no digits
// give 0. Values beyond the int range are clamped.
int ReadCardInteger(const QString& text);
