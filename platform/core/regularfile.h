#pragma once

// Reading a file that comes from outside the program (a card, a shared folder, a setting): only
// a regular file is read, and only up to a size. A FIFO, a device or a socket named where a file
// is expected would block the reader or never end; the file is opened without blocking and
// checked with fstat before a byte is read.

#include <QByteArray>
#include <QString>

enum class TFileRead { Read, Missing, NotAFile, TooLarge, Failed };

struct TFileReadResult {
    TFileRead State = TFileRead::Failed;
    QString Reason; // the system's reason for Failed, empty otherwise
    bool Ok() const { return State == TFileRead::Read; }
};

// Reads the whole file into bytes when it is a regular file of at most maxBytes (links are
// followed). A file that grows past maxBytes while it is read is TooLarge.
TFileReadResult ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes);

// Opens the file for reading without blocking and returns the descriptor when it is a regular
// file (flags are added to O_RDONLY | O_CLOEXEC | O_NONBLOCK), else -1 with state set to
// Missing, NotAFile or Failed. The caller closes the descriptor.
int OpenRegularFile(const QByteArray& nativePath, int flags, TFileRead& state);

// Reads at most maxBytes + 1 bytes from the descriptor: more than maxBytes tells a file that is
// too large. False on a read error.
bool ReadDescriptor(int fd, qint64 maxBytes, QByteArray& bytes);

// An English text for a state that is not Read, naming the path ("... is not a regular file").
QString FileReadError(const QString& path, const TFileReadResult& result, qint64 maxBytes);
