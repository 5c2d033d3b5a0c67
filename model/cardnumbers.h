#pragma once

// Numbers in card files and exchange documents, the same in every locale: "." is the decimal
// point, written and read.

#include <QString>

// As "%+.1f" writes it: a sign always, one decimal, rounded to nearest (-70.25 gives -70.2).
QString FormatCardFlow(double value);

// The longest numeric prefix after leading white space: optional sign, digits with an optional
// "." fraction, optional exponent. "12,5" reads 12.0; a line without a number reads 0.0.
double ReadCardFlow(const QString& text);
// A flow, number or temperature line of a card data file: as ReadCardFlow, but a number beyond
// a double reads as no number (0). Infinity cannot be written back as "%+.1f" text: a save would
// write "+inf", the next load would read 0 and a grille could change its kind.
double ReadStoredFlow(const QString& text);

// Leading white space, optional sign, decimal digits; anything else stops the number; no digits
// give 0. Values beyond the int range are clamped.
int ReadCardInteger(const QString& text);
