// Date texts into date-time numbers (days since 30 December 1899).

#include "model/dts2d.h"

#include <QtTest>

class TestDts2d : public QObject {
    Q_OBJECT

private slots:
    // Values are days since 30 December 1899, with the time of day as a fraction. For example,
    // 40162 is 15 December 2009, and 10:30 adds 10.5 / 24 = 0.4375.
    void convert_data() {
        QTest::addColumn<QString>("format"); // empty: the default format
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        const QString dmy = QStringLiteral("DDMMYYYY");
        QTest::newRow("ddmmyyyy") << dmy << "15122009" << true << 40162.0;
        QTest::newRow("next day") << dmy << "16122009" << true << 40163.0;
        QTest::newRow("surrounding blanks") << dmy << " 15122009\t" << true << 40162.0;
        // With DDMMYYYY the text must hold exactly eight characters once its outer blanks are
        // trimmed; seven or nine fail.
        QTest::newRow("seven characters") << dmy << "1512209" << false << 0.0;
        QTest::newRow("nine characters") << dmy << "151220091" << false << 0.0;
        QTest::newRow("day 32") << dmy << "32122009" << false << 0.0;
        QTest::newRow("day 0") << dmy << "00122009" << false << 0.0;
        QTest::newRow("month 0") << dmy << "15002009" << false << 0.0;
        QTest::newRow("month 13") << dmy << "15132009" << false << 0.0;
        // 2009 is no leap year, so its 29 February fails. In 2008 the date is 39507, which is 59
        // days after 1 January 2008 at 39448.
        QTest::newRow("29 Feb 2009") << dmy << "29022009" << false << 0.0;
        QTest::newRow("29 Feb 2008") << dmy << "29022008" << true << 39507.0;
        QTest::newRow("epoch") << dmy << "30121899" << true << 0.0;
        QTest::newRow("letters") << dmy << "ab12cdef" << false << 0.0;
        QTest::newRow("default date-time")
            << QString() << "2009/12/15 10:30:00" << true << 40162.0 + 10.5 / 24;
        // Blanks inside the fields are accepted: 39818 is 5 January 2009, and a time of 0:00:00
        // adds nothing.
        QTest::newRow("padded fields") << QString() << "2009/ 1/ 5 0:00:00" << true << 39818.0;
        QTest::newRow("two-digit year") << QString() << "09/12/15 00:00:00" << true << 40162.0;
        QTest::newRow("date only") << QString() << "2009/12/15" << true << 40162.0;
        QTest::newRow("hour 24") << QString() << "2009/12/15 24:00:00" << false << 0.0;
        QTest::newRow("minute 60") << QString() << "2009/12/15 10:60:00" << false << 0.0;
        QTest::newRow("second 60") << QString() << "2009/12/15 10:00:60" << false << 0.0;
        QTest::newRow("no year token") << QString() << "" << false << 0.0;
        QTest::newRow("negative year is none") << dmy << "1512  -1" << false << 0.0;
        // 36537.625 is 12 January 2000 at 15:00. That is 36526 for 1 January 2000 (see
        // convertsManyTexts), plus 11 days, plus 0.625 × 24 = 15 hours.
        QTest::newRow("missing year token is 2000") << QString() << "-1/12/15" << true << 36537.625;
        QTest::newRow("dotted") << "dd.mm.yyyy"
                                << "15.12.2009" << true << 40162.0;
        // Here mm after hh is read as minutes, so 06:00 adds 6 / 24 = 0.25; in the next row,
        // 12:00:00 adds 0.5.
        QTest::newRow("minutes as m") << "dd.mm.yyyy hh:mm"
                                      << "15.12.2009 06:00" << true << 40162.25;
        QTest::newRow("fixed with time") << "yyyymmddhhnnss"
                                         << "20091215120000" << true << 40162.5;
        QTest::newRow("fixed two-digit year") << "ddmmyy"
                                              << "151209" << true << 40162.0;
    }
    void convert() {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        DateTimeStr2Double converter;
        if (!format.isEmpty())
            QVERIFY(converter.SetFormat(format));
        // -1.0 is a marker: a failed conversion must leave result as it was, and the else branch
        // checks this.
        double result = -1.0;
        QCOMPARE(converter.Convert(text, result), ok);
        if (ok)
            QVERIFY2(qAbs(result - value) < 1e-9, qPrintable(QString::number(result, 'f', 9)));
        else
            QCOMPARE(result, -1.0);
    }

    // A format with no date part, such as hh:nn, is refused, and so is an empty one; DDMMYYYY
    // stays in force, as the conversion below shows.
    void formatWithoutDateKeepsPrevious() {
        DateTimeStr2Double converter;
        QVERIFY(converter.SetFormat("DDMMYYYY"));
        QVERIFY(!converter.SetFormat("hh:nn"));
        QVERIFY(!converter.SetFormat(""));
        double value = 0;
        QVERIFY(converter.Convert("15122009", value));
        QCOMPARE(value, 40162.0);
    }

    void convertsManyTexts() {
        DateTimeStr2Double converter;
        QVERIFY(converter.SetFormat("DDMMYYYY"));
        double a = 0, b = 0;
        QVERIFY(converter.Convert("01012000", a));
        QVERIFY(converter.Convert("31122099", b));
        QCOMPARE(a, 36526.0);
        // 73050 is 31 December 2099, which is 36524 days after 1 January 2000.
        QCOMPARE(b, 73050.0);
    }
};

QTEST_GUILESS_MAIN(TestDts2d)
#include "tst_dts2d.moc"
