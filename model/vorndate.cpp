#include "model/vorndate.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <ctime>

namespace {

constexpr qint64 MsPerDay = 86400000;

qint64 EpochJulianDay() {
    return QDate(1899, 12, 30).toJulianDay();
}

} // namespace

double DateNumber(int year, int month, int day) {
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
    const qint64 ms = std::llround(value * double(MsPerDay));
    qint64 days = ms / MsPerDay;
    qint64 inDay = ms % MsPerDay;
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
    const TLocalTime t = LocalTimeOfNumber(value);
    struct tm local {};
    local.tm_year = t.Year - 1900;
    local.tm_mon = t.Month - 1;
    local.tm_mday = t.Day;
    local.tm_hour = t.Hour;
    local.tm_min = t.Minute;
    local.tm_sec = t.Second;
    local.tm_isdst = -1;
    const time_t seconds = ::mktime(&local);
    return qint64(seconds) * 1000 + t.Millisecond;
}

double NumberOfInstant(qint64 msSinceEpoch) {
    qint64 seconds = msSinceEpoch / 1000;
    qint64 ms = msSinceEpoch % 1000;
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    const time_t s = static_cast<time_t>(seconds);
    struct tm local {};
    if (!::localtime_r(&s, &local))
        return 0.0;
    TLocalTime t;
    t.Year = local.tm_year + 1900;
    t.Month = local.tm_mon + 1;
    t.Day = local.tm_mday;
    t.Hour = local.tm_hour;
    t.Minute = local.tm_min;
    t.Second = local.tm_sec;
    t.Millisecond = int(ms);
    return NumberOfLocalTime(t);
}

QString FormatDdMmYyyy(double value) {
    const TLocalTime t = LocalTimeOfNumber(std::floor(value));
    return QStringLiteral("%1%2%3")
        .arg(t.Day, 2, 10, QLatin1Char('0'))
        .arg(t.Month, 2, 10, QLatin1Char('0'))
        .arg(t.Year, 4, 10, QLatin1Char('0'));
}
