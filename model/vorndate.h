#pragma once

// Date-time numbers: days since 30 December 1899 in local time, the time of day as the fraction
// (15 December 2009 is 40162, noon of that day 40162.5).

#include "platform/core/filetimes.h"

#include <QString>

double DateNumber(int year, int month, int day);
// The local date and time now, and today's date at midnight.
double NowDateTime();
double TodayDate();

// Fields of a date-time number, rounded to the millisecond, and back.
TLocalTime LocalTimeOfNumber(double value);
double NumberOfLocalTime(const TLocalTime& time);

// The instant (milliseconds since 1970-01-01 00:00 UTC) of a local date-time number, and back. A
// local time missing at the spring change is moved forward as the system moves it; one doubled in
// autumn takes one of its two instants.
qint64 InstantOfNumber(double value);
double NumberOfInstant(qint64 msSinceEpoch);

// The date as eight digits DDMMYYYY, as the card stores dates.
QString FormatDdMmYyyy(double value);
