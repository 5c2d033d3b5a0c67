#include "model/cardtext.h"

#include "model/cardsign.h"
#include "model/cardwritehook.h"
#include "platform/core/regularfile.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Characters of the bytes 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a character, or -1 when Windows-1252 has none.
int CardByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

QChar CardChar(unsigned char b) {
    if (b >= 0x80 && b < 0xA0)
        return QChar(HighControls[b - 0x80]);
    return QChar(b);
}

} // namespace

QString DecodeCardText(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = CardChar(static_cast<unsigned char>(bytes[i]));
    return text;
}

QByteArray EncodeCardText(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = CardByte(c);
        if (b >= 0) {
            bytes.append(char(b));
            continue;
        }
        // One "?" per character: a surrogate pair is one character.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append('?');
    }
    return bytes;
}

QStringList SplitCardLines(QByteArrayView bytes) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(DecodeCardText(bytes.sliced(start, i - start)));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(DecodeCardText(bytes.sliced(start)));
    return lines;
}

QByteArray JoinCardLines(const QStringList& lines) {
    QByteArray bytes;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    bytes.reserve(size);
    for (const QString& line : lines) {
        bytes.append(EncodeCardText(line));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

CardRead ReadCardLines(const QString& path, QStringList& lines) {
    return ReadCardLines(path, lines, nullptr);
}

CardRead ReadCardLines(const QString& path, QStringList& lines, TCardSign* sign) {
    // Only a regular file is read: a FIFO or a device on a card would block or never end.
    TFileRead state = TFileRead::Failed;
    const int fd = OpenRegularFile(QFile::encodeName(path), 0, state);
    if (fd < 0)
        return state == TFileRead::Missing ? CardRead::Missing : CardRead::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size > MaxCardFileBytes) {
        ::close(fd);
        return CardRead::Failed;
    }
    if (sign) {
        sign->Known = S_ISREG(st.st_mode);
        sign->TimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        sign->Size = qint64(st.st_size);
    }
    // The size is known: read exactly that much. A size of 0 may be a file whose size the
    // system does not report; then read until the end, but no further than the largest file read.
    const qsizetype size = st.st_size > 0 ? qsizetype(st.st_size) : 0;
    QByteArray bytes(size > 0 ? size : 4096, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (size > 0 && got == size)
            break;
        if (got > MaxCardFileBytes) {
            ::close(fd);
            return CardRead::Failed;
        }
        if (got == bytes.size())
            bytes.resize(bytes.size() + 4096);
        const ssize_t r = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return CardRead::Failed;
        }
        if (r == 0)
            break;
        got += r;
    }
    ::close(fd);
    lines = SplitCardLines(QByteArrayView(bytes.constData(), got));
    return CardRead::Read;
}

bool WriteCardLines(const QString& path, const QStringList& lines) {
    if (!CardWriteAllowed(path))
        return false;
    const QByteArray name = QFile::encodeName(path);
    const QByteArray bytes = JoinCardLines(lines);
    // The old file (or a symbolic link of that name) is removed and a new one written, rather
    // than truncated in place: nothing is written through a link, and FAT drivers such as
    // fusefat lose track of a truncated file's clusters.
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return false;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        done += w;
    }
    return ::close(fd) == 0;
}

QString CardUpper(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        const QChar u = c.toUpper();
        if (u != c && CardByte(u.unicode()) >= 0)
            c = u;
    }
    return upper;
}

bool ReplaceCardLines(const QString& path, const QStringList& lines,
                      const std::function<bool(QStringList&)>& lastLook) {
    const QString beside = path + QLatin1String(".vornix-tmp");
    if (!WriteCardLines(beside, lines)) {
        ::unlink(QFile::encodeName(beside).constData());
        return false;
    }
    if (!CardWriteAllowed(path)) {
        ::unlink(QFile::encodeName(beside).constData());
        return false;
    }
    QStringList again = lines;
    if (lastLook && lastLook(again) && !WriteCardLines(beside, again)) {
        ::unlink(QFile::encodeName(beside).constData());
        return false;
    }
    if (::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(QFile::encodeName(beside).constData());
        return false;
    }
    return true;
}
