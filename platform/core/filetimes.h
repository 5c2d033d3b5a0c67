#pragma once

// Last-write times of files in local time, as the card's file system keeps them. The record layer
// orders a record's children by these times, so the adapter is replaceable: the FAT variant rounds
// what it sets the way a memory card does, which lets tests show that the order survives a card.

#include <QString>
#include <QtGlobal>

struct TLocalTime {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

class TFileTimes {
public:
    virtual ~TFileTimes() = default;
    // False when the file does not exist or its time cannot be read.
    virtual bool LastWriteTime(const QString& path, TLocalTime& time) const = 0;
    // Sets the last-write time (and the access time with it); false on failure.
    virtual bool SetLastWriteTime(const QString& path, const TLocalTime& time) = 0;
    // The same as instants, milliseconds since 1970-01-01 00:00 UTC: unlike local times these are
    // never missing or doubled at a clock change.
    virtual bool LastWriteInstant(const QString& path, qint64& msSinceEpoch) const = 0;
    virtual bool SetLastWriteInstant(const QString& path, qint64 msSinceEpoch) = 0;
};

// The local file system: times read and set to the millisecond. A symbolic link's own time is
// set, never its target's.
class TSystemFileTimes : public TFileTimes {
public:
    bool LastWriteTime(const QString& path, TLocalTime& time) const override;
    bool SetLastWriteTime(const QString& path, const TLocalTime& time) override;
    bool LastWriteInstant(const QString& path, qint64& msSinceEpoch) const override;
    bool SetLastWriteInstant(const QString& path, qint64 msSinceEpoch) override;
};

// As a FAT card keeps times: seconds rounded down to an even number, no fraction.
class TFatFileTimes : public TSystemFileTimes {
public:
    bool SetLastWriteTime(const QString& path, const TLocalTime& time) override;
    bool SetLastWriteInstant(const QString& path, qint64 msSinceEpoch) override;
};

TFileTimes& SystemFileTimes();

// The calendar time of an instant, in the system's zone or in UTC; false if it has none.
bool CalendarTimeOfInstant(qint64 msSinceEpoch, bool utc, TLocalTime& time);
// The instant of a local time as mktime takes it (in the system's zone, the clock change
// included). msSinceEpoch is set in any case; false when the time has no instant.
bool InstantOfLocalTime(const TLocalTime& time, qint64& msSinceEpoch);

// The DOS date-time value of a local time: year - 1980 in bits 31-25, month in 24-21, day in
// 20-16, hour in 15-11, minute in 10-5, seconds / 2 in 4-0. Years outside 1980-2107 are clamped.
quint32 DosDateTime(const TLocalTime& time);
// The DOS date-time value of an instant taken in UTC: it grows with the instant in every zone, as
// a local time does not across the autumn clock change.
quint32 DosDateTimeOfInstant(qint64 msSinceEpoch);
