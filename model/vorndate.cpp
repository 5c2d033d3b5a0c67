/*
 * Converts between date-time numbers and local calendar fields, Qt's current date and time, UTC
 * instants and DDMMYYYY text. Days are counted through QDate's Julian day numbers, offset by the
 * Julian day of the epoch. Instants go through TLocalTime with InstantOfLocalTime and
 * CalendarTimeOfInstant.
 */
#include "model/vorndate.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {

constexpr qint64 MsPerDay = 86400000;

qint64 EpochJulianDay() {
    return QDate(1899, 12, 30).toJulianDay();
}

} // namespace

double DateNumber(int year, int month, int day) {
    // For example, 31 December 1899 gives 1 and 29 December 1899 gives -1.
    return double(QDate(year, month, day).toJulianDay() - EpochJulianDay());
}

double NowDateTime() {
    const QDateTime now = QDateTime::currentDateTime();
    TLocalTime t;
    t.Year = now.date().year();
    t.Month = now.date().month();
    t.Day = now.date().day();
    t.Hour = now.time().hour();
    t.Minute = now.time().minute();
    t.Second = now.time().second();
    t.Millisecond = now.time().msec();
    return NumberOfLocalTime(t);
}

double TodayDate() {
    const QDate today = QDate::currentDate();
    return DateNumber(today.year(), today.month(), today.day());
}

TLocalTime LocalTimeOfNumber(double value) {
    // For example, 40162.5 rounds to 3470040000000 ms, which is day 40162 and 43200000 ms into
    // that day, so 12:00:00.000.
    const qint64 ms = std::llround(value * double(MsPerDay));
    qint64 days = ms / MsPerDay;
    qint64 inDay = ms % MsPerDay;
    // Integer division truncates toward zero, so a time before the epoch would get a negative
    // remainder, and a day is borrowed. For example, -0.25 gives days -1 and inDay 64800000, which
    // is 29 December 1899 at 18:00.
    if (inDay < 0) {
        inDay += MsPerDay;
        --days;
    }
    const QDate date = QDate::fromJulianDay(EpochJulianDay() + days);
    TLocalTime t;
    t.Year = date.year();
    t.Month = date.month();
    t.Day = date.day();
    t.Hour = int(inDay / 3600000);
    t.Minute = int(inDay / 60000 % 60);
    t.Second = int(inDay / 1000 % 60);
    t.Millisecond = int(inDay % 1000);
    return t;
}

double NumberOfLocalTime(const TLocalTime& time) {
    const qint64 ms = ((qint64(time.Hour) * 60 + time.Minute) * 60 + time.Second) * 1000 + time.Millisecond;
    return DateNumber(time.Year, time.Month, time.Day) + double(ms) / double(MsPerDay);
}

qint64 InstantOfNumber(double value) {
    qint64 instant = 0;
    // The instant starts at 0 and ends as whatever InstantOfLocalTime leaves in it.
    InstantOfLocalTime(LocalTimeOfNumber(value), instant);
    return instant;
}

double NumberOfInstant(qint64 msSinceEpoch) {
    TLocalTime t;
    // A failed conversion gives 0.0, the epoch's own number.
    return CalendarTimeOfInstant(msSinceEpoch, false, t) ? NumberOfLocalTime(t) : 0.0;
}

QString FormatDdMmYyyy(double value) {
    // The time of day is dropped first, so 40162.75 gives "15122009".
    const TLocalTime t = LocalTimeOfNumber(std::floor(value));
    return QStringLiteral("%1%2%3")
        .arg(t.Day, 2, 10, QLatin1Char('0'))
        .arg(t.Month, 2, 10, QLatin1Char('0'))
        .arg(t.Year, 4, 10, QLatin1Char('0'));
}
