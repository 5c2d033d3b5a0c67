#pragma once

// A FAT file system image of a given size, mounted through FUSE (fusefat) for the time the object
// lives. Where mkfs.vfat, fusefat or /dev/fuse are missing, Mount says why and tests skip.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <unistd.h>

class TFatMount {
public:
    TFatMount() = default;
    TFatMount(const TFatMount&) = delete;
    TFatMount& operator=(const TFatMount&) = delete;
    ~TFatMount() { Unmount(); }

    // Makes the image (bytes long, clusters of one 512-byte sector) and mounts it at mountPoint.
    // False with the reason when that cannot be done here.
    bool Mount(const QString& image, qint64 bytes, const QString& mountPoint, QString& why) {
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
        for (int i = 0; i < 100; ++i) {
            QFile mounts("/proc/mounts");
            mounts.open(QIODevice::ReadOnly);
            if (mounts.readAll().contains(" " + QFile::encodeName(mountPoint) + " ")) {
                mountPoint_ = mountPoint;
                return true;
            }
            QTest::qWait(50);
        }
        why = "fusefat did not mount the FAT image";
        return false;
    }

    void Unmount() {
        if (!mountPoint_.isEmpty())
            QProcess::execute(fusermount_, {"-u", mountPoint_});
        mountPoint_.clear();
    }

private:
    QString fusermount_;
    QString mountPoint_;
};
