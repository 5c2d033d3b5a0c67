#pragma once

// The save of a stored project on a volume whose folder renames lose content: every record is
// written over its stored copy file by file (each file replaced whole), and only after the whole
// tree is written are the folders of deleted and renamed records removed. At every moment each
// record's data file is there whole, in its old or its new form.

#include "model/vorn.h"

// Removes every record folder below the record's folder (path ending in "/") that the record's
// save did not write: folders of records deleted or renamed since the tree was loaded. A folder
// that differs from a written record's name in case only is that record's folder where the
// volume ignores case (no folder of the exact name is there); elsewhere it is a folder of its own.
void RemoveUnwrittenFolders(const TVorn& record, const QString& folder, const ProgressNotify& progress = {});
