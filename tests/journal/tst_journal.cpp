// The measurement journal: a reading per change (not per read) with the grille file's time, the
// history following renamed and renumbered records, two connections writing at once, and a
// damaged, locked and read-only journal that tells its problem once and stops nothing.

#include "journal/journalschema.h"
#include "journal/vornjournal.h"
#include "model/vornapp.h"
#include "tests/journal/journalcard.h"
#include "tests/model/testcatalogue.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace journaltest;

namespace {

// A temporary folder holding one card's VORNDATA and its journal. Project() builds a fresh
// TVornApp and loads it from disk on each call, destroying the previous one, so tests call it
// again after Measure rewrites a grille file to see the new values.
struct TCard {
    QTemporaryDir Dir;
    std::unique_ptr<TVornApp> App;
    QString Root() const { return Dir.path(); }
    // The journal lies under data/, beside VORNDATA rather than inside it.
    QString JournalPath() const { return Dir.path() + QStringLiteral("/data/journal.sqlite"); }
    TVornProject* Project(const QString& name = QStringLiteral("OFFICES")) {
        App = std::make_unique<TVornApp>(Root() + QStringLiteral("/VORNDATA"));
        App->Load();
        return static_cast<TVornProject*>(App->FindChild(name));
    }
};

// "BUILDING/ROOM/GRILLE flow temp" per reading, oldest first.
QStringList Lines(const std::vector<TJournalHistoryRow>& rows) {
    // A missing flow or temperature shows as x, so a measurement taken away reads as "x x".
    QStringList lines;
    for (const TJournalHistoryRow& row : rows) {
        const TJournalReading& r = row.Reading;
        lines << QStringLiteral("%1/%2/%3 %4 %5")
                     .arg(row.Building, row.Room, row.Grille, r.HasFlow ? TenthsText(r.FlowTenths) : "x",
                          r.HasTemp ? TenthsText(r.TempTenths) : "x");
    }
    return lines;
}

// Holds the journal's write lock from a connection of its own while it lives.
struct TWriteLock {
    // BEGIN IMMEDIATE takes SQLite's write lock at once on this named connection and holds it
    // until the destructor rolls back; Locked is false when either the open or the BEGIN fails.
    explicit TWriteLock(const QString& path) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        db.setDatabaseName(path);
        Locked = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~TWriteLock() {
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("locker"), false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    }
    bool Locked = false;
};

} // namespace

class TestJournal : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;

private slots:
    // RecordProject returns how many readings it added, or -1 when the journal cannot be written,
    // as the locked and read-only cases show.
    void readingsRecordedOncePerChangeWithTheFilesTime() {
        TCard card;
        MakeCard(card.Root());
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.5", "+21.0", At(1)));
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/EXHAUST1", "-38.0", "", At(2)));
        TVornJournal journal(card.JournalPath());
        QVERIFY(journal.Open());

        // Unmeasured grilles have nothing to keep; a second read of the same card adds nothing.
        QCOMPARE(journal.RecordProject(*card.Project(), At(10)), 2);
        QCOMPARE(journal.RecordProject(*card.Project(), At(11)), 0);
        // A new flow, then a new temperature alone, each make one reading.
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+58.0", "+21.0", At(20)));
        QCOMPARE(journal.RecordProject(*card.Project(), At(21)), 1);
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+58.0", "+21.5", At(30)));
        QCOMPARE(journal.RecordProject(*card.Project(), At(31)), 1);
        // A measurement taken away is a change too.
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/EXHAUST1", "", "", At(40)));
        QCOMPARE(journal.RecordProject(*card.Project(), At(41)), 1);

        const std::vector<TJournalHistoryRow> rows = journal.History(*card.Project());
        QCOMPARE(Lines(rows),
                 (QStringList{"MAIN/OFFICE1/SUPPLY1 +61.5 +21.0", "MAIN/OFFICE1/EXHAUST1 -38.0 x",
                              "MAIN/OFFICE1/SUPPLY1 +58.0 +21.0", "MAIN/OFFICE1/SUPPLY1 +58.0 +21.5",
                              "MAIN/OFFICE1/EXHAUST1 x x"}));
        // Written is the grille file's time set by Measure, and ReadAt is the instant given to
        // RecordProject; the first two readings share At(10) because one read recorded both.
        const qint64 written[] = {At(1), At(2), At(20), At(30), At(40)};
        const qint64 read[] = {At(10), At(10), At(21), At(31), At(41)};
        for (size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].Reading.Written, written[i]);
            QCOMPARE(rows[i].Reading.ReadAt, read[i]);
        }
        // HALL1's only grille was never measured, so a history narrowed to HALL is empty.
        QCOMPARE(journal.History(*card.Project(), "HALL").size(), size_t(0));
    }

    // The same names on another card (a project saved elsewhere) keep a history of their own.
    void anotherProjectOfTheSameNameKeepsItsOwnHistory() {
        TCard one;
        TCard two;
        MakeCard(one.Root());
        // The two cards differ only in their folder and their save instant, two hours rather than
        // one before At(0).
        MakeCard(two.Root(), "OFFICES", At(0) - 7200 * 1000);
        QVERIFY(Measure(one.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.5", "", At(1)));
        QVERIFY(Measure(two.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+70.0", "", At(1)));
        TVornJournal journal(one.JournalPath());
        QVERIFY(journal.Open());
        QCOMPARE(journal.RecordProject(*one.Project(), At(5)), 1);
        QCOMPARE(journal.RecordProject(*two.Project(), At(6)), 1);
        QCOMPARE(Lines(journal.History(*one.Project())), QStringList{"MAIN/OFFICE1/SUPPLY1 +61.5 x"});
        QCOMPARE(Lines(journal.History(*two.Project())), QStringList{"MAIN/OFFICE1/SUPPLY1 +70.0 x"});
    }

    void renamesAndRenumberingCarryTheHistory() {
        TCard card;
        MakeCard(card.Root());
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.5", "", At(1)));
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY2", "+52.0", "", At(2)));
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/HALL1/SUPPLY1", "+33.0", "", At(3)));
        TVornJournal journal(card.JournalPath());
        QVERIFY(journal.Open());
        TVornProject* project = card.Project();
        QCOMPARE(journal.RecordProject(*project, At(10)), 3);

        // The building is renamed, OFFICE1 becomes OFFICE2 and HALL1 takes OFFICE1's old name
        // (a swap), and in the office SUPPLY1 goes, so SUPPLY2 is renumbered SUPPLY1.
        TVorn* building = project->ChildAt(0);
        project->RenameChild(QStringLiteral("WEST"), building);
        TVorn* office = building->FindChild(QStringLiteral("OFFICE1"));
        TVorn* hall = building->FindChild(QStringLiteral("HALL1"));
        building->RenameChild(QStringLiteral("OFFICE2"), office);
        building->RenameChild(QStringLiteral("OFFICE1"), hall);
        office->DeleteChild(office->FindChild(QStringLiteral("SUPPLY1")));
        office->FindChild(QStringLiteral("SUPPLY2"))->Name = QStringLiteral("SUPPLY1");
        // The capture has to be taken before SaveAtInstant writes the new names, so RecordSave can
        // carry each record's history from its old names to its new ones.
        const TJournalSaveCapture before = TVornJournal::CaptureBeforeSave(*project);
        QVERIFY(project->SaveAtInstant(At(20)));
        QVERIFY(journal.RecordSave(*project, before));

        // The grille that went keeps its history under a name no grille takes.
        const QStringList lines = Lines(journal.History(*card.Project()));
        QCOMPARE(lines.size(), 3);
        // Only the start and end of the removed grille's line are fixed here; the text after # is
        // not checked.
        QVERIFY2(lines[0].startsWith("MAIN/OFFICE1/-SUPPLY1#") && lines[0].endsWith(" +61.5 x"),
                 qPrintable(lines[0]));
        // The swap is followed by record, not by name: the old OFFICE1's SUPPLY2 reading is now
        // WEST/OFFICE2/SUPPLY1, and HALL1's reading is now WEST/OFFICE1/SUPPLY1.
        QCOMPARE(lines.mid(1), (QStringList{"WEST/OFFICE2/SUPPLY1 +52.0 x", "WEST/OFFICE1/SUPPLY1 +33.0 x"}));
        // The instrument measures the renamed grille again: its history goes on.
        QVERIFY(Measure(card.Root(), "OFFICES/WEST/OFFICE2/SUPPLY1", "+49.0", "", At(30)));
        QCOMPARE(journal.RecordProject(*card.Project(), At(31)), 1);
        const TReportReadings readings = journal.Readings(*card.Project());
        const TGrilleReadings renamed = readings.value(GrilleJournalKey("WEST", "OFFICE2", "SUPPLY1"));
        // Count is 2: the first reading is the +52.0 (520 tenths) carried over from SUPPLY2, and
        // the last is the new +49.0.
        QCOMPARE(renamed.Count, 2);
        QCOMPARE(renamed.First.FlowTenths, 520);
        QCOMPARE(renamed.Last.FlowTenths, 490);
        // The room that took OFFICE1's name still has only HALL1's +33.0.
        QCOMPARE(readings.value(GrilleJournalKey("WEST", "OFFICE1", "SUPPLY1")).Count, 1);
    }

    // The report's status and second signature and a grille's remark are kept per project: a
    // remark on a grille never measured, whose first reading then counts as its first; both
    // follow a save that renames the records; a project never stored has nowhere to keep them.
    void handoverKeptPerProject() {
        TCard card;
        MakeCard(card.Root());
        TVornJournal journal(card.JournalPath());
        QVERIFY(journal.Open());
        TVornProject* project = card.Project();
        // A project with nothing stored reads back as a default TReportJob.
        QCOMPARE(journal.ReportJob(*project), TReportJob());
        // Empty texts and no dates are kept as such.
        QVERIFY(journal.SetReportJob(*project, TReportJob()));
        QCOMPARE(journal.ReportJob(*project), TReportJob());

        TReportJob job;
        job.Status = TReportStatus::Preliminary;
        job.Number = QStringLiteral("R-2026-17");
        job.Revision = 2;
        job.IssueDate = QDate(2026, 3, 5);
        job.Signature = {true, QStringLiteral("K. de Wit"), QStringLiteral("Utrecht"), QDate(2026, 3, 4)};
        QVERIFY(journal.SetReportJob(*project, job));
        const QString supply2 = GrilleJournalKey("MAIN", "OFFICE1", "SUPPLY2");
        // The line break in this remark comes back as a space, as the expected remarks show.
        QVERIFY(journal.SetRemark(*project, supply2, QStringLiteral("damper\nseized")));
        QVERIFY(
            journal.SetRemark(*project, GrilleJournalKey("MAIN", "HALL1", "SUPPLY1"), QStringLiteral("x")));
        // Setting an empty remark removes the earlier one, so HALL1/SUPPLY1 is absent from the
        // expected remarks.
        QVERIFY(journal.SetRemark(*project, GrilleJournalKey("MAIN", "HALL1", "SUPPLY1"), QString()));
        job.Remarks.insert(supply2, QStringLiteral("damper seized"));
        QCOMPARE(journal.ReportJob(*card.Project()), job);

        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY2", "+52.0", "", At(1)));
        // Reloaded after Measure so the card shows the new flow.
        project = card.Project();
        QCOMPARE(journal.RecordProject(*project, At(2)), 1);
        // The remark did not count as a reading, so the first measurement is the only one.
        QCOMPARE(journal.Readings(*project).value(supply2).Count, 1);

        TVorn* building = project->ChildAt(0);
        project->RenameChild(QStringLiteral("WEST"), building);
        const TJournalSaveCapture before = TVornJournal::CaptureBeforeSave(*project);
        QVERIFY(project->SaveAtInstant(At(20)));
        QVERIFY(journal.RecordSave(*project, before));
        const TReportJob moved = journal.ReportJob(*card.Project());
        QCOMPARE(moved.Number, job.Number);
        // The remark's key follows the building's rename from MAIN to WEST.
        QCOMPARE(moved.Remarks.value(GrilleJournalKey("WEST", "OFFICE1", "SUPPLY2")),
                 QStringLiteral("damper seized"));

        TVornProject fresh(QStringLiteral("NEW"), nullptr);
        fresh.NotStored = true;
        // A project marked NotStored is refused for both the job and the remark, yet the journal
        // stays usable.
        QVERIFY(!journal.SetReportJob(fresh, job));
        QVERIFY(!journal.SetRemark(fresh, supply2, QStringLiteral("x")));
        QVERIFY(journal.Usable());
    }

    // Two connections (the window and the card tool) on one journal, each reading what the other
    // wrote; two processes at once are in tst_cardjournal.
    void twoConnectionsWriteAtOnce() {
        TCard one;
        TCard two;
        MakeCard(one.Root(), "NORTH");
        MakeCard(two.Root(), "SOUTH");
        QVERIFY(Measure(one.Root(), "NORTH/MAIN/OFFICE1/SUPPLY1", "+61.5", "", At(1)));
        QVERIFY(Measure(two.Root(), "SOUTH/MAIN/OFFICE1/SUPPLY1", "+70.0", "", At(1)));
        // Both objects open the first card's journal file, while the SOUTH project's grilles come
        // from the second card's folder.
        TVornJournal a(one.JournalPath());
        TVornJournal b(one.JournalPath());
        QVERIFY(a.Open());
        QVERIFY(b.Open());
        // The one reads while the other writes, and the other way round.
        QCOMPARE(a.RecordProject(*one.Project("NORTH"), At(5)), 1);
        // b reads what a has just written, and below a reads what b wrote.
        QCOMPARE(b.History(*one.Project("NORTH")).size(), size_t(1));
        QCOMPARE(b.RecordProject(*two.Project("SOUTH"), At(6)), 1);
        QCOMPARE(a.History(*two.Project("SOUTH")).size(), size_t(1));
        QVERIFY(a.Usable());
        QVERIFY(b.Usable());
    }

    // Opening in an empty folder creates the journal with its schema.
    void schemaIsVersionedFromTheFirstRelease() {
        TCard card;
        {
            TVornJournal journal(card.JournalPath());
            QVERIFY(journal.Open());
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(card.JournalPath());
        QVERIFY(db.open());
        {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT version FROM journal_version")));
            QVERIFY(q.next());
            // journal_version holds exactly one row, the current schema version, and the file is
            // in WAL mode.
            QCOMPARE(q.value(0).toInt(), JournalSchemaVersion());
            QVERIFY(!q.next());
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
            // A journal of a newer program is left alone.
            QVERIFY(q.exec(QStringLiteral("UPDATE journal_version SET version = 99")));
        }
        // The direct connection is closed, its handle dropped and its name removed before
        // TVornJournal opens the file again.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("look"));
        TVornJournal newer(card.JournalPath());
        // With a stored version above its own, Open fails and the problem's detail mentions newer.
        QVERIFY(!newer.Open());
        QVERIFY(newer.TakeProblem().Detail.contains(QStringLiteral("newer")));
    }

    void damagedJournalIsSetAsideAndANewOneStarted() {
        TCard card;
        MakeCard(card.Root());
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.5", "", At(1)));
        QDir().mkpath(QFileInfo(card.JournalPath()).absolutePath());
        QFile damaged(card.JournalPath());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // A file of 8192 repeated bytes with no SQLite header takes the journal's place.
        damaged.write(QByteArray(8192, '\x5a'));
        damaged.close();

        TVornJournal journal(card.JournalPath());
        // Open still succeeds: the damaged file is moved aside whole under a journal-damaged-
        // name, its path appears in the message, and a new journal takes its place.
        QVERIFY(journal.Open());
        const TJournalProblem problem = journal.TakeProblem();
        QCOMPARE(problem.What, TJournalProblem::Damaged);
        QVERIFY(QFileInfo(problem.AsidePath).fileName().startsWith(QStringLiteral("journal-damaged-")));
        QCOMPARE(QFile(problem.AsidePath).size(), qint64(8192));
        QVERIFY(TVornJournal::ProblemMessage(problem).contains(QDir::toNativeSeparators(problem.AsidePath)));
        // Told once; the new journal takes the readings.
        QCOMPARE(journal.TakeProblem().What, TJournalProblem::None);
        QCOMPARE(journal.RecordProject(*card.Project(), At(5)), 1);
    }

    void lockedJournalFailsAfterTheTimeoutAndNothingElse() {
        TCard card;
        MakeCard(card.Root());
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.5", "", At(1)));
        {
            // Opened once beforehand so the file exists before the lock is taken on it.
            TVornJournal first(card.JournalPath());
            QVERIFY(first.Open());
        }
        TWriteLock lock(card.JournalPath());
        QVERIFY(lock.Locked);
        // Open gives up on the held lock after the 200 ms passed here; the check below asks for at
        // least 150 ms of waiting.
        TVornJournal journal(card.JournalPath(), 200);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!journal.Open());
        QVERIFY(waited.elapsed() >= 150);
        const TJournalProblem problem = journal.TakeProblem();
        QCOMPARE(problem.What, TJournalProblem::Locked);
        QVERIFY(!TVornJournal::ProblemMessage(problem).isEmpty());
        QCOMPARE(journal.TakeProblem().What, TJournalProblem::None);
        // Every call goes on without it.
        QCOMPARE(journal.RecordProject(*card.Project(), At(5)), -1);
        QVERIFY(journal.History(*card.Project()).empty());
        QString error;
        // Restore also fails, returning null and filling the error text.
        QVERIFY(journal.Restore(*card.App, "OFFICES", "COPY", error) == nullptr);
        QVERIFY(!error.isEmpty());
    }

    void readOnlyJournalSaysSoAndStopsNothing() {
        TCard card;
        MakeCard(card.Root());
        QVERIFY(Measure(card.Root(), "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.5", "", At(1)));
        const QString folder = card.Root() + QStringLiteral("/ro");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/journal.sqlite");
        // Root writes through file modes: a read-only mount stands in.
        const bool mounted = geteuid() == 0;
        // As root, a small tmpfs is mounted on the folder, the journal is created on it, and then
        // the mount is made read-only; otherwise file modes take away write access. The test is
        // skipped when the mount fails.
        if (mounted && QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=4m", "tmpfs", folder}) != 0)
            QSKIP("no read-only file system to be had");
        {
            TVornJournal journal(path);
            QVERIFY(journal.Open());
        }
        if (mounted)
            QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", folder}), 0);
        else
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner) &&
                    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        int recorded = 0;
        TJournalProblem problem;
        {
            TVornJournal journal(path);
            journal.Open();
            recorded = journal.RecordProject(*card.Project(), At(5));
            // The problem is taken before the journal object is destroyed at the end of this
            // scope.
            problem = journal.TakeProblem();
        }
        // Write access is given back before the checks, since a failing QCOMPARE returns at once
        // and would leave the folder unwritable when the temporary directory is removed.
        if (mounted)
            QProcess::execute("umount", {folder});
        else
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(recorded, -1);
        // Either problem is accepted, depending on how opening the read-only file fails.
        QVERIFY(problem.What == TJournalProblem::ReadOnly || problem.What == TJournalProblem::CannotOpen);
        QVERIFY(!TVornJournal::ProblemMessage(problem).isEmpty());
    }

    // ChangeText gives the signed per cent change from found to left, on the amounts and to one
    // decimal, and an empty text when nothing was found. 500 to 600 is +20.0. 800 to 801 is 0.125
    // per cent, shown as +0.1. -875 to -800 is 75 less out of 875, or -8.571, shown as -8.6. 500
    // to -500 keeps the amount, giving +0.0.
    void changeInPerCentOnIntegers_data() {
        QTest::addColumn<qint64>("found");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<QString>("change");
        QTest::newRow("up") << qint64(500) << qint64(600) << "+20.0";
        QTest::newRow("half away from zero") << qint64(800) << qint64(801) << "+0.1"; // 0.125
        QTest::newRow("down, exhaust") << qint64(-875) << qint64(-800) << "-8.6";     // -8.571
        QTest::newRow("reversed counts amounts") << qint64(500) << qint64(-500) << "+0.0";
        QTest::newRow("nothing found") << qint64(0) << qint64(100) << "";
    }
    void changeInPerCentOnIntegers() {
        QFETCH(qint64, found);
        QFETCH(qint64, left);
        QFETCH(QString, change);
        QCOMPARE(ChangeText(found, left), change);
    }
};

// Runs without a GUI application, as the journal tests need none.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
