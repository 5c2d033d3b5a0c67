// Input from outside the program (a card, a shared folder, a setting) takes bounded memory and
// time and never blocks: style sheets that ask for gigabytes or run one endless XPath call are
// stopped in the card tool's helper process; FIFOs named where a file is read are refused; a
// grille file too large to read stops export and report instead of showing zeros; a logo that
// cannot be used is named.

#include "model/cardtext.h"
#include "model/catalogtext.h"
#include "model/exchange.h"
#include "model/reportsettings.h"
#include "model/reportsettingsxml.h"
#include "model/vornapp.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "platform/core/qtsettingsstore.h"
#include "tests/model/testcatalogue.h"
#include "tools/cardtool.h"
#include "xml/dom.h"
#include "xml/formattext.h"
#include "xml/languagexml.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

const double T = DateNumber(2023, 4, 3) + 8.0 / 24.0;
const QString Helper = QStringLiteral(VORNIX_PROGRAM_DIR "/vornix-card");

// A stored project OFFICES: one building, one room, one grille.
void MakeCard(const QString& root) {
    TVornApp app(root + QLatin1String("/VORNDATA"));
    auto* p = static_cast<TVornProject*>(app.CreateChild(QStringLiteral("OFFICES")));
    TVorn* r = p->CreateChild(QStringLiteral("MAIN"))->CreateChild(QStringLiteral("OFFICE1"));
    static_cast<TVornGrille*>(r->CreateChild(QStringLiteral("SUPPLY1")))->DesignFlow = 60.0;
    p->Save(T);
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Sheet(const QByteArray& templates) {
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">" + templates +
           "</xsl:stylesheet>";
}

// Copies the document into itself forty times: 2^40 copies.
const QByteArray GrowingTree = Sheet(
    "<xsl:template match=\"/\"><r><xsl:call-template name=\"g\"><xsl:with-param name=\"n\" select=\"40\"/>"
    "<xsl:with-param name=\"t\" select=\"/\"/></xsl:call-template></r></xsl:template>"
    "<xsl:template name=\"g\"><xsl:param name=\"n\"/><xsl:param name=\"t\"/><xsl:choose>"
    "<xsl:when test=\"$n = 0\"><xsl:copy-of select=\"$t\"/></xsl:when><xsl:otherwise>"
    "<xsl:variable name=\"d\"><a><xsl:copy-of select=\"$t\"/><xsl:copy-of select=\"$t\"/></a></xsl:variable>"
    "<xsl:call-template name=\"g\"><xsl:with-param name=\"n\" select=\"$n - 1\"/>"
    "<xsl:with-param name=\"t\" select=\"$d\"/></xsl:call-template></xsl:otherwise></xsl:choose>"
    "</xsl:template>");

// Doubles a string 32 times: 8 GiB of characters.
const QByteArray DoublingString = Sheet(
    "<xsl:template match=\"/\"><r><xsl:call-template name=\"d\"><xsl:with-param name=\"s\" select=\"'ab'\"/>"
    "<xsl:with-param name=\"n\" select=\"32\"/></xsl:call-template></r></xsl:template>"
    "<xsl:template name=\"d\"><xsl:param name=\"s\"/><xsl:param name=\"n\"/><xsl:choose>"
    "<xsl:when test=\"$n = 0\"><xsl:value-of select=\"string-length($s)\"/></xsl:when><xsl:otherwise>"
    "<xsl:call-template name=\"d\"><xsl:with-param name=\"s\" select=\"concat($s, $s)\"/>"
    "<xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template></xsl:otherwise></xsl:choose>"
    "</xsl:template>");

// One contains() over 2^24 characters with a needle of 2^15 that almost matches everywhere:
// minutes inside a single XPath call, which no operation limit of the library interrupts.
const QByteArray LongContains = Sheet(
    "<xsl:template match=\"/\"><r><xsl:call-template name=\"h\"><xsl:with-param name=\"s\" select=\"'a'\"/>"
    "<xsl:with-param name=\"n\" select=\"24\"/></xsl:call-template></r></xsl:template>"
    "<xsl:template name=\"h\"><xsl:param name=\"s\"/><xsl:param name=\"n\"/><xsl:choose>"
    "<xsl:when test=\"$n = 0\"><xsl:value-of select=\"contains($s, concat(substring($s, 1, 32768), 'b'))\"/>"
    "</xsl:when><xsl:otherwise><xsl:call-template name=\"h\"><xsl:with-param name=\"s\" "
    "select=\"concat($s, $s)\"/><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
    "</xsl:otherwise></xsl:choose></xsl:template>");

struct Run {
    int Status = -1;
    QString Out;
    QString Err;
};

// A report of OFFICES in the root through the helper process, with small limits.
Run Report(const QString& root, std::chrono::milliseconds time = std::chrono::seconds(60),
           qint64 memory = 64 * 1024 * 1024) {
    Run run;
    QTextStream o(&run.Out);
    QTextStream e(&run.Err);
    CardToolCommand command;
    if (ParseCardToolArguments({"report", root, "OFFICES"}, command, e) != CardToolOk)
        return run;
    command.ReportHelper = Helper;
    command.ReportTimeLimit = time;
    command.ReportMemoryLimit = memory;
    run.Status = RunCardToolCommand(command, o, e);
    o.flush();
    e.flush();
    return run;
}

void MakeFifo(const QString& path) {
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
}

} // namespace

class TestBoundedInput : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;

private slots:
    void initTestCase() { QVERIFY(QFileInfo(Helper).isExecutable()); }

    // Style sheets that ask for gigabytes stop at the memory limit, with the program's message.
    void styleSheetMemoryIsBounded_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::newRow("tree copied into itself") << GrowingTree;
        QTest::newRow("string doubled") << DoublingString;
    }
    void styleSheetMemoryIsBounded() {
        QFETCH(QByteArray, sheet);
        QTemporaryDir dir;
        MakeCard(dir.path());
        const QString path = dir.path() + QLatin1String("/vornhtm.xsl");
        Write(path, sheet);
        const Run r = Report(dir.path());
        QCOMPARE(r.Status, int(CardToolFailed));
        QVERIFY2(r.Err.contains(CatalogueMessage("REPORT_STYLE_SHEET_TOO_MUCH_MEMORY", path)),
                 qPrintable(r.Err));
        QVERIFY(!QFileInfo::exists(dir.path() + QLatin1String("/vornhtm.htm")));
    }

    // One XPath call that runs for minutes is ended at the time limit: the helper is killed.
    // (Before, the stop waited for the call to return.)
    void singleLongXPathCallStopsAtTheTimeLimit() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        const QString path = dir.path() + QLatin1String("/vornhtm.xsl");
        Write(path, LongContains);
        QElapsedTimer clock;
        clock.start();
        // Memory enough for the strings the call builds: the time limit is what stops it.
        const Run r = Report(dir.path(), std::chrono::milliseconds(500), qint64(512) * 1024 * 1024);
        QVERIFY2(clock.elapsed() < 20'000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(r.Status, int(CardToolFailed));
        QVERIFY2(r.Err.contains(CatalogueMessage("REPORT_STYLE_SHEET_TOO_SLOW", path)), qPrintable(r.Err));
    }

    // The helper writes what the in-process transformation writes.
    void helperGivesTheSameOutput() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        QVERIFY(QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/vornhtm.xsl"), dir.path() + "/vornhtm.xsl"));
        QCOMPARE(Report(dir.path()).Status, int(CardToolOk));
        QFile child(dir.path() + QLatin1String("/vornhtm.htm"));
        QVERIFY(child.open(QIODevice::ReadOnly));
        const QByteArray viaHelper = child.readAll();
        child.close();
        QString out, err;
        QTextStream o(&out), e(&err);
        CardToolCommand command;
        QCOMPARE(ParseCardToolArguments({"report", dir.path(), "OFFICES"}, command, e), CardToolOk);
        QCOMPARE(RunCardToolCommand(command, o, e), CardToolOk);
        QVERIFY(child.open(QIODevice::ReadOnly));
        QCOMPARE(child.readAll(), viaHelper);
        QVERIFY(viaHelper.contains("+60.0"));
    }

    // A style sheet is read only when it is a regular file of at most 4 MiB.
    void styleSheetMustBeASmallRegularFile() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        const QString path = dir.path() + QLatin1String("/vornhtm.xsl");
        MakeFifo(path);
        Run r = Report(dir.path());
        QCOMPARE(r.Status, int(CardToolFailed));
        QVERIFY2(r.Err.contains(path + QLatin1String(" is not a regular file")), qPrintable(r.Err));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        r = Report(dir.path());
        QVERIFY2(r.Err.contains(path + QLatin1String(" is not a regular file")), qPrintable(r.Err));
        QVERIFY(QFile::remove(path));
        Write(path,
              Sheet("<xsl:template match=\"/\"><r/></xsl:template><!--" + QByteArray(5 << 20, 'x') + "-->"));
        r = Report(dir.path());
        QCOMPARE(r.Status, int(CardToolFailed));
        QVERIFY2(r.Err.contains(path + QLatin1String(" is larger than")), qPrintable(r.Err));
    }

    // A grille file larger than any the program writes reads as unreadable: export and report
    // refuse and name it rather than writing design +0.0 and no measurement.
    void oversizedGrilleFileStopsExportAndReport() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        QVERIFY(QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/vornhtm.xsl"), dir.path() + "/vornhtm.xsl"));
        const QString grille =
            dir.path() + QLatin1String("/VORNDATA/OFFICES/MAIN/OFFICE1/SUPPLY1/SUPPLY1.DAT");
        QVERIFY(QFile::resize(grille, MaxCardFileBytes + 1));
        const QString file = dir.path() + QLatin1String("/offices.vorn");
        const Run exported = [&] {
            Run run;
            QTextStream o(&run.Out), e(&run.Err);
            CardToolCommand command;
            ParseCardToolArguments({"export", dir.path(), "OFFICES", file}, command, e);
            run.Status = RunCardToolCommand(command, o, e);
            e.flush();
            return run;
        }();
        QCOMPARE(exported.Status, int(CardToolFailed));
        QVERIFY2(exported.Err.contains(CatalogueMessage("EXPORT_FILE_NOT_READ", grille)),
                 qPrintable(exported.Err));
        QVERIFY(!QFileInfo::exists(file));
        const Run reported = Report(dir.path());
        QCOMPARE(reported.Status, int(CardToolFailed));
        QVERIFY2(reported.Err.contains(CatalogueMessage("REPORT_FILE_NOT_READ", grille)),
                 qPrintable(reported.Err));
        QVERIFY(!QFileInfo::exists(dir.path() + QLatin1String("/vornhtm.htm")));
    }

    // A FIFO where a file is read is refused at once: card files, exchange files, the catalogue,
    // the logo. (Before, each of these waited for a writer that never came.)
    void fifosAreNeverOpenedForReading() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        const QString grille =
            dir.path() + QLatin1String("/VORNDATA/OFFICES/MAIN/OFFICE1/SUPPLY1/SUPPLY1.DAT");
        QVERIFY(QFile::remove(grille));
        MakeFifo(grille);
        QStringList lines;
        QCOMPARE(ReadCardLines(grille, lines), CardRead::Failed);
        TVornApp app(dir.path() + QLatin1String("/VORNDATA"));
        QVERIFY(app.Load());
        auto* project = static_cast<TVornProject*>(app.FindChild(QStringLiteral("OFFICES")));
        QVERIFY(project && project->Load()); // the grille as one without its data file
        QString error;

        const QString exchange = dir.path() + QLatin1String("/in.vorn");
        MakeFifo(exchange);
        TVornProject target(QStringLiteral("IN"), nullptr);
        QVERIFY(!ImportProject(&target, exchange, &error));

        MakeFifo(dir.path() + QLatin1String("/vornlanguage.xml"));
        TVornLanguageXml fifoCatalogue(QStringLiteral("ENG"), dir.path());
        QVERIFY(!fifoCatalogue.Load(true));

        const QString logo = dir.path() + QLatin1String("/logo.png");
        MakeFifo(logo);
        QVERIFY(ReadLogo(logo).MimeType.isEmpty());
        TReportSettings settings;
        settings.Logo = logo;
        QCOMPARE(UnusableLogo(settings), logo);
    }

    // Only a well-formed document whose root element is svg counts as an SVG logo.
    void svgLogoNeedsAnSvgRoot_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("svg");
        QTest::newRow("svg") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>") << true;
        QTest::newRow("prefixed") << QByteArray("<s:svg xmlns:s=\"http://www.w3.org/2000/svg\"/>") << true;
        QTest::newRow("declared first")
            << QByteArray("<?xml version=\"1.0\"?>\n<!-- logo -->\n<svg/>") << true;
        QTest::newRow("svg inside html") << QByteArray("<html><body><svg/></body></html>") << false;
        QTest::newRow("text naming svg") << QByteArray("not a picture <svg") << false;
        QTest::newRow("entities") << QByteArray("<!DOCTYPE svg [<!ENTITY a \"aaaa\">]><svg>&a;</svg>")
                                  << false;
    }
    void svgLogoNeedsAnSvgRoot() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, svg);
        QTemporaryDir dir;
        const QString path = dir.path() + QLatin1String("/logo.svg");
        Write(path, bytes);
        QCOMPARE(ReadLogo(path).MimeType, svg ? QStringLiteral("image/svg+xml") : QString());
    }

    // A settings value typed with commas (which QSettings reads as a list) is read whole.
    void settingsWithCommasAreReadWhole() {
        QTemporaryDir dir;
        const QString ini = dir.path() + QLatin1String("/Vornix.conf");
        Write(ini, "[Report]\nTechnician=Jan, Piet, Klaas\nCompany=\"Smit, Zonen\"\nInstrument=a,b\n");
        const TReportSettings settings = ReadReportSettings(TQtSettingsStore(ini)).Settings;
        QCOMPARE(settings.Technician, QStringLiteral("Jan, Piet, Klaas"));
        QCOMPARE(settings.Company, QStringLiteral("Smit, Zonen"));
        QCOMPARE(settings.Instrument, QStringLiteral("a, b"));
    }

    // A logo the report cannot show is named on standard error; the report is made without it.
    void unusableLogoIsNamed() {
        QTemporaryDir dir;
        MakeCard(dir.path());
        QVERIFY(QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/vornhtm.xsl"), dir.path() + "/vornhtm.xsl"));
        QStandardPaths::setTestModeEnabled(true);
        const QString logo = dir.path() + QLatin1String("/missing.png");
        {
            QSettings settings(QStringLiteral("Quendal"), QStringLiteral("Vornix"));
            settings.setValue(QStringLiteral("Report/Logo"), logo);
        }
        const Run r = Report(dir.path());
        QSettings(QStringLiteral("Quendal"), QStringLiteral("Vornix")).remove(QStringLiteral("Report"));
        QCOMPARE(r.Status, int(CardToolOk));
        QVERIFY2(r.Err.contains(QLatin1String("vornix-card: ") +
                                FormatText(LanguageXml->LookupText("LOGO_LEFT_OUT"), logo)),
                 qPrintable(r.Err));
        QVERIFY(QFileInfo::exists(dir.path() + QLatin1String("/vornhtm.htm")));
    }
};

QTEST_GUILESS_MAIN(TestBoundedInput)
#include "tst_boundedinput.moc"
