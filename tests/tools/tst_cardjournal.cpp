// vornix-card's journal commands: read (once per change), history (--csv), round, restore (the
// exported bytes come back), the report's as found and as left, two card tools writing the
// journal at once, and a journal that cannot be used: a warning, and the other commands work.

#include "journal/vornjournal.h"
#include "tests/journal/journalcard.h"
#include "tools/cardtool.h"
#include "xml/languagexml.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace journaltest;

namespace {

// Outcome of one in-process card tool run: the exit status plus everything the command wrote to
// its output and error streams.
struct Result {
    int Status;
    QString Out;
    QString Err;
};

// Reads the whole file, or gives an empty byte array when the file cannot be opened. A missing
// report then fails the contains() checks instead of stopping the test.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Most tests call ParseCardToolArguments and RunCardToolCommand in this process. One test starts
// the built vornix-card twice at once. Dir holds every card and journal for the whole run, and
// init points Journal somewhere new before each test function.
class TestCardJournal : public QObject {
    Q_OBJECT
    QTemporaryDir Dir;
    // Journal file used by Run. Each test function gets its own numbered folder, so readings
    // recorded by one test never show up in another test's counts.
    QString Journal;

    // JournalPath and the busy timeout are set whatever the parse returned, but the command runs
    // only on CardToolOk. Otherwise the parse status, such as CardToolUsage, is returned
    // unchanged. Both streams are flushed so Out and Err hold everything written. The
    // unusable-journal test passes 200 ms so a locked journal fails quickly.
    Result Run(const QStringList& arguments, int busyTimeoutMs = 5000) {
        QString out;
        QString err;
        QTextStream o(&out);
        QTextStream e(&err);
        CardToolCommand command;
        int status = ParseCardToolArguments(arguments, command, e);
        command.JournalPath = Journal;
        command.JournalBusyTimeoutMs = busyTimeoutMs;
        // Reports run their style sheets in the card tool beside the program.
        command.ReportHelper = QStringLiteral(VORNIX_PROGRAM_DIR "/vornix-card");
        if (status == CardToolOk)
            status = RunCardToolCommand(command, o, e);
        o.flush();
        e.flush();
        return {status, out, err};
    }

    // A card with the style sheets beside VORNDATA.
    QString NewCard(const QString& name) {
        // The counter moves each card's save time one further step of 3600 * 1000 back from At(0).
        // The first card is saved at At(0) - 3600000, the second at At(0) - 7200000, so no two
        // cards made in one run share a save time.
        static int cards = 0;
        const QString root = Dir.path() + u'/' + name;
        QDir().mkpath(root);
        // Each card's project saved at its own time, as on two computers.
        MakeCard(root, QStringLiteral("OFFICES"), At(0) - 3600 * 1000 * qint64(++cards));
        // Both style sheets are copied into the card root so that plain reports and --xls reports
        // find them. The copy results are not checked here.
        for (const char* sheet : {"vornhtm.xsl", "vornxls.xsl"})
            QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/") + QLatin1String(sheet),
                        root + u'/' + QLatin1String(sheet));
        return root;
    }

private slots:
    // The catalogue is set up once from the program folder. If that fails, every test fails with
    // the error text shown.
    void initTestCase() {
        QString error;
        QVERIFY2(SetUpCardToolCatalogue(QStringLiteral(VORNIX_PROGRAM_DIR), error), qPrintable(error));
    }
    // Runs before every test function, so the journals are journal1, journal2 and so on. Each
    // lives in its own folder under Dir.
    void init() {
        static int n = 0;
        Journal = Dir.path() + QStringLiteral("/journal%1/journal.sqlite").arg(++n);
    }
    // Frees the global LanguageXml after all tests and clears the pointer, so nothing later sees a
    // freed object.
    void cleanupTestCase() {
        delete LanguageXml;
        LanguageXml = nullptr;
    }

    // Each row pairs arguments with the expected parse status, where 0 is success. The rows show
    // that --csv belongs to history and not list, --as to restore and not import, --building to
    // history and not read, and that round needs a name.
    void parsing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        const int usage = CardToolUsage;
        QTest::newRow("read") << QStringList{"read", "R"} << 0;
        QTest::newRow("read, project") << QStringList{"read", "R", "P"} << usage;
        QTest::newRow("history") << QStringList{"history", "R", "P", "--building", "B", "--csv"} << 0;
        QTest::newRow("csv elsewhere") << QStringList{"list", "R", "--csv"} << usage;
        QTest::newRow("round") << QStringList{"round", "R", "P", "AFTER"} << 0;
        QTest::newRow("round, no name") << QStringList{"round", "R", "P"} << usage;
        QTest::newRow("restore") << QStringList{"restore", "R", "P", "--as", "COPY"} << 0;
        QTest::newRow("as elsewhere") << QStringList{"import", "R", "F", "--as", "X"} << usage;
        // A value that is reduced to nothing by cleaning is refused just like a missing one.
        QTest::newRow("as cleans to nothing") << QStringList{"restore", "R", "P", "--as=..."} << usage;
        QTest::newRow("building on read") << QStringList{"read", "R", "--building", "B"} << usage;
    }
    // Only the parse status is compared. Run is not used, so no journal path is set for these
    // rows.
    void parsing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QString err;
        QTextStream e(&err);
        CardToolCommand command;
        QCOMPARE(int(ParseCardToolArguments(arguments, command, e)), status);
    }

    void readRecordsOncePerChangeAndHistoryListsThem() {
        const QString root = NewCard("read");
        // Writes a reading for SUPPLY1 at At(1) into the card, which the next read records.
        QVERIFY(Measure(root, "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.5", "+21.0", At(1)));
        Result r = Run({"read", root});
        QCOMPARE(r.Status, 0);
        QCOMPARE(r.Out, QStringLiteral("1 new readings\n"));
        // Nothing has changed since the last read, so the second read records nothing: one journal
        // entry per change, not per read.
        QCOMPARE(Run({"read", root}).Out, QStringLiteral("0 new readings\n"));
        QVERIFY(Measure(root, "OFFICES/MAIN/HALL1/SUPPLY1", "+30.5", "", At(5)));
        QCOMPARE(Run({"read", root}).Out, QStringLiteral("1 new readings\n"));

        // Lower-case "offices" finds the OFFICES project. The output is one header and two
        // readings, so three lines.
        r = Run({"history", root, "offices", "--csv"});
        QCOMPARE(r.Status, 0);
        const QStringList lines = r.Out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("building,room,grille,measured,temperature,written,read,round"));
        // The written column is the measuring time in local ISO form. The read column that follows
        // it varies, so only the prefix is compared.
        const QString written1 = LocalIsoTime(At(1));
        QVERIFY2(lines[1].startsWith("MAIN,OFFICE1,SUPPLY1,+61.5,+21.0," + written1 + ","),
                 qPrintable(lines[1]));
        // No round command has run yet, so the reading belongs to round 1.
        QVERIFY(lines[1].endsWith(",1"));
        QVERIFY2(lines[2].startsWith("MAIN,HALL1,SUPPLY1,+30.5,," + LocalIsoTime(At(5)) + ","),
                 qPrintable(lines[2]));
        // The building filter ANNEX matches nothing, and the output is fully empty, with no header
        // either.
        QCOMPARE(Run({"history", root, "OFFICES", "--building", "ANNEX"}).Out, QString());
        // Without --csv, the two readings give two line breaks in the output.
        QCOMPARE(Run({"history", root, "OFFICES"}).Out.count(u'\n'), 2);
    }

    void reportShowsAsFoundAndAsLeftForAGrilleMeasuredTwice() {
        const QString root = NewCard("report");
        QVERIFY(Measure(root, "OFFICES/MAIN/OFFICE1/SUPPLY1", "+50.0", "+20.0", At(1)));
        QVERIFY(Measure(root, "OFFICES/MAIN/OFFICE1/SUPPLY2", "+45.0", "", At(2)));
        // Records the two readings at At(1) and At(2), one per grille.
        QCOMPARE(Run({"read", root}).Status, 0);
        // With one reading per grille the report has no such columns.
        QCOMPARE(Run({"report", root, "OFFICES"}).Status, 0);
        QVERIFY(!FileBytes(root + "/vornhtm.htm").contains("As found"));
        // The report document counts one reading for SUPPLY1.
        QVERIFY(FileBytes(root + "/vornhtm.xml").contains("<READINGS count=\"1\">"));

        // Naming a round ADJUSTED starts round 2, so the At(9) reading that follows belongs to it.
        QCOMPARE(Run({"round", root, "OFFICES", "ADJUSTED"}).Status, 0);
        QVERIFY(Measure(root, "OFFICES/MAIN/OFFICE1/SUPPLY1", "+60.0", "+20.5", At(9)));
        QCOMPARE(Run({"read", root}).Out, QStringLiteral("1 new readings\n"));
        const Result r = Run({"report", root, "OFFICES"});
        QVERIFY2(r.Status == 0, qPrintable(r.Err));
        const QByteArray document = FileBytes(root + "/vornhtm.xml");
        // As found is SUPPLY1's first reading at At(1), and As left is its round 2 reading at
        // At(9).
        const QByteArray found =
            "<AS_FOUND flow=\"+50.0\" temperature=\"+20.0\" written=\"" + LocalIsoTime(At(1)).toUtf8() + "\"";
        const QByteArray left =
            "<AS_LEFT flow=\"+60.0\" temperature=\"+20.5\" written=\"" + LocalIsoTime(At(9)).toUtf8() + "\"";
        // The document uses CRLF line ends, and AS_FOUND comes right after the READINGS opening.
        QVERIFY(document.contains("<READINGS count=\"2\">\r\n" + found));
        QVERIFY(document.contains(left));
        // change="+20.0" agrees with (60.0 - 50.0) / 50.0 as a percentage between the two flows.
        QVERIFY(document.contains(
            "round=\"2\" round-name=\"ADJUSTED\" change=\"+20.0\"/>\r\n</READINGS>\r\n<VERDICT"));
        const QByteArray page = FileBytes(root + "/vornhtm.htm");
        QVERIFY(page.contains("As found"));
        QVERIFY(page.contains("As left"));
        QVERIFY(page.contains("+20.0"));
        {
            // The --xls run must also succeed and carry the As found heading into the workbook.
            const Result x = Run({"report", root, "OFFICES", "--xls"});
            QVERIFY2(x.Status == 0, qPrintable(x.Err));
        }
        QVERIFY(FileBytes(root + "/vornxls.xls").contains("As found"));
    }

    // The project is given back as it was last saved (the snapshot) and read (the readings).
    void restoreGivesBackTheExportedBytes() {
        const QString root = NewCard("restore");
        // The export lands outside the card, so importing it back adds a new project, LOST.
        const QString source = Dir.path() + "/restore-source.vorn";
        QCOMPARE(Run({"export", root, "OFFICES", source}).Status, 0);
        QCOMPARE(Run({"import", root, source, "--name", "LOST"}).Status, 0);
        QVERIFY(Measure(root, "LOST/MAIN/OFFICE1/SUPPLY1", "+61.5", "+21.0", At(1)));
        QVERIFY(Measure(root, "LOST/MAIN/OFFICE1/EXHAUST1", "-44.0", "", At(2)));
        QCOMPARE(Run({"read", root}).Status, 0);
        QVERIFY(Measure(root, "LOST/MAIN/OFFICE1/SUPPLY1", "+59.0", "+21.0", At(3)));
        QCOMPARE(Run({"read", root}).Status, 0);
        const QString before = Dir.path() + "/before.vorn";
        // This export after the last read is the reference that the restored project must
        // reproduce byte for byte.
        QCOMPARE(Run({"export", root, "LOST", before}).Status, 0);

        // The card is lost: the project's folder is gone.
        QVERIFY(QDir(root + "/VORNDATA/LOST").removeRecursively());
        // The name is found ignoring case. The output names both the project and the name it was
        // restored as.
        Result r = Run({"restore", root, "lost"});
        QCOMPARE(r.Status, 0);
        QCOMPARE(r.Out, QStringLiteral("Restored LOST as LOST\n"));
        const QString after = Dir.path() + "/after.vorn";
        QCOMPARE(Run({"export", root, "LOST", after}).Status, 0);
        QCOMPARE(FileBytes(after), FileBytes(before));

        // A name in use is refused, a free one is taken; the history goes on under the restored one.
        r = Run({"restore", root, "LOST"});
        // Restoring onto a name that exists fails with status 1 and says so.
        QCOMPARE(r.Status, 1);
        QVERIFY(r.Err.contains("exists"));
        // The name "copy" given with --as is stored as COPY.
        QCOMPARE(Run({"restore", root, "LOST", "--as", "copy"}).Status, 0);
        QCOMPARE(Run({"export", root, "COPY", after}).Status, 0);
        // Apart from the project name, the copy exports the same bytes as the original.
        QCOMPARE(FileBytes(after).replace("COPY", "LOST"), FileBytes(before));
        const QString history = Run({"history", root, "LOST"}).Out;
        QVERIFY2(history.count(u'\n') == 3, qPrintable(history));
        // A project the journal never saw cannot be restored.
        QCOMPARE(Run({"restore", root, "NEVER"}).Status, 1);
    }

    void twoCardToolsWriteTheJournalAtOnce() {
        const QString program = QStringLiteral(VORNIX_PROGRAM_DIR "/vornix-card");
        // Skips when vornix-card itself was not built.
        if (!QFileInfo::exists(program))
            QSKIP("vornix-card is not built");
        QStringList roots;
        for (const char* name : {"north", "south"}) {
            const QString root = NewCard(name);
            // Both cards carry the same project, grille names and readings. Only their save times
            // differ, as given by NewCard.
            QVERIFY(Measure(root, "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.0", "", At(0)));
            QVERIFY(Measure(root, "OFFICES/MAIN/OFFICE1/SUPPLY2", "+50.0", "", At(1)));
            roots << root;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both child processes find the journal through XDG_DATA_HOME, not through Run's
        // JournalPath, and so write the same file under shared-data.
        env.insert("XDG_DATA_HOME", Dir.path() + "/shared-data");
        // Each card reads its project into the one journal, both processes at the same time, a
        // few times over.
        QList<QProcess*> runs;
        // Six processes, three per card, are started without waiting, so their reads of the shared
        // journal overlap.
        for (int round = 0; round < 3; ++round) {
            for (const QString& root : roots) {
                auto* p = new QProcess(this);
                p->setProcessEnvironment(env);
                p->start(program, {"read", root});
                runs << p;
            }
        }
        int recorded = 0;
        // Each process prints "N new readings", and the first word gives N.
        for (QProcess* p : runs) {
            QVERIFY(p->waitForFinished(30000));
            QCOMPARE(p->exitCode(), 0);
            const QString out = QString::fromUtf8(p->readAllStandardOutput());
            recorded += out.section(u' ', 0, 0).toInt();
            // Standard error must stay empty: a concurrent writer must be waited for, not warned
            // about.
            QVERIFY2(p->readAllStandardError().isEmpty(), qPrintable(out));
        }
        // Two grilles per card, each recorded once, whichever process came first.
        QCOMPARE(recorded, 4);
        // Run now reads the shared journal. Each card's history lists only its own two readings,
        // though both projects are named OFFICES.
        Journal = Dir.path() + "/shared-data/Quendal/Vornix/journal.sqlite";
        QCOMPARE(Run({"history", roots[0], "OFFICES"}).Out.count(u'\n'), 2);
        QCOMPARE(Run({"history", roots[1], "OFFICES"}).Out.count(u'\n'), 2);
    }

    void unusableJournalIsToldAndTheOtherCommandsWork() {
        const QString root = NewCard("unusable");
        QVERIFY(Measure(root, "OFFICES/MAIN/OFFICE1/SUPPLY1", "+61.5", "", At(1)));
        // This first read creates the journal file that the holder connection opens next.
        QCOMPARE(Run({"read", root}).Status, 0);

        // Locked by another program for longer than the tool waits.
        {
            // A separately named connection is used, and BEGIN IMMEDIATE takes SQLite's write lock
            // and keeps it until the ROLLBACK.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "holder");
            db.setDatabaseName(Journal);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("BEGIN IMMEDIATE"));
            // With a 200 ms wait, read gives up on the lock, fails with status 1 and warns that
            // the journal is locked.
            Result r = Run({"read", root}, 200);
            QCOMPARE(r.Status, 1);
            QVERIFY2(r.Err.contains("warning") && r.Err.contains("locked"), qPrintable(r.Err));
            // The report still succeeds while the lock is held, but with a warning on standard
            // error.
            r = Run({"report", root, "OFFICES"}, 200);
            QCOMPARE(r.Status, 0);
            QVERIFY(r.Err.contains("warning"));
            QCOMPARE(Run({"list", root}).Status, 0);
            // The lock is released before the connection closes.
            QSqlQuery(db).exec("ROLLBACK");
            db.close();
        }
        // Qt wants no QSqlDatabase object alive when a connection is removed, which is why the
        // block above ends first.
        QSqlDatabase::removeDatabase("holder");

        // Damaged: set aside, named on standard error, and a new journal takes the readings.
        QFile damaged(Journal);
        // Overwrites the journal with 4096 'x' bytes, so the file is no longer a readable
        // database.
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
        damaged.close();
        // Removes the write-ahead log files, so only the overwritten main file is left.
        QFile::remove(Journal + "-wal");
        QFile::remove(Journal + "-shm");
        const Result r = Run({"read", root});
        QCOMPARE(r.Status, 0);
        // The new journal holds nothing, so the earlier reading counts as new again.
        QCOMPARE(r.Out, QStringLiteral("1 new readings\n"));
        QVERIFY2(r.Err.contains("journal-damaged-"), qPrintable(r.Err));
        // Exactly one damaged file is set aside beside the journal, and its name appears in the
        // error text.
        const QStringList aside =
            QDir(QFileInfo(Journal).absolutePath()).entryList({"journal-damaged-*.sqlite"});
        QCOMPARE(aside.size(), 1);
        QVERIFY(r.Err.contains(aside.first()));
    }
};

QTEST_GUILESS_MAIN(TestCardJournal)
#include "tst_cardjournal.moc"
