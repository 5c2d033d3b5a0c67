#pragma once

#include "platform/core/programlocation.h"

// The location of this process's program file, as the system reports it (symbolic links
// resolved).
class TRunningProgramLocation : public TProgramLocation {
public:
    QString FilePath() const override;
    QString VolumeRoot() const override;
};
