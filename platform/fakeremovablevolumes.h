#pragma once

#include "platform/removablevolumes.h"

#include <QMap>

// Removable volumes given by the test. Each mount point can be a real (temporary) folder.
// A file's writability is looked up in Writable (full path, any case) when the test set it
// there; otherwise the file in the folder is asked, as on the real volumes.
class TFakeRemovableVolumes : public TRemovableVolumes {
public:
    QStringList MountPoints() const override { return Volumes; }
    bool HasWritableFile(const QString& mountPoint, const QString& fileName) const override;

    QStringList Volumes;          // as MountPoints returns them: each ending with "/"
    QMap<QString, bool> Writable; // full path of a file -> whether it can be written
    mutable QStringList Probed;   // the mount points HasWritableFile was asked about, in order
};
