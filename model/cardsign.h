#pragma once

// What a data file looked like when the program read or wrote it: its last-write time to the
// nanosecond the volume keeps and its size. Another writer (the instrument) that changes the file
// changes one of them, so a save notices without reading the bytes of every file again.

#include <QString>
#include <QtGlobal>

struct TCardSign {
    bool Known = false;
    qint64 TimeNs = 0;
    qint64 Size = -1;

    friend bool operator==(const TCardSign& a, const TCardSign& b) {
        return a.Known == b.Known && (!a.Known || (a.TimeNs == b.TimeNs && a.Size == b.Size));
    }
};

// The sign of the file as it is now; unknown when it is missing or no regular file.
TCardSign CardSignOf(const QString& path);
