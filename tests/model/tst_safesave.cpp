// A project save never costs the stored project: the new tree is staged beside the old one and
// swapped in when complete, or, on a volume whose folder renames lose content, moved into place
// file by file or written over the stored copy file by file. Here a save is killed at every step,
// fails at every write, runs on volumes that fill up at many points and meets a second reader of
// the storage folder between two writes; records removed from a folder holding entries the
// program does not own are checked to stay removed.

#include "model/cardwritehook.h"
#include "model/stagedsave.h"
#include "model/storagelock.h"
#include "model/uievents.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "testcatalogue.h"
#include "testtree.h"
#include "testvolume.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <QSysInfo>

#include <csignal>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const double T = DateNumber(2022, 5, 2) + 9.0 / 24.0;
constexpr double Second = 1.0 / 86400.0;

void AddRooms(TVorn* building, int rooms) {
    for (int r = 1; r <= rooms; ++r) {
        auto* room = static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("R%1").arg(r)));
        room->RoomType = QStringLiteral("OFFICE");
        auto* s = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY1")));
        s->DesignFlow = 40.0 + r;
        s->HasMeasuredFlow = true;
        s->MeasuredFlow = 38.5;
        auto* e = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("EXHAUST1")));
        e->DesignFlow = -30.0 - r;
    }
}

// The stored project: two buildings of three rooms with two grilles each.
// Rooms per building of the stored project; the tests that go through every write of a save
// take fewer, so that the writes stay few.
int RoomsPerBuilding = 3;

void BuildOld(TVornProject& p) {
    p.ProjectNumber = QStringLiteral("2022-17");
    p.Client = QStringLiteral("OLD CLIENT");
    p.Date = DateNumber(2022, 5, 1);
    AddRooms(p.CreateChild(QStringLiteral("B1")), RoomsPerBuilding);
    AddRooms(p.CreateChild(QStringLiteral("B2")), RoomsPerBuilding);
}

// What the user changes before saving again: a field, a deleted building, new buildings.
void Edit(TVornProject& p) {
    p.Client = QStringLiteral("NEW CLIENT");
    p.DeleteChildNamed(QStringLiteral("B1"));
    AddRooms(p.CreateChild(QStringLiteral("B3")), RoomsPerBuilding + 1);
    AddRooms(p.CreateChild(QStringLiteral("B4")), RoomsPerBuilding + 1);
}

QStringList Xml(TVorn& project) {
    QStringList lines;
    project.WriteXml(lines);
    return lines;
}

// The project as storage holds it, read the way the program reads it at start-up.
QStringList StoredXml(const QString& storage, const QString& name = QStringLiteral("P1")) {
    TVornApp root(storage);
    root.Load();
    TVorn* p = root.FindChild(name);
    for (int i = 0; i < root.ChildCount(); ++i) {
        if (root.ChildAt(i)->Name == name)
            p = root.ChildAt(i);
    }
    return p ? Xml(*p) : QStringList{"<no project>"};
}

// Every entry below a folder with its bytes and last-write time.
QStringList Snapshot(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath().mid(folder.size()),
                            info.isDir() ? QString()
                                         : QString::fromLatin1(ReadBytes(info.filePath()).toHex()))
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

qint64 FreeBytes(const QString& path) {
    struct statvfs vfs {};
    return ::statvfs(QFile::encodeName(path).constData(), &vfs) == 0
               ? qint64(vfs.f_bavail) * qint64(vfs.f_frsize)
               : -1;
}

// Writes up to `bytes` into the file, as far as the volume takes them; the bytes written.
qint64 WriteFiller(const QString& file, qint64 bytes) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    const QByteArray block(512, '\0');
    qint64 done = 0;
    while (done < bytes) {
        const qint64 chunk = qMin<qint64>(block.size(), bytes - done);
        if (f.write(block.constData(), chunk) != chunk || !f.flush())
            break;
        done += chunk;
    }
    f.close();
    return done;
}

// Fills the volume with a file until about `left` bytes are free. A volume that reports no
// blocks (fusefat) is filled up first to learn its free space.
bool Fill(const QString& file, qint64 left) {
    const QString folder = QFileInfo(file).absolutePath();
    struct statvfs vfs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &vfs) != 0)
        return false;
    if (vfs.f_blocks == 0) {
        const qint64 free = WriteFiller(file, qint64(1) << 40);
        return free >= 0 && QFile::remove(file) && WriteFiller(file, qMax<qint64>(0, free - left)) >= 0;
    }
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, '\0');
    for (qint64 free = FreeBytes(folder); free > left; free = FreeBytes(folder)) {
        const qint64 chunk = qMin<qint64>(block.size(), free - left);
        if (f.write(block.constData(), chunk) != chunk || !f.flush())
            break;
    }
    f.close();
    return true;
}

// The files below a folder with their bytes; what a replacement writes beside a file is left out.
QMap<QString, QByteArray> Files(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1String(".vornix-")))
            files.insert(path.mid(folder.size()), ReadBytes(path));
    }
    return files;
}

// Whether the project folder holds each record's data file whole in its old or its new form:
// every file of the old tree is there as it was or as the new tree has it (a file of a removed
// record may be gone only once the whole new tree is written), and no file holds anything else.
QString OldOrNewFiles(const QMap<QString, QByteArray>& now, const QMap<QString, QByteArray>& before,
                      const QMap<QString, QByteArray>& after) {
    bool newComplete = true;
    for (auto it = after.begin(); it != after.end(); ++it)
        newComplete = newComplete && now.value(it.key()) == it.value();
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (it.value() != before.value(it.key(), "-") && it.value() != after.value(it.key(), "-"))
            return it.key() + QLatin1String(" holds neither its old nor its new bytes");
    }
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (!now.contains(it.key()) && (after.contains(it.key()) || !newComplete))
            return it.key() + QLatin1String(" is missing");
    }
    return QString();
}

// The project P1 of the storage folder: saved as BuildOld built it (fresh: no P1 at all, only
// another project Q), and the project that an edit makes of it and how the save of that stores it.
struct TSaveCase {
    QStringList OldXml;
    QStringList NewXml;
    QMap<QString, QByteArray> OldFiles;
    QMap<QString, QByteArray> NewFiles;
};

void StoreOld(const QString& storage, bool fresh) {
    TVornApp root(storage);
    auto* p = static_cast<TVornProject*>(root.CreateChild(QLatin1String(fresh ? "Q" : "P1")));
    BuildOld(*p);
    p->Save(T);
}

// Loads storage and saves P1 edited (or made anew) at T + 60 s.
bool SaveEdited(const QString& storage, bool fresh, QString* error = nullptr) {
    TVornApp root(storage);
    root.Load();
    auto* p = static_cast<TVornProject*>(fresh ? root.CreateChild(QStringLiteral("P1"))
                                               : root.FindChild(QStringLiteral("P1")));
    if (fresh)
        BuildOld(*p);
    Edit(*p);
    const bool saved = p->Save(T + 60 * Second);
    if (error)
        *error = p->ErrorText;
    return saved;
}

TSaveCase MakeSaveCase(bool fresh, TScratchFolder& scratch) {
    TSaveCase c;
    const QString storage = scratch.NewPath() + QLatin1String("/VORNDATA");
    StoreOld(storage, fresh);
    c.OldXml = StoredXml(storage);
    c.OldFiles = Files(storage + QLatin1String("/P1"));
    SaveEdited(storage, fresh);
    c.NewXml = StoredXml(storage);
    c.NewFiles = Files(storage + QLatin1String("/P1"));
    return c;
}

} // namespace

class TestSafeSave : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;

private slots:
    void cleanup() {
        SetProcessEventsHook({});
        SetCardWriteHook({});
        TVornProject::CheckRoomBeforeSave = true;
        TVornProject::StageByFolderRename = true;
        RoomsPerBuilding = 3;
    }

    // At start-up a complete staged project whose folder is missing is moved into place; a
    // complete one beside its project and an incomplete one are removed. An old folder set aside
    // beside its project is removed (what the program does not own in it is kept as NAME.old);
    // one without its project is kept as NAME.old, unread.
    void loadFinishesOrClearsAStagedSave() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        const QString s = storage + u'/';
        QStringList oldP1;
        {
            TVornApp root(storage);
            for (const char* name : {"P1", "P2", "Q"}) {
                auto* p = static_cast<TVornProject*>(root.CreateChild(QLatin1String(name)));
                BuildOld(*p);
                p->Client = QLatin1String(name);
                QVERIFY(p->Save(T));
            }
            oldP1 = Xml(*root.FindChild(QStringLiteral("P1")));
        }
        QVERIFY(QDir().rename(s + "P2", s + CompleteFolderName("P2")));
        QVERIFY(QDir().rename(s + "Q", s + CompleteFolderName("P1")));
        WriteDataFile(s + StagingFolderName("P3") + "/P3.DAT", {"P3"});
        WriteDataFile(s + SetAsideFolderName("P1") + "/P1.DAT", {"P1"});
        WriteDataFile(s + SetAsideFolderName("P2") + "/B1/PHOTOS.1/IMG.JPG", {"photo"});
        WriteDataFile(s + SetAsideFolderName("P2") + "/P2.DAT", {"P2"});
        WriteDataFile(s + SetAsideFolderName("GONE") + "/GONE.DAT", {"GONE"});

        TVornApp root(storage);
        QVERIFY(root.Load());
        QCOMPARE(EntryTexts(root), (QStringList{"P1", "P2"}));
        QCOMPARE(Xml(*root.ChildAt(0)), oldP1);
        QCOMPARE(static_cast<TVornProject*>(root.ChildAt(1))->Client, QStringLiteral("P2"));
        QCOMPARE(Names(storage), (QStringList{"GONE.old", "P1", "P2", "P2.old"}));
        QCOMPARE(Names(s + "P2.old"), QStringList{"B1"});
        QVERIFY(QFileInfo::exists(s + "GONE.old/GONE.DAT"));
    }

    // A complete staged project whose name is longer than a save writes (a card written by an
    // earlier program) is moved into place all the same: its content is complete.
    void loadFinishesAStagedSaveOfALongName() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        const QString longName(MaxNameBytes + 1, u'L');
        WriteDataFile(storage + u'/' + CompleteFolderName(longName) + u'/' + longName + ".DAT",
                      {longName, "NR"});
        TVornApp root(storage);
        QVERIFY(root.Load());
        QCOMPARE(EntryTexts(root), QStringList{longName});
        QCOMPARE(static_cast<TVornProject*>(root.ChildAt(0))->ProjectNumber, QStringLiteral("NR"));
    }

    // A save killed at any step leaves the card with the stored project or the new one, whole;
    // a project new on the card is there whole or not at all. Killed between two user-interface
    // turns of the staged save, and at every write where folder renames lose content (or, for
    // comparison, where they do not). Where the stored project is written over file by file,
    // each record's data file is there whole, old or new, at every moment.
    void killedSaveLeavesOldOrNew_data() {
        QTest::addColumn<bool>("renames");
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<bool>("atWrites");
        QTest::newRow("staged, killed between turns") << true << false << false;
        QTest::newRow("staged, killed at writes") << true << false << true;
        QTest::newRow("staged new project") << true << true << true;
        QTest::newRow("no folder rename, written over") << false << false << true;
        QTest::newRow("no folder rename, new project") << false << true << true;
    }
    void killedSaveLeavesOldOrNew() {
        TScratchFolder scratch;
        QFETCH(bool, renames);
        QFETCH(bool, fresh);
        QFETCH(bool, atWrites);
        TVornProject::StageByFolderRename = renames;
        if (atWrites)
            RoomsPerBuilding = 1;
        const TSaveCase c = MakeSaveCase(fresh, scratch);
        QVERIFY(c.OldXml != c.NewXml);
        int oldSeen = 0;
        int mixed = 0;
        bool finished = false;
        for (int killAt = 1; killAt < 600 && !finished; ++killAt) {
            const QString storage = scratch.NewPath() + QLatin1String("/VORNDATA");
            StoreOld(storage, fresh);

            const pid_t pid = ::fork();
            if (pid == 0) {
                int calls = 0;
                const auto kill = [&calls, killAt] {
                    if (++calls == killAt)
                        ::raise(SIGKILL);
                };
                if (atWrites)
                    SetCardWriteHook([&kill](const QString&) {
                        kill();
                        return true;
                    });
                else
                    SetProcessEventsHook(kill);
                ::_exit(SaveEdited(storage, fresh) ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(pid, &status, 0), pid);
            if (WIFEXITED(status)) {
                QCOMPARE(WEXITSTATUS(status), 0);
                finished = true;
            } else {
                QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            }
            const QString at = QStringLiteral("killed at %1").arg(killAt);
            if (!renames && !fresh) {
                const QString fault =
                    OldOrNewFiles(Files(storage + QLatin1String("/P1")), c.OldFiles, c.NewFiles);
                QVERIFY2(fault.isEmpty(), qPrintable(at + u' ' + fault));
            }
            const QStringList stored = StoredXml(storage);
            if (renames || fresh)
                QVERIFY2(stored == c.OldXml || stored == c.NewXml, qPrintable(at));
            oldSeen += stored == c.OldXml ? 1 : 0;
            mixed += stored != c.OldXml && stored != c.NewXml ? 1 : 0;
            if (finished)
                QCOMPARE(stored, c.NewXml);
            // Nothing staged, set aside or locked is left once the card has been read.
            for (const QString& name : Names(storage))
                QVERIFY2(!name.contains(u'.'), qPrintable(at + u' ' + name));
        }
        QVERIFY(finished);
        QVERIFY(oldSeen > 10);
        if (!renames && !fresh)
            QVERIFY(mixed > 10);
    }

    // Removed and renamed records do not come back although their folders hold entries the
    // program does not own; those entries are kept, set aside where the tree never reads.
    void removedRecordsStayRemoved() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        TVornApp root(storage);
        auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
        BuildOld(*p);
        QVERIFY(p->Save(T));
        WriteDataFile(storage + "/P1/B1/PHOTOS.1/IMG.JPG", {"photo"});
        WriteDataFile(storage + "/P1/B2/R1/NOTES.D/N.TXT", {"note"});

        p->DeleteChildNamed(QStringLiteral("B1"));
        TVorn* b2 = p->FindChild(QStringLiteral("B2"));
        b2->RenameChild(QStringLiteral("R9"), b2->FindChild(QStringLiteral("R1")));
        QVERIFY(p->Save(T + 60 * Second));
        QVERIFY2(p->ErrorText.isEmpty(), qPrintable(p->ErrorText));

        {
            TVornApp back(storage);
            QVERIFY(back.Load());
            TVorn* q = back.FindChild(QStringLiteral("P1"));
            QCOMPARE(EntryTexts(*q), QStringList{"B2"});
            QCOMPARE(EntryTexts(*q->ChildAt(0)), (QStringList{"R9", "R2", "R3"}));
        }
        // Both foreign entries are still on the card, in a folder the tree does not read.
        QStringList kept;
        QDirIterator it(storage, {"IMG.JPG", "N.TXT"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            kept << it.next().mid(storage.size());
        kept.sort();
        QCOMPARE(kept, (QStringList{"/P1.old/B1/PHOTOS.1/IMG.JPG", "/P1.old/B2/R1/NOTES.D/N.TXT"}));

        // Deleting the project sets what the program does not own aside as well.
        WriteDataFile(storage + "/P1/OLD.1/X.DAT", {"x"});
        root.DeleteChildNamed(QStringLiteral("P1"));
        TVornApp back(storage);
        QVERIFY(back.Load());
        QCOMPARE(back.ChildCount(), 0);
        QVERIFY(QFileInfo::exists(storage + "/P1.old2/OLD.1/X.DAT"));
    }

    // On a volume that runs full at many points of a save (with the room check, and without it
    // so that the write itself runs out of room), a failed save leaves the stored project byte
    // and time identical, the project in memory whole, and a save after space is freed succeeds.
    // A FAT image is the card itself; a small tmpfs is a kernel file system that runs full where
    // no FAT driver can be mounted.
    void fullCardKeepsTheStoredProject_data() {
        QTest::addColumn<bool>("fat");
        QTest::addColumn<bool>("checkRoom");
        QTest::newRow("FAT, room checked first") << true << true;
        QTest::newRow("FAT, write runs full") << true << false;
        QTest::newRow("tmpfs, room checked first") << false << true;
        QTest::newRow("tmpfs, write runs full") << false << false;
    }
    void fullCardKeepsTheStoredProject() {
        QFETCH(bool, fat);
        QFETCH(bool, checkRoom);
        QTemporaryDir dir;
        TTestVolume volume;
        QString why;
        const QString mount = dir.filePath("card");
        const qint64 size = 2 * 1024 * 1024;
        if (!(fat ? volume.MountFat(dir.filePath("card.img"), size, mount, why)
                  : volume.MountTmpfs(size, mount, why)))
            QSKIP(qPrintable(why));
        if (!FolderRenameKeepsContent(mount + u'/'))
            QSKIP("This FAT driver loses a renamed folder's entries (fusefat does), so a save cannot stage "
                  "its tree here; the kernel's vfat driver renames folders whole");
        const QString storage = mount + QLatin1String("/VORNDATA");
        const QString filler = mount + QLatin1String("/FILLER.BIN");
        TVornProject::CheckRoomBeforeSave = checkRoom;

        int failures = 0;
        bool saved = false;
        for (qint64 left = 0; left < 512 * 1024 && !saved; left += 3 * 512) {
            TVornApp root(storage);
            auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
            BuildOld(*p);
            QVERIFY(p->Save(T));
            const QStringList before = Snapshot(storage);
            Edit(*p);
            const QStringList newXml = Xml(*p);

            QVERIFY(Fill(filler, left));
            saved = p->Save(T + 60 * Second);
            if (!saved) {
                ++failures;
                QCOMPARE(Snapshot(storage), before);
                QCOMPARE(Xml(*p), newXml);
                if (checkRoom)
                    QVERIFY2(p->ErrorText.contains(QLatin1String("KB")), qPrintable(p->ErrorText));
            }
            QVERIFY(QFile::remove(filler));
            if (!saved)
                QVERIFY(p->Save(T + 120 * Second));
            QCOMPARE(StoredXml(storage), newXml);
            RemoveFolderTree(storage + u'/');
            QVERIFY(!QFileInfo::exists(storage));
        }
        QVERIFY(saved);
        QVERIFY(failures > 5);
        qInfo("%d saves ran out of room, each refused with the stored project kept", failures);
    }

    // A write that fails at any point of a save, whatever write it is, leaves the card as it
    // was: a project new on the card is not there, staged or not, and a later save succeeds.
    void failedWriteLeavesTheCardAsItWas_data() {
        QTest::addColumn<bool>("renames");
        QTest::newRow("staged") << true;
        QTest::newRow("no folder rename") << false;
    }
    void failedWriteLeavesTheCardAsItWas() {
        TScratchFolder scratch;
        RoomsPerBuilding = 1;
        QFETCH(bool, renames);
        TVornProject::StageByFolderRename = renames;
        const TSaveCase c = MakeSaveCase(true, scratch);
        int failures = 0;
        bool beyond = false;
        for (int failAt = 1; !beyond; ++failAt) {
            const QString storage = scratch.NewPath() + QLatin1String("/VORNDATA");
            StoreOld(storage, true);
            const QStringList before = Snapshot(storage);
            int calls = 0;
            SetCardWriteHook([&calls, failAt](const QString&) { return ++calls != failAt; });
            const bool saved = SaveEdited(storage, true);
            SetCardWriteHook({});
            beyond = calls < failAt;
            const QString at = QStringLiteral("write %1 failed").arg(failAt);
            if (saved) {
                QCOMPARE(StoredXml(storage), c.NewXml);
                continue;
            }
            ++failures;
            QVERIFY2(Snapshot(storage) == before, qPrintable(at));
            QCOMPARE(Names(storage), QStringList{"Q"});
            QVERIFY2(SaveEdited(storage, true), qPrintable(at));
            QCOMPARE(StoredXml(storage), c.NewXml);
        }
        QVERIFY(failures > 20);
    }

    // A project new on the card that does not fit leaves the card as it was, on a small tmpfs,
    // staged and written as where folder renames lose content; with space freed the save succeeds.
    void fullCardTakesNoNewProject_data() {
        QTest::addColumn<bool>("fat");
        QTest::addColumn<bool>("renames");
        QTest::newRow("tmpfs, staged") << false << true;
        QTest::newRow("tmpfs, no folder rename") << false << false;
    }
    void fullCardTakesNoNewProject() {
        TScratchFolder scratch;
        QFETCH(bool, fat);
        QFETCH(bool, renames);
        QTemporaryDir dir;
        TTestVolume volume;
        QString why;
        const QString mount = dir.filePath("card");
        const qint64 size = 2 * 1024 * 1024;
        if (!(fat ? volume.MountFat(dir.filePath("card.img"), size, mount, why)
                  : volume.MountTmpfs(size, mount, why)))
            QSKIP(qPrintable(why));
        TVornProject::StageByFolderRename = renames;
        TVornProject::CheckRoomBeforeSave = false;
        const QString storage = mount + QLatin1String("/VORNDATA");
        const QString filler = mount + QLatin1String("/FILLER.BIN");
        const TSaveCase c = MakeSaveCase(true, scratch);
        StoreOld(storage, true);
        const QStringList before = Snapshot(storage);

        int failures = 0;
        bool saved = false;
        for (qint64 left = 0; left < 512 * 1024 && !saved; left += (fat ? 9 : 3) * 512) {
            QVERIFY(Fill(filler, left));
            saved = SaveEdited(storage, true);
            if (!saved) {
                ++failures;
                QCOMPARE(Snapshot(storage), before);
            }
            QVERIFY(QFile::remove(filler));
            if (!saved)
                QVERIFY(SaveEdited(storage, true));
            QCOMPARE(StoredXml(storage), c.NewXml);
            RemoveFolderTree(storage + QLatin1String("/P1/"));
            QCOMPARE(Snapshot(storage), before);
        }
        QVERIFY(saved);
        QVERIFY(failures > 5);
        qInfo("%d saves of a new project ran out of room, each leaving the card as it was", failures);
    }

    // A second program that reads the storage folder between two writes of a save (the card
    // tool's list, a second window) leaves the save alone: the lock keeps its load from clearing
    // what the save stages, so the save stores the whole new project, whichever write it is.
    void loadBetweenTwoWritesLeavesTheSaveAlone_data() {
        QTest::addColumn<bool>("renames");
        QTest::addColumn<bool>("fresh");
        QTest::newRow("staged") << true << false;
        QTest::newRow("no folder rename, new project") << false << true;
    }
    void loadBetweenTwoWritesLeavesTheSaveAlone() {
        TScratchFolder scratch;
        RoomsPerBuilding = 1;
        QFETCH(bool, renames);
        QFETCH(bool, fresh);
        TVornProject::StageByFolderRename = renames;
        const TSaveCase c = MakeSaveCase(fresh, scratch);
        bool beyond = false;
        for (int loadAt = 1; !beyond; ++loadAt) {
            const QString storage = scratch.NewPath() + QLatin1String("/VORNDATA");
            StoreOld(storage, fresh);
            int calls = 0;
            SetCardWriteHook([&](const QString&) {
                if (++calls == loadAt) {
                    TVornApp other(storage);
                    other.Load();
                }
                return true;
            });
            QVERIFY(SaveEdited(storage, fresh));
            SetCardWriteHook({});
            beyond = calls < loadAt;
            QVERIFY2(StoredXml(storage) == c.NewXml,
                     qPrintable(QStringLiteral("load at write %1").arg(loadAt)));
        }
    }

    // A save whose staged tree vanishes while it writes (removed by a program that takes no
    // lock) fails and keeps the stored project: it never makes the staging folder again.
    void vanishedStagingFolderFailsTheSave() {
        TScratchFolder scratch;
        RoomsPerBuilding = 1;
        const TSaveCase c = MakeSaveCase(false, scratch);
        int failures = 0;
        for (int removeAt = 2; removeAt < 60; removeAt += 3) {
            const QString storage = scratch.NewPath() + QLatin1String("/VORNDATA");
            StoreOld(storage, false);
            const QString staging = storage + u'/' + StagingFolderName("P1") + u'/';
            int calls = 0;
            bool removed = false;
            SetCardWriteHook([&](const QString&) {
                if (++calls == removeAt && CardPathKind(staging) == CardEntryKind::Folder) {
                    RemoveFolderTree(staging);
                    removed = true;
                }
                return true;
            });
            const bool saved = SaveEdited(storage, false);
            SetCardWriteHook({});
            if (!removed)
                continue;
            ++failures;
            QVERIFY2(!saved, qPrintable(QStringLiteral("staging removed at write %1").arg(removeAt)));
            QCOMPARE(StoredXml(storage), c.OldXml);
        }
        QVERIFY(failures > 5);
    }

    // The lock of a running program (this host, a live process; or another host, which cannot
    // be checked) refuses a save with a message naming the lock file, and a load leaves what a
    // save staged alone meanwhile. The lock of a process that has ended is taken over.
    void storageLockOwners_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("alive");
        QTest::addColumn<bool>("held");
        const QString here = QSysInfo::machineHostName();
        QTest::newRow("running here") << here << true << true;
        QTest::newRow("ended here") << here << false << false;
        QTest::newRow("other host") << QStringLiteral("elsewhere-1") << false << true;
    }
    void storageLockOwners() {
        TScratchFolder scratch;
        QFETCH(QString, host);
        QFETCH(bool, alive);
        QFETCH(bool, held);
        const TSaveCase c = MakeSaveCase(false, scratch);
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        StoreOld(storage, false);
        pid_t owner = ::getppid();
        if (!alive) {
            owner = ::fork();
            if (owner == 0)
                ::_exit(0);
            QCOMPARE(::waitpid(owner, nullptr, 0), owner);
        }
        const QString lock = storage + u'/' + TStorageLock::FileName();
        WriteDataFile(lock, {QString::number(owner), host});
        const QString leftover = storage + u'/' + StagingFolderName("P2") + QLatin1String("/P2.DAT");
        WriteDataFile(leftover, {"P2"});

        QString error;
        QCOMPARE(SaveEdited(storage, false, &error), !held);
        QCOMPARE(QFileInfo::exists(lock), held);
        if (held) {
            QVERIFY2(error.contains(lock), qPrintable(error));
            QVERIFY(QFileInfo::exists(leftover));
            QCOMPARE(StoredXml(storage), c.OldXml);
            QVERIFY(QFileInfo::exists(leftover));
        } else {
            QVERIFY(!QFileInfo::exists(leftover));
            QCOMPARE(StoredXml(storage), c.NewXml);
        }
    }

    // Projects P and p on a volume that tells them apart: a save of either is refused before
    // anything is set aside, with a message naming both, and both stay listed as they were. A
    // twin that appears while a save runs does not keep the stored folder from its way back.
    void caseTwinsKeepBothProjects() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        {
            TVornApp root(storage);
            auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P")));
            BuildOld(*p);
            QVERIFY(p->Save(T));
        }
        const auto copyTwin = [&] {
            QDirIterator it(storage + QLatin1String("/P"), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString from = it.next();
                const QString to = storage + QLatin1String("/p") + from.mid(storage.size() + 2);
                QDir().mkpath(QFileInfo(to).absolutePath());
                QFile::copy(from, to);
            }
            QFile::rename(storage + QLatin1String("/p/P.DAT"), storage + QLatin1String("/p/p.DAT"));
        };
        copyTwin();
        if (!QFileInfo::exists(storage + QLatin1String("/p/p.DAT")) ||
            QFileInfo(storage + QLatin1String("/p")).canonicalFilePath() ==
                QFileInfo(storage + QLatin1String("/P")).canonicalFilePath())
            QSKIP("The temporary folder ignores case");
        const QStringList before = Snapshot(storage);
        const QStringList oldXml = StoredXml(storage, QStringLiteral("P"));

        for (const char* name : {"P", "p"}) {
            TVornApp root(storage);
            QVERIFY(root.Load());
            QStringList names = EntryTexts(root);
            names.sort();
            QCOMPARE(names, (QStringList{"P", "p"}));
            TVornProject* p = nullptr;
            for (int i = 0; i < root.ChildCount(); ++i) {
                if (root.ChildAt(i)->Name == QLatin1String(name))
                    p = static_cast<TVornProject*>(root.ChildAt(i));
            }
            Edit(*p);
            QVERIFY(!p->Save(T + 60 * Second));
            QVERIFY2(p->ErrorText.contains(QLatin1String(name[0] == 'P' ? "P, p" : "p, P")),
                     qPrintable(p->ErrorText));
            QCOMPARE(Snapshot(storage), before);
        }

        // The twin appears while P is saved, and the last rename into place fails.
        RemoveFolderTree(storage + QLatin1String("/p/"));
        TVornApp root(storage);
        QVERIFY(root.Load());
        auto* p = static_cast<TVornProject*>(root.FindChild(QStringLiteral("P")));
        Edit(*p);
        bool twinMade = false;
        SetCardWriteHook([&](const QString& path) {
            if (path != storage + QLatin1String("/P") || twinMade)
                return true;
            twinMade = true;
            WriteDataFile(storage + QLatin1String("/p/p.DAT"), {"p"});
            return false;
        });
        QVERIFY(!p->Save(T + 60 * Second));
        SetCardWriteHook({});
        QVERIFY(twinMade);
        TVornApp back(storage);
        QVERIFY(back.Load());
        QStringList names = EntryTexts(back);
        names.sort();
        QCOMPARE(names, (QStringList{"P", "p"}));
        QCOMPARE(StoredXml(storage, QStringLiteral("P")), oldXml);
    }

    // The probe that tells whether renamed folders keep their content: yes on tmpfs, no on a
    // FAT image through fusefat (which writes a renamed folder's first cluster anew as an empty
    // folder), and there it leaves the image without a lost cluster however often it runs.
    void renameProbe_data() {
        QTest::addColumn<bool>("fat");
        QTest::newRow("tmpfs") << false;
        QTest::newRow("FAT through fusefat") << true;
    }
    void renameProbe() {
        QFETCH(bool, fat);
        QTemporaryDir dir;
        TTestVolume volume;
        QString why;
        const QString mount = dir.filePath("card");
        const QString image = dir.filePath("card.img");
        if (!(fat ? volume.MountFat(image, 1024 * 1024, mount, why)
                  : volume.MountTmpfs(1024 * 1024, mount, why)))
            QSKIP(qPrintable(why));
        const QStringList before = Names(mount);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(ProbeFolderRename(mount + u'/'),
                     fat ? FolderRename::LosesContent : FolderRename::KeepsContent);
        QCOMPARE(Names(mount), before);
        volume.Unmount();
        QTest::qWait(200);
        if (!fat)
            return;
        const QString fsck = QStandardPaths::findExecutable("fsck.vfat", {"/usr/sbin", "/sbin"});
        if (fsck.isEmpty())
            QSKIP("No fsck.vfat here to look at the image");
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(fsck, {"-n", image});
        QVERIFY(check.waitForFinished());
        const QString report = QString::fromLocal8Bit(check.readAll());
        QVERIFY2(check.exitCode() == 0 && !report.contains(QLatin1String("Reclaimed")), qPrintable(report));
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"
