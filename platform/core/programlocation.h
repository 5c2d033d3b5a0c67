#pragma once

#include <QString>

// Where the running program lies. Its companion files (catalogue, logo, help) lie in its
// folder, and the storage folder is looked for relative to it.
class TProgramLocation {
public:
    virtual ~TProgramLocation() = default;

    // Full path of the program file.
    virtual QString FilePath() const = 0;
    // Mount point of the file system that holds the program, ending with "/".
    virtual QString VolumeRoot() const = 0;

    // Folder of the program file, ending with "/".
    QString Folder() const;
    // Name of the program file without its folder.
    QString FileName() const;
    // True when the program lies in the root folder of its volume, as on a prepared card.
    bool InVolumeRoot() const { return Folder() == VolumeRoot(); }
};

// Ensures a folder path ends with "/".
QString WithTrailingSlash(const QString& folder);
