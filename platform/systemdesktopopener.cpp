/*
 * Opens a local file with the desktop's handler for file URLs.
 */
#include "platform/systemdesktopopener.h"

#include <QDesktopServices>
#include <QUrl>

bool TSystemDesktopOpener::Open(const QString& filePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}
