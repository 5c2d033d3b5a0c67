#pragma once

#include "platform/removablevolumes.h"

// The removable volumes of this machine: the mounted file systems whose block device the kernel
// marks removable. The mount table is read as text and only the removable volumes are touched:
// asking every mounted file system for its state would hang on an unanswering network or FUSE
// mount.
class TSystemRemovableVolumes : public TRemovableVolumes {
public:
    explicit TSystemRemovableVolumes(const QString& sysRoot = QStringLiteral("/sys"),
                                     const QString& mountTable = QStringLiteral("/proc/self/mounts"));

    QStringList MountPoints() const override;
    bool HasWritableFile(const QString& mountPoint, const QString& fileName) const override;

private:
    QString SysRoot;
    QString MountTable;
};

struct TMountEntry {
    QString Device;
    QString MountPoint; // ends with "/"
};

// The entries of a mount table in the format of /proc/self/mounts (fields separated by blanks,
// blanks inside a field written as octal escapes such as "\040").
QList<TMountEntry> ParseMountTable(const QByteArray& text);

// The writability test shared by the real and the fake volumes: `folder` (ending with "/")
// holds a regular file named `fileName` ignoring case, and this user may write it.
bool FolderHasWritableFile(const QString& folder, const QString& fileName);
