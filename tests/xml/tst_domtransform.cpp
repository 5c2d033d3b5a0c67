// XSLT through DomDocument::transformNode: a working report style sheet, style sheets that try
// to write files or folders, which must fail with nothing written, reads confined to the style
// sheet's folder, the output's bytes in the declared encoding, and the bounds of a transformation:
// its time, its output and a cancel from another thread.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <clocale>
#include <thread>

#include <sys/stat.h>

#include "xml/dom.h"

namespace {

const char* const ReportXml = R"(<?xml version="1.0"?>
<VORNDATA showtemp="1">
  <LANGUAGES active="DEU"><texts><text id="ROOM"><DEU>Raum</DEU></text></texts></LANGUAGES>
  <PROJECTS><PROJECT name="P"><NAME>P</NAME><BUILDINGS>
    <BUILDING name="B1"><NAME>B1</NAME><DESIGN_IN>+120.0</DESIGN_IN></BUILDING>
    <BUILDING name="B2"><NAME>B2 &amp; Co</NAME><DESIGN_IN>+80.5</DESIGN_IN></BUILDING>
  </BUILDINGS></PROJECT></PROJECTS>
</VORNDATA>)";

QString StyleSheet(const QString& body, const QString& extra = QString()) {
    return QStringLiteral(
               "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" %1>"
               "%2</xsl:stylesheet>")
        .arg(extra, body);
}

DomDocument Load(const QString& text) {
    DomDocument doc;
    doc.loadXml(text);
    return doc;
}

QString TransformError(const DomDocument& data, const DomDocument& style) {
    try {
        data.transformNode(style);
    } catch (const DomError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// A template that calls itself twice per level: 2^60 calls without ever going deeper than 60.
const QString Exponential = QStringLiteral(
    "<xsl:template match=\"/\"><r><xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"60\"/>"
    "</xsl:call-template></r></xsl:template>"
    "<xsl:template name=\"t\"><xsl:param name=\"n\"/><xsl:if test=\"$n &gt; 0\">"
    "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
    "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
    "</xsl:if></xsl:template>");

// What stopped the transformation, or -1 when it ended by itself.
int StopReason(const DomDocument& data, const DomDocument& style, TransformControl& control) {
    try {
        data.transformToBytes(style, QString(), &control);
    } catch (const TransformStopped& stopped) {
        return int(stopped.Why);
    }
    return -1;
}

} // namespace

class TestDomTransform : public QObject {
    Q_OBJECT

private slots:
    void reportToHtml();
    void textOutputInAnyDeclaredEncoding();
    void writingStyleSheetsAreRefused_data();
    void writingStyleSheetsAreRefused();
    void brokenStyleSheetsThrow();
    void readsConfinedToTheFolder_data();
    void readsConfinedToTheFolder();
    void filesTheSheetLoadsAreBounded();
    void bytesInTheDeclaredEncoding();
    void numbersWithAPointUnderACommaLocale();
    void stoppedAtTheTimeLimit_data();
    void stoppedAtTheTimeLimit();
    void stoppedAtTheOutputLimit();
    void cancelledFromAnotherThread();
};

void TestDomTransform::reportToHtml() {
    const DomDocument data = Load(QString::fromUtf8(ReportXml));
    const DomDocument style = Load(StyleSheet(QStringLiteral(R"(
        <xsl:output method="html" encoding="ISO-8859-1"/>
        <xsl:variable name="lang" select="/VORNDATA/LANGUAGES/@active"/>
        <xsl:template match="/">
          <html><body><h1><xsl:value-of select="//texts/text[@id='ROOM']/*[name()=$lang]"/> °C</h1>
          <table><xsl:for-each select="//BUILDING">
            <tr><td><xsl:value-of select="NAME"/></td><td><xsl:value-of select="DESIGN_IN"/></td></tr>
          </xsl:for-each></table></body></html>
        </xsl:template>)")));
    const QString html = data.transformNode(style);
    QVERIFY2(html.contains(QStringLiteral("<h1>Raum °C</h1>")), qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("<td>B2 &amp; Co</td>")), qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("<td>+80.5</td>")), qPrintable(html));
    QVERIFY(html.indexOf(QStringLiteral("B1")) < html.indexOf(QStringLiteral("B2")));
    // The style sheet document is not used up by a transformation.
    QCOMPARE(data.transformNode(style), html);
}

void TestDomTransform::textOutputInAnyDeclaredEncoding() {
    const DomDocument data = Load(QString::fromUtf8(ReportXml));
    for (const char* encoding : {"UTF-8", "ISO-8859-1", "windows-1252", "UTF-16"}) {
        const DomDocument style = Load(StyleSheet(
            QStringLiteral(
                "<xsl:output method=\"text\" encoding=\"%1\"/>"
                "<xsl:template match=\"/\">m³/h;<xsl:value-of select=\"//BUILDING[2]/NAME\"/></xsl:template>")
                .arg(QLatin1String(encoding))));
        QCOMPARE(data.transformNode(style), QStringLiteral("m³/h;B2 & Co"));
    }
}

void TestDomTransform::writingStyleSheetsAreRefused_data() {
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QString>("target"); // relative to the temporary folder

    const QString exsl = QStringLiteral(
        R"(<xsl:template match="/"><out/><exsl:document href="%1"><x>written</x></exsl:document></xsl:template>)");
    const QString xsl11 =
        QStringLiteral(R"(<xsl:stylesheet version="1.1" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
        <xsl:template match="/"><out/><xsl:document href="%1"><x>written</x></xsl:document></xsl:template>
        </xsl:stylesheet>)");
    const QString exslNs =
        QStringLiteral("xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\"");
    QTest::newRow("exsl:document") << StyleSheet(exsl, exslNs) << "exsl.xml";
    QTest::newRow("exsl:document in a new folder") << StyleSheet(exsl, exslNs) << "newfolder/exsl.xml";
    QTest::newRow("xsl:document") << xsl11 << "xsl.xml";
    QTest::newRow("xsl:document in a new folder") << xsl11 << "newfolder/xsl.xml";
    const QString saxon = QStringLiteral(
        R"(<xsl:template match="/"><out/><saxon:output href="%1"><x>written</x></saxon:output></xsl:template>)");
    QTest::newRow("saxon:output")
        << StyleSheet(saxon, QStringLiteral(
                                 "xmlns:saxon=\"http://icl.com/saxon\" extension-element-prefixes=\"saxon\""))
        << "saxon.xml";
}

void TestDomTransform::writingStyleSheetsAreRefused() {
    QFETCH(QString, styleSheet);
    QFETCH(QString, target);
    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    const DomDocument data = Load(QString::fromUtf8(ReportXml));
    const DomDocument style = Load(styleSheet.arg(path));
    QVERIFY(!TransformError(data, style).isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestDomTransform::brokenStyleSheetsThrow() {
    const DomDocument data = Load(QString::fromUtf8(ReportXml));
    const QStringList broken = {
        // Not XSLT at all.
        QStringLiteral("<report/>"),
        // An extension element the processor does not have.
        StyleSheet(QStringLiteral("<xsl:template match=\"/\"><x:y/></xsl:template>"),
                   QStringLiteral("xmlns:x=\"urn:x\" extension-element-prefixes=\"x\"")),
        // A bad XPath expression.
        StyleSheet(QStringLiteral("<xsl:template match=\"/\"><xsl:value-of select=\"((\"/></xsl:template>")),
        // A style sheet that stops itself.
        StyleSheet(
            QStringLiteral("<xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop</xsl:message>"
                           "</xsl:template>")),
    };
    for (const QString& text : broken)
        QVERIFY2(!TransformError(data, Load(text)).isEmpty(), qPrintable(text));
    QVERIFY(!TransformError(DomDocument(), Load(StyleSheet(QString()))).isEmpty());
    QVERIFY(!TransformError(data, DomDocument()).isEmpty());
}

void TestDomTransform::readsConfinedToTheFolder_data() {
    QTest::addColumn<QString>("body");    // the style sheet's top-level elements
    QTest::addColumn<bool>("withFolder"); // the card folder given as the read folder
    QTest::addColumn<QString>("result");  // the output, or empty when the transformation must throw

    const QString copy = QStringLiteral(
        "<xsl:template match=\"/\"><xsl:value-of select=\"document('%1')/x\"/></xsl:template>");
    QTest::newRow("document() inside") << copy.arg("lookup.xml") << true << "inside";
    QTest::newRow("document() in a subfolder") << copy.arg("sub/deep.xml") << true << "deep";
    QTest::newRow("document('') reads the sheet itself")
        << QStringLiteral(
               "<xsl:template match=\"/\"><xsl:value-of select=\"count(document('')//xsl:template)\"/>"
               "</xsl:template>")
        << true << "1";
    QTest::newRow("document() without a folder") << copy.arg("lookup.xml") << false << "";
    QTest::newRow("document() above") << copy.arg("../secret.xml") << true << "";
    QTest::newRow("document() by file URI") << copy.arg("file://%1/secret.xml") << true << "";
    QTest::newRow("document() through a link out") << copy.arg("link.xml") << true << "";
    QTest::newRow("document() by absolute path") << copy.arg("%1/secret.xml") << true << "";
    const QString import = QStringLiteral("<xsl:import href=\"%1\"/>");
    QTest::newRow("xsl:import inside") << import.arg("sub/inc.xsl") << true << "included";
    QTest::newRow("xsl:import above") << import.arg("../outside.xsl") << true << "";
    QTest::newRow("xsl:include above")
        << QStringLiteral("<xsl:include href=\"../outside.xsl\"/>") << true << "";
}

void TestDomTransform::readsConfinedToTheFolder() {
    QFETCH(QString, body);
    QFETCH(bool, withFolder);
    QFETCH(QString, result);
    QTemporaryDir dir;
    const QString card = dir.path() + QStringLiteral("/card/");
    QDir().mkpath(card + QStringLiteral("sub"));
    auto write = [](const QString& path, const QString& text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    };
    write(card + QStringLiteral("lookup.xml"), QStringLiteral("<x>inside</x>"));
    write(card + QStringLiteral("sub/deep.xml"), QStringLiteral("<x>deep</x>"));
    write(card + QStringLiteral("sub/inc.xsl"),
          StyleSheet(QStringLiteral("<xsl:template match=\"/\">included</xsl:template>")));
    write(dir.path() + QStringLiteral("/secret.xml"), QStringLiteral("<x>secret</x>"));
    write(dir.path() + QStringLiteral("/outside.xsl"),
          StyleSheet(QStringLiteral("<xsl:template match=\"/\">secret</xsl:template>")));
    QVERIFY(QFile::link(dir.path() + QStringLiteral("/secret.xml"), card + QStringLiteral("link.xml")));
    write(card + QStringLiteral("vornhtm.xsl"),
          StyleSheet(QString(body).replace(QLatin1String("%1"), dir.path()) +
                     QStringLiteral("<xsl:output method=\"text\"/>")));
    DomDocument style;
    style.loadFile(card + QStringLiteral("vornhtm.xsl"));
    const DomDocument data = Load(QString::fromUtf8(ReportXml));
    const QString folder = withFolder ? card : QString();
    if (result.isEmpty()) {
        QString error;
        try {
            QFAIL(qPrintable(QStringLiteral("no error, output: ") + data.transformNode(style, folder)));
        } catch (const DomError& e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY2(error.contains(QLatin1String("may not read")) || error.contains(QLatin1String("outside")),
                 qPrintable(error));
    } else {
        QCOMPARE(data.transformNode(style, folder).trimmed(), result);
    }
}

// What a style sheet loads inside its folder is read as the sheet is: a FIFO is refused at once
// (it would wait for a writer), a sheet of more than 4 MiB or an element with too many
// attributes is not compiled.
void TestDomTransform::filesTheSheetLoadsAreBounded() {
    QTemporaryDir dir;
    const QString card = dir.path() + QStringLiteral("/card/");
    QDir().mkpath(card);
    QVERIFY(::mkfifo(QFile::encodeName(card + QStringLiteral("fifo.xml")).constData(), 0644) == 0);
    QFile large(card + QStringLiteral("large.xsl"));
    QVERIFY(large.open(QIODevice::WriteOnly));
    large.write(StyleSheet(QStringLiteral("<!--%1-->").arg(QString(5 << 20, u'x'))).toUtf8());
    large.close();
    QString attributes;
    for (int i = 0; i < 300; ++i)
        attributes += QStringLiteral(" a%1=\"\"").arg(i);
    QFile many(card + QStringLiteral("many.xsl"));
    QVERIFY(many.open(QIODevice::WriteOnly));
    many.write(StyleSheet(QStringLiteral("<xsl:template match=\"/\"><r%1/></xsl:template>").arg(attributes))
                   .toUtf8());
    many.close();
    const DomDocument data = Load(QString::fromUtf8(ReportXml));

    const DomDocument reader = Load(
        StyleSheet(QStringLiteral("<xsl:output method=\"text\"/><xsl:template match=\"/\">"
                                  "<xsl:value-of select=\"count(document('%1fifo.xml')/*)\"/></xsl:template>")
                       .arg(card)));
    for (const char* imported : {"fifo.xml", "large.xsl", "many.xsl"}) {
        const DomDocument importer =
            imported[0] == 'f'
                ? Load(reader.xml())
                : Load(StyleSheet(
                      QStringLiteral("<xsl:import href=\"%1%2\"/>").arg(card, QLatin1String(imported))));
        QString error;
        try {
            data.transformNode(importer, card);
        } catch (const DomError& e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY2(!error.isEmpty(), imported);
    }
}

void TestDomTransform::bytesInTheDeclaredEncoding() {
    const DomDocument data = Load(QString::fromUtf8(ReportXml));
    const QList<QPair<QString, QByteArray>> cases = {
        {QStringLiteral("UTF-8"), QByteArray("m\xC2\xB3/h;B2 & Co")},
        {QStringLiteral("ISO-8859-1"), QByteArray("m\xB3/h;B2 & Co")},
        {QStringLiteral("windows-1252"), QByteArray("m\xB3/h;B2 & Co")},
    };
    for (const auto& [encoding, bytes] : cases) {
        const DomDocument style = Load(StyleSheet(
            QStringLiteral(
                "<xsl:output method=\"text\" encoding=\"%1\"/>"
                "<xsl:template match=\"/\">m³/h;<xsl:value-of select=\"//BUILDING[2]/NAME\"/></xsl:template>")
                .arg(encoding)));
        QCOMPARE(data.transformToBytes(style), bytes);
    }
    // HTML output declares its encoding in the page it writes.
    const DomDocument html =
        Load(StyleSheet(QStringLiteral("<xsl:output method=\"html\" encoding=\"UTF-8\"/><xsl:template "
                                       "match=\"/\"><html><head/><body>°C</body></html>"
                                       "</xsl:template>")));
    const QByteArray page = data.transformToBytes(html);
    QVERIFY(page.contains("charset=UTF-8"));
    QVERIFY2(page.contains("<body>\xC2\xB0"
                           "C</body>"),
             page.constData());
}

void TestDomTransform::numbersWithAPointUnderACommaLocale() {
    const QByteArray saved = setlocale(LC_NUMERIC, nullptr);
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        QSKIP("no German locale on this machine");
    const DomDocument data = Load(QString::fromUtf8(ReportXml));
    const DomDocument style = Load(StyleSheet(QStringLiteral(
        "<xsl:output method=\"text\"/><xsl:template match=\"/\"><xsl:variable name=\"q\" select=\"1 div 4\"/>"
        "<xsl:value-of select=\"concat($q, ' ', number(string($q)) * 2)\"/></xsl:template>")));
    const QString text = data.transformNode(style);
    setlocale(LC_NUMERIC, saved.constData());
    QCOMPARE(text, QStringLiteral("0.25 0.5"));
}

void TestDomTransform::stoppedAtTheTimeLimit_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("nodes"); // elements of the data document
    QTest::newRow("templates") << Exponential << 1;
    // One XPath expression of 20,000^3 steps: no template or loop boundary to stop at.
    QTest::newRow("one expression") << QStringLiteral(
                                           "<xsl:template match=\"/\"><xsl:value-of "
                                           "select=\"count(//e[count(//e[count(//e) &gt; 0]) &gt; 0])\"/>"
                                           "</xsl:template>")
                                    << 20000;
    // A loop over many nodes, each of which starts a long computation.
    QTest::newRow("loop") << QStringLiteral(
                                 "<xsl:template match=\"/\"><xsl:for-each select=\"//e\"><xsl:value-of "
                                 "select=\"count(//e[count(//e) &gt; 0])\"/>"
                                 "</xsl:for-each></xsl:template>")
                          << 20000;
}

void TestDomTransform::stoppedAtTheTimeLimit() {
    QFETCH(QString, body);
    QFETCH(int, nodes);
    QString xml = QStringLiteral("<d>");
    for (int i = 0; i < nodes; ++i)
        xml += QStringLiteral("<e/>");
    const DomDocument data = Load(xml + QStringLiteral("</d>"));
    const DomDocument style = Load(StyleSheet(body));
    TransformControl control(std::chrono::milliseconds(200));
    QCOMPARE(StopReason(data, style, control), int(TransformStopped::Reason::TimeLimit));
    // The stop belongs to that run: the same data goes through a well-behaved sheet after it.
    const DomDocument plain =
        Load(StyleSheet(QStringLiteral("<xsl:output method=\"text\"/><xsl:template match=\"/\"><xsl:value-of "
                                       "select=\"count(//e)\"/></xsl:template>")));
    TransformControl next(std::chrono::milliseconds(10000));
    QCOMPARE(data.transformToBytes(plain, QString(), &next), QByteArray::number(nodes));
}

void TestDomTransform::stoppedAtTheOutputLimit() {
    const DomDocument data = Load(QStringLiteral("<d/>"));
    // 2^16 leaves of 16 bytes: 1 MiB of text.
    const DomDocument style = Load(StyleSheet(
        QString(Exponential)
            .replace(QStringLiteral("select=\"60\""), QStringLiteral("select=\"16\""))
            .replace(QStringLiteral("</xsl:if>"), QStringLiteral("</xsl:if><xsl:if test=\"$n = 0\">"
                                                                 "0123456789abcdef</xsl:if>"))));
    TransformControl small(std::chrono::milliseconds(60000), 64 * 1024);
    QCOMPARE(StopReason(data, style, small), int(TransformStopped::Reason::OutputLimit));
    TransformControl large(std::chrono::milliseconds(60000), 2 * 1024 * 1024);
    const QByteArray output = data.transformToBytes(style, QString(), &large);
    QCOMPARE(output.count("0123456789abcdef"), 1 << 16);
    QVERIFY(output.size() < 2 * 1024 * 1024);
}

void TestDomTransform::cancelledFromAnotherThread() {
    const DomDocument data = Load(QStringLiteral("<d/>"));
    const DomDocument style = Load(StyleSheet(Exponential));
    // The time limit only ends the test should the cancel not work.
    TransformControl control(std::chrono::milliseconds(30000));
    std::atomic<int> reason{-2};
    std::thread worker([&] { reason = StopReason(data, style, control); });
    QTest::qWait(300);
    QCOMPARE(reason.load(), -2); // still running
    control.Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(reason.load() != -2, 10000);
    worker.join();
    QCOMPARE(reason.load(), int(TransformStopped::Reason::Cancelled));
    // A cancelled control stops the next run before it starts.
    QCOMPARE(StopReason(data, style, control), int(TransformStopped::Reason::Cancelled));
}

QTEST_GUILESS_MAIN(TestDomTransform)
#include "tst_domtransform.moc"
