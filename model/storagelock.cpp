#include "model/storagelock.h"

#include "model/cardfolder.h"
#include "model/cardtext.h"
#include "model/cardwritehook.h"

#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString HostName() {
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

// Whether the lock file's owner may still run: a live process of this host, or any owner that
// cannot be checked (another host, a file that cannot be read or understood).
bool OwnerMayRun(const QStringList& lines) {
    bool number = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&number);
    if (!number || pid <= 0 || lines.value(1).trimmed() != HostName())
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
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
    const QByteArray lockName = QFile::encodeName(path_);
    const QString ownName = path_ + QLatin1Char('.') + QString::number(::getpid());
    const QByteArray ownBytes = QFile::encodeName(ownName);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The owner's lines are written whole before the lock file appears under its name, so
        // that nobody ever reads a lock without its owner.
        if (!WriteCardLines(ownName, {QString::number(::getpid()), HostName()})) {
            ::unlink(ownBytes.constData());
            return false;
        }
        // A hard link is made only where no lock is; a volume without hard links (FAT) gets
        // the lock renamed into a free place instead.
        if (!CardWriteAllowed(path_)) {
            ::unlink(ownBytes.constData());
            return false;
        }
        bool taken = ::link(ownBytes.constData(), lockName.constData()) == 0;
        if (!taken && errno != EEXIST) {
            struct stat st {};
            taken = ::lstat(lockName.constData(), &st) != 0 && errno == ENOENT &&
                    ::rename(ownBytes.constData(), lockName.constData()) == 0;
        }
        ::unlink(ownBytes.constData());
        if (taken) {
            held_ = true;
            return true;
        }
        QStringList lines;
        if (ReadCardLines(path_, lines) == CardRead::Missing)
            continue;
        if (OwnerMayRun(lines)) {
            owner_ =
                QStringLiteral("%1 (%2 %3)").arg(path_, lines.value(0).trimmed(), lines.value(1).trimmed());
            return false;
        }
        // The owner is gone: its lock is taken over.
        ::unlink(lockName.constData());
    }
    return false;
}

void TStorageLock::Release() {
    if (!held_)
        return;
    held_ = false;
    QStringList lines;
    // Only our own lock is removed.
    if (ReadCardLines(path_, lines) == CardRead::Read && lines.value(0) == QString::number(::getpid()) &&
        lines.value(1) == HostName())
        ::unlink(QFile::encodeName(path_).constData());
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
