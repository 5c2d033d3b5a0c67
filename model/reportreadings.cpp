/*
 * Turns the measurement journal's readings into READINGS elements in the report document's lines.
 * One readings source, set with SetReportReadingsSource, maps a report to readings keyed by
 * GrilleJournalKey. AddReadingElements looks up each live grille by its stored names and inserts
 * its first reading (AS_FOUND) and last reading (AS_LEFT), with the per-cent change of flow,
 * before that grille's "</GRILLE>" line. Values in tenths are written as signed decimals.
 */
#include "model/reportreadings.h"

#include "model/livegrilles.h"
#include "model/vornproject.h"

#include <QDateTime>

#include <cstdlib>
#include <vector>

namespace {

// A single source for the whole process. Until one is set it is empty, and ReportReadingsFor
// returns no readings.
TReportReadingsSource& Source() {
    static TReportReadingsSource source;
    return source;
}

QString Attribute(const char* name, const QString& value) {
    QString text = value.toHtmlEscaped();
    text.replace(u'\'', QLatin1String("&#39;"));
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + text + u'"';
}

// Unknown flow, temperature or times give empty attributes. Only the AS_LEFT element carries the
// change attribute.
QString ReadingElement(const char* tag, const TJournalReading& r, const QString& change, bool withChange) {
    QString line = QLatin1Char('<') + QLatin1String(tag);
    line += Attribute("flow", r.HasFlow ? TenthsText(r.FlowTenths) : QString());
    line += Attribute("temperature", r.HasTemp ? TenthsText(r.TempTenths) : QString());
    line += Attribute("written", LocalIsoTime(r.Written));
    line += Attribute("read", LocalIsoTime(r.ReadAt));
    line += Attribute("round", QString::number(r.Round));
    line += Attribute("round-name", r.RoundName);
    if (withChange)
        line += Attribute("change", change);
    return line + QLatin1String("/>");
}

} // namespace

QString GrilleJournalKey(const QString& building, const QString& room, const QString& grille) {
    // Upper-casing makes names that differ only in case share a key, e.g. "Hall", "r1", "g" give
    // "HALL/R1/G".
    return building.toUpper() + u'/' + room.toUpper() + u'/' + grille.toUpper();
}

void SetReportReadingsSource(TReportReadingsSource source) {
    Source() = std::move(source);
}

TReportReadings ReportReadingsFor(const TVornProject& report) {
    return Source() ? Source()(report) : TReportReadings();
}

QString TenthsText(qint64 tenths) {
    const qint64 amount = tenths < 0 ? -tenths : tenths;
    // The sign is always written: -35 gives "-3.5", 0 gives "+0.0".
    return QStringLiteral("%1%2.%3").arg(QChar(tenths < 0 ? u'-' : u'+')).arg(amount / 10).arg(amount % 10);
}

QString ChangeText(qint64 foundTenths, qint64 leftTenths) {
    const qint64 found = std::llabs(foundTenths);
    // A found flow of zero has no base to compare with, so the change is left empty rather than
    // dividing by zero.
    if (found == 0)
        return QString();
    // Tenths of a per cent, on integers: (|left| - |found|) * 1000 / |found|, a half away from 0.
    const qint64 numerator = (std::llabs(leftTenths) - found) * 1000;
    // For example, found 200 and left 230: numerator 30000, magnitude (60000+200)/400 = 150,
    // written "+15.0".
    const qint64 magnitude = (std::llabs(numerator) * 2 + found) / (2 * found);
    return TenthsText(numerator < 0 ? -magnitude : magnitude);
}

QString LocalIsoTime(qint64 msSinceEpoch) {
    // A negative time means none and gives an empty attribute.
    if (msSinceEpoch < 0)
        return QString();
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toString(Qt::ISODate);
}

void AddReadingElements(const TVornProject& report, QStringList& lines, const TReportReadings& readings) {
    // With no readings the lines are left untouched.
    if (readings.isEmpty())
        return;
    // One entry per live grille in the order WriteXml writes them: empty for a grille without
    // readings.
    std::vector<QStringList> queue;
    ForEachLiveGrille(report, [&](const TVorn& building, const TVorn& room, const TVornGrille& grille) {
        const auto found =
            readings.constFind(GrilleJournalKey(building.StoredName, room.StoredName, grille.StoredName));
        QStringList element;
        // An entry with a count of zero yields no element, just like a grille missing from the
        // map.
        if (found != readings.constEnd() && found->Count > 0) {
            const TGrilleReadings& g = *found;
            const QString change = g.First.HasFlow && g.Last.HasFlow
                                       ? ChangeText(g.First.FlowTenths, g.Last.FlowTenths)
                                       : QString();
            element << QStringLiteral("<READINGS count=\"%1\">").arg(g.Count)
                    << ReadingElement("AS_FOUND", g.First, QString(), false)
                    << ReadingElement("AS_LEFT", g.Last, change, true) << QStringLiteral("</READINGS>");
        }
        queue.push_back(std::move(element));
    });
    QStringList out;
    out.reserve(lines.size() + 4 * int(queue.size()));
    size_t next = 0;
    for (QString& line : lines) {
        // Pairs the n-th "</GRILLE>" line with the n-th live grille, so the lines must list the
        // grilles in the order ForEachLiveGrille visits them.
        if (line == QLatin1String("</GRILLE>") && next < queue.size())
            out += queue[next++];
        out.append(std::move(line));
    }
    lines = std::move(out);
}
