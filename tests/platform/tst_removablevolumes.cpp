/*
 * Tests how removable volumes are found: IsRemovableBlockDevice reads a sysfs tree whose root is
 * passed in, BlockDeviceName turns a mount source into a device name, and TSystemRemovableVolumes
 * reads a mount table and keeps the mount points of removable devices. TFakeRemovableVolumes
 * answers from fields the test sets. TFakeSys builds the sysfs tree in a temporary folder, so
 * disks this machine lacks can be checked.
 */
#include "platform/fakeremovablevolumes.h"
#include "platform/removabledevice.h"
#include "platform/systemremovablevolumes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A small sysfs: /class/block/<name> links into /devices/..., where each disk's folder holds
// its partitions' folders, as the kernel lays them out.
class TFakeSys {
public:
    TFakeSys() { QDir(Root()).mkpath("class/block"); }
    QString Root() const { return Dir.path(); }

    // Each disk gets a removable flag and, when given, a device/type file, both ending in a
    // newline as sysfs files do; partitions are folders inside their disk's folder, and every disk
    // and partition is linked from class/block.
    void AddDisk(const QString& disk, const QString& removable, const QString& type = {},
                 const QStringList& partitions = {}) {
        const QString folder = Root() + "/devices/pci0000:00/host/block/" + disk;
        QDir().mkpath(folder + "/device");
        Write(folder + "/removable", (removable + "\n").toLatin1());
        if (!type.isEmpty())
            Write(folder + "/device/type", (type + "\n").toLatin1());
        QFile::link(folder, Root() + "/class/block/" + disk);
        for (const QString& part : partitions) {
            QDir().mkpath(folder + "/" + part);
            Write(folder + "/" + part + "/partition", "1\n");
            Write(folder + "/" + part + "/removable", "0\n"); // never read: the disk's flag counts
            QFile::link(folder + "/" + part, Root() + "/class/block/" + part);
        }
    }

private:
    static void Write(const QString& path, const QByteArray& text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir Dir;
};

} // namespace

class TRemovableVolumesTest : public QObject {
    Q_OBJECT
private slots:
    void KernelFlagDecides_data();
    void KernelFlagDecides();
    void DeviceNameFollowsLinks();
    void SystemVolumesAreSortedMountPoints();
    void WritableFileIsFoundIgnoringCase();
    void FakeVolumesAnswerAsTold();
};

// Expected: a partition follows its disk, so sdb1 is removable; mmcblk0 has flag 0 but type SD and
// counts, mmcblk1 with type MMC does not; sdd and sr0 are refused despite flag 1 because of their
// type, and fd0 despite flag 1 and no type.
void TRemovableVolumesTest::KernelFlagDecides_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("removable");
    QTest::newRow("stick partition") << "sdb1" << true;
    QTest::newRow("stick whole disk") << "sdb" << true;
    QTest::newRow("card in usb reader, no partitions") << "sdc" << true;
    QTest::newRow("fixed disk partition") << "sda2" << false;
    QTest::newRow("sd card in built-in reader") << "mmcblk0p1" << true;
    QTest::newRow("built-in emmc") << "mmcblk1p1" << false;
    QTest::newRow("optical drive") << "sr0" << false;
    QTest::newRow("optical by type") << "sdd" << false;
    QTest::newRow("floppy") << "fd0" << false;
    QTest::newRow("unknown device") << "sdz1" << false;
    QTest::newRow("empty name") << "" << false;
    // ../sdb reaches a real disk one folder up, yet is expected to be refused.
    QTest::newRow("path in name") << "../sdb" << false;
}

void TRemovableVolumesTest::KernelFlagDecides() {
    QFETCH(QString, device);
    QFETCH(bool, removable);
    TFakeSys sys;
    sys.AddDisk("sda", "0", "0", {"sda1", "sda2"});
    sys.AddDisk("sdb", "1", "0", {"sdb1"});
    sys.AddDisk("sdc", "1");
    sys.AddDisk("sdd", "1", "5");
    sys.AddDisk("mmcblk0", "0", "SD", {"mmcblk0p1"});
    sys.AddDisk("mmcblk1", "0", "MMC", {"mmcblk1p1"});
    sys.AddDisk("sr0", "1", "5");
    sys.AddDisk("fd0", "1");
    QCOMPARE(IsRemovableBlockDevice(sys.Root(), device), removable);
}

void TRemovableVolumesTest::DeviceNameFollowsLinks() {
    // /dev/sdb1 need not exist here: its last part is returned, while sources with no /dev path,
    // such as tmpfs and overlay, give an empty name.
    QCOMPARE(BlockDeviceName("/dev/sdb1"), QStringLiteral("sdb1"));
    QCOMPARE(BlockDeviceName("tmpfs"), QString());
    QCOMPARE(BlockDeviceName("overlay"), QString());
    const QDir byUuid("/dev/disk/by-uuid");
    const QFileInfoList links = byUuid.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    // Only where by-uuid links exist: the expected name is the link target's last part, so the
    // link is followed rather than the uuid returned.
    if (!links.isEmpty()) {
        const QString target = links.first().symLinkTarget();
        QCOMPARE(BlockDeviceName(links.first().filePath()), target.mid(target.lastIndexOf('/') + 1));
    }
}

void TRemovableVolumesTest::SystemVolumesAreSortedMountPoints() {
    TFakeSys sys;
    sys.AddDisk("sda", "0", "0", {"sda1"});
    sys.AddDisk("sdb", "1", "0", {"sdb1", "sdb2"});
    sys.AddDisk("sdc", "1");
    QTemporaryDir dir;
    const QString table = dir.path() + "/mounts";
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Expected to remain: sdb1, sdb2 and sdc, whose disks are removable. sda1 sits on a fixed
    // disk, proc and fusefat name no block device, the blank line is skipped, the \040 escape
    // comes back as a space, and sdb1's repeat appears once.
    file.write("/dev/sda1 / ext4 rw,relatime 0 0\n"
               "proc /proc proc rw 0 0\n"
               "/dev/sdc /run/media/tech/STICK vfat rw 0 0\n"
               "/dev/sdb2 /media/tech/MY\\040CARD vfat rw 0 0\n"
               "/dev/sdb1 /media/tech/A vfat rw 0 0\n"
               "/dev/sdb1 /media/tech/A vfat rw 0 0\n" // mounted twice on the same point
               "fusefat /tmp/card fuse.fusefat rw 0 0\n"
               "\n");
    file.close();
    const TSystemRemovableVolumes volumes(sys.Root(), table);
    QCOMPARE(volumes.MountPoints(),
             QStringList({"/media/tech/A/", "/media/tech/MY CARD/", "/run/media/tech/STICK/"}));
    // A mount table that cannot be read gives an empty list.
    QVERIFY(TSystemRemovableVolumes(sys.Root(), dir.path() + "/missing").MountPoints().isEmpty());

    // This machine's own table: whatever it holds, the list is sorted, each entry a folder.
    const QStringList mounts = TSystemRemovableVolumes().MountPoints();
    QStringList sorted = mounts;
    sorted.sort();
    QCOMPARE(mounts, sorted);
    for (const QString& mount : mounts)
        QVERIFY(mount.endsWith('/'));
}

void TRemovableVolumesTest::WritableFileIsFoundIgnoringCase() {
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QFile(root + "VORNIX").open(QIODevice::WriteOnly);
    QDir(root).mkdir("vornix.d");
    const TSystemRemovableVolumes volumes;
    QVERIFY(volumes.HasWritableFile(root, "Vornix"));
    QVERIFY(volumes.HasWritableFile(dir.path(), "vornix")); // a root without its "/"
    QVERIFY(!volumes.HasWritableFile(root, "Vornix2"));
    QVERIFY(!volumes.HasWritableFile(root, "vornix.d")); // a folder is no program copy
}

void TRemovableVolumesTest::FakeVolumesAnswerAsTold() {
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QFile(root + "Vornix").open(QIODevice::WriteOnly);
    TFakeRemovableVolumes volumes;
    volumes.Volumes = {"/media/a/", root};
    volumes.Writable["/media/a/VORNIX"] = false;
    QCOMPARE(volumes.MountPoints(), QStringList({"/media/a/", root}));
    QVERIFY(!volumes.HasWritableFile("/media/a/", "Vornix"));
    QVERIFY(volumes.HasWritableFile(root, "Vornix"));
    volumes.Writable[root + "Vornix"] = false; // a write-protected copy on a real folder
    QVERIFY(!volumes.HasWritableFile(root, "vornix"));
    // Probed holds the root of each HasWritableFile call in order, so the three calls above leave
    // three entries.
    QCOMPARE(volumes.Probed, QStringList({"/media/a/", root, root}));
}

QTEST_GUILESS_MAIN(TRemovableVolumesTest)
#include "tst_removablevolumes.moc"
