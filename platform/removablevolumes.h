#pragma once

#include <QString>
#include <QStringList>

// The removable volumes the user would call a memory card or a stick, where the program looks
// for its storage folder and where it can prepare a card.
class TRemovableVolumes {
public:
    virtual ~TRemovableVolumes() = default;

    // The mount points of the removable volumes now mounted, each ending with "/", sorted by
    // path.
    virtual QStringList MountPoints() const = 0;
    // True when the root folder `mountPoint` holds a file named `fileName` (compared ignoring
    // case) that can be written.
    virtual bool HasWritableFile(const QString& mountPoint, const QString& fileName) const = 0;
};
