// A project save never costs the stored project: the new tree is staged beside the old one and
// swapped in when complete. Here a save is killed at every step, run on a FAT image that fills up
// at many points, and records removed from a folder holding entries the program does not own are
// checked to stay removed.

#include "model/stagedsave.h"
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
void BuildOld(TVornProject& p) {
    p.ProjectNumber = QStringLiteral("2022-17");
    p.Client = QStringLiteral("OLD CLIENT");
    p.Date = DateNumber(2022, 5, 1);
    AddRooms(p.CreateChild(QStringLiteral("B1")), 3);
    AddRooms(p.CreateChild(QStringLiteral("B2")), 3);
}

// What the user changes before saving again: a field, a deleted building, new buildings.
void Edit(TVornProject& p) {
    p.Client = QStringLiteral("NEW CLIENT");
    p.DeleteChildNamed(QStringLiteral("B1"));
    AddRooms(p.CreateChild(QStringLiteral("B3")), 4);
    AddRooms(p.CreateChild(QStringLiteral("B4")), 4);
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

// Fills the volume with a file until about `left` bytes are free.
bool Fill(const QString& file, qint64 left) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, '\0');
    const QString folder = QFileInfo(file).absolutePath();
    for (qint64 free = FreeBytes(folder); free > left; free = FreeBytes(folder)) {
        const qint64 chunk = qMin<qint64>(block.size(), free - left);
        if (f.write(block.constData(), chunk) != chunk || !f.flush())
            break;
    }
    f.close();
    return true;
}

} // namespace

class TestSafeSave : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;

private slots:
    void cleanup() {
        SetProcessEventsHook({});
        TVornProject::CheckRoomBeforeSave = true;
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

    // A save killed at any step leaves the card with the stored project or the new one, whole.
    void killedSaveLeavesOldOrNew() {
        int oldSeen = 0;
        bool finished = false;
        for (int killAt = 1; killAt < 400 && !finished; ++killAt) {
            QTemporaryDir dir;
            const QString storage = dir.path() + QLatin1String("/VORNDATA");
            QStringList oldXml;
            QStringList newXml;
            {
                TVornApp root(storage);
                auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
                BuildOld(*p);
                QVERIFY(p->Save(T));
                oldXml = StoredXml(storage);
                Edit(*p);
                newXml = Xml(*p);
            }
            QVERIFY(oldXml != newXml);

            const pid_t pid = ::fork();
            if (pid == 0) {
                TVornApp root(storage);
                root.Load();
                auto* p = static_cast<TVornProject*>(root.FindChild(QStringLiteral("P1")));
                Edit(*p);
                int calls = 0;
                SetProcessEventsHook([&calls, killAt] {
                    if (++calls == killAt)
                        ::raise(SIGKILL);
                });
                ::_exit(p->Save(T + 60 * Second) ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(pid, &status, 0), pid);
            if (WIFEXITED(status)) {
                QCOMPARE(WEXITSTATUS(status), 0);
                finished = true;
            } else {
                QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            }
            const QStringList stored = StoredXml(storage);
            QVERIFY2(stored == oldXml || stored == newXml,
                     qPrintable(QStringLiteral("killed at %1").arg(killAt)));
            oldSeen += stored == oldXml ? 1 : 0;
            if (finished)
                QCOMPARE(stored, newXml);
            // Nothing staged or set aside is left once the card has been read.
            for (const QString& name : Names(storage))
                QVERIFY2(!name.contains(u'.'),
                         qPrintable(QStringLiteral("killed at %1: %2").arg(killAt).arg(name)));
        }
        QVERIFY(finished);
        QVERIFY(oldSeen > 10);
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
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"
