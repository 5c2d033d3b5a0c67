#pragma once

#include "platform/core/foldercopier.h"

// Folder copying on the real file system.
class TDiskFolderCopier : public TFolderCopier {
public:
    QList<TFolderEntry> Entries(const QString& folder, const QString& mask) const override;
    bool MakeFolder(const QString& folder) override;
    bool CopyFile(const QString& source, const QString& destination) override;
};
