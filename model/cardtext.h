#pragma once

// Text files on the card: Windows-1252, one value per line. Every byte reads into one character
// and writes back as the same byte, the five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) included: they become U+0081, U+008D, U+008F, U+0090 and U+009D. Lines are
// written with CR LF; CR LF, a lone CR and a lone LF all end a line when reading.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

QString DecodeCardText(QByteArrayView bytes);
// Characters Windows-1252 cannot hold become "?".
QByteArray EncodeCardText(QStringView text);

// Splits file content into lines; a last line without line end counts, an empty file has none.
QStringList SplitCardLines(QByteArrayView bytes);
QByteArray JoinCardLines(const QStringList& lines);

// The largest data or list file read: far more than any the program writes (a record's few lines,
// a list of at most 100 entries). A larger file is a damaged card's and reads as one that cannot
// be read, rather than taking the memory and time of a file of up to 4 GiB at every start.
inline constexpr qint64 MaxCardFileBytes = 1024 * 1024;

enum class CardRead { Read, Missing, Failed };
// Failed for a file that cannot be read, for anything but a regular file (a folder, a FIFO, a
// device: never opened for a blocking read) and for one larger than MaxCardFileBytes.
CardRead ReadCardLines(const QString& path, QStringList& lines);
// The same, also giving the file's sign as it was before its bytes were read: a write that comes
// in while the file is read makes the sign stale, never the lines older than the sign.
struct TCardSign;
CardRead ReadCardLines(const QString& path, QStringList& lines, TCardSign* sign);
// Replaces the file by a new one (a symbolic link of that name is replaced, never followed).
bool WriteCardLines(const QString& path, const QStringList& lines);
// Writes the lines beside the file (its name followed by ".vornix-tmp") and renames that over
// the file, so that the file holds its old or its new content whole at every moment.
// `lastLook`, when given, is asked right before the rename whether the lines must change (another
// writer changed the file meanwhile); it changes them and returns true, and they are written anew.
bool ReplaceCardLines(const QString& path, const QStringList& lines,
                      const std::function<bool(QStringList&)>& lastLook = {});

// Upper-cases a text as the card's labels are written: a character whose capital Windows-1252
// cannot hold stays as it is.
QString CardUpper(const QString& text);
