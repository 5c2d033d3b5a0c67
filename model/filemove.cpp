/*
 * Moves project folder trees while never renaming a folder: files are renamed one at a time and
 * folders are made anew in the target. FinishFileMove reads the marker first and then moves the
 * staged tree into the project folder with MoveTreeByFiles. After that it removes the former
 * folder with RemoveFolderByFiles, and deletes the marker last, so an interrupted run is repeated
 * on the next load. RemoveFolderByFiles deletes what RemoveFolderTree can and moves the rest under
 * a free aside name.
 */
#include "model/filemove.h"

#include "model/cardfolder.h"
#include "model/cardtext.h"
#include "model/cardwritehook.h"
#include "model/stagedsave.h"
#include "model/vorn.h"

#include <QFile>

#include <cstdio>

QString MoveMarkerName(const QString& projectName) {
    return projectName + QLatin1String(".vornix-move");
}

bool MoveTreeByFiles(const QString& from, const QString& to) {
    if (CardPathKind(from) != CardEntryKind::Folder || !MakeCardSubfolder(to))
        return false;
    std::vector<CardEntry> entries;
    if (ListCardFolder(from, entries) != CardList::Listed)
        return false;
    bool moved = true;
    for (const CardEntry& entry : entries) {
        if (entry.Kind == CardEntryKind::Folder) {
            // The recursive call comes before `&& moved`, so one failure does not stop the
            // remaining entries from being moved.
            moved = MoveTreeByFiles(from + entry.Name + u'/', to + entry.Name + u'/') && moved;
        } else {
            const QString target = to + entry.Name;
            moved = CardWriteAllowed(target) &&
                    ::rename(QFile::encodeName(from + entry.Name).constData(),
                             QFile::encodeName(target).constData()) == 0 &&
                    moved;
        }
    }
    // The source folder is removed only after every entry was moved.
    return moved && RemoveCardFolder(from);
}

bool RemoveFolderByFiles(const QString& folder) {
    RemoveFolderTree(folder);
    if (CardPathKind(folder) == CardEntryKind::None)
        return true;
    QString path = folder;
    while (path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString parent = path.left(slash + 1);
    const QString aside = FreeAsideName(parent, path.mid(slash + 1));
    return !aside.isEmpty() && MoveTreeByFiles(folder, parent + aside + u'/');
}

bool FinishFileMove(const QString& storageFolder, const QString& projectName) {
    const QString marker = storageFolder + MoveMarkerName(projectName);
    QStringList lines;
    if (ReadCardLines(marker, lines) == CardRead::Failed)
        return false;
    const QString staged = storageFolder + StagingFolderName(projectName) + u'/';
    // With no staged folder, the moving step is skipped and only the cleanup runs.
    if (CardPathKind(staged) == CardEntryKind::Folder &&
        !MoveTreeByFiles(staged, storageFolder + projectName + u'/'))
        return false;
    // The folder the project was stored under before it was renamed.
    const QString before = lines.value(0);
    // A former name equal to the current one apart from case is skipped, since on a
    // case-insensitive volume it denotes the folder just filled.
    if (!before.isEmpty() && before.compare(projectName, Qt::CaseInsensitive) != 0 &&
        IsStorableName(before) && CardPathKind(storageFolder + before) == CardEntryKind::Folder &&
        !RemoveFolderByFiles(storageFolder + before + u'/'))
        return false;
    return RemoveCardFile(marker);
}
