#include "platform/systemremovablevolumes.h"

#include "platform/core/namemask.h"
#include "platform/core/programlocation.h"
#include "platform/removabledevice.h"

#include <QFileInfo>
#include <QStorageInfo>

TSystemRemovableVolumes::TSystemRemovableVolumes(const QString& sysRoot)
    : SysRoot(sysRoot) {}

QStringList TSystemRemovableVolumes::MountPoints() const {
    QStringList result;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& volume : volumes) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString name = BlockDeviceName(QString::fromLocal8Bit(volume.device()));
        if (!IsRemovableBlockDevice(SysRoot, name))
            continue;
        const QString root = WithTrailingSlash(volume.rootPath());
        if (!result.contains(root))
            result.append(root);
    }
    result.sort(Qt::CaseSensitive);
    return result;
}

bool TSystemRemovableVolumes::HasWritableFile(const QString& mountPoint, const QString& fileName) const {
    return FolderHasWritableFile(WithTrailingSlash(mountPoint), fileName);
}

bool FolderHasWritableFile(const QString& folder, const QString& fileName) {
    const QString path = FindEntryIgnoringCase(folder, fileName);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // isWritable asks the system (access(2)), so a card mounted read-only or a write-protected
    // file counts as not writable.
    return info.isFile() && info.isWritable();
}
