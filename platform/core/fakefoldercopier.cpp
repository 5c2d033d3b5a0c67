/*
 * Test copier: the real disk copy, except that names in FailNames fail.
 */
#include "platform/core/fakefoldercopier.h"

bool TFakeFolderCopier::CopyFile(const QString& source, const QString& destination) {
    // Recorded before the failure check, so failed copies are listed too.
    Copied.append(destination);
    const QString name = source.mid(source.lastIndexOf(u'/') + 1);
    if (FailNames.contains(name, Qt::CaseInsensitive))
        return false;
    return TDiskFolderCopier::CopyFile(source, destination);
}
