/*
 * Thin POSIX wrappers for the card storage; every path passes through NativePath, which encodes it
 * with the file-name codec and drops trailing slashes. Listing takes each entry's kind from the
 * directory entry type and falls back to fstatat without following links only when that type is
 * unknown. Creating and renaming first ask CardWriteAllowed. Checks for clashing names ignore
 * case.
 */
#include "model/cardfolder.h"

#include "model/cardwritehook.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QByteArray NativePath(const QString& path) {
    QByteArray name = QFile::encodeName(path);
    // A lone "/" is kept; otherwise trailing slashes are chopped, so "/a/b/" becomes "/a/b".
    while (name.size() > 1 && name.endsWith('/'))
        name.chop(1);
    return name;
}

CardEntryKind KindOfMode(mode_t mode) {
    if (S_ISDIR(mode))
        return CardEntryKind::Folder;
    if (S_ISREG(mode))
        return CardEntryKind::File;
    if (S_ISLNK(mode))
        return CardEntryKind::Link;
    return CardEntryKind::Other;
}

} // namespace

CardList ListCardFolder(const QString& folder, std::vector<CardEntry>& entries) {
    entries.clear();
    DIR* dir = ::opendir(NativePath(folder).constData());
    // ENOENT or ENOTDIR means there is no folder at the path (Missing); any other errno is a
    // failure.
    if (!dir)
        return errno == ENOENT || errno == ENOTDIR ? CardList::Missing : CardList::Failed;
    const int dirFd = ::dirfd(dir);
    for (;;) {
        // readdir returns null both at the end and on an error; clearing errno first tells the two
        // apart.
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            if (errno != 0) {
                ::closedir(dir);
                return CardList::Failed;
            }
            break;
        }
        const char* n = e->d_name;
        // Skips exactly "." and ".."; other names that begin with a dot are listed.
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        CardEntry entry;
        entry.Name = QFile::decodeName(n);
        // Decoding and then encoding again gives back the same bytes only when the name was valid
        // in the file-name encoding.
        entry.Decodable = QFile::encodeName(entry.Name) == QByteArrayView(n);
        switch (e->d_type) {
        case DT_DIR:
            entry.Kind = CardEntryKind::Folder;
            break;
        case DT_REG:
            entry.Kind = CardEntryKind::File;
            break;
        case DT_LNK:
            entry.Kind = CardEntryKind::Link;
            break;
        case DT_UNKNOWN: {
            struct stat st {};
            // AT_SYMLINK_NOFOLLOW keeps a link reported as Link; a failed fstatat gives Other.
            entry.Kind = ::fstatat(dirFd, n, &st, AT_SYMLINK_NOFOLLOW) == 0 ? KindOfMode(st.st_mode)
                                                                            : CardEntryKind::Other;
            break;
        }
        default:
            entry.Kind = CardEntryKind::Other;
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return CardList::Listed;
}

CardEntryKind CardPathKind(const QString& path) {
    struct stat st {};
    if (::lstat(NativePath(path).constData(), &st) != 0)
        return CardEntryKind::None;
    return KindOfMode(st.st_mode);
}

bool MakeCardFolder(const QString& folder) {
    if (!CardWriteAllowed(folder))
        return false;
    const QByteArray name = NativePath(folder);
    if (::mkdir(name.constData(), 0777) == 0)
        return true;
    // An existing path counts only when it is a real folder; a file or a link of that name makes
    // this fail.
    if (errno == EEXIST)
        return CardPathKind(folder) == CardEntryKind::Folder;
    if (errno != ENOENT)
        return false;
    // On ENOENT a parent is missing: it is made recursively, then mkdir is tried again. Example:
    // with only "/c" present, "/c/p/b" first makes "/c/p". A slash at position 0 or none at all
    // ends the climb.
    const qsizetype slash = name.lastIndexOf('/');
    if (slash <= 0)
        return false;
    if (!MakeCardFolder(QFile::decodeName(name.left(slash))))
        return false;
    // The kind check also accepts a folder that another writer made between the two calls.
    return ::mkdir(name.constData(), 0777) == 0 || CardPathKind(folder) == CardEntryKind::Folder;
}

bool MakeCardSubfolder(const QString& folder) {
    if (!CardWriteAllowed(folder))
        return false;
    return ::mkdir(NativePath(folder).constData(), 0777) == 0 ||
           CardPathKind(folder) == CardEntryKind::Folder;
}

bool RemoveCardFile(const QString& path) {
    return ::unlink(NativePath(path).constData()) == 0;
}

bool RemoveCardFolder(const QString& folder) {
    return ::rmdir(NativePath(folder).constData()) == 0;
}

QString FindCardName(const std::vector<CardEntry>& entries, const QString& name, CardEntryKind kind) {
    // Two passes: an exact match wins over a case-insensitive one, so with "A.txt" and "a.txt"
    // both listed, asking for "a.txt" finds itself.
    for (const CardEntry& e : entries) {
        if (e.Kind == kind && e.Name == name)
            return e.Name;
    }
    for (const CardEntry& e : entries) {
        if (e.Kind == kind && e.Name.compare(name, Qt::CaseInsensitive) == 0)
            return e.Name;
    }
    return QString();
}

namespace {

// The parent folder (ending with "/") and the last component of a path.
void SplitPath(const QString& path, QString& parent, QString& name) {
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    const qsizetype slash = p.lastIndexOf(u'/');
    // Example: "/c/p/" gives parent "/c/" and name "p"; a path without a slash gives an empty
    // parent and the whole path as the name.
    parent = slash < 0 ? QString() : p.left(slash + 1);
    name = slash < 0 ? p : p.mid(slash + 1);
}

bool NameTakenIn(const std::vector<CardEntry>& entries, const QString& name) {
    for (const CardEntry& e : entries) {
        if (e.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool RenameCardEntry(const QString& from, const QString& to) {
    QString parent;
    QString name;
    SplitPath(to, parent, name);
    std::vector<CardEntry> entries;
    // A Missing parent does not refuse the rename: only a failed listing, a name clash ignoring
    // case or a refused write do.
    if (ListCardFolder(parent, entries) == CardList::Failed || NameTakenIn(entries, name) ||
        !CardWriteAllowed(to))
        return false;
    return ::rename(NativePath(from).constData(), NativePath(to).constData()) == 0;
}

bool RestoreCardEntry(const QString& from, const QString& to) {
    if (CardPathKind(to) != CardEntryKind::None || !CardWriteAllowed(to))
        return false;
    return ::rename(NativePath(from).constData(), NativePath(to).constData()) == 0;
}

QString FreeAsideName(const QString& folder, const QString& name) {
    std::vector<CardEntry> entries;
    if (ListCardFolder(folder, entries) == CardList::Failed)
        return QString();
    QString aside = name + QLatin1String(".old");
    // Example: with "b.old" and "B.OLD2" present, the names tried are b.old and b.old2, and b.old3
    // is returned.
    for (int n = 2; NameTakenIn(entries, aside); ++n)
        aside = name + QLatin1String(".old") + QString::number(n);
    return aside;
}

bool CardVolumeSpace(const QString& path, qint64& freeBytes, qint64& unitBytes) {
    QString p = path;
    // Climbs to the nearest existing ancestor, since statvfs needs a path that exists; it stops
    // when the parent no longer shortens the path or is empty.
    while (!p.isEmpty() && CardPathKind(p) == CardEntryKind::None) {
        QString parent;
        QString name;
        SplitPath(p, parent, name);
        if (parent == p || parent.isEmpty())
            break;
        p = parent;
    }
    struct statvfs vfs {};
    // A file system that reports no blocks at all (fusefat) cannot be asked.
    if (p.isEmpty() || ::statvfs(NativePath(p).constData(), &vfs) != 0 || vfs.f_blocks == 0)
        return false;
    // f_bavail counts the blocks free to an unprivileged user, in units of f_frsize; the
    // allocation unit reported is never below 512 bytes.
    freeBytes = qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
    unitBytes = qMax<qint64>(512, qint64(vfs.f_bsize));
    return true;
}
