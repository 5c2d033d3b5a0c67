#pragma once

// The record layer knows no widgets. A save lets the user interface handle its waiting events
// before each record through this hook; the program sets it to QCoreApplication::processEvents,
// tests count the calls. Without a hook nothing happens.

#include <functional>

void SetProcessEventsHook(std::function<void()> hook);
void ProcessUiEvents();
