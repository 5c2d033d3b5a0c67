#include "platform/removabledevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString ReadSysText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.read(64)).trimmed();
}

} // namespace

QString BlockDeviceName(const QString& devicePath) {
    if (!devicePath.startsWith(QLatin1String("/dev/")))
        return {};
    const QString resolved = QFileInfo(devicePath).canonicalFilePath();
    const QString path = resolved.isEmpty() ? devicePath : resolved;
    return path.mid(path.lastIndexOf(u'/') + 1);
}

bool IsRemovableBlockDevice(const QString& sysRoot, const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name.startsWith(u'.'))
        return false;
    // /sys/class/block/<name> links to the device's folder; a partition's folder lies inside
    // the folder of its disk and holds a "partition" file.
    QString deviceFolder = QFileInfo(sysRoot + QLatin1String("/class/block/") + name).canonicalFilePath();
    if (deviceFolder.isEmpty())
        return false;
    if (QFileInfo::exists(deviceFolder + QLatin1String("/partition")))
        deviceFolder = QFileInfo(deviceFolder).path();
    const QString disk = QFileInfo(deviceFolder).fileName();
    if (disk.startsWith(QLatin1String("sr")) || disk.startsWith(QLatin1String("fd")))
        return false;
    const QString type = ReadSysText(deviceFolder + QLatin1String("/device/type"));
    if (type == QLatin1String("5")) // SCSI peripheral type 5: CD/DVD drive
        return false;
    if (type == QLatin1String("SD")) // SD card in a built-in reader, which the kernel marks fixed
        return true;
    return ReadSysText(deviceFolder + QLatin1String("/removable")) == QLatin1String("1");
}
