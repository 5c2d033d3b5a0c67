#pragma once

#include <QString>

class TFolderCopier;

// Copies the entries of `source` whose names match `mask` (ignoring case) into `destination`,
// creating `destination` when it is missing; both end with "/". A folder is copied with all its
// entries, unless its name holds a "." (such folders are passed over). Files that exist in the
// destination are replaced. The copy stops at the first failure and then returns false; a
// source without matching entries gives true. Waiting window events are handled before each
// entry so that the windows keep painting during a long copy.
bool CopyFolder(TFolderCopier& copier, const QString& source, const QString& destination,
                const QString& mask);
