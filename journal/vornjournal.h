#pragma once

// TVornJournal: the measurement journal on this computer. It keeps every reading of a grille
// that differs from the one before (with the grille file's last-write time and the time it was
// read), rounds of measuring (as found, as left), and a compressed snapshot of the project's
// exchange document at every save and import, so that a project lost with its card can be
// given back.
//
// A project's identity in the journal is its name together with its stored stamp (the
// last-write time of its data file): two cards that each hold a PROJECT_1 keep two histories.
// A save by this program carries the identity over to the new stamp and the new names of its
// records, so renumbered rooms and renamed buildings keep their grilles' history.
//
// The journal never stops its caller: every call returns what it could do, and a journal that
// cannot be used (locked longer than the busy timeout, read-only, full, damaged) says why once
// through TakeProblem.

#include "journal/journaldb.h"
#include "model/reportjob.h"
#include "model/reportreadings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TVornApp;
class TVornGrille;
class TVornProject;

// One reading for the history list and the card tool's history command.
struct TJournalHistoryRow {
    QString Building;
    QString Room;
    QString Grille;
    TJournalReading Reading;
};

// What a save changes, taken just before it: the identity the project had, and its live grilles
// with the key their history is kept under.
struct TJournalSaveCapture {
    QString Name;
    qint64 Stamp = 0;
    std::vector<std::pair<const TVornGrille*, QString>> Grilles;
};

class TVornJournal {
public:
    // $XDG_DATA_HOME (default ~/.local/share) + /Quendal/Vornix/journal.sqlite.
    static QString DefaultPath();

    explicit TVornJournal(const QString& path = DefaultPath(),
                          int busyTimeoutMs = TJournalDb::DefaultBusyTimeoutMs);
    ~TVornJournal();

    // Opens the journal; false when it cannot be used (TakeProblem says why).
    bool Open();
    bool Usable() const { return Db.Usable(); }
    const QString& Path() const { return Db.Path(); }

    // The problem met since the last call, once: its kind, the database's words, and where a
    // damaged journal was set aside. None when there is nothing new to tell.
    TJournalProblem TakeProblem();
    // The catalogue message of a problem (empty for None).
    static QString ProblemMessage(const TJournalProblem& problem);

    // A stored project was read: every live grille whose measured flow or temperature differs
    // from its last entry gets a new reading. One transaction. The number of new readings, or
    // -1 when the journal could not take them. readAt -1 takes the current time. With
    // `snapshot` (a project opened in the window) a project the journal holds no snapshot of yet
    // (saved on another computer, or before the journal) is kept as read, so that it can be
    // given back; reads of the whole card leave that out, as it costs an export per project.
    int RecordProject(TVornProject& project, qint64 readAt = -1, bool snapshot = false);

    // Before a save; then, once the save succeeded, the identity and the grilles' histories move
    // to the stored names and stamp, a snapshot of the saved project is kept and its readings
    // are recorded.
    static TJournalSaveCapture CaptureBeforeSave(const TVornProject& project);
    bool RecordSave(TVornProject& project, const TJournalSaveCapture& before);

    // A project imported into memory: a snapshot under a new identity of its name.
    bool RecordImport(TVornProject& project);

    // Starts a new round for the project; the readings after it belong to it.
    bool NewRound(const TVornProject& project, const QString& name, qint64 started);
    // The rounds of the project, oldest first ({number, name}); empty with none started.
    std::vector<std::pair<int, QString>> Rounds(const TVornProject& project);

    // The readings of the project, oldest first; only the building's with a building name.
    std::vector<TJournalHistoryRow> History(const TVornProject& project, const QString& building = QString());
    // The same for a project known by name only (the latest identity of the name).
    std::vector<TJournalHistoryRow> History(const QString& projectName, const QString& building = QString());
    // The first and last reading of each grille with readings.
    TReportReadings Readings(const TVornProject& project);

    // The report's status, number, revision, issue date and second signature kept for the stored
    // project, with the remarks of its grilles (keyed by GrilleJournalKey of the stored names);
    // a draft with nothing else when the journal holds none.
    TReportJob ReportJob(const TVornProject& project);
    // Keeps the job's fields (not its remarks) for the stored project; false when the journal
    // cannot take them or the project was never stored (it has no identity yet).
    bool SetReportJob(const TVornProject& project, const TReportJob& job);
    // Keeps the grille's remark (CleanRemark; an empty one removes it); the key is the grille's
    // GrilleJournalKey of its stored names. False as SetReportJob.
    bool SetRemark(const TVornProject& project, const QString& grilleKey, const QString& remark);

    // Names of the journal's projects that have a snapshot, sorted.
    QStringList SnapshotProjects();
    // Writes the latest snapshot of the named project into the root as the new project `asName`
    // with the latest readings in its grille files, stamped now. nullptr with the message in
    // error when it fails (nothing stored under that name, name taken, write failed).
    TVornProject* Restore(TVornApp& app, const QString& projectName, const QString& asName, QString& error);

    // The exchange document of the project as an export writes it; false when a text of the
    // project cannot be written as XML.
    static bool ExchangeDocument(TVornProject& project, QByteArray& bytes);
    // The stored stamp of a project: its data file's last-write instant, 0 when it has none.
    static qint64 ProjectStamp(const TVornProject& project);

private:
    // The id of the identity (name, stamp); a new one is made when `create` and there is none.
    std::optional<qint64> IdentityOf(const QString& name, qint64 stamp, bool create);
    // The identity of the project as stored, else the latest identity of its name.
    std::optional<qint64> IdentityForReading(const TVornProject& project);
    // The identity of the project as stored, made when missing; none for a project never stored.
    std::optional<qint64> IdentityForWriting(const TVornProject& project);
    std::optional<qint64> LatestIdentity(const QString& name, bool withSnapshot);
    std::optional<qint64> NextId(const char* table);
    int CurrentRound(qint64 projectId);
    int RecordGrilles(TVornProject& project, qint64 projectId, qint64 stamp, qint64 readAt);
    bool StoreSnapshot(qint64 projectId, TVornProject& project, const char* kind, qint64 taken);
    bool HasSnapshot(qint64 projectId);
    std::vector<TJournalHistoryRow> HistoryOf(qint64 projectId, const QString& building);
    // Ends a failed call: rolls back, sets a damaged journal aside.
    void Failed();

    TJournalDb Db;
    bool Opened = false;
    TJournalProblem::Kind Reported = TJournalProblem::None;
    QString ReportedAside;
};
