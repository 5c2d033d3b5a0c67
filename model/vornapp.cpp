/*
 * The root of the record tree, whose children are projects. Deleting a project goes through the
 * base class's removal, then removes the project's folder, then saves the root, and that save is
 * where the deleted entry leaves Children. The root's Save only makes the storage folder,
 * refreshes entry texts and prunes deleted records. Load first recovers interrupted staged saves
 * when RecoverOnLoad is set, then loads every project through TVorn::Load.
 */
#include "model/vornapp.h"

#include "model/cardfolder.h"
#include "model/stagedsave.h"
#include "model/storagelock.h"
#include "model/vorndate.h"
#include "model/vornproject.h"

#include <algorithm>

TVornApp::TVornApp(const QString& storageFolder)
    : TVorn(storageFolder, nullptr) {}

TVorn* TVornApp::CreateChild(const QString& name) {
    return AppendChild(name, std::make_unique<TVornProject>(name, this));
}

void TVornApp::DeleteChildNamed(const QString& name) {
    if (TVorn* project = FindChild(name))
        DeleteChild(project);
}

void TVornApp::DeleteChild(TVorn* child) {
    // A null record, one that is not a child, or one already deleted is left alone, so deleting
    // twice removes no folder and saves nothing a second time.
    if (!child || IndexOfChild(child) < 0 || child->Deleted)
        return;
    TVorn::DeleteChild(child);
    child->RemoveFromDisk();
    // This save's pruning is what drops the entry of the project just marked deleted.
    Save(NowDateTime());
}

bool TVornApp::Save(double, const ProgressNotify&) {
    const bool made = MakeCardFolder(FolderPath());
    for (TVornEntry& entry : Children) {
        if (entry.Record)
            entry.Text = entry.Record->Name;
    }
    // Entries whose record is marked deleted are erased; entries without a record stay.
    Children.erase(std::remove_if(Children.begin(), Children.end(),
                                  [](const TVornEntry& e) { return e.Record && e.Record->Deleted; }),
                   Children.end());
    // The result only tells whether the storage folder is there; the time stamp and progress are
    // not used.
    return made;
}

bool TVornApp::Load() {
    // A project save that broke off after its new tree was complete is finished first.
    if (RecoverOnLoad && HasSaveLeftovers(FolderPath())) {
        TStorageLock lock(FolderPath());
        // Without the lock, recovery is skipped but the projects are still loaded.
        if (lock.Acquire())
            RecoverStagedProjects(FolderPath());
    }
    return TVorn::Load();
}

bool TVornApp::RemoveFromDisk(const ProgressNotify&) {
    return true;
}

bool TVornApp::ReadXml(const DomNode&) {
    return true;
}

bool TVornApp::WriteXml(QStringList&) {
    return true;
}
