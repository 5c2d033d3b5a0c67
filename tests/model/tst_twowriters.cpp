// The instrument writes the same card as the program: a save keeps every measured line the
// instrument wrote since the project was read, whenever during the save it wrote it, together with
// the user's design; a grille the user deleted but the instrument measured meanwhile is reported
// before the save, and so is any other program's change. Two programs saving under one name never
// both succeed, and the storage lock is held once however many take it at once.

#include "model/cardchanges.h"
#include "model/cardtext.h"
#include "model/cardwritehook.h"
#include "model/storagelock.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "platform/core/filetimes.h"
#include "testcatalogue.h"
#include "testtree.h"
#include "testvolume.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const double T = DateNumber(2024, 3, 14) + 9.0 / 24.0;
constexpr double Second = 1.0 / 86400.0;

// P1/B1/R1 with SUPPLY1, SUPPLY2 and EXHAUST1, none measured; B2/R1 with one grille.
void StoreProject(const QString& storage) {
    TVornApp root(storage);
    auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
    p->ProjectNumber = QStringLiteral("24-3");
    for (const char* b : {"B1", "B2"}) {
        auto* room =
            static_cast<TVornRoom*>(p->CreateChild(QLatin1String(b))->CreateChild(QStringLiteral("R1")));
        room->RoomType = QStringLiteral("OFFICE");
        static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY1")))->DesignFlow = 100.0;
        if (QLatin1String(b) == QLatin1String("B1")) {
            static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY2")))->DesignFlow = 80.0;
            static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("EXHAUST1")))->DesignFlow = -90.0;
        }
    }
    QVERIFY(p->Save(T));
}

QString GrilleFile(const QString& storage, const QString& grille, const QString& building = "B1") {
    return QStringLiteral("%1/P1/%2/R1/%3/%3.DAT").arg(storage, building, grille);
}

// The flow hood measuring a grille: an ordinary write into the grille file where it lies now
// (open, truncate, write), keeping the design lines. False when the file is not there.
bool Measure(const QString& file, const QString& flow) {
    QStringList lines;
    if (ReadCardLines(file, lines) != CardRead::Read)
        return false;
    while (lines.size() < 6)
        lines.append(QString());
    lines[4] = flow;
    lines[5] = QStringLiteral("+21.5");
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return false;
    const QByteArray bytes = JoinCardLines(lines);
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return written;
}

QStringList Lines(const QString& file) {
    QStringList lines;
    ReadCardLines(file, lines);
    return lines;
}

// Mounts a small card of the kind: "fat" (fusefat), "exfat" (exfat-fuse) or "disk" (a plain
// folder). The storage folder's parent, or empty with the reason.
QString MountCard(const QString& kind, TTestVolume& volume, const QTemporaryDir& dir, QString& why) {
    const QString mount = dir.filePath(QStringLiteral("card"));
    if (kind == QLatin1String("fat") &&
        !volume.MountFat(dir.filePath(QStringLiteral("card.img")), 16 * 1024 * 1024, mount, why))
        return QString();
    if (kind == QLatin1String("exfat") &&
        !volume.MountExfat(dir.filePath(QStringLiteral("card.img")), 16 * 1024 * 1024, mount, why))
        return QString();
    QDir().mkpath(mount);
    return mount;
}

// The time the save gives each live record's data file: the record's stamp, its children stepping
// back two seconds each from it (deleted children keep their places in the count).
std::vector<std::pair<const TVorn*, qint64>> PrescribedTimes(const TVorn& record, qint64 instant) {
    std::vector<std::pair<const TVorn*, qint64>> times{{&record, instant}};
    const int n = record.ChildCount();
    for (int i = 0; i < n; ++i) {
        const TVorn* child = record.ChildAt(i);
        if (child->Deleted)
            continue;
        const auto below = PrescribedTimes(*child, instant - qint64(n - i) * 2000);
        times.insert(times.end(), below.begin(), below.end());
    }
    return times;
}

// The first data file whose last-write time is not the prescribed one, or empty.
QString WrongTime(const std::vector<std::pair<const TVorn*, qint64>>& times) {
    for (const auto& [record, instant] : times) {
        qint64 actual = 0;
        if (record->Lines.isEmpty())
            continue;
        if (!SystemFileTimes().LastWriteInstant(record->DataFilePath(), actual) ||
            DosDateTimeOfInstant(actual) != DosDateTimeOfInstant(instant))
            return record->DataFilePath();
    }
    return QString();
}

// The two ways a save writes: staged and renamed into place, or file by file on a volume whose
// folder renames lose content.
void AddSaveWays() {
    QTest::addColumn<bool>("renames");
    QTest::newRow("staged") << true;
    QTest::newRow("file by file") << false;
}

TVornProject* Project(TVornApp& root) {
    return static_cast<TVornProject*>(root.FindChild(QStringLiteral("P1")));
}

TVornGrille* Grille(TVornProject& p, const char* name) {
    return static_cast<TVornGrille*>(p.FindChild("B1")->FindChild("R1")->FindChild(QLatin1String(name)));
}

} // namespace

class TestTwoWriters : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;

private slots:
    void cleanup() {
        SetCardWriteHook({});
        TVornProject::StageByFolderRename = true;
    }

    // The user edits SUPPLY1's design and deletes EXHAUST1 in memory; the instrument measures
    // SUPPLY1 and SUPPLY2 at one point of the save: before it starts, or before any of its writes
    // and renames, or after the last. Each grille file then holds the user's design and the
    // instrument's measurement, whichever way the volume lets the save write.
    void instrumentWritesDuringTheSave_data() { AddSaveWays(); }
    void instrumentWritesDuringTheSave() {
        QFETCH(bool, renames);
        TVornProject::StageByFolderRename = renames;
        bool beyond = false;
        for (int at = 0; !beyond; ++at) {
            QTemporaryDir dir;
            const QString storage = dir.path() + QLatin1String("/VORNDATA");
            StoreProject(storage);
            TVornApp root(storage);
            root.Load();
            TVornProject& p = *Project(root);
            Grille(p, "SUPPLY1")->DesignFlow = 150.0;
            Grille(p, "EXHAUST1")->Parent->DeleteChildNamed(QStringLiteral("EXHAUST1"));

            bool measured = false;
            const auto measure = [&] {
                measured = Measure(GrilleFile(storage, "SUPPLY1"), "+98.0") &&
                           Measure(GrilleFile(storage, "SUPPLY2"), "+77.5");
            };
            if (at == 0)
                measure();
            QVERIFY(TakeCardChanges(p).DeletedMeasured.empty());
            int calls = 0;
            SetCardWriteHook([&](const QString&) {
                if (++calls == at)
                    measure();
                return true;
            });
            const bool saved = p.Save(T + 60 * Second);
            SetCardWriteHook({});
            beyond = at > calls;
            if (beyond)
                measure();
            const QString where = QStringLiteral("measured at step %1 of %2").arg(at).arg(calls);
            QVERIFY2(saved, qPrintable(where + u' ' + p.ErrorText));
            // A write that met no file (between the renames) failed for the instrument, which
            // measures again; every write that succeeded is on the card.
            if (!measured)
                continue;
            if (beyond) {
                // After the save the window takes it in by following the card.
                TakeCardChanges(p, false);
            }
            QCOMPARE(Lines(GrilleFile(storage, "SUPPLY1")).mid(3, 2), QStringList({"+150.0", "+98.0"}));
            QCOMPARE(Lines(GrilleFile(storage, "SUPPLY2")).mid(3, 2), QStringList({"+80.0", "+77.5"}));
            QVERIFY2(!QFileInfo::exists(GrilleFile(storage, "EXHAUST1")), qPrintable(where));
            QCOMPARE(Grille(p, "SUPPLY1")->MeasuredLines(), QStringList({"+98.0", "+21.5"}));
            QCOMPARE(Grille(p, "SUPPLY2")->MeasuredLines(), QStringList({"+77.5", "+21.5"}));
            // Read back, the card gives the same.
            TVornApp again(storage);
            again.Load();
            QCOMPARE(Grille(*Project(again), "SUPPLY1")->MeasuredLines(), QStringList({"+98.0", "+21.5"}));
        }
    }

    // Before the save: measured lines of live grilles are taken in; a deleted grille measured since
    // it was read is reported with its value, and kept when the user says so; what another program
    // added, removed or changed is named.
    void changesBeforeTheSave() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        StoreProject(storage);
        TVornApp root(storage);
        root.Load();
        TVornProject& p = *Project(root);
        QVERIFY(TakeCardChanges(p).Empty());

        Grille(p, "EXHAUST1")->Parent->DeleteChildNamed(QStringLiteral("EXHAUST1"));
        QVERIFY(Measure(GrilleFile(storage, "EXHAUST1"), "-77.5"));
        QVERIFY(Measure(GrilleFile(storage, "SUPPLY1"), "+98.0"));
        QVERIFY(Measure(GrilleFile(storage, "SUPPLY1", "B2"), "+12.3"));
        TCardChanges changes = TakeCardChanges(p);
        QCOMPARE(changes.Taken, QStringList({"P1/B1/R1/SUPPLY1", "P1/B2/R1/SUPPLY1"}));
        QCOMPARE(changes.DeletedMeasured.size(), size_t(1));
        QCOMPARE(changes.DeletedMeasured[0].Path, QStringLiteral("P1/B1/R1/EXHAUST1"));
        QCOMPARE(changes.DeletedMeasured[0].Value, QStringLiteral("-77.5"));
        QVERIFY(changes.Other.empty());
        // Taken once: the next look finds nothing new, but the deleted grille is asked about again.
        changes = TakeCardChanges(p);
        QVERIFY(changes.Taken.isEmpty());
        QCOMPARE(changes.DeletedMeasured.size(), size_t(1));

        // "No": the grille stays, with the instrument's measurement, and the save keeps it.
        QVERIFY(KeepDeletedGrille(*changes.DeletedMeasured[0].Grille));
        QVERIFY(!Grille(p, "EXHAUST1")->Deleted);
        QCOMPARE(Grille(p, "EXHAUST1")->MeasuredLines().value(0), QStringLiteral("-77.5"));
        QVERIFY(TakeCardChanges(p).Empty());
        QVERIFY(p.Save(T + 60 * Second));
        QCOMPARE(Lines(GrilleFile(storage, "EXHAUST1")).value(4), QStringLiteral("-77.5"));

        // Another program's changes: a room added, a room file and a list file changed, a
        // building removed.
        QVERIFY(TakeCardChanges(p).Empty());
        WriteDataFile(storage + "/P1/B1/R9/R9.DAT", {"OFFICE", "R9"});
        WriteDataFile(storage + "/P1/B1/R1/R1.DAT", {"KITCHEN", "R1"});
        WriteDataFile(storage + "/P1/ROOMTYPE.DAT", {"OFFICE", "KITCHEN", "HALL"});
        RemoveFolderTree(storage + "/P1/B2/");
        changes = TakeCardChanges(p);
        QStringList named;
        for (const TCardChanges::TOther& other : changes.Other)
            named << QStringLiteral("%1 %2").arg(other.Path).arg(int(other.Kind));
        named.sort();
        QCOMPARE(named, QStringList({"P1/B1/R1 2", "P1/B1/R9 0", "P1/B2 1", "P1/ROOMTYPE.DAT 2"}));
    }

    // Saved under a name that another program took since the project was made (or renamed): the
    // save is refused, names the project and leaves the other project as it is.
    void nameTakenMeanwhileIsRefused_data() { AddSaveWays(); }
    void nameTakenMeanwhileIsRefused() {
        QFETCH(bool, renames);
        TVornProject::StageByFolderRename = renames;
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        StoreProject(storage);
        TVornApp window(storage);
        window.Load();
        auto* mine = static_cast<TVornProject*>(window.CreateChild(QStringLiteral("P2")));
        mine->Client = QStringLiteral("MINE");
        {
            // The card tool stores its own P2 meanwhile.
            TVornApp tool(storage);
            tool.Load();
            auto* theirs = static_cast<TVornProject*>(tool.CreateChild(QStringLiteral("P2")));
            theirs->Client = QStringLiteral("THEIRS");
            QVERIFY(theirs->Save(T));
        }
        QVERIFY(!mine->Save(T + 60 * Second));
        QVERIFY(mine->NameTaken);
        QVERIFY2(mine->ErrorText.contains(QLatin1String("P2")), qPrintable(mine->ErrorText));
        QCOMPARE(Lines(storage + "/P2/P2.DAT").value(2), QStringLiteral("THEIRS"));
        // Renamed, it is saved beside the other.
        mine->Name = QStringLiteral("P3");
        QVERIFY(mine->Save(T + 62 * Second));
        QCOMPARE(Lines(storage + "/P2/P2.DAT").value(2), QStringLiteral("THEIRS"));
        QCOMPARE(Lines(storage + "/P3/P3.DAT").value(2), QStringLiteral("MINE"));
    }

    // Two imports of one name, the second run whole at every point of the first: exactly one of
    // them stores the project, the other is refused, and the stored project is the winner's whole.
    void twoImportsUnderOneName_data() { AddSaveWays(); }
    void twoImportsUnderOneName() {
        QFETCH(bool, renames);
        TVornProject::StageByFolderRename = renames;
        bool beyond = false;
        for (int at = 1; !beyond; ++at) {
            QTemporaryDir dir;
            const QString storage = dir.path() + QLatin1String("/VORNDATA");
            StoreProject(storage);
            const auto make = [](TVornApp& root, const char* client) {
                auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P2")));
                p->Client = QLatin1String(client);
                p->CreateChild(QStringLiteral("B1"))
                    ->CreateChild(QStringLiteral("R1"))
                    ->CreateChild(QStringLiteral("SUPPLY1"));
                return p;
            };
            TVornApp first(storage);
            TVornApp second(storage);
            TVornProject* a = make(first, "FIRST");
            TVornProject* b = make(second, "SECOND");
            int calls = 0;
            bool secondRan = false;
            bool secondSaved = false;
            SetCardWriteHook([&](const QString&) {
                if (++calls == at && !secondRan) {
                    secondRan = true;
                    secondSaved = b->Save(T + 2 * Second);
                }
                return true;
            });
            const bool firstSaved = a->Save(T);
            SetCardWriteHook({});
            beyond = !secondRan;
            if (beyond)
                secondSaved = b->Save(T + 2 * Second);
            const QString where =
                QStringLiteral("second at step %1: %2 / %3").arg(at).arg(a->ErrorText, b->ErrorText);
            QVERIFY2(firstSaved != secondSaved, qPrintable(where));
            QCOMPARE(Lines(storage + "/P2/P2.DAT").value(2), QLatin1String(firstSaved ? "FIRST" : "SECOND"));
            QVERIFY2(QFileInfo::exists(storage + "/P2/B1/R1/SUPPLY1/SUPPLY1.DAT"), qPrintable(where));
        }
    }

    // A new project (as an import writes it) and a save of a read and edited one give every data
    // file the time that keeps the order of its siblings on the card, or fail naming a file.
    void savedTimesHoldOnCards_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FAT") << QStringLiteral("fat");
        QTest::newRow("exFAT") << QStringLiteral("exfat");
    }
    void savedTimesHoldOnCards() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        TTestVolume volume;
        QString why;
        const QString card = MountCard(kind, volume, dir, why);
        if (card.isEmpty())
            QSKIP(qPrintable(why));
        const QString storage = card + QLatin1String("/VORNDATA");
        const qint64 first = QDateTime(QDate(2024, 3, 14), QTime(9, 0)).toMSecsSinceEpoch();
        {
            TVornApp root(storage);
            auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
            for (const char* b : {"B1", "B2", "B3"}) {
                TVorn* building = p->CreateChild(QLatin1String(b));
                for (const char* r : {"R1", "R2"}) {
                    auto* room = static_cast<TVornRoom*>(building->CreateChild(QLatin1String(r)));
                    static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY1")))->DesignFlow = 50;
                    static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("EXHAUST1")))->DesignFlow =
                        -50;
                }
            }
            const auto times = PrescribedTimes(*p, first);
            const bool saved = p->SaveAtInstant(first);
            QVERIFY2(saved || p->ErrorText.contains(storage), qPrintable(p->ErrorText));
            if (!saved)
                return;
            QCOMPARE(WrongTime(times), QString());
        }
        TVornApp root(storage);
        root.Load();
        TVornProject& p = *Project(root);
        QCOMPARE(EntryTexts(p), QStringList({"B1", "B2", "B3"}));
        p.DeleteChildNamed(QStringLiteral("B2"));
        p.CreateChild(QStringLiteral("B4"))
            ->CreateChild(QStringLiteral("R1"))
            ->CreateChild(QStringLiteral("SUPPLY1"));
        const qint64 second = first + 3600 * 1000;
        const auto times = PrescribedTimes(p, second);
        const bool saved = p.SaveAtInstant(second);
        QVERIFY2(saved || p.ErrorText.contains(storage), qPrintable(p.ErrorText));
        if (!saved)
            return;
        QCOMPARE(WrongTime(times), QString());
        TVornApp again(storage);
        again.Load();
        QCOMPARE(EntryTexts(*Project(again)), QStringList({"B1", "B3", "B4"}));
    }

    // Many processes take the lock at once: never two hold it, and a release removes only the
    // releaser's own lock. A lock path that is no regular file is refused without being opened.
    void lockIsHeldOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("disk") << QStringLiteral("disk");
        QTest::newRow("FAT") << QStringLiteral("fat");
        QTest::newRow("exFAT") << QStringLiteral("exfat");
    }
    void lockIsHeldOnce() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        TTestVolume volume;
        QString why;
        const QString card = MountCard(kind, volume, dir, why);
        if (card.isEmpty())
            QSKIP(qPrintable(why));
        const QString storage = card + u'/';
        // The count of holders lies on the disk: it is the test's, not the card's.
        const QString count = dir.path() + QLatin1String("/holders");
        constexpr int processes = 25;
        std::vector<pid_t> children;
        for (int i = 0; i < processes; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                int result = 0;
                for (int round = 0; round < 20; ++round) {
                    TStorageLock lock(storage);
                    if (!lock.Acquire())
                        continue;
                    // Inside: the holder count must be one.
                    const int fd =
                        ::open(QFile::encodeName(count).constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
                    if (fd < 0)
                        result = 1;
                    else
                        ::close(fd);
                    ::usleep(200);
                    ::unlink(QFile::encodeName(count).constData());
                }
                ::_exit(result);
            }
            children.push_back(child);
        }
        int twice = 0;
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            twice += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
        }
        QCOMPARE(twice, 0);
        // fusefat sometimes brings a removed lock back (a file removed while another process
        // reads it); it names an ended process then, and the next save takes it over.
        if (kind != QLatin1String("fat"))
            QVERIFY(!QFileInfo::exists(storage + TStorageLock::FileName()));
        {
            TStorageLock next(storage);
            QVERIFY(next.Acquire());
        }

        // A lock taken over from a holder thought gone stays when that holder releases.
        {
            TStorageLock first(storage);
            QVERIFY(first.Acquire());
            WriteDataFile(storage + TStorageLock::FileName(), {QString::number(::getpid()), "host", "other"});
        }
        QVERIFY(QFileInfo::exists(storage + TStorageLock::FileName()));
        QFile::remove(storage + TStorageLock::FileName());

        // A FIFO in the lock's place: refused at once, named, never opened (that would block).
        if (kind != QLatin1String("disk"))
            return;
        QVERIFY(::mkfifo(QFile::encodeName(storage + TStorageLock::FileName()).constData(), 0600) == 0);
        TStorageLock fifo(storage);
        QVERIFY(!fifo.Acquire());
        QVERIFY(fifo.NotRegular());
        QCOMPARE(fifo.Owner(), storage + TStorageLock::FileName());
    }
};

QTEST_GUILESS_MAIN(TestTwoWriters)
#include "tst_twowriters.moc"
