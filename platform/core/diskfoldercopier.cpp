#include "platform/core/diskfoldercopier.h"

#include "platform/core/namemask.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace {

// Whether the destination (not followed when it is a link) is the source file itself: the
// program's folder may be the very card it is copied to.
bool IsSameFile(const QString& source, const QString& destination) {
    struct stat from {};
    struct stat to {};
    return ::stat(QFile::encodeName(source).constData(), &from) == 0 &&
           ::lstat(QFile::encodeName(destination).constData(), &to) == 0 && from.st_dev == to.st_dev &&
           from.st_ino == to.st_ino;
}

} // namespace

QList<TFolderEntry> TDiskFolderCopier::Entries(const QString& folder, const QString& mask) const {
    QList<TFolderEntry> result;
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : infos) {
        if (!MatchesMask(info.fileName(), mask))
            continue;
        // A link to a folder is not descended into: a link that points back up the tree
        // would otherwise make the copy endless. A link to a file is copied as that file.
        const bool isFolder = info.isDir() && !info.isSymLink();
        if (info.isSymLink() && info.isDir())
            continue;
        result.append({info.fileName(), isFolder});
    }
    std::stable_sort(result.begin(), result.end(), [](const TFolderEntry& a, const TFolderEntry& b) {
        return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
    });
    return result;
}

bool TDiskFolderCopier::MakeFolder(const QString& folder) {
    return QDir().mkdir(folder);
}

bool TDiskFolderCopier::CopyFile(const QString& source, const QString& destination) {
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return false;
    if (QFileInfo(destination).isDir())
        return false;
    // A file copied onto itself is already in place; removing the destination would delete it.
    if (IsSameFile(source, destination))
        return true;
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink()) {
        if (!QFile::remove(destination))
            return false;
    }
    if (!QFile::copy(source, destination))
        return false;
    // The order of a record's children is kept in its files' last-write times, so a copied
    // storage folder must keep them.
    QFile copy(destination);
    if (!copy.open(QIODevice::ReadWrite))
        return false;
    return copy.setFileTime(sourceInfo.lastModified(), QFileDevice::FileModificationTime);
}
