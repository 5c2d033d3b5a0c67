#include "model/cardfolder.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray NativePath(const QString& path) {
    QByteArray name = QFile::encodeName(path);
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
    if (!dir)
        return errno == ENOENT || errno == ENOTDIR ? CardList::Missing : CardList::Failed;
    const int dirFd = ::dirfd(dir);
    for (;;) {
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
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        CardEntry entry;
        entry.Name = QFile::decodeName(n);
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
    const QByteArray name = NativePath(folder);
    if (::mkdir(name.constData(), 0777) == 0)
        return true;
    if (errno == EEXIST)
        return CardPathKind(folder) == CardEntryKind::Folder;
    if (errno != ENOENT)
        return false;
    const qsizetype slash = name.lastIndexOf('/');
    if (slash <= 0)
        return false;
    if (!MakeCardFolder(QFile::decodeName(name.left(slash))))
        return false;
    return ::mkdir(name.constData(), 0777) == 0 || CardPathKind(folder) == CardEntryKind::Folder;
}

bool RemoveCardFile(const QString& path) {
    return ::unlink(NativePath(path).constData()) == 0;
}

bool RemoveCardFolder(const QString& folder) {
    return ::rmdir(NativePath(folder).constData()) == 0;
}

QString FindCardName(const std::vector<CardEntry>& entries, const QString& name, CardEntryKind kind) {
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
