/*
 * Tries the language's guide, then the English guide, then the language's .chm, and returns the
 * absolute path of the first one that is a regular file, else empty text.
 */
#include "app/helpfile.h"

#include <QDir>
#include <QFileInfo>

QString HelpFilePath(const QString& programFolder, const QString& languageId) {
    const QDir folder(programFolder);
    const QStringList candidates{
        QStringLiteral("vorn%1.pdf").arg(languageId),
        QStringLiteral("vornENG.pdf"),
        QStringLiteral("vorn%1.chm").arg(languageId),
    };
    for (const QString& name : candidates) {
        const QFileInfo file(folder.filePath(name));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}
