#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes as the file at the path, replacing the file that is there only when the new
// content is completely written: a new file beside it is renamed over it. The rename replaces
// the directory entry itself and resolves no link, so a symbolic link put at the path never
// makes the write land elsewhere. A path that exists and is not a regular file (a symbolic
// link, a folder, a device or pipe) is refused before anything is written: notAFile is then
// true. An existing file keeps its permissions. False with error set (naming the file) on any
// failure; nothing at the path changes then.
bool ReplaceFile(const QString& path, const QByteArray& bytes, QString& error, bool& notAFile);
