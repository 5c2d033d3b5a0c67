/*
 * Derives the program's folder, file name and data folder from the virtual FilePath,
 * FolderWritable and UserDataFolder.
 */
#include "platform/core/programlocation.h"

QString WithTrailingSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString TProgramLocation::Folder() const {
    const QString path = FilePath();
    // A path without "/" gives an empty folder here and the whole path as name.
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString TProgramLocation::FileName() const {
    const QString path = FilePath();
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString TProgramLocation::DataFolder() const {
    return FolderWritable() ? Folder() : WithTrailingSlash(UserDataFolder());
}
