/*
 * Creates one temporary folder per process on the first call to FuzzTempDir, keeps its native path
 * apart, and removes the folder at normal exit through an atexit handler or in FuzzFinding just
 * before the abort. ClearFuzzTempDir empties the folder between inputs.
 */
#include "fuzztempdir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string& NativeDir() {
    // Stays empty until FuzzTempDir has made the folder, so RemoveDir then does nothing.
    static std::string dir;
    return dir;
}

void RemoveDir() {
    if (!NativeDir().empty())
        QDir(QFile::decodeName(QByteArray::fromStdString(NativeDir()))).removeRecursively();
}

} // namespace

const QString& FuzzTempDir() {
    static const QString path = [] {
        const char* tmp = std::getenv("TMPDIR");
        QByteArray pattern = QByteArray(tmp && *tmp ? tmp : "/tmp") + "/vornix_fuzz_XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        NativeDir() = pattern.toStdString();
        std::atexit(RemoveDir);
        return QFile::decodeName(pattern) + u'/';
    }();
    return path;
}

void ClearFuzzTempDir() {
    QDir dir(FuzzTempDir());
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        // A symlink to a folder is removed as a link and never followed into.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

void FuzzFinding(const char* what) {
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::fflush(stderr);
    // abort skips atexit handlers, so the folder is removed here.
    RemoveDir();
    std::abort();
}
