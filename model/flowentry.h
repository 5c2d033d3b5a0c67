#pragma once

// Flow texts of the room grid. A design flow is typed in the project's flow unit, with a comma or
// a full stop as decimal mark whatever the locale; the typed sign is dropped, since the kind of the
// grille gives it (supply +, exhaust -). Shown flows carry a sign and the locale's decimal mark.

#include <QChar>
#include <QString>

// The largest design flow that can be typed, in the shown unit (five typed digits).
constexpr double MaxFlowEntry = 99999.0;
// How many characters a design flow entry takes when typed.
constexpr int FlowEntryLength = 5;

enum class TFlowEntryStatus { Accepted, NotANumber, TooLarge };

struct TFlowEntry {
    TFlowEntryStatus Status = TFlowEntryStatus::NotANumber;
    double Value = 0.0; // the flow without sign, in the shown unit
    QString Text;       // as the cell shows it: the kind's sign and the value ("+25", "-12,5")
};

// Checks a typed design flow for a supply or an exhaust grille. Refused: anything that is not
// a finite number ("inf", "nan" included) and values above MaxFlowEntry.
TFlowEntry CheckFlowEntry(const QString& typed, bool supply, QChar decimalSeparator);

// Reads a flow text as typed or shown ("+25", "-12,5", "12.5"; either decimal mark), sign
// included. False when it is not a finite number.
bool ReadFlowText(const QString& text, double& value);

// The value with exactly one decimal and the given decimal mark, no group separators ("12,5"),
// rounded by RoundCardFlow (model/cardnumbers.h).
QString FixedNumberText(double value, QChar decimalSeparator);
// The shortest text of the value (up to 15 significant digits) with the given decimal mark.
QString GeneralNumberText(double value, QChar decimalSeparator);
// "+" when the value is 0 or more (or rounds to 0), "-" below 0, followed by FixedNumberText of
// its absolute value.
QString SignedNumberText(double value, QChar decimalSeparator);
