#include "model/stagedsave.h"

#include "model/cardfolder.h"
#include "model/cardtext.h"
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
    std::vector<CardEntry> entries;
    if (ListCardFolder(storageFolder, entries) != CardList::Listed)
        return;
    for (const CardEntry& entry : entries) {
        if (entry.Kind != CardEntryKind::Folder || !entry.Decodable)
            continue;
        if (entry.Name.endsWith(StagingSuffix, Qt::CaseInsensitive)) {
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

qint64 SaveSpaceNeeded(const TVorn& project, qint64 unitBytes) {
    // Each record: its folder (a cluster of entries), its data file, and the long-name entries
    // it takes in its parent's folder. The five list files take a cluster each.
    constexpr qint64 EntryBytes = 4 * 32;
    const qint64 records = LiveRecords(project);
    const qint64 needed = records * (2 * unitBytes + EntryBytes) + 5 * unitBytes;
    return needed + needed / 10 + 4 * unitBytes;
}

bool FolderRenameKeepsContent(const QString& storageFolder) {
    const QString probe = storageFolder + QLatin1String("PROBE.vornix-tmp");
    const QString renamed = storageFolder + QLatin1String("PROBE.vornix-new");
    RemoveFolderTree(probe + u'/');
    RemoveFolderTree(renamed + u'/');
    bool kept = false;
    if (MakeCardFolder(probe + QLatin1String("/SUB/")) &&
        WriteCardLines(probe + QLatin1String("/SUB/P.DAT"), {})) {
        // Listed, not looked up: a lookup can be answered from the kernel's cache of names.
        std::vector<CardEntry> sub;
        std::vector<CardEntry> file;
        kept = RenameCardEntry(probe, renamed) && ListCardFolder(renamed + u'/', sub) == CardList::Listed &&
               !FindCardName(sub, QStringLiteral("SUB"), CardEntryKind::Folder).isEmpty() &&
               ListCardFolder(renamed + QLatin1String("/SUB/"), file) == CardList::Listed &&
               !FindCardName(file, QStringLiteral("P.DAT"), CardEntryKind::File).isEmpty();
    }
    RemoveFolderTree(probe + u'/');
    RemoveFolderTree(renamed + u'/');
    return kept;
}

void FlushCardVolume(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}
