#pragma once

#include "platform/removablevolumes.h"

// The removable volumes of this machine: the mounted file systems (QStorageInfo) whose block
// device the kernel marks removable.
class TSystemRemovableVolumes : public TRemovableVolumes {
public:
    explicit TSystemRemovableVolumes(const QString& sysRoot = QStringLiteral("/sys"));

    QStringList MountPoints() const override;
    bool HasWritableFile(const QString& mountPoint, const QString& fileName) const override;

private:
    QString SysRoot;
};

// The writability test shared by the real and the fake volumes: `folder` (ending with "/")
// holds a regular file named `fileName` ignoring case, and this user may write it.
bool FolderHasWritableFile(const QString& folder, const QString& fileName);
