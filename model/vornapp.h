#pragma once

#include "model/vorn.h"

// The root of the record tree: the storage folder VORNDATA itself, named by its full path (the
// storage root followed by "VORNDATA", such as /media/card/VORNDATA). Its children are the
// projects, in the order of their last save after loading; new projects are appended.
class TVornApp : public TVorn {
public:
    // The path of the storage folder, without a trailing "/".
    explicit TVornApp(const QString& storageFolder);

    // A new project (not yet stored) appended under the name.
    TVorn* CreateChild(const QString& name) override;
    // A project is deleted at once: marked, its stored folder removed, its entry dropped.
    void DeleteChildNamed(const QString& name) override;
    void DeleteChild(TVorn* child) override;
    // Finishes or clears what a project save that broke off left (model/stagedsave.h), then
    // reads every project. The clearing runs only under the storage folder's lock
    // (model/storagelock.h): while another program saves, what it stages is left alone.
    bool Load() override;
    // Off for a reader that promises to change nothing (the card tool's list, export, report):
    // its Load then never finishes, clears or removes anything.
    bool RecoverOnLoad = true;
    // Makes sure the storage folder exists, gives every entry its project's current name and
    // drops deleted projects. Writes no project and no data file.
    bool Save(double timeStamp, const ProgressNotify& progress = {}) override;
    // The storage folder is never removed.
    bool RemoveFromDisk(const ProgressNotify& progress = {}) override;
    // The root has no element of its own in an exchange document.
    bool ReadXml(const DomNode& element) override;
    bool WriteXml(QStringList& lines) override;
};
