#pragma once

// How the window shows a verdict of measured against design (model/flowverdict.h decides it): a
// colour, a mark that tells the verdicts apart without the colour (for colour-blind users and on
// any selection colour), and the words from the catalogue for screen readers and tooltips.
//
//   within tolerance  ✓ green      too high  ▲ blue      too low  ▼ orange
//   reversed          ⇅ purple     not measured  ○ grey  incomplete  … amber
//
// The colours keep a contrast of at least 4.5:1 on white and on the grid's light selection
// colours; the marks are drawn with a white edge, so that they also read on a dark selection.

#include "model/flowverdict.h"

#include <QChar>
#include <QColor>
#include <QIcon>
#include <QString>

struct TFlowComparison;
struct TKindComparison;

QColor VerdictColour(TFlowVerdict verdict);
// The mark as a character, for texts.
QChar VerdictMark(TFlowVerdict verdict);
// The mark drawn in the verdict's colour, for cells; the same icon object for every call.
QIcon VerdictIcon(TFlowVerdict verdict);
// The verdict's words in the active language ("too high").
QString VerdictText(TFlowVerdict verdict);

// A deviation as the windows show it: a sign, one decimal, the given decimal mark and " %"
// ("+12.5 %", "-100.0 %"); empty when the comparison has none (not measured, a design of 0).
QString DeviationText(const TFlowComparison& comparison, QChar decimalSeparator);

// The verdict in words followed by its deviation, if any: "too high, +12.5 %", "not measured".
QString VerdictDescription(const TFlowComparison& comparison, QChar decimalSeparator);

// "Deviation [%]" in the active language: the heading of the deviations.
QString DeviationHeading();

// "16 of 23 grilles measured".
QString MeasuredCountText(int measured, int grilles);
