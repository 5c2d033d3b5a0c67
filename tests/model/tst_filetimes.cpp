// Last-write times in local time, DOS date-time values and date-time numbers.

#include "model/vorndate.h"
#include "platform/core/filetimes.h"

#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {

// Checks how file last-write times travel as local wall-clock times. The checks cover packing a
// time into a DOS date-time value, setting a file's time and reading it back through the system
// and the FAT-style file times, and failing on a missing path. They also cover the day numbers
// that carry dates. Time builds a TLocalTime from its parts, and Text prints one down to the
// millisecond, so a mismatch in any field shows in the comparison. initTestCase fixes the process
// time zone before any case runs, so the winter and summer rows meet a zone with daylight saving.
TLocalTime Time(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    TLocalTime t;
    t.Year = y;
    t.Month = mo;
    t.Day = d;
    t.Hour = h;
    t.Minute = mi;
    t.Second = s;
    t.Millisecond = ms;
    return t;
}

// Fixed-width, zero-padded output, so two times compare equal as text only when every field
// matches, milliseconds included.
QString Text(const TLocalTime& t) {
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                             t.Second, t.Millisecond);
}

} // namespace

class TestFileTimes : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every case. tzset makes the C library read the new TZ, and the local-time
    // conversions below depend on that zone.
    void initTestCase() {
        // A zone with summer time: file times are local times.
        qputenv("TZ", "Europe/Berlin");
        ::tzset();
    }

    // Each row pairs a local time with the DOS value it must pack to. The row before 1980 must
    // give the same value as the 1980 start row.
    void dosDateTime_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<quint32>("dos");
        QTest::newRow("1980 start") << 1980 << 1 << 1 << 0 << 0 << 0 << quint32(0x00210000);
        QTest::newRow("2009-12-15 10:30:00") << 2009 << 12 << 15 << 10 << 30 << 0 << quint32(0x3B8F53C0);
        // Same minute as the row above but at second 59. DOS seconds go in two-second steps, so
        // the odd second is dropped rather than rounded up.
        QTest::newRow("odd second floors") << 2009 << 12 << 15 << 10 << 30 << 59 << quint32(0x3B8F53DD);
        QTest::newRow("before 1980 clamps") << 1970 << 1 << 1 << 0 << 0 << 0 << quint32(0x00210000);
        QTest::newRow("2107 end") << 2107 << 12 << 31 << 23 << 59 << 58 << quint32(0xFF9FBF7D);
    }
    void dosDateTime() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(quint32, dos);
        QCOMPARE(DosDateTime(Time(year, month, day, hour, minute, second)), dos);
    }

    void setAndReadLocalTimes_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("ms");
        QTest::newRow("winter") << 1 << 13 << 250;
        QTest::newRow("summer") << 7 << 58 << 999;
        QTest::newRow("whole second") << 12 << 1 << 0;
    }
    // Creates an empty file and sets its last-write time. The system reader must return it to the
    // millisecond, and Qt's lastModified must show the same local time. The FAT-style reader must
    // return it cut to an even second.
    void setAndReadLocalTimes() {
        QFETCH(int, month);
        QFETCH(int, second);
        QFETCH(int, ms);
        QTemporaryDir dir;
        const QString path = dir.filePath("A.DAT");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const TLocalTime set = Time(2021, month, 14, 9, 41, second, ms);
        QVERIFY(SystemFileTimes().SetLastWriteTime(path, set));
        TLocalTime got;
        QVERIFY(SystemFileTimes().LastWriteTime(path, got));
        QCOMPARE(Text(got), Text(set));
        // The local time as Qt sees it.
        QCOMPARE(QFileInfo(path).lastModified().toString("yyyy-MM-dd HH:mm:ss.zzz"), Text(set));

        TFatFileTimes fat;
        QVERIFY(fat.SetLastWriteTime(path, set));
        QVERIFY(fat.LastWriteTime(path, got));
        // FAT times keep two-second steps and no milliseconds. The summer row's 09:41:58.999 comes
        // back as 09:41:58.000, and the winter row's second 13 comes back as 12.
        QCOMPARE(Text(got), Text(Time(2021, month, 14, 9, 41, second - second % 2)));
        // Packing already drops the odd second and the milliseconds, so the time set and the time
        // read back give one DOS value.
        QCOMPARE(DosDateTime(got), DosDateTime(set));
    }

    // Reading and setting must both return false when the path's directory does not exist.
    void missingFile() {
        TLocalTime t;
        QVERIFY(!SystemFileTimes().LastWriteTime("/nonexistent/X.DAT", t));
        QVERIFY(!SystemFileTimes().SetLastWriteTime("/nonexistent/X.DAT", Time(2020, 1, 1, 0, 0, 0)));
    }

    // Date numbers count days with 1899-12-30 as day 0 and the time of day as the fraction.
    // 40162.5 is noon on 2009-12-15. A time turned into a number and back must keep its
    // milliseconds.
    void dateNumbers() {
        QCOMPARE(DateNumber(2009, 12, 15), 40162.0);
        QCOMPARE(DateNumber(1899, 12, 30), 0.0);
        QCOMPARE(Text(LocalTimeOfNumber(40162.5)), QString("2009-12-15 12:00:00.000"));
        const double stamp = NumberOfLocalTime(Time(2009, 12, 15, 10, 30, 1, 500));
        QCOMPARE(Text(LocalTimeOfNumber(stamp)), QString("2009-12-15 10:30:01.500"));
        // Two-second steps stay exact to the millisecond.
        QCOMPARE(Text(LocalTimeOfNumber(stamp - 3 * 2.0 / 86400)), QString("2009-12-15 10:29:55.500"));
        // The .75 fraction, 18:00, does not change the printed day, and the format runs day,
        // month, year with no separators.
        QCOMPARE(FormatDdMmYyyy(40162.75), QString("15122009"));
        QCOMPARE(FormatDdMmYyyy(DateNumber(2001, 2, 3)), QString("03022001"));
        QCOMPARE(TodayDate(), std::floor(NowDateTime()));
    }
};

QTEST_GUILESS_MAIN(TestFileTimes)
#include "tst_filetimes.moc"
