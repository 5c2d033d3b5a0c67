/*
 * Walks a record's folder on the card alongside its live children, descends into each folder a
 * child wrote, and removes every other record folder, which covers deleted and renamed records.
 */
#include "model/inplacesave.h"

#include "model/cardfolder.h"
#include "model/filemove.h"

void RemoveUnwrittenFolders(const TVorn& record, const QString& folder, const ProgressNotify& progress) {
    std::vector<CardEntry> entries;
    // When the folder is not listed, nothing below it is removed.
    if (ListCardFolder(folder, entries) != CardList::Listed)
        return;
    const auto exactly = [&entries](const QString& name) {
        for (const CardEntry& e : entries) {
            if (e.Name == name)
                return true;
        }
        return false;
    };
    for (const CardEntry& entry : entries) {
        // Only folders without a dot count as record folders; files and dotted names are left
        // alone.
        if (entry.Kind != CardEntryKind::Folder || entry.Name.contains(u'.'))
            continue;
        const TVorn* written = nullptr;
        for (int i = 0; i < record.ChildCount() && !written; ++i) {
            const TVorn* child = record.ChildAt(i);
            if (!child || child->Deleted)
                continue;
            // A case-only match counts only when no entry bears the child's exact name.
            if (child->Name == entry.Name ||
                (child->Name.compare(entry.Name, Qt::CaseInsensitive) == 0 && !exactly(child->Name)))
                written = child;
        }
        if (written) {
            RemoveUnwrittenFolders(*written, folder + entry.Name + u'/', progress);
        } else {
            if (progress)
                progress();
            RemoveFolderByFiles(folder + entry.Name + u'/');
        }
    }
}
