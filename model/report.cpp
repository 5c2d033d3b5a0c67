/*
 * Builds a report from a copy of the project and writes its files. MakeReportProject copies the
 * project and gives its buildings and rooms their current names. KeepOnlyBuilding can narrow the
 * copy to one live building. PrepareReportDocument recomputes building totals and assembles the
 * XML with languages, settings, job lines, remarks, readings and verdicts. GenerateReport refuses
 * unread card files or unfinished final reports; WriteReportFiles then parses the sheet and
 * document, writes the document, transforms it, sets CR LF line ends and writes the output.
 * Failures come back in TReportResult.
 */
#include "model/report.h"

#include "model/buildingtotals.h"
#include "model/catalogtext.h"
#include "model/exchange.h"
#include "model/replacefile.h"
#include "model/reportjob.h"
#include "model/reportreadings.h"
#include "model/reportsettingsxml.h"
#include "model/reportverdicts.h"
#include "model/transformchild.h"
#include "model/unreadfile.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"
#include "xml/dom.h"
#include "xml/languagexml.h"

#include <cstring>

namespace {

const QLatin1String LineEnd("\r\n");

// toHtmlEscaped leaves the single quote, so it is escaped too, and the text fits an attribute in
// either kind of quotes.
QString EscapeAttribute(const QString& text) {
    QString out = text.toHtmlEscaped(); // & < > "
    out.replace(u'\'', QLatin1String("&#39;"));
    return out;
}

// A report file is written beside its old copy and renamed over it; a path that is a link,
// a folder or anything else but a file is left alone with a message.
bool WriteFile(const QString& path, const QByteArray& bytes, TReportResult& result) {
    // Only a refused path gets a catalogue message, and that message later replaces ReplaceFile's
    // error text.
    bool notAFile = false;
    if (ReplaceFile(path, bytes, result.Error, notAFile))
        return true;
    if (notAFile)
        result.SetMessage("REPORT_NOT_A_FILE", path);
    return false;
}

// Line ends of the output as CR LF. An output in a wide encoding (UTF-16, UTF-32: it holds
// zero bytes) is left as libxslt wrote it, since its line feeds are not single bytes.
QByteArray WithCrLf(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        return bytes;
    // Counted first, then copied in runs between the bare line feeds: an output of megabytes
    // is copied once.
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    const auto nextFeed = [end](const char* from) {
        return static_cast<const char*>(std::memchr(from, '\n', size_t(end - from)));
    };
    // Counts line feeds not preceded by a carriage return, each of which needs one more byte: for
    // a LF b CR LF c LF, bare is 2 and the output grows by 2.
    qsizetype bare = 0;
    for (const char* feed = nextFeed(begin); feed != nullptr; feed = nextFeed(feed + 1))
        if (feed == begin || feed[-1] != '\r')
            ++bare;
    if (bare == 0)
        return bytes;
    // The uninitialized buffer is filled completely by the copied runs and the inserted carriage
    // returns.
    QByteArray out(bytes.size() + bare, Qt::Uninitialized);
    char* to = out.data();
    const char* run = begin;
    for (const char* feed = nextFeed(begin); feed != nullptr; feed = nextFeed(feed + 1)) {
        if (feed != begin && feed[-1] == '\r')
            continue;
        std::memcpy(to, run, size_t(feed - run));
        to += feed - run;
        *to++ = '\r';
        run = feed; // the line feed starts the next run
    }
    // The tail from the last bare line feed to the end goes last.
    std::memcpy(to, run, size_t(end - run));
    return out;
}

bool IsBlank(const QByteArray& bytes) {
    // NUL counts as blank, so a wide-encoded output holding only whitespace also has no content.
    for (const char c : bytes)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0')
            return false;
    return true;
}

// The XML declaration and a byte order mark are no content either.
bool HasContent(const QByteArray& bytes) {
    QByteArray rest = bytes;
    // A UTF-8 byte order mark is skipped first; a declaration without a closing ?> leaves nothing,
    // so the output counts as empty.
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.mid(3);
    if (rest.startsWith("<?xml")) {
        const qsizetype end = rest.indexOf("?>");
        rest = end < 0 ? QByteArray() : rest.mid(end + 2);
    }
    return !IsBlank(rest);
}

// A copy's buildings and rooms are created under their entry texts, the names of the last save;
// they take the names the records bear now. The copy holds the live children in order.
void TakeCurrentNames(const TVorn& source, TVorn& copy, int levels) {
    // index steps through the copy's children and i through the source's, so deleted source
    // children are passed over; the walk stops when either list runs out.
    int index = 0;
    for (int i = 0; i < source.ChildCount() && index < copy.ChildCount(); ++i) {
        const TVorn* child = source.ChildAt(i);
        if (!child || child->Deleted)
            continue;
        TVorn* copied = copy.ChildAt(index++);
        copied->Name = child->Name;
        // levels counts down: 2 renames the buildings and then their rooms, and stops before the
        // grilles.
        if (levels > 1)
            TakeCurrentNames(*child, *copied, levels - 1);
    }
}

} // namespace

std::unique_ptr<TVornProject> MakeReportProject(TVornProject& project) {
    // The report gets the project's name and parent, and CopyTo fills it from the project.
    auto report = std::make_unique<TVornProject>(project.Name, project.Parent);
    project.CopyTo(report.get(), false);
    TakeCurrentNames(project, *report, 2); // buildings and rooms; grilles copy their names
    return report;
}

int LiveBuildingPosition(const TVornProject& project, const TVorn* building) {
    // Only live buildings are counted, so the position is among live buildings; the result is -1
    // when the building is deleted or is not a child.
    int live = 0;
    for (int i = 0; i < project.ChildCount(); ++i) {
        const TVorn* child = project.ChildAt(i);
        if (!child || child->Deleted)
            continue;
        if (child == building)
            return live;
        ++live;
    }
    return -1;
}

void KeepOnlyBuilding(TVornProject& report, int position) {
    // Unwanted children are gathered in one walk and deleted only after it ends, last first, so no
    // deletion happens while ChildAt indexes are being walked.
    std::vector<TVorn*> unwanted;
    int live = 0;
    for (int i = 0; i < report.ChildCount(); ++i) {
        TVorn* child = report.ChildAt(i);
        if (!child || child->Deleted)
            continue;
        // A position out of range marks every live building for deletion.
        if (live++ != position)
            unwanted.push_back(child);
    }
    for (auto it = unwanted.rbegin(); it != unwanted.rend(); ++it)
        report.DeleteChild(*it);
}

void RecomputeReportTotals(TVornProject& report) {
    // Deleted buildings keep whatever totals they had; only live ones are recomputed.
    for (int i = 0; i < report.ChildCount(); ++i) {
        auto* building = dynamic_cast<TVornBuilding*>(report.ChildAt(i));
        if (building && !building->Deleted)
            ComputeBuildingTotals(*building);
    }
}

QString ReportDocument(TVornProject& report, bool showTemp, const TReportSettings& settings) {
    QStringList project;
    // When WriteXml fails, the document is empty, which the callers treat as text that XML cannot
    // carry.
    if (!report.WriteXml(project))
        return {};
    // Remarks and the journal's readings go before the verdicts, which stay the grilles' last
    // children.
    AddRemarkElements(report, project, settings.Job.Remarks);
    AddReadingElements(report, project, ReportReadingsFor(report));
    const TInstrument* instrument = ReportInstrument(report, settings);
    // Without a matching instrument, both rules get a default TAccuracy.
    const TAccuracy accuracy = instrument ? instrument->Accuracy : TAccuracy();
    AddVerdictElements(report, project, settings.RoomRule(accuracy), settings.BuildingRule(accuracy));
    // The letterhead names the job's signer and traced instrument, so that no sheet prints the
    // user's defaults beside the project's own.
    TReportSettings shown = settings;
    // The shown copy differs from the settings only in signer, instrument and calibration date;
    // the rules above used the settings as given.
    shown.Technician = ReportSigner(report, settings);
    if (instrument) {
        shown.Instrument = (instrument->Model + u' ' + instrument->Serial).trimmed();
        shown.CalibrationDate = instrument->CalibrationDate.toString(QStringLiteral("yyyy-MM-dd"));
    } else {
        // Without a list entry, the project's own instrument number is shown when it is set, else
        // the settings' instrument text stays; the calibration date is always cleared.
        if (!report.VornNumber.trimmed().isEmpty())
            shown.Instrument = report.VornNumber.trimmed();
        shown.CalibrationDate.clear();
    }
    // Without a loaded language file, the fallback id is named and no texts are written.
    const QString language =
        LanguageXml ? LanguageXml->LanguageId : QString(TVornLanguageXml::FallbackLanguageId);
    const QString texts = LanguageXml ? LanguageXml->TextsXml() : QString();
    QString text;
    // Reserved for the language texts plus about 64 characters per project line, so the appends
    // seldom reallocate.
    text.reserve(texts.size() + 64 * project.size() + 256);
    text += QLatin1String("<?xml version=\"1.0\"?>") + LineEnd;
    text += QStringLiteral("<VORNDATA showtemp=\"%1\">").arg(showTemp ? 1 : 0) + LineEnd;
    text +=
        QLatin1String("<LANGUAGES active=\"") + EscapeAttribute(language) + QLatin1String("\">") + LineEnd;
    text += texts + LineEnd;
    text += QLatin1String("</LANGUAGES>") + LineEnd;
    for (const QString& line : ReportSettingsLines(shown) + ReportJobLines(report, settings))
        text += line + LineEnd;
    text += QLatin1String("<PROJECTS>") + LineEnd;
    for (const QString& line : project)
        text += line + LineEnd;
    text += QLatin1String("</PROJECTS>") + LineEnd;
    text += QLatin1String("</VORNDATA>") + LineEnd;
    return text;
}

QString PrepareReportDocument(TVornProject& report, bool showTemp, const TReportSettings& settings) {
    RecomputeReportTotals(report);
    return ReportDocument(report, showTemp, settings);
}

QString ReportStyleSheetPath(const QString& folder, const QString& kind) {
    return folder + QLatin1String("vorn") + kind + QLatin1String(".xsl");
}

QString ReportDocumentPath(const QString& folder, const QString& kind) {
    return folder + QLatin1String("vorn") + kind + QLatin1String(".xml");
}

// Balancing writes vornbalancing with the print kind as its extension, ods writes vornods.fods,
// and any other kind uses its own name as both.
QString ReportOutputPath(const QString& folder, const QString& kind) {
    // The balancing sheet is a page like the printed report.
    const QString extension = kind == ReportKind::Balancing ? QString(ReportKind::Print)
                              : kind == ReportKind::Ods     ? QStringLiteral("fods")
                                                            : kind;
    return folder + QLatin1String("vorn") + kind + u'.' + extension;
}

void TReportResult::SetMessage(const char* id, const QString& file) {
    // Only the id and file are kept; ResolveReportMessage later turns them into Error, replacing
    // any error text set in between.
    MessageId = id;
    MessageFile = file;
}

void ResolveReportMessage(TReportResult& result) {
    if (result.MessageId != nullptr)
        result.Error = CatalogueMessage(result.MessageId, result.MessageFile);
    // The id is cleared, so a second call leaves Error as it is.
    result.MessageId = nullptr;
}

QString UnwritableReportError(TVornProject& report, const QString& folder, const QString& kind) {
    return QStringLiteral("The report document for %1 cannot be made: %2 holds a character that XML cannot "
                          "carry (a NUL or another control character)")
        .arg(ReportDocumentPath(folder, kind), UnwritableTextFile(report));
}

QString FinalRefusal(const QStringList& unfinished) {
    // The list must not be empty; with three names this gives the first name followed by (+2).
    QString grilles = unfinished.first();
    if (unfinished.size() > 1)
        grilles += QStringLiteral(" (+%1)").arg(unfinished.size() - 1);
    return CatalogueMessage("FINAL_REPORT_UNFINISHED", grilles);
}

QString UnreadReportError(const TVornProject& report) {
    const QString file = UnreadCardFile(report);
    // Empty when every card file was read, which lets GenerateReport go on.
    return file.isEmpty() ? QString() : CatalogueMessage("REPORT_FILE_NOT_READ", file);
}

TReportResult GenerateReport(TVornProject& report, const QString& folder, const QString& kind, bool showTemp,
                             const TReportSettings& settings, TransformControl* control) {
    // Refusals come in order: unread files first, then unfinished grilles for a final report only,
    // then a document that cannot be made; none of them writes a file.
    if (const QString unread = UnreadReportError(report); !unread.isEmpty()) {
        TReportResult result;
        result.Error = unread;
        return result;
    }
    if (settings.Job.Status == TReportStatus::Final) {
        if (const QStringList unfinished = UnfinishedGrilles(report); !unfinished.isEmpty()) {
            TReportResult result;
            result.Error = FinalRefusal(unfinished);
            return result;
        }
    }
    const QString text = PrepareReportDocument(report, showTemp, settings);
    if (text.isEmpty()) {
        TReportResult result;
        result.Error = UnwritableReportError(report, folder, kind);
        return result;
    }
    TReportResult result = WriteReportFiles(text, folder, kind, control);
    ResolveReportMessage(result);
    return result;
}

TReportResult WriteReportFiles(const QString& text, const QString& folder, const QString& kind,
                               TransformControl* control) {
    // A null control is replaced by a default-built one for the whole call.
    TransformControl defaults;
    if (control == nullptr)
        control = &defaults;
    TReportResult result;
    const QString sheetPath = ReportStyleSheetPath(folder, kind);
    const QString documentPath = ReportDocumentPath(folder, kind);
    const QString outputPath = ReportOutputPath(folder, kind);

    // An empty text is refused here too, for callers that pass text directly.
    if (text.isEmpty()) {
        result.Error = QStringLiteral("The report document for %1 cannot be made: the project holds a text "
                                      "that XML cannot carry")
                           .arg(documentPath);
        return result;
    }
    try {
        DomDocument sheet;
        try {
            // The style sheet is loaded first, up to MaxStyleSheetBytes, so a missing or broken
            // sheet leaves the old document file in place.
            sheet.loadFile(sheetPath, MaxStyleSheetBytes);
        } catch (const DomError& error) {
            // The service's message names the file already.
            result.Error = QString::fromUtf8(error.what());
            return result;
        }
        // Parsed from the bytes the document file gets: the text is made UTF-8 once.
        const QByteArray bytes = text.toUtf8();
        DomDocument document;
        try {
            // The document is parsed before it is written, so text that does not parse never
            // replaces the old document file.
            document.loadBytes(bytes);
        } catch (const DomError& error) {
            result.Error =
                QStringLiteral("Report document %1: %2").arg(documentPath, QString::fromUtf8(error.what()));
            return result;
        }
        if (!WriteFile(documentPath, bytes, result))
            return result;
        QByteArray output;
        try {
            // With an empty helper path the transform runs in this process; otherwise a child
            // process reads the sheet and the document file, which is already written at this
            // point.
            output = control->Helper().isEmpty()
                         ? document.transformToBytes(sheet, folder, control)
                         : TransformInChild(sheetPath, documentPath, folder, *control);
        } catch (const TransformStopped& stopped) {
            // Every stop reason except cancelling sets a catalogue message; Error gets the
            // exception's text, which ResolveReportMessage replaces when it is called.
            switch (stopped.Why) {
            case TransformStopped::Reason::Cancelled:
                result.Cancelled = true;
                break;
            case TransformStopped::Reason::TimeLimit:
                result.SetMessage("REPORT_STYLE_SHEET_TOO_SLOW", sheetPath);
                break;
            case TransformStopped::Reason::OutputLimit:
                result.SetMessage("REPORT_OUTPUT_TOO_LARGE", sheetPath);
                break;
            case TransformStopped::Reason::MemoryLimit:
                result.SetMessage("REPORT_STYLE_SHEET_TOO_MUCH_MEMORY", sheetPath);
                break;
            }
            result.Error = QString::fromUtf8(stopped.what());
            return result;
        } catch (const DomError& error) {
            result.Error = QStringLiteral("Style sheet %1 failed on %2: %3")
                               .arg(sheetPath, documentPath, QString::fromUtf8(error.what()));
            return result;
        }
        // An output holding only a declaration, a byte order mark or whitespace counts as a failed
        // sheet.
        if (!HasContent(output)) {
            result.Error =
                QStringLiteral("Style sheet %1 produced nothing from %2").arg(sheetPath, documentPath);
            return result;
        }
        output = WithCrLf(output);
        if (output.size() > control->OutputLimit()) { // the line ends made it larger
            result.SetMessage("REPORT_OUTPUT_TOO_LARGE", sheetPath);
            return result;
        }
        // By now the document file has already been replaced, so a failure here leaves a new
        // document beside the old output.
        if (!WriteFile(outputPath, output, result))
            return result;
    } catch (const std::exception& error) {
        // Any other standard exception, from loading or writing, ends up as its text in Error.
        result.Error = QString::fromUtf8(error.what());
        return result;
    }
    // Ok and the output path are set only when both files were written.
    result.Ok = true;
    result.OutputPath = outputPath;
    return result;
}
