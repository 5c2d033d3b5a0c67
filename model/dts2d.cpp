/*
 * Parses date and date-time texts by the layout SetFormat sets (the constructor gives "yyyy/mm/dd
 * hh:nn:ss"). SetFormat records each field either as a token number, when the format has two or
 * more separators, or as a fixed character position. Convert reads its text in that same form,
 * checks the date and time and gives days since 30 December 1899 with the time as fraction.
 */
#include "model/dts2d.h"

#include <QDate>

namespace {

// A year field starts at this value, so a text that yields no year fails Convert; a year read as
// "-1" wraps to it as well.
constexpr quint16 NoYear = 65535;

// Blanks and control characters at both ends go.
QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// The letters of the six fields; every other character of a format counts as a separator.
bool IsFieldLetter(QChar c) {
    return c == u'd' || c == u'h' || c == u'm' || c == u'n' || c == u's' || c == u'y';
}

// Leading white space, an optional sign, decimal digits up to the first other character; no
// digits give 0. The value is kept as an unsigned 16-bit number, so -1 becomes 65535.
quint16 NumberIn(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    quint16 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = quint16(value * 10 + (text[i].unicode() - '0'));
    return negative ? quint16(-value) : value;
}

} // namespace

DateTimeStr2Double::DateTimeStr2Double() {
    SetFormat(QStringLiteral("yyyy/mm/dd hh:nn:ss"));
}

bool DateTimeStr2Double::SetFormat(const QString& format) {
    // Lower-casing lets "DDMMYYYY" and "ddmmyyyy" mean the same.
    QString text = TrimBlanks(format).toLower();
    const qsizetype y = text.indexOf(u'y');
    const qsizetype m = text.indexOf(u'm');
    const qsizetype d = text.indexOf(u'd');
    if (y < 0 || m < 0 || d < 0)
        return false;
    const qsizetype h = text.indexOf(u'h');
    qsizetype n = text.indexOf(u'n');
    // Without an "n", the first "m" after the hours stands for the minutes.
    if (n < 0 && h >= 0) {
        n = text.indexOf(u'm', h + 1);
        if (n >= 0)
            text[n] = u'n';
    }
    const qsizetype s = text.indexOf(u's');

    QString seps;
    for (QChar& c : text) {
        if (!IsFieldLetter(c)) {
            seps.append(c);
            c = u'\n';
        }
    }

    // Members change only from here on, so a format rejected above leaves the previous one in use.
    formatText = text;
    separators = seps;
    fourDigitYear = text.contains(QLatin1String("yyyy"));
    // Fewer than two separators give the fixed form: "ddmmyyyy" has none, so fixedLength is 8 and
    // day, month and year start at characters 1, 3 and 5.
    separated = seps.size() >= 2;
    if (separated) {
        fixedLength = 0;
        place[Year] = place[Month] = place[Day] = 0;
        place[Hour] = place[Minute] = place[Second] = -1;
        // Empty tokens between adjacent separators are counted too; Convert splits its text the
        // same way, so the token numbers line up.
        const QStringList tokens = text.split(u'\n');
        for (int i = 0; i < tokens.size(); ++i) {
            if (tokens[i].isEmpty())
                continue;
            switch (tokens[i][0].unicode()) {
            case 'y':
                place[Year] = i;
                break;
            case 'm':
                place[Month] = i;
                break;
            case 'd':
                place[Day] = i;
                break;
            case 'h':
                place[Hour] = i;
                break;
            case 'n':
                place[Minute] = i;
                break;
            case 's':
                place[Second] = i;
                break;
            default:
                break;
            }
        }
    } else {
        fixedLength = int(text.size());
        const qsizetype found[FieldCount] = {y, m, d, h, n, s};
        for (int f = 0; f < FieldCount; ++f)
            place[f] = found[f] < 0 ? -1 : int(found[f] + 1);
    }
    return true;
}

bool DateTimeStr2Double::Convert(const QString& input, double& value) const {
    const QString text = TrimBlanks(input);
    // Time fields absent from the format or the text stay 0 (midnight); date fields absent fail
    // below.
    quint16 fields[FieldCount] = {NoYear, 0, 0, 0, 0, 0};

    if (!separated) {
        // The fixed form needs the exact length: with "ddmmyyyy", the 7 characters of "2512209"
        // are refused.
        if (text.size() != fixedLength)
            return false;
        for (int f = 0; f < FieldCount; ++f) {
            if (place[f] < 0)
                continue;
            // With "ddmmyyyy", "25122009" reads day "25", month "12" and year "2009".
            const int width = f == Year && fourDigitYear ? 4 : 2;
            fields[f] = NumberIn(QStringView(text).mid(place[f] - 1, width));
        }
    } else {
        // A blank that leads a field counts as a zero ("2009/ 1/ 5" reads 01 and 05); every
        // other non-digit separates the fields.
        QString digits = text;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            const QChar c = digits[i];
            if (c == u' ' && (i == 0 || !(text[i - 1] >= u'0' && text[i - 1] <= u'9')))
                digits[i] = u'0';
            else if (!(c >= u'0' && c <= u'9'))
                digits[i] = u'\n';
        }
        const QList<QStringView> tokens = QStringView(digits).split(u'\n');
        for (int f = 0; f < FieldCount; ++f) {
            // A text with fewer tokens than the format leaves the later fields at their start
            // values.
            if (place[f] >= 0 && place[f] < tokens.size())
                fields[f] = NumberIn(tokens[place[f]]);
        }
    }

    int year = fields[Year];
    const int month = fields[Month];
    const int day = fields[Day];
    if (year == NoYear || month == 0 || day == 0)
        return false;
    // Two-digit years count from 2000: "09" reads 2009, "0" reads 2000.
    if (year < 100)
        year += 2000;
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    if (fields[Hour] >= 24 || fields[Minute] >= 60 || fields[Second] >= 60)
        return false;
    // For "2000/01/01 12:00:00": 36526 days since 30 December 1899 plus 43200 / 86400 = 0.5, so
    // value is 36526.5.
    const qint64 days = QDate(year, month, day).toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    value = double(days) + (fields[Hour] * 3600.0 + fields[Minute] * 60.0 + fields[Second]) / 86400.0;
    return true;
}
