#pragma once

#include <QString>

// Opens a file with the program the desktop associates with its kind (reports, spreadsheet
// files, help).
class TDesktopOpener {
public:
    virtual ~TDesktopOpener() = default;
    // False when no program could be started for the file.
    virtual bool Open(const QString& filePath) = 0;
};
