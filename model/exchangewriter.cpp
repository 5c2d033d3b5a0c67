// Writing exchange documents: the element of every record level and the file around a project.

#include "model/exchange.h"
#include "model/unreadfile.h"

#include "model/catalogtext.h"
#include "model/replacefile.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <cstring>

// Characters an XML 1.0 document can hold: tab, line feed, carriage return, U+0020 and above
// except U+FFFE, U+FFFF and unpaired surrogates.
bool IsExchangeText(const QString& text) {
    // Scans UTF-16 code units, so a character outside the BMP arrives as a surrogate pair and is
    // judged as one unit through the high-surrogate branch below.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20) {
            if (c != 0x09 && c != 0x0A && c != 0x0D)
                return false;
        } else if (c == 0xFFFE || c == 0xFFFF) {
            return false;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= n || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

namespace {

// A double quote is escaped only in attributes, whose values this writer delimits with double
// quotes. CR and LF always go as references because an XML parser would otherwise normalise them
// (to spaces in attribute values, CR to LF in content).
bool NeedsEscape(QChar c, bool attribute) {
    switch (c.unicode()) {
    case u'&':
    case u'<':
    case u'>':
    case u'\r':
    case u'\n':
        return true;
    case u'"':
        return attribute;
    default:
        return false;
    }
}

// Appends the text with XML's reserved characters as entity references and line breaks as
// character references.
void AppendEscaped(QString& out, const QString& text, bool attribute) {
    // `done` is the start of the run not yet copied, so plain stretches are copied as whole
    // slices. For "a&b", "a" is copied, then "&amp;", and the final append copies "b".
    qsizetype done = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (!NeedsEscape(c, attribute))
            continue;
        out.append(QStringView(text).sliced(done, i - done));
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\r':
            out += QLatin1String("&#13;");
            break;
        // Only '\n' can reach this case: NeedsEscape lets through just the six characters, and '"'
        // only when attribute is set.
        default:
            out += QLatin1String("&#10;");
            break;
        }
        done = i + 1;
    }
    out.append(QStringView(text).sliced(done));
}

// "<TAG>value</TAG>" for a tag already in upper case.
template <typename Tag> QString FieldLine(Tag upper, const QString& value) {
    QString line;
    // The 5 covers "<", ">", "</" and ">"; escaping can make the line longer, which only costs a
    // reallocation.
    line.reserve(2 * upper.size() + value.size() + 5);
    line += u'<';
    line += upper;
    line += u'>';
    AppendEscaped(line, value, false);
    line += QLatin1String("</");
    line += upper;
    line += u'>';
    return line;
}

// Collects the lines of one record's element and remembers whether every value could be written.
class ElementLines {
public:
    // Keeps a reference to the caller's list, which must outlive this object. Lines are appended
    // even after a value fails the check, so a caller must judge by Ok() and discard the lines
    // itself.
    explicit ElementLines(QStringList& lines)
        : lines_(lines) {}

    void Open(const char* tag, const QString& name) {
        check(name);
        QString line;
        line.reserve(qsizetype(std::strlen(tag)) + name.size() + 12);
        line += u'<';
        line += QLatin1String(tag);
        line += QLatin1String(" name=\"");
        AppendEscaped(line, name, true);
        line += QLatin1String("\">");
        lines_.append(std::move(line));
    }
    void Field(const char* tag, const QString& value) {
        check(value);
        lines_.append(FieldLine(QLatin1String(tag), value));
    }
    // The list element is written even when there are no entries, e.g. "<ROOMTYPES>" followed
    // directly by "</ROOMTYPES>".
    void List(const char* listTag, const char* entryTag, const QStringList& entries) {
        Line(listTag, false);
        for (const QString& entry : entries)
            Field(entryTag, entry);
        Line(listTag, true);
    }
    // Tags are literals of this file and are not checked.
    void Line(const char* tag, bool closing) {
        lines_.append((closing ? QLatin1String("</") : QLatin1String("<")) + QLatin1String(tag) + u'>');
    }
    bool Ok() const { return ok_; }

private:
    void check(const QString& value) {
        if (!IsExchangeText(value))
            ok_ = false;
    }
    QStringList& lines_;
    // Once false it stays false for the rest of the element.
    bool ok_ = true;
};

// A record without a measurement gets an empty field, unlike a measured 0, which is written as a
// number.
QString MeasuredText(bool present, double value) {
    return present ? TVorn::FormatFlow(value) : QString();
}

// "%lf": six decimals, "." whatever the locale.
QString Factor(double value) {
    // For example 1.69902 becomes "1.699020".
    return QString::number(value, 'f', 6);
}

// The deepest live record of the subtree whose own element cannot be written, or nullptr.
TVorn* UnwritableRecord(TVorn& record) {
    QStringList scratch;
    if (record.WriteXml(scratch))
        return nullptr;
    for (int i = 0; i < record.ChildCount(); ++i) {
        TVorn* child = record.ChildAt(i);
        if (!child || child->Deleted)
            continue;
        if (TVorn* found = UnwritableRecord(*child))
            return found;
    }
    return &record;
}

} // namespace

// Returns an empty string when everything can be written. When the fault is in the project record
// itself, its lists are checked first: each ListInfo pairs a member list with the file that stores
// it. Otherwise the record's data file is named.
QString UnwritableTextFile(TVornProject& project) {
    const TVorn* record = UnwritableRecord(project);
    if (!record)
        return QString();
    if (record == &project) {
        for (const TVornProject::ListInfo& info : TVornProject::Lists) {
            for (const QString& entry : project.*info.List) {
                if (!IsExchangeText(entry))
                    return project.StoredFolderPath() + QLatin1String(info.FileName);
            }
        }
    }
    return record->StoredDataFilePath();
}

QString TextElement(const QString& tag, const QString& value) {
    return FieldLine(tag.toUpper(), value);
}

// Children are written by TVorn::WriteXml between the BUILDINGS tags. The closing tags follow even
// after a failure, so only the returned value tells whether the element is valid.
bool TVornProject::WriteXml(QStringList& lines) {
    ElementLines e(lines);
    e.Open("PROJECT", Name);
    e.Field("NAME", Name);
    e.Field("PROJECT_NUMBER", ProjectNumber);
    e.Field("CLIENT", Client);
    e.Field("EXECUTER", Executer);
    e.Field("VORN_NUMBER", VornNumber);
    e.Field("DATE", FormatDdMmYyyy(Date));
    e.Field("FLOWUNITID", QString::number(FlowUnitId));
    e.Field("FLOWUNIT", CatalogueText(FlowUnitTextId()));
    e.Field("FLOWFACTOR", Factor(FlowFactor));
    e.Field("TEMPUNITID", QString::number(TempUnitId));
    e.Field("TEMPUNIT", CatalogueText(TempUnitTextId()));
    e.Field("TEMPFACTOR", Factor(TempFactor));
    e.Field("TEMPOFFSET", Factor(TempOffset));
    e.Field("REMARKS", Remarks);
    e.List("FANPOSITIONS", "FANPOSITION", FanPositions);
    e.List("ROOMTYPES", "ROOMTYPE", RoomTypes);
    e.List("GRILLETYPES", "GRILLETYPE", GrilleTypes);
    e.List("GRILLEPOSITIONS", "GRILLEPOSITION", GrillePositions);
    e.List("GRILLESITUATIONS", "GRILLESITUATION", GrilleSituations);
    e.Line("BUILDINGS", false);
    // Evaluated before e.Ok(), so every descendant is written even when a field of the project
    // already failed.
    const bool children = TVorn::WriteXml(lines);
    e.Line("BUILDINGS", true);
    e.Line("PROJECT", true);
    return e.Ok() && children;
}

bool TVornBuilding::WriteXml(QStringList& lines) {
    ElementLines e(lines);
    e.Open("BUILDING", Name);
    e.Field("NAME", Name);
    e.Field("FAN_POSITION_IN", FanPositionIn);
    e.Field("FAN_POSITION_OUT", FanPositionOut);
    e.Field("FAN_TYPE", FanType);
    e.Field("DESIGN_IN", FormatFlow(DesignIn));
    e.Field("DESIGN_OUT", FormatFlow(DesignOut));
    e.Field("DESIGN_RESULT", FormatFlow(DesignResult));
    e.Field("MEASURED_IN", MeasuredText(Measured, MeasuredIn));
    e.Field("MEASURED_OUT", MeasuredText(Measured, MeasuredOut));
    e.Field("MEASURED_RESULT", MeasuredText(Measured, MeasuredResult));
    e.Field("REMARKS", Remarks);
    e.Line("ROOMS", false);
    const bool children = TVorn::WriteXml(lines);
    e.Line("ROOMS", true);
    e.Line("BUILDING", true);
    return e.Ok() && children;
}

bool TVornRoom::WriteXml(QStringList& lines) {
    // Runs before any grille element is written, so it affects the order in which the grilles
    // follow.
    RestoreGrilleOrder();
    ElementLines e(lines);
    e.Open("ROOM", Name);
    e.Field("NAME", Name);
    e.Field("TYPE", RoomType);
    e.Line("GRILLES", false);
    const bool children = TVorn::WriteXml(lines);
    e.Line("GRILLES", true);
    e.Line("ROOM", true);
    return e.Ok() && children;
}

bool TVornGrille::WriteXml(QStringList& lines) {
    ElementLines e(lines);
    e.Open("GRILLE", Name);
    e.Field("NAME", Name);
    e.Field("TYPE", GrilleType);
    e.Field("POSITION", Position);
    e.Field("SITUATION", Situation);
    e.Field("DESIGN_FLOW", FormatFlow(DesignFlow));
    e.Field("MEASURED_FLOW", MeasuredText(HasMeasuredFlow, MeasuredFlow));
    e.Field("MEASURED_TEMP", MeasuredText(HasMeasuredTemp, MeasuredTemp));
    e.Line("GRILLE", true);
    return e.Ok();
}

// `error` is cleared first, so success leaves it empty; a null project fails without a message.
bool ExportProject(TVornProject* project, const QString& path, QString* error) {
    if (error)
        error->clear();
    if (!project)
        return false;
    // A record whose card file could not be read would be exported with empty fields.
    if (const QString unread = UnreadCardFile(*project); !unread.isEmpty()) {
        if (error)
            *error = CatalogueMessage("EXPORT_FILE_NOT_READ", unread);
        return false;
    }
    QStringList lines{QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<VORNDATA><PROJECTS>")};
    // On failure the message names the file holding the text that XML cannot contain, as found by
    // UnwritableTextFile.
    if (!project->WriteXml(lines)) {
        if (error)
            *error = CatalogueMessage("EXPORT_TEXT_NOT_XML", UnwritableTextFile(*project));
        return false;
    }
    lines.append(QStringLiteral("</PROJECTS></VORNDATA>"));

    // Each line is counted with its two-character CRLF, so the joined text needs one allocation.
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    // The file is replaced only once the whole document is written.
    // A link, folder or device at the path is refused rather than written through.
    QString reason;
    bool notAFile = false;
    // The document is written as UTF-8; `notAFile` is filled by ReplaceFile but only `reason`
    // reaches the message.
    if (!ReplaceFile(path, text.toUtf8(), reason, notAFile)) {
        if (error)
            *error = CatalogueMessage("EXPORT_NOT_WRITTEN", reason);
        return false;
    }
    return true;
}
