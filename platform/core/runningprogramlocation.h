#pragma once

#include "platform/core/programlocation.h"

// The location of this process's program file, as the system reports it (symbolic links
// resolved). The user's data folder is QStandardPaths::AppDataLocation of the application.
class TRunningProgramLocation : public TProgramLocation {
public:
    QString FilePath() const override;
    QString VolumeRoot() const override;
    bool FolderWritable() const override;
    QString UserDataFolder() const override;
};
