#include "dialogs/copyfolder.h"

#include "platform/core/foldercopier.h"

#include <QCoreApplication>

#include <exception>

namespace {

bool CopyEntries(TFolderCopier& copier, const QString& source, const QString& destination,
                 const QString& mask) {
    bool result = true;
    copier.MakeFolder(destination); // fails when it exists or is a volume's root; that is fine
    const QList<TFolderEntry> entries = copier.Entries(source, mask);
    for (const TFolderEntry& entry : entries) {
        if (!result)
            break;
        QCoreApplication::processEvents();
        if (entry.IsFolder) {
            if (!entry.Name.contains(u'.'))
                result = CopyEntries(copier, source + entry.Name + u'/', destination + entry.Name + u'/',
                                     QStringLiteral("*"));
        } else {
            result = copier.CopyFile(source + entry.Name, destination + entry.Name);
        }
    }
    return result;
}

} // namespace

bool CopyFolder(TFolderCopier& copier, const QString& source, const QString& destination,
                const QString& mask) {
    try {
        return CopyEntries(copier, source, destination, mask);
    } catch (const std::exception&) {
        // An error in the middle of the copy leaves an incomplete card: a failure.
        return false;
    }
}
