#include "model/storagelock.h"

#include "model/cardfolder.h"
#include "model/cardtext.h"
#include "model/cardwritehook.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock file is a few short lines; anything longer is not one of ours.
constexpr qsizetype MaxLockBytes = 4096;
// A breaker file older than this was left by a program that ended while breaking a lock.
constexpr qint64 StaleBreakerSeconds = 10;

QString HostName() {
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

enum class LockRead { Read, Missing, NotRegular, Failed };

// Reads the lock file without following a link and without blocking on a FIFO or device: it is
// opened only when it is a regular file.
LockRead ReadLockFile(const QString& path, QStringList& lines) {
    const int fd = ::open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return LockRead::Missing;
        return errno == ELOOP ? LockRead::NotRegular : LockRead::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return LockRead::NotRegular;
    }
    QByteArray bytes(MaxLockBytes, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t r = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += r;
    }
    ::close(fd);
    lines = SplitCardLines(QByteArrayView(bytes.constData(), got));
    return LockRead::Read;
}

// Whether the lock file's owner may still run: a live process of this host, or any owner that
// cannot be checked (another host, a file that cannot be read or understood, one being written).
bool OwnerMayRun(const QStringList& lines) {
    bool number = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&number);
    if (!number || pid <= 0 || lines.value(1).trimmed() != HostName())
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

// False only for something that is there and is no regular file; a path that cannot be asked
// (no folder above it) is left to the create, which then fails.
bool IsRegularOrMissing(const QString& path) {
    struct stat st {};
    if (::lstat(Encoded(path).constData(), &st) != 0)
        return true;
    return S_ISREG(st.st_mode);
}

} // namespace

TStorageLock::TStorageLock(const QString& storageFolder)
    : path_(storageFolder + FileName()) {}

TStorageLock::~TStorageLock() {
    Release();
}

QString TStorageLock::FileName() {
    return QStringLiteral("vornix.lock");
}

bool TStorageLock::Acquire() {
    if (held_)
        return true;
    owner_.clear();
    notRegular_ = false;
    const QByteArray lockName = Encoded(path_);
    token_ = QString::number(QRandomGenerator::system()->generate64(), 16) + u'-' +
             QString::number(QDateTime::currentMSecsSinceEpoch());
    const QByteArray content = JoinCardLines({QString::number(::getpid()), HostName(), token_});
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!IsRegularOrMissing(path_)) {
            owner_ = path_;
            notRegular_ = true;
            return false;
        }
        if (!CardWriteAllowed(path_))
            return false;
        // Exactly one of any number of programs creating the file at once succeeds, on FAT and
        // exFAT as well. Until its lines are written, a reader takes the empty file as held.
        const int fd =
            ::open(lockName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            qsizetype done = 0;
            while (done < content.size()) {
                const ssize_t w = ::write(fd, content.constData() + done, size_t(content.size() - done));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    break;
                done += w;
            }
            if (::close(fd) != 0 || done != content.size()) {
                ::unlink(lockName.constData());
                return false;
            }
            held_ = true;
            return true;
        }
        if (errno != EEXIST)
            return false;
        QString stale;
        switch (Inspect(stale)) {
        case Met::Held:
        case Met::Refused:
            return false;
        case Met::Stale:
            BreakStale(stale);
            break;
        case Met::Free:
            break;
        }
    }
    return false;
}

TStorageLock::Met TStorageLock::Inspect(QString& staleContent) {
    QStringList lines;
    switch (ReadLockFile(path_, lines)) {
    case LockRead::Missing:
        return Met::Free;
    case LockRead::NotRegular:
        owner_ = path_;
        notRegular_ = true;
        return Met::Refused;
    case LockRead::Failed:
        owner_ = path_;
        return Met::Held;
    case LockRead::Read:
        break;
    }
    if (OwnerMayRun(lines)) {
        // Only the lock's own first two lines are quoted, and only from a regular file.
        owner_ = QStringLiteral("%1 (%2 %3)")
                     .arg(path_, lines.value(0).trimmed().left(20), lines.value(1).trimmed().left(255));
        return Met::Held;
    }
    staleContent = lines.join(u'\n');
    return Met::Stale;
}

void TStorageLock::BreakStale(const QString& staleContent) {
    // Two programs finding the same stale lock must not both remove it: the second would remove
    // the lock the first has just made. The one that creates the breaker file removes the lock,
    // and only while it still holds the dead owner's lines.
    const QString breaker = path_ + QLatin1String(".break");
    const QByteArray breakerName = Encoded(breaker);
    const int fd =
        ::open(breakerName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        struct stat st {};
        if (errno == EEXIST && ::lstat(breakerName.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            QDateTime::currentSecsSinceEpoch() - qint64(st.st_mtime) > StaleBreakerSeconds)
            ::unlink(breakerName.constData());
        return;
    }
    ::close(fd);
    QStringList lines;
    if (ReadLockFile(path_, lines) == LockRead::Read && lines.join(u'\n') == staleContent)
        ::unlink(Encoded(path_).constData());
    ::unlink(breakerName.constData());
}

void TStorageLock::Release() {
    if (!held_)
        return;
    held_ = false;
    QStringList lines;
    // Only our own lock is removed: a lock taken over from us (we were thought gone) stays.
    if (ReadLockFile(path_, lines) == LockRead::Read && lines.value(2) == token_ &&
        lines.value(0) == QString::number(::getpid()))
        ::unlink(Encoded(path_).constData());
}

void TStorageLock::RemoveStaleOwnerFiles(const QString& storageFolder) {
    std::vector<CardEntry> entries;
    ListCardFolder(storageFolder, entries);
    const QString prefix = FileName() + QLatin1Char('.');
    for (const CardEntry& entry : entries) {
        if (entry.Kind != CardEntryKind::File || !entry.Name.startsWith(prefix))
            continue;
        bool number = false;
        const qint64 pid = entry.Name.mid(prefix.size()).toLongLong(&number);
        if (number && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            RemoveCardFile(storageFolder + entry.Name);
    }
}
