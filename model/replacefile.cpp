/*
 * Replaces a file in one step. The entry at the path is checked without following links. The bytes
 * go into a new temporary file beside it, which is flushed, synced on Unix, and then renamed over
 * the path.
 */
#include "model/replacefile.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

bool ReplaceFile(const QString& path, const QByteArray& bytes, QString& error, bool& notAFile) {
    namespace fs = std::filesystem;
    notAFile = false;
    const fs::path target = QFileInfo(path).filesystemFilePath();
    std::error_code code;
    const fs::file_status status = fs::symlink_status(target, code); // the entry, not a link's target
    // A missing target passes; anything that exists but is not a regular file, a link included, is
    // refused before any temporary file is made.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        notAFile = true;
        error = QStringLiteral("%1 is not a regular file").arg(path);
        return false;
    }

    // Beside the target, so that the rename stays on its file system. The name is new and
    // created exclusively: no link can be waiting there.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    const auto fail = [&](const QString& reason) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, reason);
        return false;
    };
    // On every failing return the temporary file still removes itself when it goes out of scope.
    if (!file.open())
        return fail(file.errorString());
    // A new file gets read and write for the owner and read for group and others; an existing one
    // keeps its permissions.
    const QFileDevice::Permissions permissions = fs::is_regular_file(status)
                                                     ? QFile::permissions(path)
                                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther;
    file.setPermissions(permissions);
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(file.errorString());
#ifdef Q_OS_UNIX
    // The data is forced to the disk before the rename, so the path never names a file whose
    // content is only partly stored.
    if (::fsync(file.handle()) != 0)
        return fail(QStringLiteral("the data could not be stored"));
#endif
    const fs::path written = QFileInfo(file.fileName()).filesystemFilePath();
    file.close();
    // Closing can still fail to write buffered data, and that counts as a failure too.
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    fs::rename(written, target, code);
    if (code)
        return fail(QString::fromStdString(code.message()));
    file.setAutoRemove(false); // its name is the target's now
    return true;
}
