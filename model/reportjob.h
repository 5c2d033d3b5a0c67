#pragma once

// The hand-over of one measuring job: the report's status (draft, preliminary, final), its
// number, revision and issue date, a second signature (the client's or a witness's) and a remark
// per grille. They are kept per project in the measurement journal, not on the card: the card's
// format stays as the instrument reads it.
//
// In the report document the job is the REPORT_JOB element after REPORT_SETTINGS:
//
//   <REPORT_JOB status="draft|preliminary|final" number=".." revision="0" issue-date="yyyy-MM-dd"
//               measurement-date="yyyy-MM-dd" calibration-warning="NO_CALIBRATION|..|"
//               accuracy-percent="3" accuracy-flow="5">
//   <MEASURED_BY>..</MEASURED_BY>
//   <INSTRUMENT model=".." serial=".." calibration-date="yyyy-MM-dd" valid-months="12"/>
//   <SECOND_SIGNATURE role="client|witness"><NAME>..</NAME><PLACE>..</PLACE><DATE>..</DATE>
//   </SECOND_SIGNATURE>
//   </REPORT_JOB>
//
// and each grille with a remark gets <REMARK>text</REMARK> before its READINGS and VERDICT.
// Texts are element text or escaped attributes, never markup. Empty attributes where nothing is
// known; the accuracies are empty without one (the verdicts then hold no borderline).

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class TVornProject;
struct TReportSettings;
struct TInstrument;

enum class TReportStatus { Draft, Preliminary, Final };

// "draft", "preliminary", "final"; and back, ignoring case and blanks (false for another text).
QString StatusName(TReportStatus status);
bool StatusFromName(const QString& name, TReportStatus& status);
// DRAFT, PRELIMINARY, FINAL.
QString StatusTextId(TReportStatus status);

struct TSecondSignature {
    bool Witness = false; // else the client signs
    QString Name;
    QString Place;
    QDate Date;

    bool operator==(const TSecondSignature&) const = default;
};

struct TReportJob {
    // A job never given a status is a draft: nothing becomes final by default.
    TReportStatus Status = TReportStatus::Draft;
    QString Number;
    int Revision = 0;
    QDate IssueDate; // null: the report is dated the day it is made
    TSecondSignature Signature;
    // Remarks by grille key (GrilleJournalKey of the stored names).
    QHash<QString, QString> Remarks;

    bool operator==(const TReportJob&) const = default;
};

inline constexpr int MaxRevision = 999;
inline constexpr int MaxRemarkLength = 500;

// A remark as it is kept: line breaks and other control characters become blanks, blanks are
// trimmed, at most MaxRemarkLength characters.
QString CleanRemark(const QString& remark);

// The instrument entry the project's instrument number picks (the settings' Instrument when the
// project has none), or nullptr.
const TInstrument* ReportInstrument(const TVornProject& project, const TReportSettings& settings);
// Who signs: the project's executer, else the settings' technician.
QString ReportSigner(const TVornProject& project, const TReportSettings& settings);
// The measurement date: the project's date, null when it has none.
QDate MeasurementDate(const TVornProject& project);

// The REPORT_JOB element's lines for the report project.
QStringList ReportJobLines(const TVornProject& report, const TReportSettings& settings);

// Inserts the REMARK elements: before the first child line after each live grille's opening,
// the grilles taken in document order, as the readings are.
void AddRemarkElements(const TVornProject& report, QStringList& lines,
                       const QHash<QString, QString>& remarks);

// The grilles of the report that a final report cannot go out with: unmeasured, or in a room
// whose kind is incomplete. As "BUILDING / ROOM / GRILLE", in document order; empty when the
// report can be final.
QStringList UnfinishedGrilles(const TVornProject& report);
