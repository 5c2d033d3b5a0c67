#pragma once

#include <QByteArray>

// Opens for reading without updating the access time where the system allows it (the owner of
// the file, or root); elsewhere as usual. The card checks read a card without leaving a trace.
int OpenQuietly(const QByteArray& path, int flags);
