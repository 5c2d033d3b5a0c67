#pragma once

#include <QList>
#include <QString>

// One entry of a folder: its name (without the folder) and whether it is a folder itself.
struct TFolderEntry {
    QString Name;
    bool IsFolder = false;
};

// The file operations that copying a folder tree needs. Folder paths end with "/".
class TFolderCopier {
public:
    virtual ~TFolderCopier() = default;

    // The entries of `folder` whose names match `mask` ignoring case, whatever their
    // attributes (hidden and system entries too), without "." and "..", sorted by name
    // ignoring case. An unreadable folder has no entries.
    virtual QList<TFolderEntry> Entries(const QString& folder, const QString& mask) const = 0;
    // Creates `folder`; false when it could not be created (also when it exists).
    virtual bool MakeFolder(const QString& folder) = 0;
    // Copies the file `source` to `destination`, replacing a file that is there, and keeps
    // the source's last-write time. False when the copy failed.
    virtual bool CopyFile(const QString& source, const QString& destination) = 0;
};
