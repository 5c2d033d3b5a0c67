#pragma once

// Reports: the project, or some of its buildings, written as one XML report document and
// transformed by the style sheet that lies in the report folder (the folder that holds
// VORNDATA). For the output kind k ("htm" for the printed report, "xls" for the spreadsheet):
//
//   vorn<k>.xsl   the style sheet, read
//   vorn<k>.xml   the report document, written on every run (UTF-8, lines ended CR LF)
//   vorn<k>.<k>   the output, written on every run as the style sheet's serialisation gives it
//
// The report document is, line by line: the XML declaration; <VORNDATA showtemp="0|1">;
// <LANGUAGES active="ID">; the catalogue's texts element; </LANGUAGES>; the REPORT_SETTINGS
// element (reportsettingsxml.h); <PROJECTS>; the project element of the exchange format with the
// VERDICT elements of its buildings, rooms and grilles (reportverdicts.h); </PROJECTS>;
// </VORNDATA>. Style sheets written before REPORT_SETTINGS and VERDICT existed pass them by.
//
// Reports never touch the open project: they work on a full copy of it (see MakeReportProject),
// so unsaved edits are printed and nothing in the tree or in storage changes.

#include "model/reportsettings.h"

#include <QString>

#include <memory>

class TransformControl;
class TVorn;
class TVornProject;

// The largest style sheet a report reads: far more than any layout needs.
inline constexpr qint64 MaxStyleSheetBytes = qint64(4) * 1024 * 1024;

namespace ReportKind {
inline constexpr QLatin1String Print{"htm"};
inline constexpr QLatin1String Spreadsheet{"xls"};
// The balancing site sheet: vornbal.xsl over vornbal.xml makes the page vornbal.htm.
inline constexpr QLatin1String Balancing{"bal"};
// The flat OpenDocument spreadsheet: vornods.xsl over vornods.xml makes vornods.fods.
inline constexpr QLatin1String Ods{"ods"};
} // namespace ReportKind

// A full copy of the project (measured values included) under the project's name and parent,
// not entered in the parent's project list. Its records bear the names the project's records
// bear now, also those renamed since the last save.
std::unique_ptr<TVornProject> MakeReportProject(TVornProject& project);

// The position of the building among the project's live buildings (those a copy holds), or -1.
int LiveBuildingPosition(const TVornProject& project, const TVorn* building);

// Marks deleted every building of the report project but the one at the position among its live
// buildings. The building is chosen by position: a copy's entries keep the names of the last
// save, so a name would miss a building renamed or created since.
void KeepOnlyBuilding(TVornProject& report, int position);

// Recomputes the totals of every live building of the report project from its grilles: stored
// totals are only as fresh as the last time the building was shown.
void RecomputeReportTotals(TVornProject& report);

// The report document's text for the report project as it stands, with the letterhead and the
// verdicts judged with the tolerances of the settings. Empty text when the project holds a text
// XML cannot carry.
QString ReportDocument(TVornProject& report, bool showTemp, const TReportSettings& settings = {});

// The totals recomputed, then the report document's text: what GenerateReport writes.
QString PrepareReportDocument(TVornProject& report, bool showTemp, const TReportSettings& settings = {});

struct TReportResult {
    bool Ok = false;
    bool Cancelled = false; // the run was cancelled: nothing to show
    QString OutputPath;     // vorn<k>.<k>, written when Ok
    QString Error;          // what failed, naming the file and the library's reason
    // A failure told by a catalogue message with the file as its argument: looked up by
    // ResolveReportMessage on the thread that owns the catalogue.
    const char* MessageId = nullptr;
    QString MessageFile;

    void SetMessage(const char* id, const QString& file);
};

// The error of a report whose records include one whose card file could not be read (see
// UnreadCardFile): names the file. Empty when every file was read.
QString UnreadReportError(const TVornProject& report);

// The error of a report whose project holds a text XML cannot carry (the report document's text
// came out empty): names the report document and the card file that holds the text.
QString UnwritableReportError(TVornProject& report, const QString& folder, const QString& kind);

// The message that refuses a final report while grilles are unmeasured: names the first of them
// and how many more there are.
QString FinalRefusal(const QStringList& unfinished);

// Puts the catalogue message of the result, if it has one, into Error.
void ResolveReportMessage(TReportResult& result);

// The file names of a kind in the folder (which ends with "/").
QString ReportStyleSheetPath(const QString& folder, const QString& kind);
QString ReportDocumentPath(const QString& folder, const QString& kind);
QString ReportOutputPath(const QString& folder, const QString& kind);

// Recomputes the totals, writes the report document and the output into the folder and returns
// the output's path. Any failure ends the run with Error set: a final report (settings.Job)
// while a grille of it is unmeasured, a card file of the reported
// records that could not be read (too large, not a file: the report would show its grille as
// zeros), a style sheet that is missing, not a regular file of at most MaxStyleSheetBytes or
// not well-formed, a report document that does not parse, a transformation error, an empty
// output, a file that cannot be written or whose path is not a file. The style sheet may read
// files only inside the folder. The transformation is bounded by the control (by its default
// limits when none is given): a run stopped at a limit fails with a message, a cancelled run
// ends with Cancelled set. When the control names a helper program the transformation runs in
// that process (model/transformchild.h).
TReportResult GenerateReport(TVornProject& report, const QString& folder, const QString& kind, bool showTemp,
                             const TReportSettings& settings = {}, TransformControl* control = nullptr);

// The files' part of GenerateReport for the report document's text: everything but the
// records and the catalogue, so it may run on a thread of its own while the caller's thread
// waits with the records; ResolveReportMessage follows it on the caller's thread. Empty text
// fails as a project that XML cannot carry. With no control the run has the default limits.
TReportResult WriteReportFiles(const QString& text, const QString& folder, const QString& kind,
                               TransformControl* control);
