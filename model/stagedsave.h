#pragma once

// A project is saved without ever leaving the card without it: the new tree is written beside
// the stored one into PROJECT.vornix-tmp, renamed to PROJECT.vornix-new once it is complete,
// the stored folder is set aside (PROJECT.vornix-old), the new one renamed into place and only
// then is the old one removed. Folder names with a "." are never read as records, so the staged
// and the set-aside folders stay out of the tree. Between the stored and the new state there is
// only the rename of the complete folder into place; the root's load finishes that step when a
// save broke off there, and removes an old folder that a save set aside but did not remove.

#include "model/vorn.h"

#include <QString>

QString StagingFolderName(const QString& projectName);
QString CompleteFolderName(const QString& projectName);
QString SetAsideFolderName(const QString& projectName);

// Removes the folder `aside` of the storage folder (path ending in "/"), which a save set aside
// for the project folder `name`. What stays of it holds entries the program does not own; it is
// kept under NAME.old (numbered when taken), which the tree never reads either.
void RemoveSetAside(const QString& storageFolder, const QString& aside, const QString& name,
                    const ProgressNotify& progress = {});

// Run over the storage folder (path ending in "/") before it is read, by the holder of its lock:
// a move file by file that broke off is finished (model/filemove.h); a complete staged project
// whose folder is missing is renamed into place; every other staged folder is stale and removed.
// A set-aside folder whose project folder is in place is removed; one whose project folder is
// missing (the project was saved under a new name, or not at all) is kept as NAME.old: it is
// never read again, but nothing of it is lost.
void RecoverStagedProjects(const QString& storageFolder);
// Whether the storage folder holds anything a save left (so RecoverStagedProjects has work).
bool HasSaveLeftovers(const QString& storageFolder);

// Bytes a save of the record's tree needs on a volume with the given allocation unit: a folder
// and a data file per live record (each at least one unit), the folder entries, the project's
// list files and a margin for the FAT's clusters.
qint64 SaveSpaceNeeded(const TVorn& project, qint64 unitBytes);

// Whether a folder renamed on the volume of the storage folder keeps its content: tried on a
// small probe folder holding an empty file. Some FAT drivers (fusefat) lose every entry of a
// renamed folder that holds any; on such a volume a save moves a new tree into place file by
// file and writes a stored project over its stored copy (model/filemove.h, model/inplacesave.h).
// Failed: the probe itself could not be written (a full or write-protected volume), so nothing
// is known and the save does not go on.
enum class FolderRename { KeepsContent, LosesContent, Failed };
FolderRename ProbeFolderRename(const QString& storageFolder);
bool FolderRenameKeepsContent(const QString& storageFolder);

// Writes what the volume of the folder holds in its caches; errors are not reported.
void FlushCardVolume(const QString& folder);
