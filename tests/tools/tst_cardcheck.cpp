// vornix-card check: a card saved by the program passes; a small fixture card holding one of
// each problem gives exactly one line per problem; the card's bytes and times (last write and
// last access) stay as they were; the program's exit status, help and language.

#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "tests/model/testcatalogue.h"
#include "tools/cardcheck.h"
#include "tools/cardorder.h"
#include "tools/cardtool.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime T(QDate(2023, 4, 3), QTime(8, 0, 0));

// Every entry below a folder with its size, content digest, last-write and last-access time.
QStringList Snapshot(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        QByteArray content;
        if (S_ISREG(st.st_mode)) {
            // Read without touching the access time (the test's files are its own).
            QFile f;
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOATIME);
            if (fd >= 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
                content = f.readAll();
        }
        entries << QStringLiteral("%1 %2 %3 %4.%5 %6.%7")
                       .arg(path.mid(folder.size()))
                       .arg(st.st_size)
                       .arg(qHash(content))
                       .arg(st.st_mtim.tv_sec)
                       .arg(st.st_mtim.tv_nsec)
                       .arg(st.st_atim.tv_sec)
                       .arg(st.st_atim.tv_nsec);
    }
    entries.sort();
    return entries;
}

// A data file as the card holds it: lines ended by CR LF, last-write and access time set.
void WriteRecord(const QString& path, const QStringList& lines, const QDateTime& time) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const QString& line : lines)
        f.write(line.toLatin1() + "\r\n");
    f.flush(); // written before the times are set
    f.setFileTime(time, QFileDevice::FileModificationTime);
    f.setFileTime(time, QFileDevice::FileAccessTime);
}

// A record folder NAME with its data file NAME.DAT.
void WriteFolder(const QString& folder, const QStringList& lines, const QDateTime& time) {
    WriteRecord(folder + u'/' + QFileInfo(folder).fileName() + QLatin1String(".DAT"), lines, time);
}

const QStringList GoodGrille{"TYPE1", "POS1", "SIT1", "+60.0", "", ""};

// The fixture card: one of each problem a card can have, each described at its place.
// Returns the problems expected, "path relative to VORNDATA | text id | argument".
QStringList MakeFixtureCard(const QString& storage) {
    QStringList expected;
    auto expect = [&](const QString& path, const char* id, const QString& argument = QString()) {
        expected << path + u'|' + QLatin1String(id) + u'|' + argument;
    };
    const QString s = storage + u'/';

    // A building with 101 rooms: the next save would keep 100.
    WriteFolder(s + "BIG", {"BIG", "", "", "", "", "03042023", "1", "1", ""}, T.addSecs(-20));
    WriteFolder(s + "BIG/B", {"B", "", "", "", "+0.0", "+0.0", "+0.0", "", "", "", ""}, T.addSecs(-400));
    for (int i = 1; i <= 101; ++i) {
        const QString room = QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
        WriteFolder(s + "BIG/B/" + room, {"TYPE1", room}, T.addSecs(-1000 + 2 * i));
    }
    expect("BIG/B", "CHECK_TOO_MANY_CHILDREN", "101");

    WriteFolder(s + "P1", {"P1", "", "", "", "", "03042023", "1", "1", ""}, T.addSecs(-10));
    WriteRecord(s + "P1/ROOMTYPE.DAT", {"KITCHEN", "HALL", "kitchen"}, T);
    WriteFolder(s + "P1/B1", {"B1", "POS1", "POS1", "FAN", "+60.0", "-40.0", "+20.0", "", "", "", ""},
                T.addSecs(-30));
    // Not valid UTF-8: the program cannot open it.
    const bool rawName = ::mkdir(QFile::encodeName(s + "P1/B1/").append("\xff").constData(), 0755) == 0;
    if (rawName)
        expect("P1/B1/\\xff", "CHECK_NAME_NOT_UTF8");
    // Two files a card cannot tell apart.
    WriteRecord(s + "P1/B1/b1.dat", {"B1"}, T);
    expect("P1/B1/B1.DAT", "CHECK_CASE_TWIN", "b1.dat");
    expect("P1/B1/b1.dat", "CHECK_CASE_TWIN", "B1.DAT");
    // A folder with a "." is never read.
    WriteFolder(s + "P1/B1/OLD.1", {"TYPE1", "OLD1"}, T.addSecs(-40));
    expect("P1/B1/OLD.1", "CHECK_NAME_NOT_FOLDER", "\".\"");

    WriteFolder(s + "P1/B1/HALL1", {"HALL", "HALL1"}, T.addSecs(-36));
    WriteFolder(s + "P1/B1/KITCHEN1", {"KITCHEN", "KITCHEN2"}, T.addSecs(-38));
    WriteFolder(s + "P1/B1/STORE1", {"STORE", "STORE1"}, T.addSecs(-36));
    // A name line taken as written; one that cannot be a folder leaves the room where it is.
    WriteFolder(s + "P1/B1/OFFICE1", {"OFFICE", "office 1"}, T.addSecs(-44));
    WriteFolder(s + "P1/B1/OFFICE2", {"OFFICE", "../OFFICE"}, T.addSecs(-46));
    WriteFolder(s + "P1/B1/HALL1/SUPPLY1", GoodGrille, T.addSecs(-50));
    // The hood wrote two grilles within two seconds: the program's names give their order.
    WriteFolder(s + "P1/B1/HALL1/SUPPLY2", GoodGrille, T.addSecs(-50));
    // Grilles named by another program keep the order of their times, which two share.
    WriteFolder(s + "P1/B1/HALL1/VALVEA", GoodGrille, T.addSecs(-48));
    WriteFolder(s + "P1/B1/HALL1/VALVEB", GoodGrille, T.addSecs(-48));
    expect("P1/B1/HALL1", "CHECK_SAME_TIME", "2: VALVEA, VALVEB");
    WriteFolder(s + "P1/B1/KITCHEN1/EXHAUST1", {"TYPE1", "POS1", "SIT1", "-40.0"}, T.addSecs(-56));
    expect("P1/B1/KITCHEN1/EXHAUST1/EXHAUST1.DAT", "CHECK_FEW_LINES", "4/6");
    QDir().mkpath(s + "P1/B1/KITCHEN1/EXHAUST2");
    expect("P1/B1/KITCHEN1/EXHAUST2", "CHECK_DATA_FILE_MISSING", "EXHAUST2.DAT");
    WriteFolder(s + "P1/B1/KITCHEN1/SUPPLY1", {"GRILLETYPE_LONG", "POS1", "SIT1", "12,5", "", ""},
                T.addSecs(-54));
    expect("P1/B1/KITCHEN1/SUPPLY1/SUPPLY1.DAT", "CHECK_LINE_TOO_LONG", "1");
    expect("P1/B1/KITCHEN1/SUPPLY1/SUPPLY1.DAT", "CHECK_NOT_A_NUMBER", "4");
    expect("P1/B1/KITCHEN1", "CHECK_ROOM_NAME", "KITCHEN2");
    expect("P1/B1/OFFICE1", "CHECK_ROOM_NAME", "office 1");
    expect("P1/B1", "CHECK_SAME_TIME", "2: HALL1, STORE1");
    expect("P1/ROOMTYPE.DAT", "CHECK_LIST_REPEAT", "kitchen");

    // A NUL byte in a text line: exports and reports of the project fail.
    WriteFolder(s + "P2", {"P2", "", QString(QChar(0)), "", "", "03042023", "1", "1", ""}, T.addSecs(-14));
    // A list file larger than any the program writes, made sparse.
    WriteRecord(s + "P2/ROOMTYPE.DAT", {}, T);
    QFile::resize(s + "P2/ROOMTYPE.DAT", 1024 * 1024 + 1);
    // Names the program reads but a save cannot write again.
    WriteFolder(s + "P2/B\\1", {"B", "", "", "", "+0.0", "+0.0", "+0.0", "", "", "", ""}, T.addSecs(-30));
    expect("P2/B\\1", "CHECK_NAME_NOT_SAVED", "\"\\\"");
    const QString longName(241, u'L');
    WriteFolder(s + "P2/B\\1/" + longName, {"TYPE1", longName}, T.addSecs(-40));
    expect("P2/B\\1/" + longName, "CHECK_NAME_TOO_LONG", "241");
    expect("P2/B\\1/" + longName + "/" + longName + ".DAT", "CHECK_LINE_TOO_LONG", "2");
    expect("P2/ROOMTYPE.DAT", "CHECK_FILE_TOO_LARGE", "1048577");
    expect("P2/P2.DAT", "CHECK_LINE_NOT_XML", "3");
    return expected;
}

// Removes the fixture's folder whose name is not UTF-8, which Qt cannot name, so that the
// temporary folder can go.
struct RawNameCleanup {
    QString Storage;
    ~RawNameCleanup() { ::rmdir(QFile::encodeName(Storage + "/P1/B1/").append("\xff").constData()); }
};

QStringList Found(const QString& storage) {
    QStringList found;
    for (const TCardProblem& p : CheckCardStorage(storage)) {
        // Every path lies below the storage folder.
        if (!p.Path.startsWith(storage + u'/'))
            return {QStringLiteral("outside: ") + p.Path};
        found << p.Path.mid(storage.size() + 1) + u'|' + QLatin1String(p.TextId) + u'|' + p.Argument;
    }
    return found;
}

} // namespace

class TestCardCheck : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;

private slots:
    // What the program writes is what it reads back: nothing to report, deleted records and
    // a room renamed in memory included.
    void aCardSavedByTheProgramPasses() {
        QTemporaryDir dir;
        TVornApp app(dir.path() + QLatin1String("/VORNDATA"));
        auto* p = static_cast<TVornProject*>(app.CreateChild(QStringLiteral("OFFICES")));
        TVorn* b = p->CreateChild(QStringLiteral("MAIN"));
        for (const char* name : {"OFFICE1", "OFFICE2", "HALL1"}) {
            TVorn* r = b->CreateChild(QLatin1String(name));
            static_cast<TVornGrille*>(r->CreateChild(QStringLiteral("SUPPLY1")))->DesignFlow = 60.0;
            auto* g = static_cast<TVornGrille*>(r->CreateChild(QStringLiteral("EXHAUST1")));
            g->DesignFlow = -40.0;
            g->HasMeasuredFlow = true;
            g->MeasuredFlow = -38.25;
        }
        b->DeleteChildNamed(QStringLiteral("OFFICE2"));
        p->Save(DateNumber(2023, 4, 3) + 0.5);
        app.CreateChild(QStringLiteral("DEPOT"));
        static_cast<TVornProject*>(app.ChildAt(1))->Save(DateNumber(2023, 4, 3) + 0.6);
        QCOMPARE(Found(app.Name), QStringList());
    }

    // Grille files written after the save in another order than the grilles' numbers (as the
    // instrument writes measurements): the program takes that room's order from the names, and
    // check says so as information: no problem, exit status 0, nothing on the card changed.
    void grilleOrderFromNamesIsNoted() {
        QTemporaryDir dir;
        TVornApp app(dir.path() + QLatin1String("/VORNDATA"));
        auto* p = static_cast<TVornProject*>(app.CreateChild(QStringLiteral("OFFICES")));
        TVorn* b = p->CreateChild(QStringLiteral("MAIN"));
        for (const char* name : {"R1", "R2", "R3"}) {
            TVorn* r = b->CreateChild(QLatin1String(name));
            for (const char* grille : {"SUPPLY1", "SUPPLY2", "EXHAUST1"}) {
                static_cast<TVornGrille*>(r->CreateChild(QLatin1String(grille)))->DesignFlow =
                    grille[0] == 'S' ? 60.0 : -40.0;
            }
        }
        QVERIFY(p->Save(DateNumber(2023, 4, 3) + 0.5));
        const QString main = app.Name + QLatin1String("/OFFICES/MAIN/");
        const QDateTime later(QDate(2023, 4, 3), QTime(14, 0, 0));
        // R1: SUPPLY1 measured after the save. R2: EXHAUST1 measured, its place unchanged.
        WriteFolder(main + "R1/SUPPLY1", {"", "", "", "+60.0", "+58.0", "+21.0"}, later);
        WriteFolder(main + "R2/EXHAUST1", {"", "", "", "-40.0", "-41.0", "+21.0"}, later);
        // R3: SUPPLY2 before SUPPLY1.
        WriteFolder(main + "R3/SUPPLY2", {"", "", "", "+60.0", "+62.0", ""}, later);
        WriteFolder(main + "R3/SUPPLY1", {"", "", "", "+60.0", "+59.0", ""}, later.addSecs(60));
        const QStringList before = Snapshot(dir.path());
        QCOMPARE(RoomsOrderedByNames(app.Name), (QStringList{main + "R1", main + "R3"}));
        QCOMPARE(Found(app.Name), QStringList());

        const QString tool = QStringLiteral(VORNIX_PROGRAM_DIR "/vornix-card");
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(tool, {QStringLiteral("check"), dir.path()});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QCOMPARE(out.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{main + "R1: written after the last save, order taken from the names",
                              main + "R3: written after the last save, order taken from the names",
                              "No problems found in " + app.Name + "."}));
        QCOMPARE(Snapshot(dir.path()), before);
    }

    void everyKindOfProblemOnce() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        const RawNameCleanup cleanup{storage};
        const QStringList expected = MakeFixtureCard(storage);
        const QStringList before = Snapshot(dir.path());
        const QStringList found = Found(storage);
        QCOMPARE(found, expected);
        QCOMPARE(Snapshot(dir.path()), before);

        // The fixture shows every kind the checker knows, but for an unreadable entry (which
        // the test, run as any user, cannot make reliably).
        QStringList kinds;
        for (const QString& e : expected)
            kinds << e.section(u'|', 1, 1);
        for (int i = 0; i < CardProblemKindCount; ++i) {
            const QString id = QLatin1String(CardProblemTextIds[i]);
            if (id != QLatin1String("CHECK_UNREADABLE"))
                QVERIFY2(kinds.contains(id), qPrintable(id));
        }
    }

    // Many siblings of one time make one line for their folder: how many, and the first five
    // names (a line per sibling naming every other one grew with the square of their number).
    void manySiblingsSharingATimeMakeOneLine() {
        QTemporaryDir dir;
        const QString s = dir.path() + QLatin1String("/VORNDATA/");
        WriteFolder(s + "P", {"P", "", "", "", "", "03042023", "1", "1", ""}, T);
        for (int i = 1; i <= 40; ++i)
            WriteFolder(s + QStringLiteral("P/B%1").arg(i, 2, 10, QLatin1Char('0')),
                        {"B", "", "", "", "+0.0", "+0.0", "+0.0", "", "", "", ""},
                        T.addSecs(i <= 30 ? -20 : -2 * i));
        QCOMPARE(Found(dir.path() + QLatin1String("/VORNDATA")),
                 QStringList{"P|CHECK_SAME_TIME|30: B01, B02, B03, B04, B05, ..."});

        // Likewise, each of eight spellings of one name names at most five of the others.
        QTemporaryDir twins;
        const QString t = twins.path() + QLatin1String("/VORNDATA/");
        QDir().mkpath(t);
        for (const char* name : {"abc", "abC", "aBc", "aBC", "Abc", "AbC", "ABc", "ABC"})
            WriteRecord(t + QLatin1String(name), {}, T);
        const QStringList found = Found(twins.path() + QLatin1String("/VORNDATA"));
        QCOMPARE(found.size(), 8);
        QCOMPARE(found.first(), QStringLiteral("ABC|CHECK_CASE_TWIN|ABc, AbC, Abc, aBC, aBc, ..."));
    }

    // Lines the program would misread, and lines it reads as they are.
    void numbersAndDates_data() {
        QTest::addColumn<QStringList>("grille");
        QTest::addColumn<QStringList>("project");
        QTest::addColumn<QString>("problems"); // line numbers of CHECK_NOT_A_NUMBER, grille then project
        const QStringList grille = GoodGrille;
        const QStringList project{"P", "", "", "", "", "03042023", "1", "1", ""};
        auto g = [&](int i, const char* v) {
            QStringList l = grille;
            l[i] = QLatin1String(v);
            return l;
        };
        auto p = [&](int i, const char* v) {
            QStringList l = project;
            l[i] = QLatin1String(v);
            return l;
        };
        QTest::newRow("good") << grille << project << "";
        QTest::newRow("exponent, blanks, no sign") << g(3, " 1.5e1 ") << project << "";
        QTest::newRow("leading point") << g(3, ".5") << project << "";
        QTest::newRow("comma") << g(3, "12,5") << project << "g4";
        QTest::newRow("unit after the number") << g(4, "12 m3/h") << project << "g5";
        QTest::newRow("too large") << g(5, "1e999") << project << "g6";
        QTest::newRow("beyond what a line carries back") << g(3, "1.8e308") << project << "g4";
        QTest::newRow("text") << g(3, "abc") << project << "g4";
        QTest::newRow("empty design flow reads as 0") << g(3, "") << project << "";
        QTest::newRow("date not DDMMYYYY") << grille << p(5, "April 3") << "p6";
        QTest::newRow("no such day") << grille << p(5, "31022023") << "p6";
        QTest::newRow("unknown flow unit") << grille << p(6, "4") << "p7";
        QTest::newRow("unit with text") << grille << p(7, "2F") << "p8";
        QTest::newRow("unit 3 is no temperature unit") << grille << p(7, "3") << "p8";
        QTest::newRow("units with blanks and sign") << grille << p(6, " +3") << "";
    }
    void numbersAndDates() {
        QFETCH(QStringList, grille);
        QFETCH(QStringList, project);
        QTemporaryDir dir;
        const QString s = dir.path() + QLatin1String("/VORNDATA/");
        WriteFolder(s + "P", project, T);
        WriteFolder(s + "P/B", {"B", "", "", "", "+0.0", "+0.0", "+0.0", "", "", "", ""}, T.addSecs(-6));
        WriteFolder(s + "P/B/R1", {"T", "R1"}, T.addSecs(-10));
        WriteFolder(s + "P/B/R1/SUPPLY1", grille, T.addSecs(-20));
        QStringList lines;
        for (const QString& f : Found(dir.path() + QLatin1String("/VORNDATA"))) {
            QVERIFY2(f.section(u'|', 1, 1) == QLatin1String("CHECK_NOT_A_NUMBER"), qPrintable(f));
            lines << (f.startsWith(QLatin1String("P/P.DAT")) ? "p" : "g") + f.section(u'|', 2, 2);
        }
        QTEST(lines.join(u' '), "problems");
    }

    // A building without a measured result does not read its other measured lines.
    void buildingMeasuredLines() {
        QTemporaryDir dir;
        const QString s = dir.path() + QLatin1String("/VORNDATA/");
        WriteFolder(s + "P", {"P", "", "", "", "", "03042023", "1", "1", ""}, T);
        WriteFolder(s + "P/B", {"B", "", "", "", "+0.0", "+0.0", "+0.0", "n/a", "n/a", "", ""},
                    T.addSecs(-6));
        WriteFolder(s + "P/C", {"C", "", "", "", "+0.0", "+0.0", "+0.0", "n/a", "+1.0", "+1.0", ""},
                    T.addSecs(-4));
        QCOMPARE(Found(dir.path() + QLatin1String("/VORNDATA")),
                 QStringList{QStringLiteral("P/C/C.DAT|CHECK_NOT_A_NUMBER|8")});
    }

    // The program itself: exit status, texts from the catalogue in the user's language, help,
    // and a card left as it was.
    void theProgram() {
        const QString tool = QStringLiteral(VORNIX_PROGRAM_DIR "/vornix-card");
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        auto run = [&](const QStringList& arguments, QByteArray* out = nullptr) {
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(tool, arguments);
            process.waitForFinished(60000);
            if (out)
                *out = process.readAllStandardOutput();
            return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };
        QByteArray out;
        QCOMPARE(run({"--help"}, &out), 0);
        QVERIFY(out.contains("vornix-card check ROOT"));
        QVERIFY(out.contains("2-second time"));
        QCOMPARE(run({"check"}), 2);
        QCOMPARE(run({"check", home.path() + "/none"}), 1);

        QTemporaryDir clean;
        QDir().mkpath(clean.path() + QLatin1String("/VORNDATA"));
        QCOMPARE(run({"check", clean.path()}, &out), 0);
        QVERIFY2(out.startsWith("No problems found in "), out.constData());

        QTemporaryDir card;
        const RawNameCleanup cleanup{card.path() + QLatin1String("/VORNDATA")};
        const QStringList expected = MakeFixtureCard(cleanup.Storage);
        const QStringList before = Snapshot(card.path());
        QCOMPARE(run({"check", card.path()}, &out), 1);
        QCOMPARE(out.count('\n'), expected.size() + 1);
        QVERIFY2(out.contains("/VORNDATA/P1/B1/KITCHEN1: the data file names the room KITCHEN2"),
                 out.constData());
        QVERIFY(out.endsWith(QStringLiteral("Problems found: %1.\n").arg(expected.size()).toUtf8()));

        QDir().mkpath(home.path() + QLatin1String("/Quendal"));
        QFile settings(home.path() + QLatin1String("/Quendal/Vornix.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nLANGUAGEID=DEU\n");
        settings.close();
        QCOMPARE(run({"check", card.path()}, &out), 1);
        QVERIFY2(out.contains("/VORNDATA/P1/B1/KITCHEN1: die Datendatei nennt den Raum KITCHEN2"),
                 out.constData());
        QCOMPARE(Snapshot(card.path()), before);
    }
};

QTEST_GUILESS_MAIN(TestCardCheck)
#include "tst_cardcheck.moc"
