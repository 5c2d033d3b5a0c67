/*
 * Converts between instants (milliseconds since 1970 UTC) and calendar times, and reads and sets
 * files' last-write times through stat and utimensat. The calendar-time methods of
 * TSystemFileTimes go through its instant methods, with localtime_r and mktime for the local zone.
 * TFatFileTimes rounds to even seconds before handing on to the system methods.
 */
#include "platform/core/filetimes.h"

#include <QFile>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Seconds and milliseconds (0-999) of an instant, the seconds rounded down.
void SplitInstant(qint64 msSinceEpoch, qint64& seconds, int& ms) {
    // Division truncates towards zero, so a negative instant needs the correction below: -1500
    // gives seconds -1 and ms -500, then seconds -2 and ms 500.
    seconds = msSinceEpoch / 1000;
    ms = int(msSinceEpoch % 1000);
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
}

} // namespace

bool CalendarTimeOfInstant(qint64 msSinceEpoch, bool utc, TLocalTime& time) {
    qint64 seconds = 0;
    int ms = 0;
    SplitInstant(msSinceEpoch, seconds, ms);
    const time_t t = static_cast<time_t>(seconds);
    struct tm parts {};
    if (!(utc ? ::gmtime_r(&t, &parts) : ::localtime_r(&t, &parts)))
        return false;
    time.Year = parts.tm_year + 1900;
    time.Month = parts.tm_mon + 1;
    time.Day = parts.tm_mday;
    time.Hour = parts.tm_hour;
    time.Minute = parts.tm_min;
    time.Second = parts.tm_sec;
    time.Millisecond = ms;
    return true;
}

bool InstantOfLocalTime(const TLocalTime& time, qint64& msSinceEpoch) {
    struct tm local {};
    local.tm_year = time.Year - 1900;
    local.tm_mon = time.Month - 1;
    local.tm_mday = time.Day;
    local.tm_hour = time.Hour;
    local.tm_min = time.Minute;
    local.tm_sec = time.Second;
    // -1 lets mktime decide whether summer time applies, so a summer hour is not shifted by the
    // standard offset.
    local.tm_isdst = -1;
    errno = 0;
    const time_t seconds = ::mktime(&local);
    msSinceEpoch = qint64(seconds) * 1000 + time.Millisecond;
    // -1 is also a real instant, one second before 1970, so it counts as failure only when mktime
    // set errno, which was cleared beforehand.
    return seconds != static_cast<time_t>(-1) || errno == 0;
}

bool TSystemFileTimes::LastWriteTime(const QString& path, TLocalTime& time) const {
    qint64 instant = 0;
    return TSystemFileTimes::LastWriteInstant(path, instant) && CalendarTimeOfInstant(instant, false, time);
}

bool TSystemFileTimes::SetLastWriteTime(const QString& path, const TLocalTime& time) {
    qint64 instant = 0;
    // The qualified call is not virtual: TFatFileTimes::SetLastWriteTime has already rounded the
    // fields and does not pass through its own instant rounding again.
    return InstantOfLocalTime(time, instant) && TSystemFileTimes::SetLastWriteInstant(path, instant);
}

bool TSystemFileTimes::LastWriteInstant(const QString& path, qint64& msSinceEpoch) const {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // Nanoseconds are truncated to milliseconds; tv_nsec is never negative, so this holds before
    // 1970 too.
    msSinceEpoch = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return true;
}

bool TSystemFileTimes::SetLastWriteInstant(const QString& path, qint64 msSinceEpoch) {
    qint64 seconds = 0;
    int ms = 0;
    SplitInstant(msSinceEpoch, seconds, ms);
    // The access time gets the same value: FUSE file systems such as fusefat ignore a change
    // that leaves the access time out.
    struct timespec times[2]{};
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = static_cast<long>(ms) * 1000000L;
    times[0] = times[1];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool TFatFileTimes::SetLastWriteInstant(const QString& path, qint64 msSinceEpoch) {
    // Rounds down to a multiple of 2000 ms: 5300 gives 4000, while -1500 gives 0 here and the next
    // step brings it to -2000.
    qint64 rounded = msSinceEpoch - msSinceEpoch % 2000;
    if (msSinceEpoch % 2000 < 0)
        rounded -= 2000;
    return TSystemFileTimes::SetLastWriteInstant(path, rounded);
}

bool TFatFileTimes::SetLastWriteTime(const QString& path, const TLocalTime& time) {
    TLocalTime rounded = time;
    rounded.Second -= rounded.Second % 2;
    rounded.Millisecond = 0;
    return TSystemFileTimes::SetLastWriteTime(path, rounded);
}

TFileTimes& SystemFileTimes() {
    static TSystemFileTimes times;
    return times;
}

quint32 DosDateTime(const TLocalTime& time) {
    // Month, day, hour and minute are masked to their field widths, not checked; Second 45 is
    // stored as 22.
    const int year = qBound(0, time.Year - 1980, 127);
    return (quint32(year) << 25) | (quint32(time.Month & 0x0F) << 21) | (quint32(time.Day & 0x1F) << 16) |
           (quint32(time.Hour & 0x1F) << 11) | (quint32(time.Minute & 0x3F) << 5) |
           quint32((time.Second / 2) & 0x1F);
}

quint32 DosDateTimeOfInstant(qint64 msSinceEpoch) {
    TLocalTime time;
    // 0 when the instant has no calendar time.
    return CalendarTimeOfInstant(msSinceEpoch, true, time) ? DosDateTime(time) : 0;
}
