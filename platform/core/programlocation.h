#pragma once

#include <QString>

// Where the running program lies. Its companion files (catalogue, logo, help) lie in its
// folder, and the storage folder is looked for relative to it.
//
// An installed copy's folder cannot be written by its users. What the program writes beside
// itself (the hard-disk storage VORNDATA, the self-extending catalogue, the report files) then
// goes into the user's data folder instead, which holds copies of the companion files.
class TProgramLocation {
public:
    virtual ~TProgramLocation() = default;

    // Full path of the program file.
    virtual QString FilePath() const = 0;
    // Mount point of the file system that holds the program, ending with "/".
    virtual QString VolumeRoot() const = 0;
    // True when this user can create and change files in the program's folder.
    virtual bool FolderWritable() const = 0;
    // The user's own data folder for the program, ending with "/" (it need not exist yet).
    virtual QString UserDataFolder() const = 0;

    // Folder of the program file, ending with "/".
    QString Folder() const;
    // Name of the program file without its folder.
    QString FileName() const;
    // True when the program lies in the root folder of its volume, as on a prepared card.
    bool InVolumeRoot() const { return Folder() == VolumeRoot(); }
    // The folder that takes the program folder's place for everything the program writes: the
    // program's folder when it can be written, else the user's data folder.
    QString DataFolder() const;
};

// Ensures a folder path ends with "/".
QString WithTrailingSlash(const QString& folder);
