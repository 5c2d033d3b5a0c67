#include "platform/core/runningprogramlocation.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <unistd.h>

QString TRunningProgramLocation::FilePath() const {
    return QCoreApplication::applicationFilePath();
}

QString TRunningProgramLocation::VolumeRoot() const {
    const QStorageInfo volume(Folder());
    return volume.isValid() ? WithTrailingSlash(volume.rootPath()) : QString();
}

bool TRunningProgramLocation::FolderWritable() const {
    // The system's own answer for this user: it knows the folder's rights and a file system
    // mounted read-only.
    return ::access(QFile::encodeName(Folder()).constData(), W_OK | X_OK) == 0;
}

QString TRunningProgramLocation::UserDataFolder() const {
    return WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}
