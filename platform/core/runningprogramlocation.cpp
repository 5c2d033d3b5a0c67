#include "platform/core/runningprogramlocation.h"

#include <QCoreApplication>
#include <QStorageInfo>

QString TRunningProgramLocation::FilePath() const {
    return QCoreApplication::applicationFilePath();
}

QString TRunningProgramLocation::VolumeRoot() const {
    const QStorageInfo volume(Folder());
    return volume.isValid() ? WithTrailingSlash(volume.rootPath()) : QString();
}
