/*
 * Maps a catalogue language id to the code Qt's translation files use, and loads the matching
 * qtbase file from Qt's translations folder into a translator the caller owns.
 */
#include "app/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString QtLanguageCode(const QString& languageId) {
    // The catalogue's ids are ISO 639-2 codes (ENG, NLD, DEU, FRA); Qt's files use ISO 639-1.
    const QLocale::Language language = QLocale::codeToLanguage(languageId.toLower(), QLocale::ISO639Part2);
    if (language == QLocale::AnyLanguage || language == QLocale::C || language == QLocale::English)
        return QString();
    const QString name = QLocale(language).name();
    return name.section(u'_', 0, 0);
}

bool UseQtTranslation(QTranslator& translator, const QString& languageId) {
    // Removed first, so a failed load or a switch to English leaves no earlier language installed.
    QCoreApplication::removeTranslator(&translator);
    const QString code = QtLanguageCode(languageId);
    if (code.isEmpty() || !translator.load(QStringLiteral("qtbase_") + code,
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}
