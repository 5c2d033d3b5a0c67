/*
 * Fills the format in one pass from left to right, copying each character and treating a "%" that
 * starts a two-character sequence by emitting its result and skipping both characters.
 */
#include "xml/formattext.h"

QString FormatText(const QString& format, const QString& argument) {
    QString result;
    result.reserve(format.size() + argument.size());
    bool substituted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        const QChar next = i + 1 < format.size() ? format.at(i + 1) : QChar();
        if (c == QLatin1Char('%') && next == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++i;
        } else if (c == QLatin1Char('%') && next == QLatin1Char('s') && !substituted) {
            result += argument;
            substituted = true;
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}
