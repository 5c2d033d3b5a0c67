// Buildings, rooms and grilles in the card storage format: folders, data files, the children's
// order in the data files' last-write times, the failures, and that no card content makes a save
// write outside its project's folder. Built with VORNIX_ON_FAT, the same cases run on a FAT file
// system mounted through FUSE (two-second times, names that ignore case).

#include "model/cardtimes.h"
#include "model/uievents.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"
#include "testtree.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Builds a TLocalTime field by field; the milliseconds default to zero, so most callers give
// whole-second times.
TLocalTime Time(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    TLocalTime t;
    t.Year = y;
    t.Month = mo;
    t.Day = d;
    t.Hour = h;
    t.Minute = mi;
    t.Second = s;
    t.Millisecond = ms;
    return t;
}

// An odd second with a fraction: a FAT card keeps none of it, and the order must survive that.
const double T = NumberOfLocalTime(Time(2021, 3, 14, 10, 0, 1, 250));
// Stamps are day numbers, so this is one second in their unit: T - 4 * Second is four seconds
// before T.
constexpr double Second = 1.0 / 86400.0;

// Turns an expected stamp into the same packed date-time that FileDos gives for a file, so a check
// compares both sides in one form whatever finer parts either holds.
quint32 DosOf(double stamp) {
    return DosDateTime(LocalTimeOfNumber(stamp));
}

// When the last write time cannot be read, the result is 0xFFFFFFFF instead of a packed time, so a
// missing or unreadable file shows up in the compared value.
quint32 FileDos(const QString& path) {
    TLocalTime t;
    return SystemFileTimes().LastWriteTime(path, t) ? DosDateTime(t) : 0xFFFFFFFFu;
}

// Lists the Name each child holds in memory, in ChildAt order, for checks on the records
// themselves rather than on what was written.
QStringList Names(const TVorn& record) {
    QStringList names;
    for (int i = 0; i < record.ChildCount(); ++i)
        names << record.ChildAt(i)->Name;
    return names;
}

// Every path below a folder, relative to it, sorted.
QStringList Tree(const QString& folder) {
    // Each path has the folder's length cut off its front. With "X/P1/" the entries read "B1",
    // "B1/B1.DAT"; without the trailing slash each starts with "/", as
    // unstorableNamesAreNotWritten expects. Sorting makes the result independent of the order the
    // iterator walks in.
    QStringList paths;
    // Hidden and System entries are listed too, so dot-named folders count. Without
    // QDirIterator::FollowSymlinks a link is listed but not entered, so a link to a folder outside
    // shows as a single path.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next().mid(folder.size());
    paths.sort();
    return paths;
}

// The lines of a file as written on the card, CR LF ends checked.
QStringList FileLines(const QString& path) {
    // An empty file gives an empty list: it passes the end check, split gives one empty piece, and
    // count('\n') is 0, so mid keeps nothing.
    const QByteArray bytes = ReadBytes(path);
    // Any non-empty file must end in CR LF; otherwise a marker string is returned, so a QCOMPARE
    // failure shows what was wrong with the file instead of a list of lines.
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return {"<no CR LF at end>"};
    QStringList lines;
    // Splitting on LF leaves an empty piece after the last one; mid(0, count) drops it.
    // "A\r\nB\r\n" splits into "A\r", "B\r", "" and, with two LFs, keeps the first two.
    for (const QByteArray& line : bytes.split('\n').mid(0, bytes.count('\n'))) {
        // Every line must end in CR before its LF; the CR is chopped off and the rest decoded as
        // card text.
        if (!line.endsWith('\r'))
            return {"<line without CR>"};
        lines << DecodeCardText(line.chopped(1));
    }
    return lines;
}

// Counts the calls of a progress notification. The lambda captures this, so the Counter must
// outlive every Save or RemoveFromDisk call that is given its notify().
struct Counter {
    int calls = 0;
    ProgressNotify notify() {
        return [this] {
            ++calls;
        };
    }
};

} // namespace

// Each case works in a storage folder of its own under base, and a second tree on the same storage
// reads back what the first one wrote.
class TestCardStorage : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    // Root of all case folders: the temporary folder, or the FAT mount point once initTestCase has
    // mounted one.
    QString base;
    // Stays empty unless a FAT image was mounted; onFat and the unmount in cleanupTestCase key on
    // it.
    QString mountPoint;
    // Raised by each NewStorage call, data rows included, so no two runs of a case share a folder.
    int caseNumber = 0;

    bool onFat() const { return !mountPoint.isEmpty(); }

    // A fresh storage folder for one case: BASE/Cn/VORNDATA (not created).
    QString NewStorage() {
        // Only BASE/Cn is made. The third call, for example, makes BASE/C3 and returns
        // BASE/C3/VORNDATA, leaving that folder to the code under test or to WriteDataFile.
        const QString folder = base + QStringLiteral("/C%1").arg(++caseNumber);
        QDir().mkpath(folder);
        return folder + QStringLiteral("/VORNDATA");
    }

    // A root with project P1 and one building, as the card tree has it.
    struct Tree3 {
        // The root is held by unique_ptr, so the tree goes with the Tree3. project and building
        // are the records CreateChild returned below that root.
        std::unique_ptr<TestRoot> root;
        TVorn* project = nullptr;
        TVornBuilding* building = nullptr;
    };
    // The building is reached through static_cast, which relies on a project's CreateChild making
    // a TVornBuilding. Passing a name sets the first building's name: B0 and B9 start the ordering
    // cases.
    Tree3 NewTree(const QString& storage, const QString& buildingName = QStringLiteral("B1")) {
        Tree3 t;
        t.root = std::make_unique<TestRoot>(storage, nullptr);
        t.project = t.root->CreateChild("P1");
        t.building = static_cast<TVornBuilding*>(t.project->CreateChild(buildingName));
        return t;
    }

    // Type, position and situation are set in mixed or lower case; buildingRoundTrip expects them
    // upper-cased on the card ("DISC", "CEILING", "FREE").
    static TVornGrille* AddGrille(TVorn* room, const QString& name, double design) {
        auto* g = static_cast<TVornGrille*>(room->CreateChild(name));
        g->DesignFlow = design;
        g->GrilleType = "Disc";
        g->Position = "ceiling";
        g->Situation = "free";
        return g;
    }

private slots:
    // Without VORNIX_ON_FAT, base stays the temporary folder and every case runs on the local
    // disk.
    void initTestCase() {
        QVERIFY(temp.isValid());
        base = temp.path();
#ifdef VORNIX_ON_FAT
        const QString mkfs = QStandardPaths::findExecutable("mkfs.vfat", {"/usr/sbin", "/sbin", "/usr/bin"});
        const QString fusefat = QStandardPaths::findExecutable("fusefat");
        const QString fusermount = QStandardPaths::findExecutable("fusermount");
        // A QSKIP here skips the whole test case, because it happens in initTestCase.
        if (mkfs.isEmpty() || fusefat.isEmpty() || fusermount.isEmpty() ||
            ::access("/dev/fuse", R_OK | W_OK) != 0)
            QSKIP("No FAT mount here: the FAT cases need mkfs.vfat (dosfstools), fusefat, fusermount and "
                  "a usable /dev/fuse");
        // The image lies inside the temporary folder, so it goes with it. resize gives it its 64
        // MiB size without any data being written.
        const QString image = temp.filePath("card.img");
        QFile img(image);
        QVERIFY(img.open(QIODevice::WriteOnly) && img.resize(64 * 1024 * 1024));
        img.close();
        QCOMPARE(QProcess::execute(mkfs, {"-n", "CARD", image}), 0);
        const QString mnt = temp.filePath("card");
        QVERIFY(QDir().mkpath(mnt));
        // A failed mount skips instead of failing, since it depends on the machine and not on the
        // code under test.
        if (QProcess::execute(fusefat, {"-o", "rw+", image, mnt}) != 0)
            QSKIP("fusefat could not mount a FAT image here");
        bool mounted = false;
        // Waits for the mount point to show in /proc/mounts: at most 100 checks 50 ms apart, about
        // five seconds.
        for (int i = 0; i < 100 && !mounted; ++i) {
            QFile mounts("/proc/mounts");
            mounts.open(QIODevice::ReadOnly);
            // The spaces around the path match only that exact mount point, not one whose path
            // merely starts with it.
            mounted = mounts.readAll().contains(" " + QFile::encodeName(mnt) + " ");
            if (!mounted)
                QTest::qWait(50);
        }
        if (!mounted)
            QSKIP("fusefat did not mount the FAT image");
        // From here on every NewStorage folder lies on the FAT file system.
        mountPoint = mnt;
        base = mnt;
#endif
    }

    void cleanupTestCase() {
        // Restores the default file-time adapter and an empty events hook before unmounting, so
        // nothing set by a case stays active past the run.
        SetCardFileTimes(nullptr);
        SetProcessEventsHook({});
        if (onFat())
            QProcess::execute(QStandardPaths::findExecutable("fusermount"), {"-u", mountPoint});
    }

    // Runs after every case, so the adapter from orderSurvivesFatRounding and the hook from
    // progressAndEvents never reach the next case.
    void cleanup() {
        SetCardFileTimes(nullptr);
        SetProcessEventsHook({});
    }

    // --- saving and loading whole buildings ---------------------------------------------------

    void buildingRoundTrip() {
        const QString storage = NewStorage();
        Tree3 t = NewTree(storage);
        TVornBuilding* b = t.building;
        b->FanPositionIn = "ROOF";
        b->FanPositionOut = "CELLAR";
        // The test expects each of these three non-ASCII characters as a single byte on the card;
        // see the byte check below.
        b->FanType = QString::fromUtf16(u"EC-400 \u20AC\u00E9\u0081");
        // The figures are chosen for the rounding: 100.04 is written "+100.0", the tie -70.25
        // "-70.2", and 29.75 "+29.8".
        b->DesignIn = 100.04;
        b->DesignOut = -70.25;
        b->DesignResult = 29.75;
        b->Remarks = QString::fromUtf16(u"north wing, k\u00FCche & more");
        auto* kitchen = static_cast<TVornRoom*>(b->CreateChild("KITCHEN1"));
        kitchen->RoomType = "kitchen";
        TVornGrille* s = AddGrille(kitchen, "SUPPLY1", 50);
        s->HasMeasuredFlow = true;
        s->MeasuredFlow = 12.34;
        s->HasMeasuredTemp = true;
        s->MeasuredTemp = 21.05;
        AddGrille(kitchen, "EXHAUST1", -45);
        auto* hall = static_cast<TVornRoom*>(b->CreateChild("HALL1"));
        hall->RoomType = "HALL";

        QVERIFY(b->Save(T));
        const QString bf = storage + "/P1/B1/";
        // The building file has eleven lines: name, both fan positions, fan type, the three design
        // figures, three measured lines left empty because Measured is false, and the remarks.
        QCOMPARE(FileLines(bf + "B1.DAT"), (QStringList{"B1", "ROOF", "CELLAR", b->FanType, "+100.0", "-70.2",
                                                        "+29.8", "", "", "", b->Remarks}));
        // The room file holds its type, upper-cased, and then its name.
        QCOMPARE(FileLines(bf + "KITCHEN1/KITCHEN1.DAT"), (QStringList{"KITCHEN", "KITCHEN1"}));
        // The measured flow 12.34 is written as "+12.3" and the temperature 21.05 as "+21.1".
        QCOMPARE(FileLines(bf + "KITCHEN1/SUPPLY1/SUPPLY1.DAT"),
                 (QStringList{"DISC", "CEILING", "FREE", "+50.0", "+12.3", "+21.1"}));
        // Without measurements, the last two lines of a grille file are empty.
        QCOMPARE(FileLines(bf + "KITCHEN1/EXHAUST1/EXHAUST1.DAT"),
                 (QStringList{"DISC", "CEILING", "FREE", "-45.0", "", ""}));
        QVERIFY(ReadBytes(bf + "B1.DAT").contains("\r\nEC-400 \x80\xE9\x81\r\n"));
        // After a save, StoredName holds the name the record was written under.
        QCOMPARE(b->StoredName, QString("B1"));

        Tree3 back = NewTree(storage);
        QVERIFY(back.building->Load());
        TVornBuilding* l = back.building;
        QCOMPARE(l->FanPositionIn, QString("ROOF"));
        QCOMPARE(l->FanPositionOut, QString("CELLAR"));
        QCOMPARE(l->FanType, b->FanType);
        // What loads back is the tenth written on the card, not the value that was saved.
        QCOMPARE(l->DesignIn, 100.0);
        QCOMPARE(l->DesignOut, -70.2);
        QCOMPARE(l->DesignResult, 29.8);
        QVERIFY(!l->Measured);
        QCOMPARE(l->Remarks, b->Remarks);
        // Children load in the order they were saved in, here the order of creation.
        QCOMPARE(EntryTexts(*l), (QStringList{"KITCHEN1", "HALL1"}));
        auto* k = static_cast<TVornRoom*>(l->ChildAt(0));
        // The room type comes back as written: upper-cased.
        QCOMPARE(k->RoomType, QString("KITCHEN"));
        QCOMPARE(EntryTexts(*k), (QStringList{"SUPPLY1", "EXHAUST1"}));
        auto* g = static_cast<TVornGrille*>(k->ChildAt(0));
        // Supply comes from the file: the design flow of 50 is positive, while EXHAUST1's -45
        // makes it an exhaust.
        QVERIFY(g->Supply && g->HasMeasuredFlow && g->HasMeasuredTemp);
        QCOMPARE(g->MeasuredFlow, 12.3);
        QCOMPARE(g->MeasuredTemp, 21.1);
        QCOMPARE(g->GrilleType, QString("DISC"));
        auto* e = static_cast<TVornGrille*>(k->ChildAt(1));
        QVERIFY(!e->Supply && !e->HasMeasuredFlow && !e->HasMeasuredTemp);
        QCOMPARE(e->DesignFlow, -45.0);
    }

    void measuredTotalsRoundTrip() {
        const QString storage = NewStorage();
        Tree3 t = NewTree(storage);
        t.building->Measured = true;
        t.building->MeasuredIn = 95.0;
        t.building->MeasuredOut = -0.04;
        t.building->MeasuredResult = 94.96;
        QVERIFY(t.building->Save(T));
        QCOMPARE(FileLines(storage + "/P1/B1/B1.DAT").mid(7, 3), (QStringList{"+95.0", "+0.0", "+95.0"}));
        Tree3 back = NewTree(storage);
        QVERIFY(back.building->Load());
        QVERIFY(back.building->Measured);
        QCOMPARE(back.building->MeasuredIn, 95.0);
        QCOMPARE(back.building->MeasuredOut, 0.0);
        QCOMPARE(back.building->MeasuredResult, 95.0);
    }

    // Stamps: the record's file T, child i of n T - (n - i) * 2 s, passed on downwards.
    void stampsKeepOrder() {
        const QString storage = NewStorage();
        Tree3 t = NewTree(storage);
        t.project->Lines = QStringList{"P1"};
        t.root->Lines.clear();
        TVorn* p = t.project;
        // With the B1 from NewTree, the project now holds B1 to B4.
        for (const char* n : {"B2", "B3", "B4"})
            p->CreateChild(n);
        // ChildAt(3) is B4, which gets the room R1 with two grilles.
        TVorn* room = p->ChildAt(3)->CreateChild("R1");
        for (const char* n : {"SUPPLY1", "SUPPLY2"})
            room->CreateChild(n);
        QVERIFY(p->Save(T));
        const QString pf = storage + "/P1/";
        const QStringList names{"B1", "B2", "B3", "B4"};
        QCOMPARE(FileDos(pf + "P1.DAT"), DosOf(T));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(FileDos(pf + names[i] + "/" + names[i] + ".DAT"), DosOf(T - (4 - i) * 2 * Second));
        // B4's stamp is T - 2 s; R1, the only child of B4, is one slot of two seconds below that.
        const double roomStamp = T - 2 * Second - 2 * Second;
        QCOMPARE(FileDos(pf + "B4/R1/R1.DAT"), DosOf(roomStamp));
        // R1 has two grilles: SUPPLY1 is two slots below the room (4 s) and SUPPLY2 one slot (2
        // s).
        QCOMPARE(FileDos(pf + "B4/R1/SUPPLY1/SUPPLY1.DAT"), DosOf(roomStamp - 4 * Second));
        QCOMPARE(FileDos(pf + "B4/R1/SUPPLY2/SUPPLY2.DAT"), DosOf(roomStamp - 2 * Second));
        if (!onFat()) {
            // On a disk the times are the exact stamps.
            QVERIFY(qAbs(FileStamp(pf + "P1.DAT") - T) < 0.0005 * Second);
            QVERIFY(qAbs(FileStamp(pf + "B1/B1.DAT") - (T - 8 * Second)) < 0.0005 * Second);
        }

        // Reordered and with a deleted building at position 1 of four entries.
        p->ExchangeChildren(p->ChildAt(0), p->ChildAt(3)); // B4 B2 B3 B1
        // B2 stays as a deleted entry at position 1, and still takes its slot in the stamps below.
        p->DeleteChildNamed("B2");
        QVERIFY(p->Save(T + 60 * Second));
        // After the save the deleted entry is gone from the entries.
        QCOMPARE(EntryTexts(*p), (QStringList{"B4", "B3", "B1"}));
        const double t2 = T + 60 * Second;
        // Slots count all four entries, the deleted one included: B4 at position 0 gets 4 * 2 = 8
        // s, B3 at position 2 gets 4 s, B1 at position 3 gets 2 s.
        QCOMPARE(FileDos(pf + "B4/B4.DAT"), DosOf(t2 - 8 * Second));
        QCOMPARE(FileDos(pf + "B3/B3.DAT"), DosOf(t2 - 4 * Second));
        QCOMPARE(FileDos(pf + "B1/B1.DAT"), DosOf(t2 - 2 * Second));

        // A save of the project removes its folder first: the deleted building is gone then.
        p->RemoveFromDisk();
        QVERIFY(p->Save(t2 + 60 * Second));
        // The B2 folder is checked after a removal and a fresh save; those leave no folder for it.
        QVERIFY(!QFileInfo::exists(pf + "B2"));
        Tree3 back = NewTree(storage);
        QVERIFY(back.project->Load());
        QCOMPARE(EntryTexts(*back.project), (QStringList{"B4", "B3", "B1"}));
        // ChildAt(0) of the loaded project is B4, and its room R1 still lists its grilles in
        // order.
        QCOMPARE(EntryTexts(*back.project->ChildAt(0)->ChildAt(0)), (QStringList{"SUPPLY1", "SUPPLY2"}));
    }

    // Around both clock changes of a zone with summer time the stamps are instants two seconds
    // apart, so the children load in the order they were saved in.
    void orderAcrossClockChanges_data() {
        QTest::addColumn<QDateTime>("stamp"); // in UTC
        QTest::addColumn<QString>("local");   // the same as a local time, or empty: saved as the instant
        const auto utc = [](int month, int day, int hour, int minute, int second) {
            return QDateTime(QDate(2024, month, day), QTime(hour, minute, second), Qt::UTC);
        };
        // As a local date-time number: 02:00-03:00 does not exist that night.
        QTest::newRow("spring, local number") << utc(3, 31, 1, 0, 3) << "2024-03-31 03:00:03";
        // Saved as an instant at 01:00:01 UTC: the children fall from 00:59:51 to 00:59:59 UTC,
        // which is 01:59:51 to 01:59:59 winter time, before the jump.
        QTest::newRow("spring, instant") << utc(3, 31, 1, 0, 1) << "";
        // 02:00:03 in winter time, the second time the clocks show it that night.
        QTest::newRow("autumn, instant") << utc(10, 27, 1, 0, 3) << "";
        // 02:00:01 UTC is 03:00:01 winter time, so the children are stamped in the hour of local
        // times that occurs twice that night.
        QTest::newRow("autumn, local number after") << utc(10, 27, 2, 0, 1) << "2024-10-27 03:00:01";
    }
    void orderAcrossClockChanges() {
        QFETCH(QDateTime, stamp);
        QFETCH(QString, local);
        if (onFat())
            QSKIP("the FUSE file system converts times in its own zone; covered on the disk");
        // The old TZ value is kept and whether it was set at all, so the guard below can restore
        // exactly that.
        const QByteArray zone = qgetenv("TZ");
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        // tzset makes the C library read the changed TZ; without it the local conversions would
        // keep the old zone.
        qputenv("TZ", "Europe/Berlin");
        ::tzset();
        // The guard also runs when a QVERIFY or QCOMPARE returns early, so a failing row cannot
        // leave the process in Berlin time.
        const auto restoreZone = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", zone);
            else
                qunsetenv("TZ");
            ::tzset();
        });

        const QString storage = NewStorage();
        // B0 from NewTree and B1 to B4 from the loop make five buildings.
        Tree3 t = NewTree(storage, "B0");
        QStringList names{"B0"};
        for (int i = 1; i < 5; ++i) {
            names << QStringLiteral("B%1").arg(i);
            t.project->CreateChild(names.last());
        }
        const qint64 instant = stamp.toMSecsSinceEpoch();
        // A row with a local text is saved through the date-time number; an empty one through the
        // instant in milliseconds.
        if (!local.isEmpty()) {
            // fromString with no zone gives a local QDateTime; only its fields are used, to build
            // the card's local-time number.
            const QDateTime l = QDateTime::fromString(local, "yyyy-MM-dd HH:mm:ss");
            QVERIFY(t.project->Save(
                NumberOfLocalTime(Time(l.date().year(), l.date().month(), l.date().day(), l.time().hour(),
                                       l.time().minute(), l.time().second()))));
        } else {
            QVERIFY(t.project->SaveAtInstant(instant));
        }

        const QString pf = storage + "/P1/";
        qint64 previous = 0;
        // Building i of five must be written exactly (5 - i) * 2000 ms before the project's
        // instant, and each later one strictly later than the one before.
        for (int i = 0; i < 5; ++i) {
            qint64 at = 0;
            QVERIFY(SystemFileTimes().LastWriteInstant(pf + names[i] + "/" + names[i] + ".DAT", at));
            QCOMPARE(at, instant - (5 - i) * 2000);
            QVERIFY(at > previous);
            previous = at;
        }
        Tree3 back = NewTree(storage);
        QVERIFY(back.project->Load());
        QCOMPARE(EntryTexts(*back.project), names);
    }

    // The same order through a file-time adapter that rounds like a card, on any disk.
    void orderSurvivesFatRounding() {
        // From here until cleanup, file times pass through the adapter that rounds them like a
        // card.
        TFatFileTimes fat;
        SetCardFileTimes(&fat);
        const QString storage = NewStorage();
        Tree3 t = NewTree(storage, "B9");
        TVorn* p = t.project;
        // The names fall while the positions rise, so a load in name order would reverse them; the
        // order must come from the times.
        for (const char* n : {"B8", "B7", "B6", "B5", "B4"})
            p->CreateChild(n);
        QVERIFY(p->Save(T));
        // B9 is at position 0 of 6: T - 12 s = 09:59:49.250, and the adapter keeps 09:59:48. The
        // expected time is built as 10:00:48 minus a minute because the seconds cannot go below
        // zero.
        QCOMPARE(FileStamp(storage + "/P1/B9/B9.DAT"),
                 NumberOfLocalTime(Time(2021, 3, 14, 10, 0, 1 - 12 - 1 + 60, 0)) - 60 * Second);
        Tree3 back = NewTree(storage);
        QVERIFY(back.project->Load());
        // The order survives although the fractions of a second and the odd seconds are gone.
        QCOMPARE(EntryTexts(*back.project), (QStringList{"B9", "B8", "B7", "B6", "B5", "B4"}));
    }

    void loadOrder() {
        const QString storage = NewStorage();
        const QString pf = storage + "/P1/";
        const double t = T;
        // Same two-second time: case-insensitive name order ("alpha" before "BETA").
        WriteDataFile(pf + "BETA/BETA.DAT", {"BETA"}, t);
        WriteDataFile(pf + "alpha/alpha.DAT", {"ALPHA"}, t + 0.4 * Second);
        WriteDataFile(pf + "EARLY/EARLY.DAT", {"EARLY"}, t - 2 * Second);
        QVERIFY(QDir().mkpath(pf + "NOFILE"));           // no data file: last
        WriteDataFile(pf + "NOTES", {"not a child"});    // a file is never a child
        WriteDataFile(pf + "OLD.1/OLD.1.DAT", {"x"}, t); // a "." in the name: never loaded
        // A hidden folder has a dot in its name too, so it is never loaded either.
        WriteDataFile(pf + ".HIDDEN/.HIDDEN.DAT", {"x"}, t);
        Tree3 back = NewTree(storage);
        QVERIFY(back.project->Load());
        // EARLY is oldest; alpha and BETA share a two-second time, so their names decide; NOFILE,
        // with no data file, comes last.
        QCOMPARE(EntryTexts(*back.project), (QStringList{"EARLY", "alpha", "BETA", "NOFILE"}));
        // StoredName comes from the folder the record was loaded from.
        QCOMPARE(back.project->ChildAt(0)->StoredName, QString("EARLY"));
        auto* noFile = static_cast<TVornBuilding*>(back.project->ChildAt(3));
        // The record without a data file keeps no lines and its figures keep their defaults.
        QVERIFY(noFile->Lines.isEmpty());
        QCOMPARE(noFile->DesignIn, 0.0);
        QVERIFY(!noFile->Measured);
    }

    // A room's grilles named as the program names them keep the order of their numbers whatever
    // their files' times say (the instrument writes measurements into them); any other grille
    // follows the numbered ones of its kind in the order of its time. Each grille as
    // "NAME design-flow seconds", the seconds relative to the save; "-" for no data file.
    void grilleOrderFromNames_data() {
        QTest::addColumn<QStringList>("grilles");
        QTest::addColumn<QStringList>("order");
        // SUPPLY1 is written 30 s after the save, newer than all the others, yet stays first
        // because of its number.
        QTest::newRow("measured after the save")
            << QStringList{"SUPPLY1 +60 30", "SUPPLY2 +40 -4", "EXHAUST1 -50 -2"}
            << QStringList{"SUPPLY1", "SUPPLY2", "EXHAUST1"};
        QTest::newRow("measured in reverse")
            << QStringList{"SUPPLY1 +60 40", "SUPPLY2 +40 30", "EXHAUST2 -50 20", "EXHAUST1 -50 50"}
            << QStringList{"SUPPLY1", "SUPPLY2", "EXHAUST1", "EXHAUST2"};
        // The supplies VENT (-12 s) and GRID (-8 s) follow SUPPLY1 and SUPPLY2 in time order;
        // DUCT, an exhaust by its flow, follows EXHAUST1 and EXHAUST2. Supplies come before
        // exhausts.
        QTest::newRow("other names after the numbered ones of their kind, in time order")
            << QStringList{"VENT +10 -12", "SUPPLY2 +20 -10", "GRID +30 -8",    "SUPPLY1 +40 20",
                           "DUCT -10 -14", "EXHAUST2 -20 -6", "EXHAUST1 -30 -4"}
            << QStringList{"SUPPLY1", "SUPPLY2", "VENT", "GRID", "EXHAUST1", "EXHAUST2", "DUCT"};
        // Compared as text, "SUPPLY10" would come before "SUPPLY9"; compared as numbers the order
        // is 9, 10, 11, 100.
        QTest::newRow("numbers compare as numbers")
            << QStringList{"SUPPLY100 +1 -2", "SUPPLY10 +1 -4", "SUPPLY9 +1 -6", "SUPPLY11 +1 -8"}
            << QStringList{"SUPPLY9", "SUPPLY10", "SUPPLY11", "SUPPLY100"};
        // Only SUPPLY2 counts as a numbered name. The rest, a zero, a leading zero, an underscore
        // or no digit, follow by time: SUPPLYX at -10 s, SUPPLY_3 at -6, SUPPLY0 at -4, SUPPLY01
        // at -2.
        QTest::newRow("not the program's names")
            << QStringList{"SUPPLY01 +1 -2", "SUPPLY0 +1 -4", "SUPPLY_3 +1 -6", "SUPPLY2 +1 -8",
                           "SUPPLYX +1 -10"}
            << QStringList{"SUPPLY2", "SUPPLYX", "SUPPLY_3", "SUPPLY0", "SUPPLY01"};
        // The sign of the design flow sets the kind. EXHAUST2 (+15) sorts as an unnumbered supply
        // after SUPPLY2, and SUPPLY1 (-20) as an unnumbered exhaust after EXHAUST1.
        QTest::newRow("the kind by the design flow")
            << QStringList{"SUPPLY1 -20 -10", "EXHAUST1 -10 -2", "SUPPLY2 +10 -4", "EXHAUST2 +15 -6"}
            << QStringList{"SUPPLY2", "EXHAUST2", "EXHAUST1", "SUPPLY1"};
        // SUPPLY1 has only its folder and still keeps its numbered place.
        QTest::newRow("a grille without data file")
            << QStringList{"SUPPLY1 - 0", "SUPPLY2 +10 -4", "EXHAUST1 -10 -2"}
            << QStringList{"SUPPLY1", "SUPPLY2", "EXHAUST1"};
        // Supply1 is written 14 s after supply2 and still comes first by its number, whatever the
        // case of its letters.
        QTest::newRow("letter case ignored")
            << QStringList{"supply2 +10 -4", "Supply1 +10 10"} << QStringList{"Supply1", "supply2"};
    }
    void grilleOrderFromNames() {
        QFETCH(QStringList, grilles);
        QFETCH(QStringList, order);
        // Only the letter case row has "case" in its tag.
        if (onFat() && QString(QTest::currentDataTag()).contains("case"))
            QSKIP("fusefat keeps no lower-case short names");
        const QString storage = NewStorage();
        const QString rf = storage + "/P1/B1/ROOM1/";
        WriteDataFile(storage + "/P1/B1/B1.DAT", {"B1"}, T);
        // The room file's time is older than the building file's, like a saved tree.
        WriteDataFile(rf + "ROOM1.DAT", {"OFFICE", "ROOM1"}, T - 2 * Second);
        for (const QString& g : grilles) {
            const QStringList parts = g.split(' ');
            if (parts[1] == "-")
                QVERIFY(QDir().mkpath(rf + parts[0]));
            else
                WriteDataFile(rf + parts[0] + "/" + parts[0] + ".DAT",
                              {"DISC", "WALL", "FREE", parts[1], parts[1], ""},
                              T + parts[2].toInt() * Second);
        }
        Tree3 t = NewTree(storage);
        QVERIFY(t.building->Load());
        QCOMPARE(t.building->ChildCount(), 1);
        const TVorn* room = t.building->ChildAt(0);
        QCOMPARE(Names(*room), order);
        // Each record holds what its own folder held.
        for (int i = 0; i < room->ChildCount(); ++i) {
            const auto* grille = static_cast<const TVornGrille*>(room->ChildAt(i));
            // A row starts with its grille's name and a space, so the filter picks that grille's
            // own row. The names have no regular expression characters.
            const QString given = grilles.filter(QRegularExpression("^" + grille->Name + " ")).value(0);
            const QString flow = given.section(' ', 1, 1);
            // Both sides go through FormatFlow, so the loaded value only has to match to the
            // written tenth; a grille without a data file must keep +0.0.
            QCOMPARE(TVorn::FormatFlow(grille->DesignFlow),
                     flow == "-" ? QString("+0.0") : TVorn::FormatFlow(flow.toDouble()));
        }
    }

    // The grid renames grilles after deletions, not their entries: a save orders the grilles by
    // the names they are written under, and a load gives that order back.
    void saveOrdersByTheWrittenNames() {
        const QString storage = NewStorage();
        Tree3 t = NewTree(storage);
        TVorn* room = t.building->CreateChild("ROOM1");
        QList<TVornGrille*> grilles;
        // SUPPLY1 to SUPPLY10 get design flows of 10 to 100.
        for (int i = 1; i <= 10; ++i)
            grilles << AddGrille(room, QStringLiteral("SUPPLY%1").arg(i), 10.0 * i);
        // Deleting the first eight leaves SUPPLY9 (90) and SUPPLY10 (100), which are then renamed
        // as the grid does it.
        for (int i = 0; i < 8; ++i)
            room->DeleteChild(grilles[i]);
        grilles[8]->Name = "SUPPLY1";
        grilles[9]->Name = "SUPPLY2";
        AddGrille(room, "SUPPLY3", 5.0);
        QVERIFY(t.building->Save(T));
        // The records are put in the order of their new names.
        QCOMPARE(Names(*room), (QStringList{"SUPPLY1", "SUPPLY2", "SUPPLY3"}));
        Tree3 back = NewTree(storage);
        QVERIFY(back.building->Load());
        const TVorn* loaded = back.building->ChildAt(0);
        QCOMPARE(Names(*loaded), (QStringList{"SUPPLY1", "SUPPLY2", "SUPPLY3"}));
        // The loaded SUPPLY1 is the one that held 90, and SUPPLY3 the one added with 5.
        QCOMPARE(static_cast<const TVornGrille*>(loaded->ChildAt(0))->DesignFlow, 90.0);
        QCOMPARE(static_cast<const TVornGrille*>(loaded->ChildAt(2))->DesignFlow, 5.0);
    }

    void dataFileNameIgnoresCase() {
        const QString storage = NewStorage();
        const QString pf = storage + "/P1/";
        // The data file is named in lower case and is still read.
        WriteDataFile(pf + "B1/b1.dat", {"B1", "ROOF"}, T);
        WriteDataFile(pf + "B2/B2.DAT", {"B2", "CELLAR"}, T - 2 * Second);
        Tree3 back = NewTree(storage);
        QVERIFY(back.project->Load());
        // B2 is two seconds older, so it loads first; FanPositionIn below shows that B1's
        // lower-case file was read.
        QCOMPARE(EntryTexts(*back.project), (QStringList{"B2", "B1"}));
        QCOMPARE(static_cast<TVornBuilding*>(back.project->ChildAt(1))->FanPositionIn, QString("ROOF"));
    }

    // --- short and odd data files ----------------------------------------------------------------

    void buildingLines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("fanType");
        QTest::addColumn<double>("designOut");
        QTest::addColumn<bool>("measured");
        QTest::addColumn<double>("measuredIn");
        QTest::addColumn<QString>("remarks");
        QTest::newRow("full") << QStringList{"B1", "A", "B", "T", "1", "-2", "-1", "5", "-4", "1", "R"} << "T"
                              << -2.0 << true << 5.0 << "R";
        QTest::newRow("empty line 9") << QStringList{"B1", "A", "B", "T", "1", "-2", "-1", "5", "-4", "", "R"}
                                      << "T" << -2.0 << false << 0.0 << "R";
        // Lines missing from a short file still reset the fields: the remarks come back empty, not
        // "before".
        QTest::newRow("short") << QStringList{"B1", "A", "B", "T"} << "T" << 0.0 << false << 0.0 << "";
        QTest::newRow("empty file") << QStringList{} << "" << 0.0 << false << 0.0 << "";
        // "12,5" reads as 12, and the comma stops the number; "abc" reads as 0; the line " 3"
        // makes the totals measured.
        QTest::newRow("comma and letters") << QStringList{"B1", "", "", "", "", "12,5", "", "abc", "", " 3"}
                                           << "" << 12.5 - 0.5 << true << 0.0 << "";
    }
    void buildingLines() {
        QFETCH(QStringList, lines);
        QFETCH(QString, fanType);
        QFETCH(double, designOut);
        QFETCH(bool, measured);
        QFETCH(double, measuredIn);
        QFETCH(QString, remarks);
        const QString storage = NewStorage();
        WriteDataFile(storage + "/P1/B1/B1.DAT", lines, T);
        Tree3 t = NewTree(storage);
        // The "before" values show whether Load overwrites fields that the file does not hold.
        t.building->FanType = "before";
        t.building->Remarks = "before";
        QVERIFY(t.building->Load());
        QCOMPARE(t.building->FanType, fanType);
        QCOMPARE(t.building->DesignOut, designOut);
        QCOMPARE(t.building->Measured, measured);
        QCOMPARE(t.building->MeasuredIn, measuredIn);
        QCOMPARE(t.building->Remarks, remarks);
    }

    void grilleLines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("supply");
        QTest::addColumn<double>("design");
        QTest::addColumn<bool>("hasFlow");
        QTest::addColumn<bool>("hasTemp");
        // The kind follows the sign of the design flow, not the name.
        QTest::newRow("supply named, exhaust flow")
            << "SUPPLY3" << QStringList{"T", "P", "S", "-20.0", "", ""} << false << -20.0 << false << false;
        QTest::newRow("exhaust named, supply flow")
            << "EXHAUST1" << QStringList{"T", "P", "S", "+15.0", "+14.0", ""} << true << 15.0 << true
            << false;
        QTest::newRow("zero keeps name's kind")
            << "EXHAUST2" << QStringList{"T", "P", "S", "+0.0", "", "+20.1"} << false << 0.0 << false << true;
        // 0.04 would be written "+0.0", so the name decides: exhaust. The value itself loads
        // unrounded.
        QTest::newRow("0.04 keeps name's kind")
            << "EXHAUST2" << QStringList{"T", "P", "S", "0.04"} << false << 0.04 << false << false;
        // 0.05 would be written "+0.1", so the grille is a supply although it is named as an
        // exhaust.
        QTest::newRow("0.05 is written +0.1: supply")
            << "EXHAUST2" << QStringList{"T", "P", "S", "0.05"} << true << 0.05 << false << false;
        QTest::newRow("-0.1 is exhaust")
            << "SUPPLY1" << QStringList{"T", "P", "S", "-0.1"} << false << -0.1 << false << false;
        // Written back as "-0.1", which reads as exhaust: the kind follows the written flow.
        QTest::newRow("-0.05 is exhaust")
            << "SUPPLY1" << QStringList{"T", "P", "S", "-0.05"} << false << -0.05 << false << false;
        // A value beyond a double loads as 0.0, and the name decides the kind.
        QTest::newRow("beyond a double reads as no number")
            << "EXHAUST1" << QStringList{"T", "P", "S", "1e400"} << false << 0.0 << false << false;
        QTest::newRow("beyond what a line carries back reads as no number")
            << "EXHAUST1" << QStringList{"T", "P", "S", "1.8e308"} << false << 0.0 << false << false;
        QTest::newRow("no measurement lines")
            << "SUPPLY1" << QStringList{"T", "P", "S", "+30.0"} << true << 30.0 << false << false;
        // "abc" loads as 0.0, leaving the name's kind; the lines "x" and " " still count as
        // measurements being present.
        QTest::newRow("not a number")
            << "SUPPLY1" << QStringList{"T", "P", "S", "abc", "x", " "} << true << 0.0 << true << true;
    }
    void grilleLines() {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        QFETCH(bool, supply);
        QFETCH(double, design);
        QFETCH(bool, hasFlow);
        QFETCH(bool, hasTemp);
        const QString storage = NewStorage();
        WriteDataFile(storage + "/P1/B1/R1/" + name + "/" + name + ".DAT", lines, T);
        Tree3 t = NewTree(storage);
        QVERIFY(t.building->Load());
        auto* g = static_cast<TVornGrille*>(t.building->ChildAt(0)->ChildAt(0));
        QCOMPARE(g->Supply, supply);
        QCOMPARE(g->DesignFlow, design);
        QCOMPARE(g->HasMeasuredFlow, hasFlow);
        QCOMPARE(g->HasMeasuredTemp, hasTemp);
    }

    // The file holds only two lines: Position is read from the second, while Situation and
    // DesignFlow keep what they held.
    void shortGrilleFileKeepsFields() {
        const QString storage = NewStorage();
        WriteDataFile(storage + "/P1/B1/R1/SUPPLY1/SUPPLY1.DAT", {"DISC", "WALL"}, T);
        Tree3 t = NewTree(storage);
        TVorn* room = t.building->CreateChild("R1");
        auto* g = static_cast<TVornGrille*>(room->CreateChild("SUPPLY1"));
        g->Situation = "KEPT";
        g->DesignFlow = 7;
        g->HasMeasuredFlow = true;
        QVERIFY(g->Load());
        QCOMPARE(g->Position, QString("WALL"));
        QCOMPARE(g->Situation, QString("KEPT"));
        QCOMPARE(g->DesignFlow, 7.0);
        // The measured flow flag is cleared even though the file has no line for it.
        QVERIFY(!g->HasMeasuredFlow);
    }

    // Without a stored folder, Load succeeds, drops all children and keeps the record's own lines.
    void missingFolderLoadsEmpty() {
        const QString storage = NewStorage();
        Tree3 t = NewTree(storage);
        t.building->Lines = QStringList{"kept"};
        t.building->CreateChild("OLD");
        QVERIFY(t.building->Load());
        QCOMPARE(t.building->ChildCount(), 0);
        QCOMPARE(t.building->Lines, QStringList{"kept"});
    }

    void unreadableFolderFailsLoad() {
        if (onFat())
            QSKIP("covered on the disk");
        const QString storage = NewStorage();
        QVERIFY(QDir().mkpath(storage));
        TestRoot root(storage, nullptr);
        // A load that cannot read its folder must fail and not load empty.
        TVorn* project = root.CreateChild(QString(300, u'P')); // too long for any folder name
        QVERIFY(!project->Load());
    }

    // --- rooms: the name from the card -----------------------------------------------------------

    void roomNameFromCard_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        // The second line of the room file gives the room its name; every name below that is
        // unsafe or cannot be stored gives way to the folder's name, KITCHEN1.
        QTest::newRow("another room") << "KITCHEN2"
                                      << "KITCHEN2";
        QTest::newRow("as written") << "kitchen 3"
                                    << "kitchen 3";
        QTest::newRow("accented") << QString::fromUtf16(u"K\u00DCCHE 2")
                                  << QString::fromUtf16(u"K\u00DCCHE 2");
        QTest::newRow("parent folders") << "../../EVIL"
                                        << "KITCHEN1";
        QTest::newRow("absolute") << "/tmp/EVIL"
                                  << "KITCHEN1";
        QTest::newRow("dots only") << ".."
                                   << "KITCHEN1";
        QTest::newRow("dot") << "."
                             << "KITCHEN1";
        QTest::newRow("empty") << ""
                               << "KITCHEN1";
        QTest::newRow("backslash") << "..\\..\\X"
                                   << "KITCHEN1";
        // An escape character followed by a terminal sequence.
        QTest::newRow("control character") << "HALL\x1b[2J"
                                           << "KITCHEN1";
        // Longer than a card's file names can bear: the save could never write that folder.
        QTest::newRow("300 letters") << QString(300, u'K') << "KITCHEN1";
    }
    void roomNameFromCard() {
        QFETCH(QString, line);
        QFETCH(QString, name);
        // The FAT skip applies only to names outside ASCII, the accented row among them.
        const bool ascii =
            std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (onFat() && !ascii)
            QSKIP("fusefat writes no folder names outside ASCII; a card's own FAT driver does");
        const QString storage = NewStorage();
        const QString pf = storage + "/P1/";
        WriteDataFile(pf + "B1/B1.DAT", {"B1"}, T);
        WriteDataFile(pf + "B1/KITCHEN1/KITCHEN1.DAT", {"KITCHEN", line}, T - 2 * Second);
        WriteDataFile(pf + "B1/KITCHEN1/SUPPLY1/SUPPLY1.DAT", {"DISC", "WALL", "FREE", "+10.0"},
                      T - 4 * Second);
        // Lists everything under the temporary folder outside this project. Tree's paths start
        // with "/", so prefixing temp.path() gives absolute paths to test against pf.
        const auto outsideProject = [&] {
            QStringList paths = Tree(temp.path());
            paths.removeIf([&](const QString& p) { return (temp.path() + p).startsWith(pf); });
            return paths;
        };
        const QStringList outsideBefore = outsideProject();

        Tree3 t = NewTree(storage);
        QVERIFY(t.building->Load());
        TVorn* room = t.building->ChildAt(0);
        QCOMPARE(room->Name, name);
        // The record is renamed but remembers where it was loaded from, and its entry keeps that
        // name until a save.
        QCOMPARE(room->StoredName, QString("KITCHEN1"));
        QCOMPARE(EntryTexts(*t.building), QStringList{"KITCHEN1"});

        // As a project save does: remove the stored folder, write everything again.
        QVERIFY(t.building->RemoveFromDisk());
        QVERIFY(t.building->Save(T + 10 * Second));
        // After the save the entry holds the name from the card, and the folders are written under
        // it.
        QCOMPARE(EntryTexts(*t.building), QStringList{name});
        QStringList expected{"B1",
                             "B1/B1.DAT",
                             "B1/" + name,
                             "B1/" + name + "/" + name + ".DAT",
                             "B1/" + name + "/SUPPLY1",
                             "B1/" + name + "/SUPPLY1/SUPPLY1.DAT"};
        expected.sort();
        QCOMPARE(Tree(pf), expected);
        // Nothing appeared anywhere else.
        QCOMPARE(outsideProject(), outsideBefore);
    }

    // Rooms whose data files name them alike, or after another room's folder, keep apart: each
    // room is written back into a folder of its own with its grilles.
    void roomNamesFromCardStayApart_data() {
        // Each room file's second line is the name. A name the tree already has, ignoring case,
        // gives way to the room's folder name.
        QTest::addColumn<QStringList>("lines"); // line 1 of the rooms in folders R1, R2, R3
        QTest::addColumn<QStringList>("names");
        QTest::newRow("clean names alike") << QStringList{"OFFICE 1", "OFFICE1", "OFFICE_1"}
                                           << QStringList{"OFFICE 1", "OFFICE1", "OFFICE_1"};
        // Only the first room takes "office"; the two that repeat it, ignoring case, fall back to
        // R2 and R3.
        QTest::newRow("same ignoring case")
            << QStringList{"office", "OFFICE", "Office"} << QStringList{"office", "R2", "R3"};
        // "R3" is the folder of a later room, so the first room keeps R1.
        QTest::newRow("another room's folder")
            << QStringList{"R3", "HALL", "KITCHEN"} << QStringList{"R1", "HALL", "KITCHEN"};
        // "r1" matches the first room's folder ignoring case, so the second room stays R2; the
        // third room's "R2" is then taken, so it stays R3.
        QTest::newRow("a later room's folder, that room renamed")
            << QStringList{"HALL", "r1", "R2"} << QStringList{"HALL", "R2", "R3"};
    }
    void roomNamesFromCardStayApart() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, names);
        const QString storage = NewStorage();
        const QString bf = storage + "/P1/B1/";
        WriteDataFile(bf + "B1.DAT", {"B1"}, T);
        for (int i = 0; i < 3; ++i) {
            const QString room = QStringLiteral("R%1").arg(i + 1);
            // The rooms are stamped T - 8 s, T - 6 s and T - 4 s, so they load as R1, R2, R3.
            WriteDataFile(bf + room + "/" + room + ".DAT", {"OFFICE", lines[i]}, T - (8 - 2 * i) * Second);
            // The measured flow 1, 2 or 3 marks which folder the grille came from, and the loop at
            // the end checks it.
            WriteDataFile(bf + room + "/SUPPLY1/SUPPLY1.DAT",
                          {"DISC", "WALL", "FREE", "+10.0", QString("+%1.0").arg(i + 1)}, T - 20 * Second);
        }
        Tree3 t = NewTree(storage);
        QVERIFY(t.building->Load());
        QCOMPARE(Names(*t.building), names);
        QVERIFY(t.building->RemoveFromDisk());
        QVERIFY(t.building->Save(T + 10 * Second));

        Tree3 back = NewTree(storage);
        QVERIFY(back.building->Load());
        QCOMPARE(back.building->ChildCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const TVorn* room = back.building->ChildAt(i);
            QCOMPARE(room->ChildCount(), 1);
            // Each room got its own grille back, not another room's.
            QCOMPARE(static_cast<const TVornGrille*>(room->ChildAt(0))->MeasuredFlow, double(i + 1));
        }
    }

    // --- saving: entries, names, limits, failures --------------------------------------------------

    void saveDropsDeletedAndTakesNames() {
        const QString storage = NewStorage();
        Tree3 t = NewTree(storage);
        TVorn* a = t.building->CreateChild("A1");
        TVorn* gone = t.building->CreateChild("GONE");
        gone->CreateChild("SUPPLY1");
        t.building->DeleteChild(gone);
        // A renamed record is written under its new name.
        a->Name = "A2";
        QVERIFY(t.building->Save(T));
        QCOMPARE(EntryTexts(*t.building), QStringList{"A2"});
        QCOMPARE(a->StoredName, QString("A2"));
        QVERIFY(QFileInfo::exists(storage + "/P1/B1/A2/A2.DAT"));
        // The deleted room is not written at all.
        QVERIFY(!QFileInfo::exists(storage + "/P1/B1/GONE"));
    }

    void atMostHundredChildren() {
        const QString storage = NewStorage();
        Tree3 t = NewTree(storage);
        t.building->CreateChild("DEL");
        // Entries R000 to R101 follow the deleted DEL, which does not count towards the limit.
        for (int i = 0; i < 102; ++i)
            t.building->CreateChild(QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')));
        t.building->DeleteChildNamed("DEL"); // a deleted entry does not count
        QVERIFY(t.building->Save(T));
        Tree3 back = NewTree(storage);
        QVERIFY(back.building->Load());
        // Only the first 100 are written: R000 to R099.
        QCOMPARE(back.building->ChildCount(), 100);
        QCOMPARE(back.building->EntryText(0), QString("R000"));
        QCOMPARE(back.building->EntryText(99), QString("R099"));
    }

    void storageErrors() {
        const QString storage = NewStorage();
        const QString bf = storage + "/P1/B1/";
        // A file where the room's folder belongs, a folder where its data file belongs.
        WriteDataFile(bf + "BAD", {"x"});
        QVERIFY(QDir().mkpath(bf + "BADFILE/BADFILE.DAT"));
        Tree3 t = NewTree(storage);
        TVorn* bad = t.building->CreateChild("BAD");
        TVorn* badFile = t.building->CreateChild("BADFILE");
        TVorn* good = t.building->CreateChild("GOOD");
        QVERIFY(!bad->Save(T));
        QVERIFY(!badFile->Save(T));
        badFile->Name = "BADFILE";
        // The parent carries on with the next child and reports its own result.
        QVERIFY(t.building->Save(T));
        QVERIFY(QFileInfo::exists(bf + "GOOD/GOOD.DAT"));
        QCOMPARE(good->StoredName, QString("GOOD"));
        // The file in the way is left as it was.
        QVERIFY(QFileInfo(bf + "BAD").isFile());
    }

    void unstorableNamesAreNotWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "..";
        QTest::newRow("path") << "../../X";
        QTest::newRow("dot") << "A.B";
        QTest::newRow("empty") << "";
        QTest::newRow("backslash") << "A\\B";
    }
    void unstorableNamesAreNotWritten() {
        QFETCH(QString, name);
        const QString storage = NewStorage();
        // The snapshot is taken before any folder for this case exists.
        const QStringList before = Tree(base);
        Tree3 t = NewTree(storage);
        TVorn* room = t.building->CreateChild("R1");
        room->Name = name;
        room->CreateChild("SUPPLY1");
        // The room's own save fails for each of these names.
        QVERIFY(!room->Save(T));
        QVERIFY(t.building->Save(T));
        const QString own = storage.mid(base.size());
        // own starts with "/", as Tree's paths do, for example "/C7/VORNDATA". Only the storage
        // path down to B1.DAT may appear: no room folder and no SUPPLY1.
        QStringList expected = before + QStringList{own, own + "/P1", own + "/P1/B1", own + "/P1/B1/B1.DAT"};
        expected.sort();
        QCOMPARE(Tree(base), expected);
    }

    void progressAndEvents() {
        int events = 0;
        SetProcessEventsHook([&] { ++events; });
        const QString storage = NewStorage();
        Tree3 t = NewTree(storage);
        TVorn* room = t.building->CreateChild("R1");
        room->CreateChild("SUPPLY1");
        room->CreateChild("EXHAUST1");
        Counter saved;
        QVERIFY(t.building->Save(T, saved.notify()));
        // Four records, the building, the room and two grilles, give one notification and one
        // events call each.
        QCOMPARE(saved.calls, 4);
        QCOMPARE(events, 4);
        // Removing and writing again, as a project save does: twice per record.
        Counter again;
        QVERIFY(t.building->RemoveFromDisk(again.notify()));
        QCOMPARE(again.calls, 4);
        // The building's whole folder is gone after the removal.
        QVERIFY(!QFileInfo::exists(storage + "/P1/B1"));
        QVERIFY(t.building->Save(T, again.notify()));
        // again now holds the removal's four calls plus the save's, which must match
        // ProgressSteps.
        QCOMPARE(again.calls, t.building->ProgressSteps());
        // Without a notification nothing is called, and nothing breaks.
        QVERIFY(t.building->Save(T));
    }

    // --- removing ------------------------------------------------------------------------------

    void removeFromDisk() {
        const QString storage = NewStorage();
        const QString bf = storage + "/P1/B1/";
        WriteDataFile(bf + "B1.DAT", {"B1"}, T);
        // R1 holds a file that is not a child, and EXTRA is a room made only of a data file.
        WriteDataFile(bf + "R1/R1.DAT", {"T", "R1"}, T);
        WriteDataFile(bf + "R1/NOTES", {"x"});
        WriteDataFile(bf + "EXTRA/EXTRA.DAT", {"x"});
        Tree3 t = NewTree(storage);
        QVERIFY(t.building->Load());
        Counter removed;
        QVERIFY(t.building->RemoveFromDisk(removed.notify()));
        // The building, R1 and EXTRA were loaded: three records, three notifications.
        QCOMPARE(removed.calls, 3);
        // The folder goes with everything in it, the stray NOTES file included, while the
        // project's folder stays.
        QVERIFY(!QFileInfo::exists(bf));
        QVERIFY(QFileInfo::exists(storage + "/P1"));
        // Nothing stored: nothing to do.
        Counter none;
        // With nothing stored, RemoveFromDisk still succeeds and makes no calls.
        QVERIFY(t.building->RemoveFromDisk(none.notify()));
        QCOMPARE(none.calls, 0);
    }

    void removeLeavesFoldersWithDot() {
        const QString storage = NewStorage();
        const QString pf = storage + "/P1/";
        WriteDataFile(pf + "P1.DAT", {"P1"});
        WriteDataFile(pf + "OLD.1/KEEP.DAT", {"x"});
        WriteDataFile(pf + "B1/B1.DAT", {"B1"});
        // P1.DAT and B1 go; the folder with a dot stays, so pf itself remains.
        RemoveFolderTree(pf);
        QCOMPARE(Tree(pf), (QStringList{"OLD.1", "OLD.1/KEEP.DAT"}));
        RemoveFolderTree(storage + "/NONE/"); // a missing folder is passed over
    }

    void symbolicLinksAreNeverFollowed() {
        if (onFat())
            QSKIP("a FAT card has no symbolic links");
        const QString storage = NewStorage();
        // The outside folder lies in the temporary folder itself, outside any storage folder, and
        // is named after the case number.
        const QString outside = temp.filePath(QStringLiteral("outside%1").arg(caseNumber));
        WriteDataFile(outside + "/O.DAT", {"outside"});
        WriteDataFile(outside + "/SUB/SUB.DAT", {"outside"});
        // Its contents are taken now, to prove that nothing under it changes.
        const QStringList outsideBefore = Tree(outside);
        const QString bf = storage + "/P1/B1/";
        WriteDataFile(bf + "B1.DAT", {"B1"}, T);
        // A link inside B1 points at the outside folder.
        QVERIFY(QFile::link(outside, bf + "LINKED"));
        // Loading does not take the link for a room.
        Tree3 t = NewTree(storage);
        QVERIFY(t.building->Load());
        // The link is not loaded as a room, although what it points to has data files.
        QCOMPARE(t.building->ChildCount(), 0);
        // A room of that name is not written through the link.
        TVorn* room = t.building->CreateChild("LINKED");
        room->CreateChild("SUB");
        // Writing a room of the same name must fail and not write through the link.
        QVERIFY(!room->Save(T));
        // Removing removes the link, not what it points to.
        QVERIFY(t.building->RemoveFromDisk());
        QVERIFY(!QFileInfo::exists(bf));
        QCOMPARE(Tree(outside), outsideBefore);
        // A stored folder that is itself a link: only the link goes.
        QVERIFY(QDir().mkpath(storage + "/P1"));
        // This time the building's own stored folder is the link.
        QVERIFY(QFile::link(outside, storage + "/P1/B1"));
        QVERIFY(t.building->RemoveFromDisk());
        QVERIFY(!QFileInfo(storage + "/P1/B1").isSymLink());
        QCOMPARE(Tree(outside), outsideBefore);
    }
};

// The test runs without a GUI: the cases need no windows.
QTEST_GUILESS_MAIN(TestCardStorage)
#include "tst_cardstorage.moc"
