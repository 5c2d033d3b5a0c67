#pragma once

#include <QByteArray>

// Opens for reading without updating the access time where the system allows it (the owner of
// the file, or root); elsewhere as usual. The card checks read a card without leaving a trace.
// Never blocks: without O_DIRECTORY only a regular file is opened (else -1 with errno EINVAL).
int OpenQuietly(const QByteArray& path, int flags);
