#include "app/dateformat.h"

#include <QLocale>

QString DateFieldFormat(const QString& languageId) {
    const QLocale::Language language = QLocale::codeToLanguage(languageId.toLower(), QLocale::ISO639Part2);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return QStringLiteral("yyyy-MM-dd");
    // English is written in the British order, as in the rest of Europe where the instrument
    // is used.
    const QLocale locale =
        language == QLocale::English ? QLocale(QLocale::English, QLocale::UnitedKingdom) : QLocale(language);
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);

    // Each run of d, M or y becomes its fixed-width section; everything else is a separator.
    QString format;
    for (qsizetype i = 0; i < shortFormat.size();) {
        const QChar c = shortFormat.at(i);
        qsizetype run = 1;
        while (i + run < shortFormat.size() && shortFormat.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('d'))
            format += QStringLiteral("dd");
        else if (c == QLatin1Char('M'))
            format += QStringLiteral("MM");
        else if (c == QLatin1Char('y'))
            format += QStringLiteral("yyyy");
        else
            format += shortFormat.mid(i, run);
        i += run;
    }
    return format;
}
