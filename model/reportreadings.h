#pragma once

// The readings of the measurement journal in the report document. A grille the journal holds
// readings of gets, before its VERDICT element, one READINGS element with the first reading
// (as found) and the latest (as left):
//
//   <READINGS count="3">
//   <AS_FOUND flow="+120.0" temperature="+21.0" written="2026-05-04T09:12:30"
//             read="2026-05-04T11:02:00" round="1" round-name="FIRST"/>
//   <AS_LEFT flow="+131.0" temperature="+21.5" written="..." read="..." round="2"
//            round-name="ADJUSTED" change="+9.2"/>
//   </READINGS>
//
// Flows and temperatures are m3/h and degrees Celsius as the exchange format writes them, empty
// when that reading holds none; times are ISO 8601 local times, written empty when unknown.
// change is the as-left flow against the as-found flow in per cent ((|left| - |found|) / |found|),
// empty without both flows or with a found flow of 0. Older style sheets pass the element by.
//
// The journal lives outside the record layer: the program and the card tool set a source that
// gives a report project's readings; without one the document has no READINGS elements.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class TVornProject;

struct TJournalReading {
    bool HasFlow = false;
    qint64 FlowTenths = 0; // m3/h x 10, as the card's one decimal holds it
    bool HasTemp = false;
    qint64 TempTenths = 0;
    qint64 Written = -1; // the grille file's last-write instant (ms since 1970 UTC), -1 unknown
    qint64 ReadAt = 0;   // when the program read it
    int Round = 1;
    QString RoundName;
};

struct TGrilleReadings {
    TJournalReading First;
    TJournalReading Last;
    int Count = 0;
};

// The key of a grille: its building's, room's and own stored names, upper-cased, joined by "/".
QString GrilleJournalKey(const QString& building, const QString& room, const QString& grille);

using TReportReadings = QHash<QString, TGrilleReadings>;
using TReportReadingsSource = std::function<TReportReadings(const TVornProject& report)>;

// An empty source removes it.
void SetReportReadingsSource(TReportReadingsSource source);
TReportReadings ReportReadingsFor(const TVornProject& report);

// A flow or temperature of tenths as "%+.1f" writes it.
QString TenthsText(qint64 tenths);
// The per cent change from found to left on the amounts, one decimal, a half away from zero;
// empty when found is 0.
QString ChangeText(qint64 foundTenths, qint64 leftTenths);
// An instant as an ISO 8601 local time; empty for a negative (unknown) one.
QString LocalIsoTime(qint64 msSinceEpoch);

// Inserts the READINGS elements into the lines the report project's WriteXml wrote: before the
// closing line of each live grille's element that has readings, the grilles taken in document
// order.
void AddReadingElements(const TVornProject& report, QStringList& lines, const TReportReadings& readings);
