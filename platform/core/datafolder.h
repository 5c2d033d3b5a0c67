#pragma once

#include "platform/core/programlocation.h"

// Makes the location's data folder ready for use. When it is the program's own folder nothing
// needs doing. Otherwise the user's data folder is created and receives copies of the
// companion files: the files of the program's folder whose names match "vorn*", the program
// and other executables left out. A copy is made when the data folder lacks the file or holds
// an older one than the program's folder (after an update); a copy the user changed since is
// kept. Copies carry the last-write time of their source.
// False when the data folder cannot be created or a copy fails.
bool PrepareDataFolder(const TProgramLocation& location);
