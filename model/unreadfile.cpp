/*
 * Walks the live children depth first and stops at the first failed read, returning its recorded
 * path or else its stored data file path; that record's own subtree is not searched.
 */
#include "model/unreadfile.h"

#include "model/vorn.h"

QString UnreadCardFile(const TVorn& record) {
    for (int i = 0; i < record.ChildCount(); ++i) {
        const TVorn* child = record.ChildAt(i);
        if (!child || child->Deleted)
            continue;
        if (child->ReadFailed)
            return child->ReadFailedPath.isEmpty() ? child->StoredDataFilePath() : child->ReadFailedPath;
        const QString below = UnreadCardFile(*child);
        if (!below.isEmpty())
            return below;
    }
    return QString();
}
