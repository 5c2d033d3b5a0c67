/*
 * Makes the data folder usable when the program's folder cannot be written, by copying the program
 * folder's "vorn*" companion files into it, leaving out executables and the program itself. Each
 * copy goes to a ".part" file, which gets owner-write permission and its source's modification
 * time before it replaces the destination.
 */
#include "platform/core/datafolder.h"

#include "platform/core/namemask.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool CopyCompanionFile(const QFileInfo& source, const QString& destination) {
    const QFileInfo existing(destination);
    // Copies carry their source's time, so an equal time means the copy is untouched; a newer
    // destination is kept.
    if (existing.exists() && existing.lastModified() >= source.lastModified())
        return true;
    const QString partial = destination + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source.filePath(), partial))
        return false;
    // Installed files are read-only; the copy is the user's own to change.
    QFile::setPermissions(partial,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        QFile copy(partial);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    }
    // QFile::rename does not overwrite, so the old copy is removed first.
    QFile::remove(destination);
    if (!QFile::rename(partial, destination)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace

bool PrepareDataFolder(const TProgramLocation& location) {
    if (location.FolderWritable())
        return true;
    const QString data = location.DataFolder();
    const QString program = location.Folder();
    if (!QDir().mkpath(data))
        return false;

    bool copied = true;
    const QFileInfoList files = QDir(program).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        if (!MatchesMask(file.fileName(), QStringLiteral("vorn*")) || file.isExecutable() ||
            file.fileName() == location.FileName())
            continue;
        // The copy is called before the && so one failed file does not skip the later files.
        copied = CopyCompanionFile(file, data + file.fileName()) && copied;
    }
    return copied;
}
