#pragma once

// A small volume of a given size, mounted for the time the object lives: a FAT file system image
// through FUSE (fusefat), or a size-limited tmpfs (the kernel's own file system, which needs the
// right to mount). Where what a kind needs is missing, its Mount says why and tests skip.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>
#include <utility>

class TTestVolume {
public:
    TTestVolume() = default;
    TTestVolume(const TTestVolume&) = delete;
    TTestVolume& operator=(const TTestVolume&) = delete;
    ~TTestVolume() { Unmount(); }

    // Makes the image (bytes long, clusters of one 512-byte sector) and mounts it at mountPoint.
    // False with the reason when that cannot be done here.
    bool MountFat(const QString& image, qint64 bytes, const QString& mountPoint, QString& why) {
        const QString mkfs = QStandardPaths::findExecutable("mkfs.vfat", {"/usr/sbin", "/sbin", "/usr/bin"});
        const QString fusefat = QStandardPaths::findExecutable("fusefat");
        fusermount_ = QStandardPaths::findExecutable("fusermount");
        if (mkfs.isEmpty() || fusefat.isEmpty() || fusermount_.isEmpty() ||
            ::access("/dev/fuse", R_OK | W_OK) != 0) {
            why = "No FAT mount here: these cases need mkfs.vfat (dosfstools), fusefat, fusermount and a "
                  "usable /dev/fuse";
            return false;
        }
        QFile img(image);
        if (!img.open(QIODevice::WriteOnly) || !img.resize(bytes)) {
            why = "cannot make the image file";
            return false;
        }
        img.close();
        if (QProcess::execute(mkfs, {"-n", "CARD", "-s", "1", "-S", "512", image}) != 0) {
            why = "mkfs.vfat failed";
            return false;
        }
        QDir().mkpath(mountPoint);
        if (QProcess::execute(fusefat, {"-o", "rw+", image, mountPoint}) != 0) {
            why = "fusefat could not mount a FAT image here";
            return false;
        }
        unmount_ = {fusermount_, {"-u", mountPoint}};
        return AwaitMount(mountPoint, "fusefat did not mount the FAT image", why);
    }

    // Makes an exFAT image of `bytes` and mounts it at mountPoint through exfat-fuse, as the card
    // drivers in use see a card: exfat-fuse run as root needs a block device, so the image goes
    // through a loop device. False with the reason when that cannot be done here.
    bool MountExfat(const QString& image, qint64 bytes, const QString& mountPoint, QString& why) {
        const QStringList sbin = {"/usr/sbin", "/sbin", "/usr/bin", "/bin"};
        const QString mkfs = QStandardPaths::findExecutable("mkfs.exfat", sbin);
        const QString mountExfat = QStandardPaths::findExecutable("mount.exfat-fuse", sbin);
        const QString losetup = QStandardPaths::findExecutable("losetup", sbin);
        fusermount_ = QStandardPaths::findExecutable("fusermount");
        if (mkfs.isEmpty() || mountExfat.isEmpty() || losetup.isEmpty() || fusermount_.isEmpty() ||
            ::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) {
            why = "No exFAT mount here: these cases need mkfs.exfat (exfatprogs), mount.exfat-fuse "
                  "(exfat-fuse), losetup, fusermount, root and a usable /dev/fuse";
            return false;
        }
        QFile img(image);
        if (!img.open(QIODevice::WriteOnly) || !img.resize(bytes)) {
            why = "cannot make the image file";
            return false;
        }
        img.close();
        if (QProcess::execute(mkfs, {image}) != 0) {
            why = "mkfs.exfat failed";
            return false;
        }
        QProcess attach;
        attach.start(losetup, {"-f", "--show", image});
        if (!attach.waitForFinished() || attach.exitCode() != 0) {
            why = "no loop device here for the exFAT image";
            return false;
        }
        const QString device = QString::fromLocal8Bit(attach.readAllStandardOutput()).trimmed();
        QDir().mkpath(mountPoint);
        if (QProcess::execute(mountExfat, {device, mountPoint}) != 0) {
            QProcess::execute(losetup, {"-d", device});
            why = "exfat-fuse could not mount the exFAT image here";
            return false;
        }
        unmount_ = {fusermount_, {"-u", mountPoint}};
        detach_ = {losetup, {"-d", device}};
        return AwaitMount(mountPoint, "exfat-fuse did not mount the exFAT image", why);
    }

    // Mounts a tmpfs of `bytes` (whole pages) at mountPoint.
    bool MountTmpfs(qint64 bytes, const QString& mountPoint, QString& why) {
        const QString mount = QStandardPaths::findExecutable("mount", {"/usr/bin", "/bin"});
        const QString umount = QStandardPaths::findExecutable("umount", {"/usr/bin", "/bin"});
        if (mount.isEmpty() || umount.isEmpty() || ::geteuid() != 0) {
            why = "No small tmpfs here: these cases need mount, umount and the right to mount (root)";
            return false;
        }
        QDir().mkpath(mountPoint);
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(mount,
                      {"-t", "tmpfs", "-o", QStringLiteral("size=%1").arg(bytes), "tmpfs", mountPoint});
        if (!process.waitForFinished() || process.exitCode() != 0) {
            why = "tmpfs could not be mounted here: " + QString::fromLocal8Bit(process.readAll()).trimmed();
            return false;
        }
        unmount_ = {umount, {mountPoint}};
        return AwaitMount(mountPoint, "tmpfs did not mount", why);
    }

    void Unmount() {
        if (!mountPoint_.isEmpty())
            QProcess::execute(unmount_.first, unmount_.second);
        if (!detach_.first.isEmpty())
            QProcess::execute(detach_.first, detach_.second);
        detach_ = {};
        mountPoint_.clear();
    }

private:
    bool AwaitMount(const QString& mountPoint, const char* failure, QString& why) {
        for (int i = 0; i < 100; ++i) {
            QFile mounts("/proc/mounts");
            mounts.open(QIODevice::ReadOnly);
            if (mounts.readAll().contains(" " + QFile::encodeName(mountPoint) + " ")) {
                mountPoint_ = mountPoint;
                return true;
            }
            QTest::qWait(50);
        }
        why = failure;
        return false;
    }

    std::pair<QString, QStringList> unmount_;
    std::pair<QString, QStringList> detach_;
    QString fusermount_;
    QString mountPoint_;
};

// A scratch folder for tests that write and remove many small trees: a tmpfs where it can be
// mounted (the disk's journal makes each removal slow), else a temporary folder on the disk.
class TScratchFolder {
public:
    TScratchFolder() {
        QString why;
        mounted_ = volume_.MountTmpfs(qint64(256) * 1024 * 1024, dir_.filePath("scratch"), why);
    }
    // A path for a new folder in the scratch folder (not made).
    QString NewPath() { return Root() + QStringLiteral("/t%1").arg(++count_); }

private:
    QString Root() const { return mounted_ ? dir_.filePath("scratch") : dir_.path(); }

    QTemporaryDir dir_;
    TTestVolume volume_;
    bool mounted_ = false;
    int count_ = 0;
};
