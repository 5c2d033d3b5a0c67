#include "tools/quietopen.h"

#include <cerrno>
#include <fcntl.h>

int OpenQuietly(const QByteArray& path, int flags) {
    int fd = ::open(path.constData(), flags | O_RDONLY | O_CLOEXEC | O_NOATIME);
    if (fd < 0 && errno == EPERM)
        fd = ::open(path.constData(), flags | O_RDONLY | O_CLOEXEC);
    return fd;
}
