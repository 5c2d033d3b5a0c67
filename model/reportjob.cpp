/*
 * Builds the report document's job parts: status names, cleaned remarks, the instrument and signer
 * chosen from project and settings, the REPORT_JOB element lines, and REMARK elements spliced into
 * lines already written. ReportJobLines, AddRemarkElements and UnfinishedGrilles all take the
 * report project. AddRemarkElements and UnfinishedGrilles walk its grilles with ForEachLiveGrille.
 * AddRemarkElements pairs the n-th live grille with the n-th "</GRILLE>" line, so the lines must
 * hold one such closing line per live grille, in that same order.
 */
#include "model/reportjob.h"

#include "model/exchange.h"
#include "model/instruments.h"
#include "model/livegrilles.h"
#include "model/reportreadings.h"
#include "model/reportsettings.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"

namespace {

// A null QDate formats as an empty string, which gives the empty attributes written where a date
// is unknown.
const QLatin1String IsoDate("yyyy-MM-dd");

// toHtmlEscaped leaves the apostrophe as it is, so it is replaced here. For example, O'Neil "A"
// becomes O&#39;Neil &quot;A&quot;. Control characters pass through, so callers run free text
// through XmlText first.
QString Attribute(const char* name, const QString& value) {
    QString text = value.toHtmlEscaped();
    text.replace(u'\'', QLatin1String("&#39;"));
    return u' ' + QLatin1String(name) + QLatin1String("=\"") + text + u'"';
}

// Characters XML 1.0 cannot carry are left out.
QString XmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Keeps only the code points of XML 1.0's Char production. For example, "A", U+0001, "B"
    // becomes "AB".
    for (const char32_t c : text.toUcs4()) {
        const bool ok = c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) ||
                        (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (ok)
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// The value is filtered before TextElement builds the element.
QString Element(const char* tag, const QString& value) {
    return TextElement(QLatin1String(tag), XmlText(value));
}

} // namespace

// Draft, and any value outside the enum, falls through to "draft".
QString StatusName(TReportStatus status) {
    switch (status) {
    case TReportStatus::Preliminary:
        return QStringLiteral("preliminary");
    case TReportStatus::Final:
        return QStringLiteral("final");
    case TReportStatus::Draft:
        break;
    }
    return QStringLiteral("draft");
}

// For example, " Final " sets Final. When nothing matches, status is left unchanged and the result
// is false.
bool StatusFromName(const QString& name, TReportStatus& status) {
    for (const TReportStatus s : {TReportStatus::Draft, TReportStatus::Preliminary, TReportStatus::Final}) {
        if (name.trimmed().compare(StatusName(s), Qt::CaseInsensitive) == 0) {
            status = s;
            return true;
        }
    }
    return false;
}

QString StatusTextId(TReportStatus status) {
    return StatusName(status).toUpper();
}

// Control characters, line breaks and tabs included, become blanks. simplified() then trims the
// text and collapses runs of blanks, so "a\n\nb" becomes "a b".
QString CleanRemark(const QString& remark) {
    QString out;
    out.reserve(remark.size());
    for (const QChar c : remark)
        out += c.category() == QChar::Other_Control ? QChar(u' ') : c;
    out = out.simplified();
    if (out.size() > MaxRemarkLength) {
        // The length counts UTF-16 units. If the cut leaves a high surrogate last, it is dropped
        // so that no half pair remains.
        out.truncate(MaxRemarkLength);
        if (out.back().isHighSurrogate())
            out.chop(1);
    }
    return out;
}

const TInstrument* ReportInstrument(const TVornProject& project, const TReportSettings& settings) {
    // A blank project number falls back to the settings' instrument. A number that is not blank is
    // passed on untrimmed.
    const QString number = project.VornNumber.trimmed().isEmpty() ? settings.Instrument : project.VornNumber;
    return FindInstrument(settings.Instruments, number);
}

QString ReportSigner(const TVornProject& project, const TReportSettings& settings) {
    const QString own = project.Executer.trimmed();
    return own.isEmpty() ? settings.Technician.trimmed() : own;
}

QDate MeasurementDate(const TVornProject& project) {
    // A date of zero or below gives a null QDate, which writes an empty measurement-date.
    if (!(project.Date > 0))
        return {};
    const TLocalTime time = LocalTimeOfNumber(project.Date);
    return QDate(time.Year, time.Month, time.Day);
}

QStringList ReportJobLines(const TVornProject& report, const TReportSettings& settings) {
    const TReportJob& job = settings.Job;
    const TInstrument* instrument = ReportInstrument(report, settings);
    const QDate measured = MeasurementDate(report);
    const TCalibrationWarning warning = CalibrationWarning(instrument, measured);
    // Without an instrument the accuracy is the default one. If that default is unknown, both
    // accuracy attributes stay empty.
    const TAccuracy accuracy = instrument ? instrument->Accuracy : TAccuracy();
    QStringList lines;
    lines << QLatin1String("<REPORT_JOB") + Attribute("status", StatusName(job.Status)) +
                 Attribute("number", XmlText(job.Number)) +
                 Attribute("revision", QString::number(job.Revision)) +
                 Attribute("issue-date", job.IssueDate.toString(IsoDate)) +
                 Attribute("measurement-date", measured.toString(IsoDate)) +
                 Attribute("calibration-warning", CalibrationWarningTextId(warning)) +
                 Attribute("accuracy-percent",
                           accuracy.Known() ? DecimalTenthsText(accuracy.PercentTenths) : QString()) +
                 Attribute("accuracy-flow",
                           accuracy.Known() ? DecimalTenthsText(accuracy.FlowTenths) : QString()) +
                 u'>';
    lines << Element("MEASURED_BY", ReportSigner(report, settings));
    if (instrument) {
        lines << QLatin1String("<INSTRUMENT") + Attribute("model", XmlText(instrument->Model)) +
                     Attribute("serial", XmlText(instrument->Serial)) +
                     Attribute("calibration-date", instrument->CalibrationDate.toString(IsoDate)) +
                     Attribute("valid-months", QString::number(instrument->CalibrationValidMonths)) +
                     QLatin1String("/>");
    } else {
        // The number the project names, without an entry to trace it by.
        const QString number = report.VornNumber.trimmed().isEmpty() ? settings.Instrument.trimmed()
                                                                     : report.VornNumber.trimmed();
        // Empty model, date and months attributes keep the element's shape the same as for a known
        // instrument.
        lines << QLatin1String("<INSTRUMENT") + Attribute("model", QString()) +
                     Attribute("serial", XmlText(number)) + Attribute("calibration-date", QString()) +
                     Attribute("valid-months", QString()) + QLatin1String("/>");
    }
    const TSecondSignature& s = job.Signature;
    // The role is "client" unless the signature is marked as a witness's.
    lines << QLatin1String("<SECOND_SIGNATURE") +
                 Attribute("role", s.Witness ? QStringLiteral("witness") : QStringLiteral("client")) + u'>' +
                 Element("NAME", s.Name) + Element("PLACE", s.Place) +
                 Element("DATE", s.Date.toString(IsoDate)) + QLatin1String("</SECOND_SIGNATURE>");
    lines << QStringLiteral("</REPORT_JOB>");
    return lines;
}

void AddRemarkElements(const TVornProject& report, QStringList& lines,
                       const QHash<QString, QString>& remarks) {
    // With no remarks at all the lines are left untouched.
    if (remarks.isEmpty())
        return;
    // One entry per live grille in document order. The entry is empty when the grille has no
    // remark, so the pairing by position stays aligned.
    std::vector<QString> queue;
    ForEachLiveGrille(report, [&](const TVorn& building, const TVorn& room, const TVorn& grille) {
        const QString remark = CleanRemark(
            remarks.value(GrilleJournalKey(building.StoredName, room.StoredName, grille.StoredName)));
        queue.push_back(remark.isEmpty() ? QString() : Element("REMARK", remark));
    });
    QStringList out;
    out.reserve(lines.size() + int(queue.size()));
    size_t next = 0;
    for (QString& line : lines) {
        // Only a line that is exactly "</GRILLE>" matches. The remark goes directly before it, so
        // an element added by a later call of this or AddReadingElements lands after the remark.
        // Closing lines beyond the queue pass unchanged.
        if (line == QLatin1String("</GRILLE>") && next < queue.size()) {
            if (!queue[next].isEmpty())
                out << queue[next];
            ++next;
        }
        out.append(std::move(line));
    }
    lines = std::move(out);
}

QStringList UnfinishedGrilles(const TVornProject& report) {
    QStringList unfinished;
    ForEachLiveGrille(report, [&](const TVorn& building, const TVorn& room, const TVornGrille& grille) {
        // Only grilles without a measured flow are listed. The list uses the current names, not
        // the stored ones.
        if (!grille.HasMeasuredFlow)
            unfinished << building.Name + QLatin1String(" / ") + room.Name + QLatin1String(" / ") +
                              grille.Name;
    });
    return unfinished;
}
