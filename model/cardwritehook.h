#pragma once

// Tests stand in for a card that fails or for a second program at work: the hook is asked
// before every file the record layer writes or renames and every folder it makes, with the
// path. Returning false makes that write fail as on a full or pulled card; the hook may also
// do something in between two writes (read the storage folder as another program would).
// Without a hook every write goes ahead.

#include <QString>

#include <functional>

void SetCardWriteHook(std::function<bool(const QString& path)> hook);
bool CardWriteAllowed(const QString& path);
