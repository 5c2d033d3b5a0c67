#pragma once

#include "platform/core/diskfoldercopier.h"

#include <QStringList>

// Copies on the real file system, records every file copy, and fails the copy of the files
// whose names are listed in FailNames (compared ignoring case) without touching them.
class TFakeFolderCopier : public TDiskFolderCopier {
public:
    bool CopyFile(const QString& source, const QString& destination) override;

    QStringList FailNames;
    QStringList Copied; // destination paths, in the order of the copies tried
};
