// vornix-card: argument parsing, the four commands on a storage folder in a temporary folder,
// their failures (which leave storage untouched), and the program itself: exit status, help,
// and the language taken from the user's settings.

#include "model/cardtext.h"
#include "model/catalogtext.h"
#include "model/exchange.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "tests/model/testcatalogue.h"
#include "tools/cardtool.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A day number plus 8.0 / 24.0 of a day. MakeCard saves OFFICES at T and DEPOT at T + 0.001, and a
// later project gets T + 0.002, so their save times differ.
const double T = DateNumber(2023, 4, 3) + 8.0 / 24.0;

// Every entry below a folder with its size and last-write time: equal snapshots mean nothing
// was written.
QStringList Snapshot(const QString& folder) {
    // Each entry is its path relative to the folder, its size (-1 for folders) and its
    // modification time in milliseconds. Hidden entries count too.
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath().mid(folder.size()))
                       .arg(info.isDir() ? -1 : info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // Sorted because QDirIterator gives no fixed order, so two snapshots of the same tree compare
    // equal.
    entries.sort();
    return entries;
}

struct Result {
    int Status;
    QString Out;
    QString Err;
};

// Like the journal test's Run, but with no journal settings. The command runs only when parsing
// returned CardToolOk.
Result Run(const QStringList& arguments) {
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    CardToolCommand command;
    int status = ParseCardToolArguments(arguments, command, e);
    if (status == CardToolOk)
        status = RunCardToolCommand(command, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

// Two stored projects: OFFICES with a building of two rooms, and DEPOT, empty.
void MakeCard(const QString& root) {
    // OFFICES gets a client and, under MAIN, OFFICE1 with SUPPLY1 at design 60.0 and EXHAUST1 at
    // -40.0, plus an empty HALL1. Children are created in the order that list prints them.
    TVornApp app(root + QLatin1String("/VORNDATA"));
    auto* p = static_cast<TVornProject*>(app.CreateChild(QStringLiteral("OFFICES")));
    p->Client = QStringLiteral("Hoogveld");
    TVorn* b = p->CreateChild(QStringLiteral("MAIN"));
    TVorn* r1 = b->CreateChild(QStringLiteral("OFFICE1"));
    static_cast<TVornGrille*>(r1->CreateChild(QStringLiteral("SUPPLY1")))->DesignFlow = 60.0;
    static_cast<TVornGrille*>(r1->CreateChild(QStringLiteral("EXHAUST1")))->DesignFlow = -40.0;
    b->CreateChild(QStringLiteral("HALL1"));
    p->Save(T);
    app.CreateChild(QStringLiteral("DEPOT"));
    // DEPOT is the second child, so ChildAt(1) is DEPOT here.
    static_cast<TVornProject*>(app.ChildAt(1))->Save(T + 0.001);
}

} // namespace

class TestCardTool : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;

private slots:
    // Kind and name are compared only for rows whose status is 0. Failing rows carry 0 and "" as
    // filler.
    void parsing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        const int usage = CardToolUsage;
        QTest::newRow("nothing") << QStringList{} << usage << 0 << "";
        // --help after a command gives the Help kind with status 0.
        QTest::newRow("help") << QStringList{"list", "--help"} << 0 << int(CardToolCommand::Help) << "";
        QTest::newRow("list") << QStringList{"list", "R"} << 0 << int(CardToolCommand::List) << "";
        QTest::newRow("list, no root") << QStringList{"list"} << usage << 0 << "";
        QTest::newRow("list, too many") << QStringList{"list", "R", "X"} << usage << 0 << "";
        QTest::newRow("export") << QStringList{"export", "R", "P", "F"} << 0 << int(CardToolCommand::Export)
                                << "";
        QTest::newRow("export, no file") << QStringList{"export", "R", "P"} << usage << 0 << "";
        QTest::newRow("import") << QStringList{"import", "R", "F"} << 0 << int(CardToolCommand::Import) << "";
        QTest::newRow("import, name") << QStringList{"import", "R", "F", "--name", "New house"} << 0
                                      << int(CardToolCommand::Import) << "New house";
        // The --name=X form works, and options may come before the positional arguments.
        QTest::newRow("import, name=")
            << QStringList{"import", "--name=X", "R", "F"} << 0 << int(CardToolCommand::Import) << "X";
        QTest::newRow("name without value") << QStringList{"import", "R", "F", "--name"} << usage << 0 << "";
        // "..." cleans to an empty name and is refused.
        QTest::newRow("name cleans to nothing")
            << QStringList{"import", "R", "F", "--name", "..."} << usage << 0 << "";
        QTest::newRow("name on list") << QStringList{"list", "R", "--name", "X"} << usage << 0 << "";
        QTest::newRow("unknown option") << QStringList{"list", "--all", "R"} << usage << 0 << "";
        QTest::newRow("unknown command") << QStringList{"remove", "R"} << usage << 0 << "";
        // An empty root counts as missing.
        QTest::newRow("empty root") << QStringList{"list", ""} << usage << 0 << "";
        const int report = int(CardToolCommand::Report);
        QTest::newRow("report") << QStringList{"report", "R", "P"} << 0 << report << "";
        QTest::newRow("report, building, xls")
            << QStringList{"report", "--xls", "R", "P", "--building", "B"} << 0 << report << "";
        QTest::newRow("report, building=")
            << QStringList{"report", "R", "P", "--building=B"} << 0 << report << "";
        QTest::newRow("report, no project") << QStringList{"report", "R"} << usage << 0 << "";
        QTest::newRow("building without value")
            << QStringList{"report", "R", "P", "--building"} << usage << 0 << "";
        QTest::newRow("empty building") << QStringList{"report", "R", "P", "--building="} << usage << 0 << "";
        QTest::newRow("xls on export") << QStringList{"export", "R", "P", "F", "--xls"} << usage << 0 << "";
        QTest::newRow("name on report") << QStringList{"report", "R", "P", "--name", "X"} << usage << 0 << "";
        const int balance = int(CardToolCommand::Balance);
        // balance needs --building. --by-room and --csv are accepted with it, but --xls is not.
        QTest::newRow("balance") << QStringList{"balance", "R", "P", "--building", "B", "--by-room", "--csv"}
                                 << 0 << balance << "";
        QTest::newRow("balance without building")
            << QStringList{"balance", "R", "P", "--csv"} << usage << 0 << "";
        QTest::newRow("xls on balance")
            << QStringList{"balance", "R", "P", "--building", "B", "--xls"} << usage << 0 << "";
        QTest::newRow("csv on report") << QStringList{"report", "R", "P", "--csv"} << usage << 0 << "";
        QTest::newRow("report, ods, status, revision")
            << QStringList{"report", "R", "P", "--ods", "--status", "Final", "--revision=12"} << 0 << report
            << "";
        QTest::newRow("unknown status")
            << QStringList{"report", "R", "P", "--status", "done"} << usage << 0 << "";
        // The revision must be a plain number below 1000: 12 passes, while -1 and 1000 are
        // refused.
        QTest::newRow("revision not a number")
            << QStringList{"report", "R", "P", "--revision", "-1"} << usage << 0 << "";
        QTest::newRow("revision too large")
            << QStringList{"report", "R", "P", "--revision=1000"} << usage << 0 << "";
        QTest::newRow("status on export")
            << QStringList{"export", "R", "P", "F", "--status", "draft"} << usage << 0 << "";
        // --ods and --xls exclude each other.
        QTest::newRow("ods and xls") << QStringList{"report", "R", "P", "--ods", "--xls"} << usage << 0 << "";
    }
    // A successful parse must write nothing to the error stream. A failing one must start with the
    // program name and include the usage text.
    void parsing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QString err;
        QTextStream e(&err);
        CardToolCommand command;
        QCOMPARE(int(ParseCardToolArguments(arguments, command, e)), status);
        e.flush();
        if (status == CardToolOk) {
            QTEST(int(command.Command), "kind");
            QTEST(command.Name, "name");
            QVERIFY(err.isEmpty());
        } else {
            QVERIFY(err.startsWith(QLatin1String("vornix-card: ")));
            QVERIFY(err.contains(QLatin1String("Usage:")));
        }
    }

    // Two spaces of indent per level. The order follows creation: SUPPLY1 before EXHAUST1, and
    // OFFICES before DEPOT.
    void listPrintsTheTreeIndented() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        const Result r = Run({"list", dir.path()});
        QCOMPARE(r.Status, 0);
        QCOMPARE(r.Out,
                 QStringLiteral(
                     "OFFICES\n  MAIN\n    OFFICE1\n      SUPPLY1\n      EXHAUST1\n    HALL1\nDEPOT\n"));
        QVERIFY(r.Err.isEmpty());

        // A root with no VORNDATA folder lists nothing and still succeeds.
        QTemporaryDir empty; // no VORNDATA yet: no projects
        const Result e = Run({"list", empty.path()});
        QCOMPARE(e.Status, 0);
        QVERIFY(e.Out.isEmpty());
    }

    // The CLI export must match byte for byte what ExportProject writes for the same stored
    // project, and must leave the storage folder untouched.
    void exportWritesTheStoredProjectAndNothingElse() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        const QStringList before = Snapshot(storage);
        const QString file = dir.path() + QLatin1String("/offices.vorn");
        const Result r = Run({"export", dir.path(), "offices", file}); // found ignoring case
        QCOMPARE(r.Status, 0);
        QVERIFY(r.Err.isEmpty());
        // Equal snapshots mean the export read the card without writing to it.
        QCOMPARE(Snapshot(storage), before);
        TVornApp app(dir.path() + QLatin1String("/VORNDATA"));
        app.Load();
        auto* p = static_cast<TVornProject*>(app.FindChild(QStringLiteral("OFFICES")));
        const QString expected = dir.path() + QLatin1String("/expected.vorn");
        QVERIFY(ExportProject(p, expected));
        QFile a(file), b(expected);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), b.readAll());
    }

    // Each failure prints exactly one error line and nothing on standard output. The snapshot of
    // the whole root also shows that the missing no/folder was not created and x.vorn was not
    // written.
    void exportFailures() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        const QStringList before = Snapshot(dir.path());
        const struct {
            QStringList Arguments;
            const char* Message;
        } cases[] = {
            {{"export", dir.path() + "/missing", "OFFICES", dir.path() + "/x.vorn"}, "no such folder"},
            {{"export", dir.path(), "SHOPS", dir.path() + "/x.vorn"}, "no project SHOPS"},
            {{"export", dir.path(), "OFFICES", dir.path() + "/no/folder/x.vorn"}, "cannot be written"},
        };
        for (const auto& c : cases) {
            const Result r = Run(c.Arguments);
            QCOMPARE(r.Status, 1);
            QVERIFY2(r.Err.contains(QLatin1String(c.Message)), qPrintable(r.Err));
            QCOMPARE(r.Err.count(u'\n'), 1);
            QVERIFY(r.Out.isEmpty());
        }
        QCOMPARE(Snapshot(dir.path()), before);
    }

    // Import without --name takes a generated name, and --name cleans the given name.
    void importCreatesAStoredProject() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        const QString file = dir.path() + QLatin1String("/offices.vorn");
        QCOMPARE(Run({"export", dir.path(), "OFFICES", file}).Status, 0);

        // Two projects are stored, so the generated name is PROJECT_3.
        Result r = Run({"import", dir.path(), file});
        QCOMPARE(r.Status, 0);
        QVERIFY(r.Out.contains(QLatin1String("PROJECT_3")));
        // "New house-2" loses its space and hyphen and becomes NEWHOUSE2.
        r = Run({"import", dir.path(), file, "--name", "New house-2"});
        QCOMPARE(r.Status, 0);
        QVERIFY(r.Out.contains(QLatin1String("NEWHOUSE2")));

        TVornApp app(dir.path() + QLatin1String("/VORNDATA"));
        QVERIFY(app.Load());
        // Two stored projects plus the two imported ones make 4.
        QCOMPARE(app.ChildCount(), 4);
        for (const char* name : {"PROJECT_3", "NEWHOUSE2"}) {
            auto* p = static_cast<TVornProject*>(app.FindChild(QLatin1String(name)));
            QVERIFY(p);
            QVERIFY(!p->NotStored);
            QCOMPARE(p->Client, QStringLiteral("Hoogveld"));
            // The first room under the first building, OFFICE1, kept both of its grilles.
            QCOMPARE(p->ChildAt(0)->ChildAt(0)->ChildCount(), 2);
        }
        // The project's data file is stamped now, as the save window stamps it.
        const QFileInfo data(dir.path() + QLatin1String("/VORNDATA/NEWHOUSE2/NEWHOUSE2.DAT"));
        // Modified within the last 60 seconds, so not stamped with the exported save time.
        QVERIFY(qAbs(data.lastModified().secsTo(QDateTime::currentDateTime())) < 60);

        // Into a root without a storage folder: the folder is made.
        QTemporaryDir fresh;
        // The fresh root holds no projects, so the first generated name is PROJECT_1.
        QCOMPARE(Run({"import", fresh.path(), file}).Status, 0);
        QVERIFY(QFileInfo::exists(fresh.path() + QLatin1String("/VORNDATA/PROJECT_1/PROJECT_1.DAT")));
    }

    void importFailuresWriteNothing() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        const QString good = dir.path() + QLatin1String("/good.vorn");
        QCOMPARE(Run({"export", dir.path(), "DEPOT", good}).Status, 0);
        const QString bad = dir.path() + QLatin1String("/bad.vorn");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // This file has a PROJECTS element but no PROJECT in it, and import refuses it as
        // unreadable.
        f.write("<VORNDATA><PROJECTS></PROJECTS></VORNDATA>");
        f.close();
        // A generated name that a stored project bears: with OFFICES deleted, two projects are
        // left and the count alone would give PROJECT_3 again.
        {
            TVornApp app(dir.path() + QLatin1String("/VORNDATA"));
            app.Load();
            app.CreateChild(QStringLiteral("PROJECT_3"));
            static_cast<TVornProject*>(app.ChildAt(2))->Save(T + 0.002);
            app.DeleteChildNamed(QStringLiteral("OFFICES"));
        }
        // Taken after the setup above, so the failing imports below must leave even PROJECT_3 and
        // the removed OFFICES as they are.
        const QStringList before = Snapshot(dir.path());
        const struct {
            QStringList Arguments;
            const char* Message;
        } cases[] = {
            {{"import", dir.path() + "/missing", good}, "no such folder"},
            {{"import", dir.path(), dir.path() + "/missing.vorn"}, "no such file"},
            {{"import", dir.path(), bad, "--name", "FRESH"}, "not a readable"},
            {{"import", dir.path(), dir.path()}, "no such file"},
            {{"import", dir.path(), good, "--name", "depot"}, "named DEPOT exists"},
        };
        for (const auto& c : cases) {
            const Result r = Run(c.Arguments);
            QCOMPARE(r.Status, 1);
            QVERIFY2(r.Err.contains(QLatin1String(c.Message)), qPrintable(r.Err));
            QCOMPARE(r.Err.count(u'\n'), 1);
        }
        QCOMPARE(Snapshot(dir.path()), before);
        // The generated name passes over the number a stored project already bears.
        const Result named = Run({"import", dir.path(), good});
        QCOMPARE(named.Status, 0);
        QVERIFY2(named.Out.contains(QLatin1String("PROJECT_4")), qPrintable(named.Out));
        QVERIFY(QFileInfo::exists(dir.path() + QLatin1String("/VORNDATA/PROJECT_4/PROJECT_4.DAT")));
    }

    // A card stores at most 100 live children per record: a file with more is refused whole,
    // with the record and its count named, instead of being cut to the first 100.
    void importRefusesMoreChildrenThanACardStores() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        const QString file = dir.path() + QLatin1String("/full.vorn");
        {
            // A scratch app just to build the file. Only ExportProject writes, and FULL is never
            // saved.
            TVornApp scratch(dir.path() + QLatin1String("/NOWHERE"));
            auto* p = static_cast<TVornProject*>(scratch.CreateChild(QStringLiteral("FULL")));
            TVorn* b = p->CreateChild(QStringLiteral("TOWER"));
            // 150 rooms under one building, which is more than the 100 the leading comment allows.
            for (int i = 0; i < 150; ++i)
                b->CreateChild(QStringLiteral("ROOM%1").arg(i));
            QVERIFY(ExportProject(p, file));
        }
        const QStringList before = Snapshot(dir.path());
        const Result r = Run({"import", dir.path(), file});
        QCOMPARE(r.Status, 1);
        // The message names the building and its child count, and the snapshot shows nothing was
        // stored.
        QVERIFY2(r.Err.contains(QLatin1String("TOWER (150)")), qPrintable(r.Err));
        QVERIFY(r.Out.isEmpty());
        QCOMPARE(Snapshot(dir.path()), before);
    }

    // The commands that promise to change nothing leave even what a broken-off save left (or
    // a save running meanwhile stages) alone; import, which writes, clears it first.
    void readOnlyCommandsLeaveSaveLeftoversAlone() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        QVERIFY(QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/vornhtm.xsl"), dir.path() + "/vornhtm.xsl"));
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        // One empty DAT file inside each of a .vornix-tmp, a .vornix-old and a .vornix-new folder,
        // as a broken-off save leaves them.
        for (const char* leftover : {"/OFFICES.vornix-tmp/OFFICES.DAT", "/DEPOT.vornix-old/DEPOT.DAT",
                                     "/HALL.vornix-new/HALL.DAT"}) {
            QDir().mkpath(QFileInfo(storage + QLatin1String(leftover)).absolutePath());
            QFile f(storage + QLatin1String(leftover));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList before = Snapshot(storage);
        const QString file = dir.path() + QLatin1String("/offices.vorn");
        const QList<QStringList> commands = {{"list", dir.path()},
                                             {"export", dir.path(), "OFFICES", file},
                                             {"report", dir.path(), "OFFICES"},
                                             {"check", dir.path()}};
        for (const QStringList& command : commands) {
            const Result r = Run(command);
            // check may end with a non-zero status here, so only the other commands must succeed.
            // All four must leave storage unchanged.
            QVERIFY2(r.Status == 0 || command.first() == QLatin1String("check"), qPrintable(r.Err));
            QVERIFY2(Snapshot(storage) == before, qPrintable(command.first()));
        }
        // After the import, the .vornix-tmp folder is gone and a HALL folder exists.
        QCOMPARE(Run({"import", dir.path(), file, "--name", "COPY"}).Status, 0);
        QVERIFY(!QFileInfo::exists(storage + QLatin1String("/OFFICES.vornix-tmp")));
        QVERIFY(QFileInfo::exists(storage + QLatin1String("/HALL")));
    }

    // The balancing figures of a building with a reversed and an unmeasured grille, over the
    // building and per room, as CSV and as a table; the card stays as it was.
    void balancePrintsTheFiguresOfEachSystem() {
        QTemporaryDir dir;
        {
            TVornApp app(dir.path() + QLatin1String("/VORNDATA"));
            auto* p = static_cast<TVornProject*>(app.CreateChild(QStringLiteral("BAL")));
            TVorn* b = p->CreateChild(QStringLiteral("MAIN"));
            // Supply is taken from the sign of the design flow. The measured flag and the flow are
            // set directly, without a journal.
            const auto add = [](TVorn* room, const char* name, double design, bool measured, double flow) {
                auto* g = static_cast<TVornGrille*>(room->CreateChild(QLatin1String(name)));
                g->DesignFlow = design;
                g->Supply = design > 0;
                g->HasMeasuredFlow = measured;
                g->MeasuredFlow = flow;
            };
            TVorn* a = b->CreateChild(QStringLiteral("A"));
            add(a, "SUPPLY1", 100, true, 80);
            add(a, "SUPPLY2", 100, true, 120);
            add(a, "EXHAUST1", -50, true, -50);
            TVorn* r = b->CreateChild(QStringLiteral("B"));
            add(r, "SUPPLY1", 100, true, 90);
            add(r, "SUPPLY2", 100, false, 0);
            add(r, "SUPPLY3", 60, true, -20);
            QVERIFY(p->Save(T));
        }
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        const QStringList before = Snapshot(storage);

        // The index grille is the one marked "yes", here A SUPPLY1 with the lowest ratio, 80.
        // Targets are design × 0.80: 100 gives 80, and 60 gives 48. Adjust is target minus
        // measured: 80 - 120 = -40, and 48 - (-20) = +68. The sums skip unmeasured B SUPPLY2:
        // design 360, measured 80 + 120 + 90 - 20 = 270, ratio 75.0.
        Result r = Run({"balance", dir.path(), "bal", "--building", "main", "--csv"});
        QCOMPARE(r.Status, 0);
        QVERIFY(r.Err.isEmpty());
        // In the sums line the last two fields are spread and fan. Spread 50.0 agrees with (120 -
        // 80) / 80, and fan 25.0 agrees with 100 / 80 - 1, using the index ratio.
        QCOMPARE(r.Out, QStringLiteral("kind,room,grille,design,measured,ratio,index,target,adjust\n"
                                       "supply,A,SUPPLY1,+100.0,+80.0,80.0,yes,+80.0,+0.0\n"
                                       "supply,A,SUPPLY2,+100.0,+120.0,120.0,,+80.0,-40.0\n"
                                       "supply,B,SUPPLY1,+100.0,+90.0,90.0,,+80.0,-10.0\n"
                                       "supply,B,SUPPLY2,+100.0,,,,+80.0,\n"
                                       "supply,B,SUPPLY3,+60.0,-20.0,,,+48.0,+68.0\n"
                                       "supply,,,+360.0,+270.0,75.0,,50.0,25.0\n"
                                       "exhaust,A,EXHAUST1,-50.0,-50.0,100.0,yes,-50.0,+0.0\n"
                                       "exhaust,,,-50.0,-50.0,100.0,,0.0,0.0\n"));

        // Per room: room B's supply has its own index; its sums line names the room.
        r = Run({"balance", dir.path(), "BAL", "--building", "MAIN", "--csv", "--by-room"});
        QCOMPARE(r.Status, 0);
        QVERIFY(r.Out.contains(QLatin1String("supply,A,,+200.0,+200.0,100.0,,50.0,25.0\n"
                                             "exhaust,A,EXHAUST1,")));
        QVERIFY(r.Out.contains(QLatin1String("supply,B,SUPPLY1,+100.0,+90.0,90.0,yes,+90.0,+0.0\n")));
        QVERIFY(r.Out.endsWith(QLatin1String("supply,B,SUPPLY3,+60.0,-20.0,,,+54.0,+74.0\n"
                                             "supply,B,,+160.0,+70.0,43.8,,0.0,11.1\n")));

        // Without --csv the same figures are printed as a table with a heading per system. Supply
        // with a 50% spread is not proportional, and exhaust is proportional.
        r = Run({"balance", dir.path(), "BAL", "--building", "MAIN"});
        QCOMPARE(r.Status, 0);
        QVERIFY(r.Out.startsWith(QLatin1String("supply (m3/h): not proportional\n")));
        QVERIFY(r.Out.contains(QRegularExpression(
            QStringLiteral("\n +sums +\\+360\\.0 +\\+270\\.0 +75\\.0 +spread 50\\.0% +fan 25\\.0%\n"))));
        QVERIFY(r.Out.contains(QLatin1String("exhaust (m3/h): proportional\n")));

        // An unknown building fails, and after all the balance runs the storage snapshot is
        // unchanged.
        r = Run({"balance", dir.path(), "BAL", "--building", "ANNEX"});
        QCOMPARE(r.Status, 1);
        QVERIFY(r.Err.contains(QLatin1String("no building ANNEX")));
        QCOMPARE(Snapshot(storage), before);
    }

    void reportWritesTheTwoFilesIntoTheRoot() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        for (const char* sheet : {"vornhtm.xsl", "vornxls.xsl"})
            QVERIFY(QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/") + QLatin1String(sheet),
                                dir.path() + u'/' + QLatin1String(sheet)));
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        const QStringList before = Snapshot(storage);

        // The report writes vornhtm.htm and vornhtm.xml into the card root and prints the page's
        // path. The project name is matched ignoring case.
        Result r = Run({"report", dir.path(), "offices"});
        QCOMPARE(r.Status, 0);
        QCOMPARE(r.Out, dir.path() + QStringLiteral("/vornhtm.htm\n"));
        QVERIFY(r.Err.isEmpty());
        QFile page(dir.path() + QLatin1String("/vornhtm.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        QVERIFY(html.contains("Hoogveld"));
        QVERIFY(html.contains("+60.0"));
        QVERIFY(QFileInfo::exists(dir.path() + QLatin1String("/vornhtm.xml")));

        // --xls writes vornxls.xls instead, and the workbook gets a sheet named after the
        // building.
        r = Run({"report", dir.path(), "OFFICES", "--xls", "--building", "main"});
        QCOMPARE(r.Status, 0);
        QCOMPARE(r.Out, dir.path() + QStringLiteral("/vornxls.xls\n"));
        // The balancing sheet: its own document and page, with the figures for the sheet.
        QVERIFY(QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/vornbal.xsl"),
                            dir.path() + QLatin1String("/vornbal.xsl")));
        // --balancing uses vornbal.xsl and writes its own vornbal.xml and vornbal.htm. MakeCard's
        // grilles have no measured flow set, so the BALANCE figures are empty.
        r = Run({"report", dir.path(), "OFFICES", "--balancing"});
        QCOMPARE(r.Status, 0);
        QCOMPARE(r.Out, dir.path() + QStringLiteral("/vornbal.htm\n"));
        QFile sheet(dir.path() + QLatin1String("/vornbal.xml"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        QVERIFY(sheet.readAll().contains("<BALANCE ratio=\"\" index=\"\" target=\"\" adjust=\"\"/>"));
        QFile book(dir.path() + QLatin1String("/vornxls.xls"));
        QVERIFY(book.open(QIODevice::ReadOnly));
        QVERIFY(book.readAll().contains("ss:Name=\"MAIN\""));
        QCOMPARE(Snapshot(storage), before);

        // Failures: one message naming what failed, status 1, no output written.
        QFile::remove(dir.path() + QLatin1String("/vornhtm.htm"));
        const QString noSheets = dir.path() + QLatin1String("/nosheets");
        QDir().mkpath(noSheets);
        // A second card that has no style sheets, so its report fails naming vornhtm.xsl.
        MakeCard(noSheets);
        const struct {
            QStringList Arguments;
            const char* Message;
        } cases[] = {
            {{"report", dir.path() + "/missing", "OFFICES"}, "no such folder"},
            {{"report", dir.path(), "SHOPS"}, "no project SHOPS"},
            {{"report", dir.path(), "OFFICES", "--building", "ANNEX"}, "no building ANNEX"},
            {{"report", noSheets, "OFFICES"}, "vornhtm.xsl"},
        };
        for (const auto& c : cases) {
            const Result f = Run(c.Arguments);
            QCOMPARE(f.Status, 1);
            QVERIFY2(f.Err.startsWith(QLatin1String("vornix-card: ")) &&
                         f.Err.contains(QLatin1String(c.Message)),
                     qPrintable(f.Err));
            QVERIFY(f.Out.isEmpty());
        }
        QVERIFY(!QFileInfo::exists(dir.path() + QLatin1String("/vornhtm.htm")));
        QVERIFY(!QFileInfo::exists(noSheets + QLatin1String("/vornhtm.htm")));
    }

    // --status and --revision hold for one run; a final report is refused while grilles are not
    // measured, and writes nothing.
    void reportStatusAndRevisionForOneRun() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        QVERIFY(QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/vornhtm.xsl"), dir.path() + "/vornhtm.xsl"));
        // The status and revision given on the command line go into the REPORT_JOB element, with
        // the number left empty.
        Result r = Run({"report", dir.path(), "OFFICES", "--status", "preliminary", "--revision", "3"});
        QCOMPARE(r.Status, 0);
        QFile document(dir.path() + QLatin1String("/vornhtm.xml"));
        QVERIFY(document.open(QIODevice::ReadOnly));
        QVERIFY(document.readAll().contains("<REPORT_JOB status=\"preliminary\" number=\"\" revision=\"3\""));
        QVERIFY(QFile::remove(dir.path() + QLatin1String("/vornhtm.htm")));

        // OFFICES has grilles without measurements, so a final report is refused. The error names
        // the path of the first such grille.
        r = Run({"report", dir.path(), "OFFICES", "--status", "final"});
        QCOMPARE(r.Status, 1);
        QVERIFY2(r.Err.contains(QLatin1String("MAIN / OFFICE1 / SUPPLY1 (+1)")), qPrintable(r.Err));
        QVERIFY(!QFileInfo::exists(dir.path() + QLatin1String("/vornhtm.htm")));
    }

    // A style sheet that never ends (a template calling itself twice per level) is stopped at the
    // time limit, with the message the program shows.
    void reportStoppedAtTheTimeLimit() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        const QString sheet = dir.path() + QLatin1String("/vornhtm.xsl");
        QFile file(sheet);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Template t calls itself twice with n - 1, starting at 60, so about 2^60 calls are needed
        // and the transform cannot finish within the limit.
        file.write("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                   "<xsl:template match=\"/\"><r><xsl:call-template name=\"t\"><xsl:with-param name=\"n\" "
                   "select=\"60\"/></xsl:call-template></r></xsl:template><xsl:template name=\"t\">"
                   "<xsl:param name=\"n\"/><xsl:if test=\"$n &gt; 0\"><xsl:call-template name=\"t\">"
                   "<xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template><xsl:call-template "
                   "name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template></xsl:if>"
                   "</xsl:template></xsl:stylesheet>");
        file.close();
        QString out;
        QString err;
        QTextStream o(&out);
        QTextStream e(&err);
        CardToolCommand command;
        // Run is not used because the time limit has to be changed between parsing and running.
        // The defaults are confirmed first.
        QCOMPARE(ParseCardToolArguments({"report", dir.path(), "OFFICES"}, command, e), CardToolOk);
        QCOMPARE(command.ReportTimeLimit, TransformControl::DefaultTimeLimit);
        QCOMPARE(command.ReportOutputLimit, TransformControl::DefaultOutputLimit);
        // 300 ms keeps the test short. The command must fail with the catalogue's too-slow message
        // naming the sheet, and leave no output.
        command.ReportTimeLimit = std::chrono::milliseconds(300);
        QCOMPARE(RunCardToolCommand(command, o, e), CardToolFailed);
        e.flush();
        QVERIFY2(err.contains(CatalogueMessage("REPORT_STYLE_SHEET_TOO_SLOW", sheet)), qPrintable(err));
        QVERIFY(out.isEmpty());
        QVERIFY(!QFileInfo::exists(dir.path() + QLatin1String("/vornhtm.htm")));
    }

    // A NUL byte in a data line of a damaged card: export and report fail naming the file.
    void exportAndReportNameTheFileHoldingANul() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        QVERIFY(QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/vornhtm.xsl"), dir.path() + "/vornhtm.xsl"));
        const QString damaged =
            dir.path() + QLatin1String("/VORNDATA/OFFICES/MAIN/OFFICE1/SUPPLY1/SUPPLY1.DAT");
        // The second data line of SUPPLY1.DAT contains a NUL character.
        QVERIFY(
            WriteCardLines(damaged, {"DISC", QStringLiteral("WA") + QChar(0) + "LL", "", "+60.0", "", ""}));
        const QString file = dir.path() + QLatin1String("/offices.vorn");
        // Both commands fail with one error line naming the damaged file, and neither leaves its
        // output behind.
        for (const QStringList& arguments : {QStringList{"export", dir.path(), "OFFICES", file},
                                             QStringList{"report", dir.path(), "OFFICES"}}) {
            const Result r = Run(arguments);
            QCOMPARE(r.Status, 1);
            QVERIFY2(r.Err.contains(damaged), qPrintable(r.Err));
            QCOMPARE(r.Err.count(u'\n'), 1);
        }
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!QFileInfo::exists(dir.path() + QLatin1String("/vornhtm.htm")));
    }

    // A "%1" in a folder name stays in the message, the count in its own place.
    void messagesKeepPercentSignsOfFolderNames() {
        QTemporaryDir dir;
        // The root's own name contains "%1", and its 100 empty project folders are enough to fill
        // the card.
        const QString root = dir.path() + QLatin1String("/card%1");
        for (int i = 0; i < 100; ++i)
            QVERIFY(QDir().mkpath(root + QStringLiteral("/VORNDATA/P%1").arg(i)));
        const QString file = dir.path() + QLatin1String("/p.vorn");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<VORNDATA><PROJECTS><PROJECT/></PROJECTS></VORNDATA>");
        f.close();
        const Result r = Run({"import", root, file});
        QCOMPARE(r.Status, 1);
        // The expected text keeps "card%1" literally, and the count 100 appears in its own place,
        // so substituting into the path would not match.
        QVERIFY2(r.Err.contains(root + QLatin1String("/VORNDATA already holds 100 projects")),
                 qPrintable(r.Err));
    }

    // The program itself: status codes, help, and texts in the language of the user's settings.
    void theProgram() {
        const QString tool = QStringLiteral(VORNIX_PROGRAM_DIR "/vornix-card");
        QVERIFY(QFileInfo(tool).isExecutable());
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // XDG_CONFIG_HOME points to an empty folder, so the program first runs without user
        // settings. Later it reads Quendal/Vornix.conf from that folder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        // Returns the exit code, or -1 when the process did not end normally.
        auto run = [&](const QStringList& arguments, QByteArray* out = nullptr, QByteArray* err = nullptr) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(tool, arguments);
            process.waitForFinished(60000);
            if (out)
                *out = process.readAllStandardOutput();
            if (err)
                *err = process.readAllStandardError();
            return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };
        QByteArray out, err;
        QCOMPARE(run({"--help"}, &out), 0);
        QVERIFY(out.contains("import ROOT FILE [--name NAME]"));
        // No arguments is a usage error, which gives exit code 2. A missing root is an ordinary
        // failure, which gives 1, with a single error line.
        QCOMPARE(run({}, nullptr, &err), 2);
        QVERIFY(err.startsWith("vornix-card: "));
        QCOMPARE(run({"list", home.path() + "/none"}, nullptr, &err), 1);
        QCOMPARE(err.count('\n'), 1);

        QTemporaryDir card;
        MakeCard(card.path());
        const QString file = card.path() + QLatin1String("/depot.vorn");
        QCOMPARE(run({"export", card.path(), "DEPOT", file}), 0);
        QDir().mkpath(home.path() + QLatin1String("/Quendal"));
        QFile settings(home.path() + QLatin1String("/Quendal/Vornix.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // Choosing German in the settings changes the generated project name to PROJEKT_3.
        settings.write("[General]\nLANGUAGEID=DEU\n");
        settings.close();
        QCOMPARE(run({"import", card.path(), file}, &out), 0);
        QVERIFY2(out.contains("PROJEKT_3"), out.constData()); // the German word for project
        QCOMPARE(run({"list", card.path()}, &out), 0);
        QCOMPARE(out, QByteArray("OFFICES\n  MAIN\n    OFFICE1\n      SUPPLY1\n      EXHAUST1\n    "
                                 "HALL1\nDEPOT\nPROJEKT_3\n"));

        // A report in the language and with the temperature choice of the settings; the
        // temperature is shown unless the program switched it off.
        QVERIFY(QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/vornhtm.xsl"), card.path() + "/vornhtm.xsl"));
        QCOMPARE(run({"report", card.path(), "OFFICES"}, &out), 0);
        QCOMPARE(out, (card.path() + QStringLiteral("/vornhtm.htm\n")).toUtf8());
        QFile document(card.path() + QLatin1String("/vornhtm.xml"));
        QVERIFY(document.open(QIODevice::ReadOnly));
        QByteArray text = document.readAll();
        // With no SHOWTEMP in the settings, showtemp is 1. The active language is written into the
        // document.
        QVERIFY(text.contains("<VORNDATA showtemp=\"1\">\r\n<LANGUAGES active=\"DEU\">\r\n"));
        document.close();
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // SHOWTEMP=0 turns the temperature off, and the next report records showtemp="0".
        settings.write("[General]\nLANGUAGEID=DEU\nSHOWTEMP=0\n");
        settings.close();
        QCOMPARE(run({"report", card.path(), "OFFICES"}), 0);
        QVERIFY(document.open(QIODevice::ReadOnly));
        QVERIFY(document.readAll().contains("<VORNDATA showtemp=\"0\">"));
        // An unknown building fails with status 1 in the real program as well.
        QCOMPARE(run({"report", card.path(), "OFFICES", "--building", "NONE"}, nullptr, &err), 1);
    }
};

QTEST_GUILESS_MAIN(TestCardTool)
#include "tst_cardtool.moc"
