#pragma once

// The file-time adapter the records use to stamp and read their data files: the system's by
// default; tests put in another (for example one that rounds like a FAT card).

#include "platform/core/filetimes.h"

TFileTimes& CardFileTimes();
// nullptr restores the system's adapter. The adapter is not owned and must outlive its use.
void SetCardFileTimes(TFileTimes* times);
