#include "model/stagedsave.h"

#include "model/cardfolder.h"
#include "model/cardtext.h"
#include "model/filemove.h"
#include "model/storagelock.h"
#include "model/vorn.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QLatin1String StagingSuffix(".vornix-tmp");
const QLatin1String CompleteSuffix(".vornix-new");
const QLatin1String SetAsideSuffix(".vornix-old");

qint64 LiveRecords(const TVorn& record) {
    qint64 count = 1;
    for (int i = 0; i < record.ChildCount(); ++i) {
        const TVorn* child = record.ChildAt(i);
        if (child && !child->Deleted)
            count += LiveRecords(*child);
    }
    return count;
}

} // namespace

QString StagingFolderName(const QString& projectName) {
    return projectName + StagingSuffix;
}

QString CompleteFolderName(const QString& projectName) {
    return projectName + CompleteSuffix;
}

QString SetAsideFolderName(const QString& projectName) {
    return projectName + SetAsideSuffix;
}

void RemoveSetAside(const QString& storageFolder, const QString& aside, const QString& name,
                    const ProgressNotify& progress) {
    RemoveFolderTree(storageFolder + aside + u'/', progress);
    if (CardPathKind(storageFolder + aside) == CardEntryKind::None)
        return;
    const QString kept = FreeAsideName(storageFolder, name);
    if (!kept.isEmpty())
        RenameCardEntry(storageFolder + aside, storageFolder + kept);
}

void RecoverStagedProjects(const QString& storageFolder) {
    TStorageLock::RemoveStaleOwnerFiles(storageFolder);
    std::vector<CardEntry> entries;
    if (ListCardFolder(storageFolder, entries) != CardList::Listed)
        return;
    // A staged tree that was complete when its move file by file began is moved into place.
    const QString moveSuffix = MoveMarkerName(QString());
    bool moved = false;
    for (const CardEntry& entry : entries) {
        if (entry.Kind != CardEntryKind::File || !entry.Decodable ||
            !entry.Name.endsWith(moveSuffix, Qt::CaseInsensitive))
            continue;
        const QString project = entry.Name.chopped(moveSuffix.size());
        if (IsStorableName(project)) {
            FinishFileMove(storageFolder, project);
            moved = true;
        }
    }
    if (moved && ListCardFolder(storageFolder, entries) != CardList::Listed)
        return;
    for (const CardEntry& entry : entries) {
        if (entry.Kind != CardEntryKind::Folder || !entry.Decodable)
            continue;
        if (entry.Name.endsWith(StagingSuffix, Qt::CaseInsensitive)) {
            // Kept while its move is still announced: it holds the only complete copy.
            const QString project = entry.Name.chopped(StagingSuffix.size());
            if (CardPathKind(storageFolder + MoveMarkerName(project)) == CardEntryKind::None)
                RemoveFolderTree(storageFolder + entry.Name + u'/');
        } else if (entry.Name.endsWith(CompleteSuffix, Qt::CaseInsensitive)) {
            const QString project = entry.Name.chopped(CompleteSuffix.size());
            const bool present = !FindCardName(entries, project, CardEntryKind::Folder).isEmpty() ||
                                 CardPathKind(storageFolder + project) != CardEntryKind::None;
            // The rename only shortens the name, so a long one is renamed into place too; a name
            // that cannot be a folder at all is left out.
            if (present || StorableNameFault(project) == NameFault::Character ||
                !RenameCardEntry(storageFolder + entry.Name, storageFolder + project))
                RemoveFolderTree(storageFolder + entry.Name + u'/');
        }
    }
    // After the complete folders are in place: an old folder is removed only where the project
    // folder it made way for is there.
    for (const CardEntry& entry : entries) {
        if (entry.Kind != CardEntryKind::Folder || !entry.Decodable ||
            !entry.Name.endsWith(SetAsideSuffix, Qt::CaseInsensitive))
            continue;
        const QString project = entry.Name.chopped(SetAsideSuffix.size());
        if (CardPathKind(storageFolder + project) == CardEntryKind::Folder) {
            RemoveSetAside(storageFolder, entry.Name, project);
        } else {
            const QString kept = FreeAsideName(storageFolder, project);
            if (!kept.isEmpty())
                RenameCardEntry(storageFolder + entry.Name, storageFolder + kept);
        }
    }
}

bool HasSaveLeftovers(const QString& storageFolder) {
    std::vector<CardEntry> entries;
    ListCardFolder(storageFolder, entries);
    for (const CardEntry& entry : entries) {
        // The lock of a save that broke off is left too: it is taken over and removed.
        if (entry.Name.contains(QLatin1String(".vornix-"), Qt::CaseInsensitive) ||
            entry.Name.startsWith(TStorageLock::FileName()))
            return true;
    }
    return false;
}

qint64 SaveSpaceNeeded(const TVorn& project, qint64 unitBytes) {
    // Each record: its folder (a cluster of entries), its data file, and the long-name entries
    // it takes in its parent's folder. The five list files take a cluster each.
    constexpr qint64 EntryBytes = 4 * 32;
    const qint64 records = LiveRecords(project);
    const qint64 needed = records * (2 * unitBytes + EntryBytes) + 5 * unitBytes;
    return needed + needed / 10 + 4 * unitBytes;
}

bool FolderRenameKeepsContent(const QString& storageFolder) {
    return ProbeFolderRename(storageFolder) == FolderRename::KeepsContent;
}

FolderRename ProbeFolderRename(const QString& storageFolder) {
    // The probe's names hold a "." (never a record) and are no project's staged names. Its
    // folder holds one empty file only: a driver that loses a renamed folder's entries (fusefat
    // writes the folder's first cluster anew as an empty folder) then loses no cluster with it.
    const QString probe = storageFolder + QLatin1String(".vornix-probe");
    const QString renamed = storageFolder + QLatin1String(".vornix-probed");
    RemoveFolderTree(probe + u'/');
    RemoveFolderTree(renamed + u'/');
    FolderRename result = FolderRename::Failed;
    if (MakeCardSubfolder(probe + u'/') && WriteCardLines(probe + QLatin1String("/P.DAT"), {}) &&
        RenameCardEntry(probe, renamed)) {
        // Listed, not looked up: a lookup can be answered from the kernel's cache of names.
        std::vector<CardEntry> listed;
        if (ListCardFolder(renamed + u'/', listed) == CardList::Listed)
            result = FindCardName(listed, QStringLiteral("P.DAT"), CardEntryKind::File).isEmpty()
                         ? FolderRename::LosesContent
                         : FolderRename::KeepsContent;
    }
    RemoveFolderTree(probe + u'/');
    RemoveFolderTree(renamed + u'/');
    return result;
}

void FlushCardVolume(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}
