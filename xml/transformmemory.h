#pragma once

// A cap on the memory libxml2 and libxslt hold, counted through the libraries' allocation hooks.
// A style sheet is code from outside the program: one that copies a tree into itself forty times
// or doubles a string in a loop asks for gigabytes. Past the cap every further allocation of the
// libraries fails, so the transformation ends with an error instead of taking the machine's
// memory. The count is process-wide; the report runs it in a process of its own (the card
// tool), where the libraries' memory is the transformation's.

#include <QtGlobal>

// Installs the counting hooks with the cap (bytes). Call once, before the libraries are used,
// from one thread; a later call only changes the cap.
void InstallXmlMemoryCap(qint64 capBytes);
bool XmlMemoryCapInstalled();
qint64 XmlMemoryCap();

// Whether an allocation was refused since the last reset.
void ResetXmlMemoryCapReached();
bool XmlMemoryCapReached();
