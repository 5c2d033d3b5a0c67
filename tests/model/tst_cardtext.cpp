// Windows-1252 card text: every byte round-trips, line ends, labels.

#include "model/cardtext.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCardText : public QObject {
    Q_OBJECT

private slots:
    // Builds the bytes 0 to 255 in order; decoding must give one character per byte, and encoding
    // must give back the same bytes.
    void everyByteRoundTrips() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = DecodeCardText(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(EncodeCardText(text), all);
        // Distinct bytes give distinct characters.
        QSet<QChar> seen(text.cbegin(), text.cend());
        // 256 distinct characters means that even the bytes the code page leaves undefined, such
        // as 0x81 and 0x8D, get characters of their own.
        QCOMPARE(seen.size(), 256);
    }

    // characters() checks each row in both directions. Bytes 0x80, 0x8A and 0x9F move to other
    // code points, while the other rows keep their byte value as the code point.
    void characters_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("undefined 81") << 0x81 << 0x0081;
        QTest::newRow("undefined 8D") << 0x8D << 0x008D;
        QTest::newRow("undefined 8F") << 0x8F << 0x008F;
        QTest::newRow("undefined 90") << 0x90 << 0x0090;
        QTest::newRow("undefined 9D") << 0x9D << 0x009D;
        QTest::newRow("S caron") << 0x8A << 0x0160;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        QTest::newRow("nbsp") << 0xA0 << 0x00A0;
        QTest::newRow("e acute") << 0xE9 << 0x00E9;
        QTest::newRow("nul") << 0x00 << 0x0000;
    }
    void characters() {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        const QByteArray one(1, char(byte));
        QCOMPARE(DecodeCardText(one), QString(QChar(unicode)));
        QCOMPARE(EncodeCardText(QString(QChar(unicode))), one);
    }

    void unrepresentableBecomesQuestionMark() {
        // U+0080 has no byte, because byte 0x80 stands for U+20AC, so the code point's low byte is
        // not used. U+4E2D is outside the code page.
        QCOMPARE(EncodeCardText(u"a\u0080b\u4E2Dc"), QByteArray("a?b?c"));
        // A character outside the basic plane is one "?".
        QCOMPARE(EncodeCardText(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    }

    // The rows show the line rules. CR LF, a lone CR and a lone LF each end one line, and LF
    // followed by CR is two ends with an empty line between them. A final line end adds no empty
    // line, and text with no end is still one line.
    void lineEnds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lone cr") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("lone lf") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        // In a\r\n\rb\nc, CR LF ends a, the lone CR ends an empty line, LF ends b, and c runs to
        // the end of the data.
        QTest::newRow("mixed") << QByteArray("a\r\n\rb\nc") << QStringList{"a", "", "b", "c"};
        QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("only crlf") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("no end") << QByteArray("+12.3") << QStringList{"+12.3"};
        QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    }
    void lineEnds() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitCardLines(bytes), lines);
    }

    void fileRoundTrip() {
        QTemporaryDir dir;
        const QString path = dir.filePath("ROOM.DAT");
        QByteArray every;
        for (int b = 0; b < 256; ++b) {
            if (b != '\r' && b != '\n')
                every.append(char(b));
        }
        // CR and LF would split the line when it is read back, so the first line holds the other
        // 254 characters; U+00DC in the last line is byte 0xDC.
        const QStringList lines{DecodeCardText(every), QString(), QStringLiteral("K\u00DCCHE")};
        QVERIFY(WriteCardLines(path, lines));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each line ends in CR LF, the last one too. The literal is split after \xDC so that the C
        // after it is not taken as another hex digit of the escape.
        QCOMPARE(f.readAll(), every + "\r\n\r\nK\xDC"
                                      "CHE\r\n");
        f.close();
        QStringList back;
        QCOMPARE(ReadCardLines(path, back), CardRead::Read);
        QCOMPARE(back, lines);

        // An empty list writes zero bytes, and those read back as no lines, not as one empty line.
        QVERIFY(WriteCardLines(path, {}));
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(ReadCardLines(path, back), CardRead::Read);
        QVERIFY(back.isEmpty());
    }

    void readFailures() {
        QTemporaryDir dir;
        QStringList lines{"kept"};
        // A missing path gives Missing and a folder gives Failed, and neither changes the caller's
        // list. Writing into a folder that does not exist fails rather than creating it.
        QCOMPARE(ReadCardLines(dir.filePath("NONE.DAT"), lines), CardRead::Missing);
        QCOMPARE(ReadCardLines(dir.path(), lines), CardRead::Failed);
        QCOMPARE(lines, QStringList{"kept"});
        QVERIFY(!WriteCardLines(dir.filePath("NOFOLDER/X.DAT"), {"a"}));
    }

    void writeReplacesLinkWithoutFollowingIt() {
        QTemporaryDir dir;
        const QString outside = dir.filePath("outside.txt");
        QVERIFY(WriteCardLines(outside, {"outside"}));
        const QString link = dir.filePath("LINK.DAT");
        QVERIFY(QFile::link(outside, link));
        // Writing to the link's path puts a regular file in place of the link: the file it pointed
        // at keeps its old line, and the path now holds the new one.
        QVERIFY(WriteCardLines(link, {"inside"}));
        QStringList lines;
        QCOMPARE(ReadCardLines(outside, lines), CardRead::Read);
        QCOMPARE(lines, QStringList{"outside"});
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(ReadCardLines(link, lines), CardRead::Read);
        QCOMPARE(lines, QStringList{"inside"});
    }

    void upperCase_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("ascii") << "kitchen 2"
                               << "KITCHEN 2";
        QTest::newRow("latin") << QString::fromUtf16(u"k\u00FCche") << QString::fromUtf16(u"K\u00DCCHE");
        QTest::newRow("y diaeresis") << QString::fromUtf16(u"\u00FF") << QString::fromUtf16(u"\u0178");
        // The full Unicode capital of ß is the two letters SS, and that of µ is U+039C, which has
        // no Windows-1252 byte; the expected texts keep both unchanged.
        QTest::newRow("sharp s stays")
            << QString::fromUtf16(u"stra\u00DFe") << QString::fromUtf16(u"STRA\u00DFE");
        QTest::newRow("micro stays") << QString::fromUtf16(u"\u00B5") << QString::fromUtf16(u"\u00B5");
    }
    void upperCase() {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(CardUpper(text), upper);
    }
};

QTEST_GUILESS_MAIN(TestCardText)
#include "tst_cardtext.moc"
