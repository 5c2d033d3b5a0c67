// Numbers in card files: written as "%+.1f" with ".", read as the longest numeric prefix,
// whatever the locale.

#include "model/cardnumbers.h"
#include "model/flowentry.h"
#include "model/vorn.h"

#include <QRandomGenerator>
#include <QtTest>
#include <charconv>
#include <clocale>
#include <cmath>

class TestCardNumbers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Whatever the environment's locale is, a decimal comma locale must change nothing.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }

    void formatFlow_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.34") << 12.34 << "+12.3";
        QTest::newRow("-5") << -5.0 << "-5.0";
        QTest::newRow("zero") << 0.0 << "+0.0";
        QTest::newRow("tie below") << -70.25 << "-70.2";
        QTest::newRow("tie 0.25") << 0.25 << "+0.2";
        QTest::newRow("tie 0.75") << 0.75 << "+0.8";
        QTest::newRow("0.05 is below the tie") << 0.05 << "+0.1";
        QTest::newRow("0.15 is below the tie") << 0.15 << "+0.1";
        QTest::newRow("rounds up") << 99.96 << "+100.0";
        QTest::newRow("small negative rounds to nothing") << -0.04 << "+0.0";
        QTest::newRow("large") << 123456789.0 << "+123456789.0";
        QTest::newRow("1e20") << 1e20 << "+100000000000000000000.0";
    }
    void formatFlow() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TVorn::FormatFlow(value), text);
        QCOMPARE(FormatCardFlow(value), text);
        // One rounding for every figure: the value kept and the figure the windows show are the
        // card's tenth (QString::number would show 0.25 as 0.3).
        QCOMPARE(RoundCardFlow(value), text.toDouble());
        QCOMPARE(FormatCardFlow(RoundCardFlow(value)), text);
        QString shown = text.mid(1);
        shown.replace(u'.', u',');
        QCOMPARE(FixedNumberText(std::fabs(value), u','), shown);
    }

    // The quick ways of the rounding against the exact one, the "%.1f" text read back: values
    // of every size, tenths, halves and values a hair from a half.
    void roundingAgreesWithTheText() {
        const auto exact = [](double value) {
            char buffer[400];
            const auto written =
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
            double kept = 0.0;
            std::from_chars(buffer, written.ptr, kept);
            return kept;
        };
        QRandomGenerator random(20261214);
        int checked = 0;
        for (int i = 0; i < 200000; ++i) {
            const double magnitude = std::pow(10.0, random.bounded(-3, 14));
            double value = (random.generateDouble() * 2.0 - 1.0) * magnitude;
            switch (i % 4) {
            case 1: // a tenth
                value = std::nearbyint(value * 10.0) / 10.0;
                break;
            case 2: // a half tenth as the double holds it
                value = (std::floor(value * 10.0) + 0.5) / 10.0;
                break;
            case 3: // a few units in the last place beside a half tenth
                value = std::nextafter((std::floor(value * 10.0) + 0.5) / 10.0, i % 8 == 3 ? 1e300 : -1e300);
                break;
            default:
                break;
            }
            const double want = exact(value);
            const double got = RoundCardFlow(value);
            if (got != want || std::signbit(got) != std::signbit(want))
                QFAIL(qPrintable(QStringLiteral("%1 rounds to %2, the text gives %3")
                                     .arg(value, 0, 'g', 17)
                                     .arg(got, 0, 'g', 17)
                                     .arg(want, 0, 'g', 17)));
            ++checked;
        }
        QCOMPARE(checked, 200000);
    }

    void readFlow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("signed") << "+12.3" << 12.3;
        QTest::newRow("negative") << "-45.0" << -45.0;
        QTest::newRow("comma stops") << "12,5" << 12.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks") << "   " << 0.0;
        QTest::newRow("leading white space") << " \t 7.5" << 7.5;
        QTest::newRow("exponent") << "1.5e2" << 150.0;
        QTest::newRow("negative exponent") << "25E-1" << 2.5;
        QTest::newRow("incomplete exponent") << "3e" << 3.0;
        QTest::newRow("exponent sign only") << "3e+" << 3.0;
        QTest::newRow("trailing text") << "20.5 m3/h" << 20.5;
        QTest::newRow("fraction only") << ".5" << 0.5;
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("two points") << "1.2.3" << 1.2;
        QTest::newRow("inf is no number") << "inf" << 0.0;
        QTest::newRow("nan is no number") << "nan" << 0.0;
        QTest::newRow("hex is decimal zero") << "0x10" << 0.0;
    }
    void readFlow() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(ReadCardFlow(text), value);
    }

    void readFlowOutOfRange() {
        QVERIFY(std::isinf(ReadCardFlow("1e999")));
        QVERIFY(ReadCardFlow("-1e999") < 0);
        QCOMPARE(ReadCardFlow("1e-999"), 0.0);
        // A card data file's line: what cannot be written back reads as no number.
        QCOMPARE(ReadStoredFlow("1e999"), 0.0);
        QCOMPARE(ReadStoredFlow("-1e999"), 0.0);
        QCOMPARE(ReadStoredFlow("-12.5"), -12.5);
        // Finite but beyond what "%+.1f" carries back: two of them would sum to infinity.
        QCOMPARE(ReadStoredFlow("1.8e308"), 0.0);
        QCOMPARE(ReadStoredFlow("-1e14"), 0.0);
        QCOMPARE(ReadStoredFlow("99999999999999.9"), 99999999999999.9);
    }

    void readInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "3" << 3;
        QTest::newRow("white space and sign") << "  +2" << 2;
        QTest::newRow("negative") << "-7" << -7;
        QTest::newRow("stops at other") << "2x" << 2;
        QTest::newRow("decimal stops") << "1.9" << 1;
        QTest::newRow("none") << "x" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("huge clamps") << "99999999999999999999" << std::numeric_limits<int>::max();
        QTest::newRow("huge negative clamps") << "-99999999999999999999" << std::numeric_limits<int>::min();
    }
    void readInteger() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(ReadCardInteger(text), value);
    }
};

QTEST_GUILESS_MAIN(TestCardNumbers)
#include "tst_cardnumbers.moc"
