/*
 * Opens a path only when it names a regular file, reads it into a growing buffer capped one byte
 * past a size limit, and turns each outcome into a state and an English text. ReadRegularFile runs
 * OpenRegularFile, then ReadDescriptor, then closes the descriptor.
 */
#include "platform/core/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const QByteArray& nativePath, int flags, TFileRead& state) {
    // O_NONBLOCK: opening a FIFO without a writer would wait for one.
    int fd = ::open(nativePath.constData(), flags | O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // The system refuses O_NOATIME with EPERM when the caller does not own the file; the open is
    // then tried again without it.
    if (fd < 0 && errno == EPERM && (flags & O_NOATIME) != 0)
        fd = ::open(nativePath.constData(),
                    (flags & ~O_NOATIME) | O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR also counts as missing: a part of the path is not a folder.
        state = errno == ENOENT || errno == ENOTDIR ? TFileRead::Missing
                : errno == ENXIO                    ? TFileRead::NotAFile // a socket
                                                    : TFileRead::Failed;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // errno is saved around close so the caller's strerror reports the fstat failure.
        const int error = errno;
        ::close(fd);
        errno = error;
        state = TFileRead::Failed;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        state = TFileRead::NotAFile;
        return -1;
    }
    // A regular file never blocks; reads go on as usual.
    const int status = ::fcntl(fd, F_GETFL);
    // Clearing O_NONBLOCK is best effort: when the flags cannot be read the descriptor stays
    // non-blocking.
    if (status >= 0)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    state = TFileRead::Read;
    return fd;
}

bool ReadDescriptor(int fd, qint64 maxBytes, QByteArray& bytes) {
    struct stat st {};
    const qint64 known = ::fstat(fd, &st) == 0 && st.st_size > 0 ? qint64(st.st_size) : 0;
    // The size the system tells first (a file of size 0 may be one whose size it does not know),
    // then onwards in steps, never beyond one byte past the cap.
    const qint64 limit = maxBytes + 1;
    // With maxBytes 10000 and a reported size of 0, the buffer starts at 4096, grows to 8192, then
    // to 10001; filling that stops the loop.
    bytes = QByteArray(qsizetype(qMin(known > 0 ? known : 4096, limit)), Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= limit)
                break;
            bytes.resize(qsizetype(qMin(got + qMax<qint64>(got / 2, 4096), limit)));
        }
        const ssize_t r = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (r < 0) {
            // A read cut short by a signal is repeated.
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            break;
        got += r;
    }
    bytes.truncate(qsizetype(got));
    return true;
}

TFileReadResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    bytes.clear();
    TFileReadResult result;
    const int fd = OpenRegularFile(QFile::encodeName(path), 0, result.State);
    if (fd < 0) {
        if (result.State == TFileRead::Failed)
            result.Reason = QString::fromLocal8Bit(std::strerror(errno));
        return result;
    }
    const bool read = ReadDescriptor(fd, maxBytes, bytes);
    // Taken before close, which may change errno.
    const int error = errno;
    ::close(fd);
    if (!read) {
        bytes.clear();
        result.State = TFileRead::Failed;
        result.Reason = QString::fromLocal8Bit(std::strerror(error));
    } else if (bytes.size() > maxBytes) {
        bytes.clear();
        result.State = TFileRead::TooLarge;
    }
    return result;
}

QString FileReadError(const QString& path, const TFileReadResult& result, qint64 maxBytes) {
    switch (result.State) {
    case TFileRead::Read:
        return {};
    case TFileRead::Missing:
        return QStringLiteral("%1: no such file").arg(path);
    case TFileRead::NotAFile:
        return QStringLiteral("%1 is not a regular file (a folder, a pipe or a device)").arg(path);
    case TFileRead::TooLarge:
        return QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes);
    case TFileRead::Failed:
        break;
    }
    // Failed falls out of the switch to the system's reason.
    return QStringLiteral("%1: %2").arg(path, result.Reason);
}
