#pragma once

// Turns date and date-time texts into date-time numbers (days since 30 December 1899, the time of
// day as the fraction). The layout of the texts is given by a format such as
// "yyyy/mm/dd hh:nn:ss" (d, m, y, h, n = minutes, s); any other character is a separator.

#include <QString>

class DateTimeStr2Double {
public:
    DateTimeStr2Double();

    // False, keeping the previous format, when the format lacks a year, a month or a day.
    bool SetFormat(const QString& format);
    // False, leaving value untouched, when the text does not hold a valid date and time.
    bool Convert(const QString& text, double& value) const;

private:
    enum Field { Year, Month, Day, Hour, Minute, Second, FieldCount };
    QString formatText;
    QString separators;
    bool fourDigitYear = false;
    bool separated = true;
    int fixedLength = 0;
    // Fixed form: 1-based character position; separated form: 0-based token number; -1 absent.
    int place[FieldCount] = {0, 1, 2, 3, 4, 5};
};
