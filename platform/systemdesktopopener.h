#pragma once

#include "platform/desktopopener.h"

// Opens files through the desktop's file associations (QDesktopServices).
class TSystemDesktopOpener : public TDesktopOpener {
public:
    bool Open(const QString& filePath) override;
};
