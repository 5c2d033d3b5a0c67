#pragma once

#include <QString>

// The help file the Help button opens, looked up in the program's folder: the guide in the
// active language (vorn<LANG>.pdf), else the English one (vornENG.pdf), else an old-style
// help file vorn<LANG>.chm when one lies there. Empty when none of them exists.
QString HelpFilePath(const QString& programFolder, const QString& languageId);
