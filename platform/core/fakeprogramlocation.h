#pragma once

#include "platform/core/programlocation.h"

// A program location given by the test: the program file's path and the mount point of the
// volume that holds it. The program's folder counts as writable unless Writable is cleared;
// the user's data folder is UserData.
class TFakeProgramLocation : public TProgramLocation {
public:
    TFakeProgramLocation(const QString& filePath, const QString& volumeRoot)
        : Path(filePath)
        , Root(WithTrailingSlash(volumeRoot)) {}
    QString FilePath() const override { return Path; }
    QString VolumeRoot() const override { return Root; }
    bool FolderWritable() const override { return Writable; }
    QString UserDataFolder() const override { return UserData; }

    QString Path;
    QString Root;
    bool Writable = true;
    QString UserData;
};
