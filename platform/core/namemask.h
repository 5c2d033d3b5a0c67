#pragma once

#include <QString>

// File names compare ignoring case, as on the FAT file systems of memory cards.

// True when `name` matches the wildcard `mask` ignoring case: "*" stands for any run of
// characters (also none), "?" for exactly one character; every other character stands for
// itself.
bool MatchesMask(const QString& name, const QString& mask);

// The path of the entry of `folder` whose name equals `name` ignoring case, or empty text when
// there is none. An exact match wins over one that differs in case only. `folder` ends with "/".
QString FindEntryIgnoringCase(const QString& folder, const QString& name);
