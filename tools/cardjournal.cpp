/*
 * Implements the card tool's journal commands (read, history, round, restore) and the two journal
 * helpers that import and report also use. Each command loads the storage tree with LoadRoot, then
 * opens the journal with OpenCardJournal, which always gives an object and prints any problem at
 * once. Commands that need the journal test Usable() before going on. After each journal call,
 * WarnJournalProblem takes the journal's pending problem and writes it as a warning. A project
 * counts as live when the tree holds it as a TVornProject that is not marked Deleted.
 */
#include "tools/cardjournal.h"

#include "tools/cardroot.h"

#include "journal/vornjournal.h"
#include "model/vornapp.h"
#include "model/vornproject.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Gives the child found by name only when it is a TVornProject not marked Deleted, so a deleted
// record with that name reads as absent. Unlike ReadNamedProject it neither reads the project
// again from storage nor writes anything on err.
TVornProject* LiveProject(TVornApp& app, const QString& name) {
    auto* project = dynamic_cast<TVornProject*>(app.FindChild(name));
    return project && !project->Deleted ? project : nullptr;
}

// Quotes a field only when it holds a comma, a double quote or a newline, doubling each inner
// quote: A,"B" becomes "A,""B""". Any other text passes unchanged, so plain names cost nothing.
QString CsvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// An absent value gives an empty field, so an unmeasured flow or temperature leaves its CSV column
// empty instead of printing a number.
QString Tenths(bool present, qint64 tenths) {
    return present ? TenthsText(tenths) : QString();
}

// The round's number, then a space and its name when it has one: round 2 named "after" prints as
// "2 after", an unnamed round 2 as "2".
QString RoundText(const TJournalReading& r) {
    return r.RoundName.isEmpty() ? QString::number(r.Round) : QString::number(r.Round) + u' ' + r.RoundName;
}

// Writes the journal's pending problem first, so the reason comes before the failure line naming
// the journal's path.
CardToolStatus JournalUnusable(TVornJournal& journal, QTextStream& err) {
    WarnJournalProblem(journal, err);
    return Failure(err, QStringLiteral("the journal %1 cannot be used").arg(journal.Path()));
}

} // namespace

// The command's JournalPath wins when set, else the default path; the busy timeout always comes
// from the command. The result of Open is not tested here: callers decide with Usable(), and the
// warning is printed now so commands that carry on without the journal still tell the user.
std::unique_ptr<TVornJournal> OpenCardJournal(const CardToolCommand& command, QTextStream& err) {
    auto journal = std::make_unique<TVornJournal>(command.JournalPath.isEmpty() ? TVornJournal::DefaultPath()
                                                                                : command.JournalPath,
                                                  command.JournalBusyTimeoutMs);
    journal->Open();
    WarnJournalProblem(*journal, err);
    return journal;
}

void WarnJournalProblem(TVornJournal& journal, QTextStream& err) {
    const QString message = TVornJournal::ProblemMessage(journal.TakeProblem());
    if (!message.isEmpty())
        err << "vornix-card: warning: " << message << Qt::endl;
}

// Records every live project under one timestamp taken before the loop, so all readings of a run
// share the same read time. A negative count from RecordProject marks that project as failed. The
// loop still goes on with the rest, and the printed total counts only the projects that were
// recorded. The exit status is failure when any project failed.
CardToolStatus ReadIntoJournal(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    CardToolStatus status;
    const std::unique_ptr<TVornApp> app = LoadRoot(command.Root, err, status);
    if (!app)
        return status;
    const std::unique_ptr<TVornJournal> journal = OpenCardJournal(command, err);
    // OpenCardJournal has already written the journal's problem, so only the failure line follows
    // here.
    if (!journal->Usable())
        return Failure(err, QStringLiteral("no readings recorded"));
    int recorded = 0;
    bool whole = true;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < app->ChildCount(); ++i) {
        auto* project = dynamic_cast<TVornProject*>(app->ChildAt(i));
        if (!project || project->Deleted)
            continue;
        const int n = journal->RecordProject(*project, now);
        WarnJournalProblem(*journal, err);
        if (n < 0) {
            whole = false;
            continue;
        }
        recorded += n;
    }
    out << QStringLiteral("%1 new readings").arg(recorded) << Qt::endl;
    return whole ? CardToolOk : CardToolFailed;
}

// A project is looked up in the storage tree first, because the journal can also hold projects
// that storage no longer has. In CSV mode the header is written once even when there are no rows.
// Text mode prints "x" for an unmeasured value and "-" for a negative written time.
CardToolStatus JournalHistory(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    CardToolStatus status;
    const std::unique_ptr<TVornApp> app = LoadRoot(command.Root, err, status);
    if (!app)
        return status;
    const std::unique_ptr<TVornJournal> journal = OpenCardJournal(command, err);
    if (!journal->Usable())
        return JournalUnusable(*journal, err);
    // A project in storage is known by its name and stamp; one the storage lacks by its name.
    TVornProject* project = LiveProject(*app, command.Project);
    // Loaded project found: history by the project object. Otherwise: history by the name given on
    // the command line.
    const std::vector<TJournalHistoryRow> rows = project
                                                     ? journal->History(*project, command.Building)
                                                     : journal->History(command.Project, command.Building);
    WarnJournalProblem(*journal, err);
    if (command.Csv)
        out << "building,room,grille,measured,temperature,written,read,round\n";
    for (const TJournalHistoryRow& row : rows) {
        const TJournalReading& r = row.Reading;
        if (command.Csv) {
            out << CsvField(row.Building) << ',' << CsvField(row.Room) << ',' << CsvField(row.Grille) << ','
                << Tenths(r.HasFlow, r.FlowTenths) << ',' << Tenths(r.HasTemp, r.TempTenths) << ','
                << LocalIsoTime(r.Written) << ',' << LocalIsoTime(r.ReadAt) << ',' << r.Round << '\n';
        } else {
            out << row.Building << '/' << row.Room << '/' << row.Grille << "  measured "
                << (r.HasFlow ? TenthsText(r.FlowTenths) : QStringLiteral("x")) << "  temperature "
                << (r.HasTemp ? TenthsText(r.TempTenths) : QStringLiteral("x")) << "  written "
                << (r.Written < 0 ? QStringLiteral("-") : LocalIsoTime(r.Written)) << "  read "
                << LocalIsoTime(r.ReadAt) << "  round " << RoundText(r) << '\n';
        }
    }
    out.flush();
    return CardToolOk;
}

// Unlike history, a round needs the project to be live in storage, because its current readings
// are recorded before the new round starts.
CardToolStatus JournalRound(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    CardToolStatus status;
    const std::unique_ptr<TVornApp> app = LoadRoot(command.Root, err, status);
    if (!app)
        return status;
    TVornProject* project = LiveProject(*app, command.Project);
    if (!project)
        return Failure(err, QStringLiteral("no project %1 in %2").arg(command.Project, app->Name));
    const std::unique_ptr<TVornJournal> journal = OpenCardJournal(command, err);
    if (!journal->Usable())
        return JournalUnusable(*journal, err);
    // The readings so far belong to the round before.
    journal->RecordProject(*project);
    // A false result from NewRound is treated like an unusable journal: its problem is printed
    // with the failure line.
    if (!journal->NewRound(*project, command.RoundName, QDateTime::currentMSecsSinceEpoch()))
        return JournalUnusable(*journal, err);
    out << QStringLiteral("New round %1 of %2").arg(command.RoundName, project->Name) << Qt::endl;
    return CardToolOk;
}

// Loads the tree with recover set, since restore writes a new project into storage and so may
// finish or clear what a broken-off save left.
CardToolStatus JournalRestore(const CardToolCommand& command, QTextStream& out, QTextStream& err) {
    CardToolStatus status;
    const std::unique_ptr<TVornApp> app = LoadRoot(command.Root, err, status, true);
    if (!app)
        return status;
    const std::unique_ptr<TVornJournal> journal = OpenCardJournal(command, err);
    if (!journal->Usable())
        return JournalUnusable(*journal, err);
    QString error;
    const TVornProject* project = journal->Restore(*app, command.Project, command.As, error);
    WarnJournalProblem(*journal, err);
    if (!project)
        return Failure(err, error);
    // Prints the requested name upper-cased beside the name the restored project actually got,
    // which can differ when --as was given.
    out << QStringLiteral("Restored %1 as %2").arg(command.Project.toUpper(), project->Name) << Qt::endl;
    return CardToolOk;
}
