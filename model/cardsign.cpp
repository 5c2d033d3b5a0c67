/*
 * Takes a file's sign through lstat: a missing path, folder or symbolic link leaves it unknown,
 * with size -1.
 */
#include "model/cardsign.h"

#include <QFile>

#include <sys/stat.h>

TCardSign CardSignOf(const QString& path) {
    struct stat st {};
    TCardSign sign;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return sign;
    sign.Known = true;
    sign.TimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    sign.Size = qint64(st.st_size);
    return sign;
}
