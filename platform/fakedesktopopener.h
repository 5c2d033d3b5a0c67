#pragma once

#include "platform/desktopopener.h"

#include <QStringList>

// Records the files it was asked to open and answers with Result.
class TFakeDesktopOpener : public TDesktopOpener {
public:
    bool Open(const QString& filePath) override {
        Opened.append(filePath);
        return Result;
    }

    QStringList Opened;
    bool Result = true;
};
