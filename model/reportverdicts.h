#pragma once

// The verdicts in the report document. The project element stays as the exchange format writes
// it; each live building, room and grille element gets VERDICT elements as its last children,
// one per kind for a building or room (none for a kind it has no grille of), one for a grille,
// and a building gets a TOTALS element before them. They carry attributes only, so the text of
// every element a style sheet read before is unchanged, and older style sheets, which select the
// fields by name, pass them by.
//
//   grille:           <VERDICT kind="supply|exhaust" result="..." deviation="+5.0" difference="+5.0"
//                      shown-design=".." shown-flow=".." shown-difference=".." shown-deviation=".."
//                      shown-adjustment=".." shown-temp=".."/>
//   room or building: <VERDICT kind="..." result="..." grilles="3" measured-grilles="2"
//                      design-all="+250.0" design="+150.0" flow="+155.0" deviation="+3.3"
//                      difference="+5.0" shown-design-all=".." shown-design=".." ...as a grille/>
//   building:         <TOTALS design-result=".." design-supply=".." design-exhaust=".."
//                      measured-result=".." measured-supply=".." measured-exhaust=".."/>
//   balancing, after the VERDICT elements (model/balancing.h; each kind of the building one
//   system): a grille  <BALANCE ratio="80.0" index="yes|" target="+80.0" adjust="-40.0"/>
//                      a building, per kind with grilles:
//                      <BALANCING kind=".." grilles="5" measured-grilles="4" design="+360.0"
//                      flow="+270.0" ratio="75.0" spread="50.0" fan-step="+25.0"
//                      result="proportional|not-proportional|"/>
//   a grille, room or building judged with an instrument's accuracy also carries
//   shown-uncertainty (the project's unit, no sign; left out without an accuracy).
//   Flows in the project's unit with a sign, per cents with one decimal ("." as decimal mark);
//   empty where there is no figure (result too while no grille of the kind has a ratio).
//
// The shown-* attributes and TOTALS are the figures as the window shows them, decided once by
// model/flowfigures.h: in the project's flow unit (the measured temperature in its temperature
// unit), one decimal, "." as decimal mark, a sign always, never "-0.0". The sheets print them as
// they are (with the language's decimal mark), so no sheet rounds a figure on its own. TOTALS are
// the building's card totals (model/buildingtotals.h), the same as the building panel and the
// building file; its measured figures are empty while nothing is measured. shown-adjustment is
// design minus measured, signed as the flows are (supply +, exhaust -).
//
// result is VerdictKey (ok, high, low, reversed, none, incomplete, borderline), judged with the room
// tolerance for grilles and rooms and the building tolerance for buildings. Flows are m3/h as
// the exchange format writes them; design and flow of a room or building are the sums over its
// measured grilles of the kind, design-all over all of them. deviation (per cent) is empty when
// there is none (nothing measured, a design of 0); difference (measured minus design, as
// amounts: negative means less air than designed) is empty when nothing is measured.

#include "model/reportsettings.h"

#include <QStringList>

class TVornProject;

// Inserts the VERDICT lines into the lines the report project's WriteXml wrote. Each is put
// before the closing line of its record's element, the records taken in document order; an
// element whose opening line does not name the record expected there gets none.
// Grilles and rooms are judged by the room rule, buildings by the building rule.
void AddVerdictElements(const TVornProject& report, QStringList& lines, const TVerdictRule& roomRule,
                        const TVerdictRule& buildingRule);
