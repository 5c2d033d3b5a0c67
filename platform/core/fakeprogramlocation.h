#pragma once

#include "platform/core/programlocation.h"

// A program location given by the test: the program file's path and the mount point of the
// volume that holds it.
class TFakeProgramLocation : public TProgramLocation {
public:
    TFakeProgramLocation(const QString& filePath, const QString& volumeRoot)
        : Path(filePath)
        , Root(WithTrailingSlash(volumeRoot)) {}
    QString FilePath() const override { return Path; }
    QString VolumeRoot() const override { return Root; }

    QString Path;
    QString Root;
};
