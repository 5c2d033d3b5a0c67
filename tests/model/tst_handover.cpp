// The hand-over of a job: the instrument the project names and its calibration, verdicts that
// allow for the instrument's uncertainty, the one-sided minimum profile, the report's status
// (a final report refused while grilles are unmeasured) and remarks per grille.

#include "model/flowverdict.h"
#include "model/instruments.h"
#include "model/report.h"
#include "model/reportjob.h"
#include "model/reportreadings.h"
#include "model/reportsettings.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "platform/fakesettingsstore.h"
#include "testcatalogue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QString ProgramDir = QStringLiteral(VORNIX_PROGRAM_DIR "/");

TVornGrille* AddGrille(TVorn& room, const char* name, double design, double measured = std::nan("")) {
    auto* g = static_cast<TVornGrille*>(room.CreateChild(QLatin1String(name)));
    g->DesignFlow = design;
    g->Supply = TVornGrille::SupplyByFlow(design, g->Supply);
    if (!std::isnan(measured)) {
        g->HasMeasuredFlow = true;
        g->MeasuredFlow = measured;
    }
    return g;
}

QString ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

Q_DECLARE_METATYPE(TFlowVerdict)
Q_DECLARE_METATYPE(TCalibrationWarning)

class TestHandover : public QObject {
    Q_OBJECT

private slots:
    void calibrationWarnings_data();
    void calibrationWarnings();
    void instrumentsRoundTripAndRefusals();
    void uncertainty_data();
    void uncertainty();
    void finalRefusedWhileUnmeasured();
    void reportNamesOneSignerAndTheTracedInstrument();
    void remarkEscapedUnderItsGrille();
    void spreadsheetForLibreOffice();

private:
    TestCatalogue catalogue;
};

// The project's instrument number picks the entry by serial (trimmed, ignoring case); the
// calibration must lie on or before the measurement date and not have run out by it.
void TestHandover::calibrationWarnings_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QDate>("calibrated");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("measured");
    QTest::addColumn<TCalibrationWarning>("warning");
    using W = TCalibrationWarning;
    const QDate march14(2024, 3, 14);
    QTest::newRow("valid") << "fh-0042" << QDate(2023, 11, 3) << 12 << march14 << W::None;
    QTest::newRow("no entry for the number")
        << "FH-9999" << QDate(2023, 11, 3) << 12 << march14 << W::NoCalibration;
    QTest::newRow("empty number picks none") << "" << QDate(2023, 11, 3) << 12 << march14 << W::NoCalibration;
    QTest::newRow("entry without a date") << "FH-0042" << QDate() << 12 << march14 << W::NoCalibration;
    QTest::newRow("calibrated after measuring")
        << " FH-0042 " << QDate(2025, 11, 3) << 12 << march14 << W::AfterMeasurement;
    QTest::newRow("calibrated on the day") << "FH-0042" << march14 << 12 << march14 << W::None;
    QTest::newRow("last valid day") << "FH-0042" << QDate(2023, 3, 15) << 12 << march14 << W::None;
    QTest::newRow("expired on the day") << "FH-0042" << QDate(2023, 3, 14) << 12 << march14 << W::Expired;
    QTest::newRow("longer validity") << "FH-0042" << QDate(2023, 3, 14) << 24 << march14 << W::None;
    QTest::newRow("no measurement date") << "FH-0042" << QDate(2025, 11, 3) << 12 << QDate() << W::None;
}

void TestHandover::calibrationWarnings() {
    QFETCH(QString, number);
    QFETCH(QDate, calibrated);
    QFETCH(int, months);
    QFETCH(QDate, measured);
    QFETCH(TCalibrationWarning, warning);
    TInstruments instruments{{QStringLiteral("FH-0001"), QStringLiteral("Other"), QDate(2024, 1, 1)},
                             {QStringLiteral("FH-0042"), QStringLiteral("Hood 400"), calibrated, months}};
    const TInstrument* found = FindInstrument(instruments, number);
    QCOMPARE(CalibrationWarning(found, measured), warning);
    if (found)
        QCOMPARE(found->Model, QStringLiteral("Hood 400"));
}

// Stored in QSettings' array layout; a value that cannot be used reads as none (or the default
// months) and is named, the rest of the entry stays; an entry without a serial is left out.
void TestHandover::instrumentsRoundTripAndRefusals() {
    TFakeSettingsStore store;
    TReportSettings settings;
    settings.Instruments = {
        {QStringLiteral("FH-1"), QStringLiteral("Hood A"), QDate(2026, 1, 31), 6, {25, 50}},
        {QStringLiteral("FH-2"), QStringLiteral("Hood B"), QDate(), 12, {}}};
    QVERIFY(WriteReportSettings(store, settings));
    QCOMPARE(store.Values.value(QStringLiteral("Report/Instruments/size")).toInt(), 2);
    QCOMPARE(store.Values.value(QStringLiteral("Report/Instruments/1/AccuracyPercent")).toString(),
             QStringLiteral("2.5"));
    QCOMPARE(store.Values.value(QStringLiteral("Report/Instruments/1/CalibrationDate")).toString(),
             QStringLiteral("2026-01-31"));
    const TReadReportSettings read = ReadReportSettings(store);
    QCOMPARE(read.Settings.Instruments, settings.Instruments);
    QVERIFY(read.Refused.isEmpty());

    store.Values[QStringLiteral("Report/Instruments/1/CalibrationDate")] = QStringLiteral("31-01-2026");
    store.Values[QStringLiteral("Report/Instruments/1/CalibrationValidMonths")] = 0;
    store.Values[QStringLiteral("Report/Instruments/1/AccuracyPercent")] = QStringLiteral("2.55");
    store.Values[QStringLiteral("Report/Instruments/1/AccuracyFlow")] = QStringLiteral("5,5");
    store.Values[QStringLiteral("Report/Instruments/2/Serial")] = QStringLiteral("  ");
    const TReadReportSettings refused = ReadReportSettings(store);
    QCOMPARE(refused.Settings.Instruments.size(), 1);
    const TInstrument& first = refused.Settings.Instruments.first();
    QCOMPARE(first.Model, QStringLiteral("Hood A"));
    QVERIFY(!first.CalibrationDate.isValid());
    QCOMPARE(first.CalibrationValidMonths, DefaultCalibrationValidMonths);
    QCOMPARE(first.Accuracy, (TAccuracy{0, 55}));
    QCOMPARE(refused.Refused, (QStringList{QStringLiteral("Report/Instruments/1/CalibrationDate"),
                                           QStringLiteral("Report/Instruments/1/CalibrationValidMonths"),
                                           QStringLiteral("Report/Instruments/1/AccuracyPercent")}));
}

// U = a |measured| / 100 + b per grille, the root of the sum of squares for a total; within
// tolerance but nearer the border than U is borderline, a distance equal to U is not. The
// totals' cases tell the root of the sum of squares from a plain sum of the grilles' U.
void TestHandover::uncertainty_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<QList<double>>("designs");
    QTest::addColumn<QList<double>>("measured");
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<int>("percentTenths");
    QTest::addColumn<int>("flowTenths");
    QTest::addColumn<TFlowVerdict>("verdict");
    using V = TFlowVerdict;
    using L = QList<double>;
    // +13 % against 15 %: 2 m3/h from the border, U = 3.39.
    QTest::newRow("grille +13 %, 3 %") << "grille" << L{100} << L{113} << false << 30 << 0 << V::Borderline;
    QTest::newRow("grille +13 %, no accuracy")
        << "grille" << L{100} << L{113} << false << 0 << 0 << V::WithinTolerance;
    // 3.4 from the border, U = 3.348.
    QTest::newRow("grille +11.6 %, 3 %")
        << "grille" << L{100} << L{111.6} << false << 30 << 0 << V::WithinTolerance;
    QTest::newRow("distance equal to U")
        << "grille" << L{100} << L{112} << false << 0 << 30 << V::WithinTolerance;
    QTest::newRow("a tenth nearer than U")
        << "grille" << L{100} << L{112.1} << false << 0 << 30 << V::Borderline;
    QTest::newRow("exhaust -13 %") << "grille" << L{-100} << L{-87} << false << 30 << 0 << V::Borderline;
    QTest::newRow("out of tolerance stays")
        << "grille" << L{100} << L{116} << false << 30 << 50 << V::TooHigh;
    QTest::newRow("design 0 unchanged")
        << "grille" << L{0} << L{0} << false << 30 << 50 << V::WithinTolerance;
    // Two grilles of U 3: root 4.24 > 4 m3/h from the border; with U 2.8 root 3.96 < 4 (a
    // plain sum, 5.6, would still say borderline).
    QTest::newRow("total, root of squares over")
        << "room" << L{100, 100} << L{113, 113} << false << 0 << 30 << V::Borderline;
    QTest::newRow("total, root of squares under")
        << "room" << L{100, 100} << L{113, 113} << false << 0 << 28 << V::WithinTolerance;
    QTest::newRow("building total") << "building" << L{-100, -100} << L{-105, -105} << false << 30 << 0
                                    << V::WithinTolerance;
    QTest::newRow("building total, 10 % border")
        << "building" << L{-100, -100} << L{-109, -109} << false << 30 << 0 << V::Borderline;
    // Minimum: too high never fails, too low does, only the lower border is near.
    QTest::newRow("minimum, far too high")
        << "grille" << L{100} << L{200} << true << 0 << 0 << V::WithinTolerance;
    QTest::newRow("minimum, +14 % with accuracy")
        << "grille" << L{100} << L{114} << true << 30 << 0 << V::WithinTolerance;
    QTest::newRow("minimum, too low") << "grille" << L{100} << L{84.9} << true << 0 << 0 << V::TooLow;
    QTest::newRow("minimum, at the lower border")
        << "grille" << L{100} << L{85} << true << 0 << 0 << V::WithinTolerance;
    QTest::newRow("minimum, near the lower border")
        << "grille" << L{100} << L{86} << true << 0 << 20 << V::Borderline;
    QTest::newRow("minimum, design 0 blows")
        << "grille" << L{0} << L{20} << true << 0 << 0 << V::WithinTolerance;
    QTest::newRow("minimum, reversed") << "grille" << L{-100} << L{20} << true << 0 << 0 << V::Reversed;
}

void TestHandover::uncertainty() {
    QFETCH(QString, level);
    QFETCH(QList<double>, designs);
    QFETCH(QList<double>, measured);
    QFETCH(bool, minimum);
    QFETCH(int, percentTenths);
    QFETCH(int, flowTenths);
    QFETCH(TFlowVerdict, verdict);
    TVornBuilding building(QStringLiteral("B"), nullptr);
    auto* room = static_cast<TVornRoom*>(building.CreateChild(QStringLiteral("R")));
    for (int i = 0; i < designs.size(); ++i)
        AddGrille(*room, designs[i] >= 0 ? "SUPPLY" : "EXHAUST", designs[i], measured[i]);
    const TFlowKind kind = designs[0] >= 0 ? TFlowKind::Supply : TFlowKind::Exhaust;
    const TAccuracy accuracy{percentTenths, flowTenths};
    TFlowComparison c;
    if (level == QLatin1String("grille"))
        c = CompareGrille(*room->GrilleAt(0), TVerdictRule(15, minimum, accuracy));
    else if (level == QLatin1String("room"))
        c = CompareRoom(*room, TVerdictRule(15, minimum, accuracy)).Of(kind);
    else
        c = CompareBuilding(building, TVerdictRule(10, minimum, accuracy)).Of(kind);
    QCOMPARE(c.Verdict, verdict);
    QCOMPARE(c.Uncertainty > 0, accuracy.Known());
}

// Final is refused, naming the first unmeasured grille and how many more; a draft of the same
// project is written and says it is a draft; a final one of a measured project goes out.
void TestHandover::finalRefusedWhileUnmeasured() {
    QTemporaryDir dir;
    QVERIFY(
        QFile::copy(ProgramDir + QStringLiteral("vornhtm.xsl"), dir.filePath(QStringLiteral("vornhtm.xsl"))));
    const QString folder = dir.path() + u'/';
    TVornProject p(QStringLiteral("P1"), nullptr);
    auto* room = p.CreateChild(QStringLiteral("B"))->CreateChild(QStringLiteral("OFFICE"));
    AddGrille(*room, "SUPPLY1", 100, 100);
    AddGrille(*room, "SUPPLY2", 100);
    AddGrille(*room, "EXHAUST1", -100);
    TReportSettings settings;
    settings.Job.Status = TReportStatus::Final;
    TReportResult result = GenerateReport(p, folder, QStringLiteral("htm"), false, settings);
    QVERIFY(!result.Ok);
    QVERIFY2(result.Error.contains(QStringLiteral("B / OFFICE / SUPPLY2 (+1)")), qPrintable(result.Error));
    QVERIFY(!QFile::exists(folder + QStringLiteral("vornhtm.htm")));

    settings.Job.Status = TReportStatus::Draft;
    result = GenerateReport(p, folder, QStringLiteral("htm"), false, settings);
    QVERIFY2(result.Ok, qPrintable(result.Error));
    QVERIFY(ReadText(folder + QStringLiteral("vornhtm.xml")).contains(QStringLiteral("status=\"draft\"")));
    QVERIFY(ReadText(result.OutputPath).contains(QStringLiteral("class=\"draft-mark\"")));

    for (int i = 1; i < room->ChildCount(); ++i) {
        auto* g = static_cast<TVornGrille*>(room->ChildAt(i));
        g->HasMeasuredFlow = true;
        g->MeasuredFlow = g->DesignFlow;
    }
    settings.Job.Status = TReportStatus::Final;
    result = GenerateReport(p, folder, QStringLiteral("htm"), false, settings);
    QVERIFY2(result.Ok, qPrintable(result.Error));
    QVERIFY(!ReadText(result.OutputPath).contains(QStringLiteral("class=\"draft-mark\"")));
}

// The project's executer signs and its instrument number picks the entry: the settings' names
// are only defaults, so the report names one technician; the calibration warning and the
// accuracy of the legend come from the entry.
void TestHandover::reportNamesOneSignerAndTheTracedInstrument() {
    TVornProject p(QStringLiteral("P1"), nullptr);
    p.Executer = QStringLiteral("A. Janssen");
    p.VornNumber = QStringLiteral("FH-0042");
    p.Date = DateNumber(2024, 3, 14);
    AddGrille(*p.CreateChild(QStringLiteral("B"))->CreateChild(QStringLiteral("OFFICE")), "SUPPLY1", 100,
              113);
    TReportSettings settings;
    settings.Technician = QStringLiteral("P. van der Velde-Schoonhoven");
    settings.Instrument = QStringLiteral("FH-0001");
    settings.Instruments = {
        {QStringLiteral("FH-0001"), QStringLiteral("Old hood"), QDate(2024, 1, 1)},
        {QStringLiteral("FH-0042"), QStringLiteral("Hood 400"), QDate(2025, 11, 3), 12, {30, 0}}};
    const QString document = ReportDocument(p, false, settings);
    for (const char* part :
         {"<TECHNICIAN>A. Janssen</TECHNICIAN>", "<MEASURED_BY>A. Janssen</MEASURED_BY>",
          "<INSTRUMENT>Hood 400 FH-0042</INSTRUMENT>", "<CALIBRATION_DATE>2025-11-03</CALIBRATION_DATE>",
          "measurement-date=\"2024-03-14\" calibration-warning=\"CALIBRATION_AFTER_MEASUREMENT\" "
          "accuracy-percent=\"3\" accuracy-flow=\"0\"",
          "result=\"borderline\"", "shown-uncertainty=\"3.4\""})
        QVERIFY2(document.contains(QLatin1String(part)), part);
    QVERIFY(!document.contains(QStringLiteral("Velde")));
    QVERIFY(!document.contains(QStringLiteral("Old hood")));

    // Without its own names the project takes the defaults; without an entry nothing is traced.
    p.Executer.clear();
    p.VornNumber.clear();
    settings.Instruments.clear();
    const QString defaults = ReportDocument(p, false, settings);
    QVERIFY(defaults.contains(QStringLiteral("<MEASURED_BY>P. van der Velde-Schoonhoven</MEASURED_BY>")));
    QVERIFY(
        defaults.contains(QStringLiteral("calibration-warning=\"NO_CALIBRATION\" accuracy-percent=\"\"")));
    QVERIFY(defaults.contains(QStringLiteral("result=\"ok\"")));
    QVERIFY(!defaults.contains(QStringLiteral("shown-uncertainty")));
}

// A remark is kept as one line of text and reaches the document and the page as text, never
// as markup, under its own grille only.
void TestHandover::remarkEscapedUnderItsGrille() {
    QTemporaryDir dir;
    QVERIFY(
        QFile::copy(ProgramDir + QStringLiteral("vornhtm.xsl"), dir.filePath(QStringLiteral("vornhtm.xsl"))));
    TVornProject p(QStringLiteral("P1"), nullptr);
    auto* room = p.CreateChild(QStringLiteral("B"))->CreateChild(QStringLiteral("OFFICE"));
    AddGrille(*room, "SUPPLY1", 100, 100);
    AddGrille(*room, "SUPPLY2", 100);
    const std::unique_ptr<TVornProject> report = MakeReportProject(p);
    TReportSettings settings;
    settings.Job.Remarks.insert(
        GrilleJournalKey(QStringLiteral("B"), QStringLiteral("OFFICE"), QStringLiteral("SUPPLY2")),
        QStringLiteral("Damper <seized> & \"stuck\"\r\nceiling closed"));
    const TReportResult result =
        GenerateReport(*report, dir.path() + u'/', QStringLiteral("htm"), false, settings);
    QVERIFY2(result.Ok, qPrintable(result.Error));
    const QString xml = ReadText(dir.filePath(QStringLiteral("vornhtm.xml")));
    QVERIFY(xml.contains(
        QStringLiteral("<REMARK>Damper &lt;seized&gt; &amp; \"stuck\" ceiling closed</REMARK>")));
    QCOMPARE(xml.count(QStringLiteral("<REMARK>")), 1);
    QVERIFY(xml.indexOf(QStringLiteral("<REMARK>")) > xml.indexOf(QStringLiteral("SUPPLY2")));
    const QString html = ReadText(result.OutputPath);
    QVERIFY(!html.contains(QStringLiteral("<seized>")));
    // Under the grille and in the to-do list (the grille is not measured).
    QCOMPARE(html.count(QStringLiteral("Damper &lt;seized&gt; &amp;")), 2);
}

// The flat OpenDocument sheet: landscape A4 one page wide, headings repeated and wrapped, counts
// whole, and each grille's difference, deviation and verdict formulas over its own row's flows
// and the tolerance and accuracy cells (the row numbers count the rows of the buildings before).
void TestHandover::spreadsheetForLibreOffice() {
    QTemporaryDir dir;
    QVERIFY(
        QFile::copy(ProgramDir + QStringLiteral("vornods.xsl"), dir.filePath(QStringLiteral("vornods.xsl"))));
    TVornProject p(QStringLiteral("P1"), nullptr);
    AddGrille(*p.CreateChild(QStringLiteral("A"))->CreateChild(QStringLiteral("HALL")), "SUPPLY1", 100, 113);
    auto* office = p.CreateChild(QStringLiteral("B"))->CreateChild(QStringLiteral("OFFICE"));
    AddGrille(*office, "SUPPLY1", 100, 90);
    AddGrille(*office, "EXHAUST1", -50);
    TReportSettings settings;
    settings.Job.Remarks.insert(
        GrilleJournalKey(QStringLiteral("B"), QStringLiteral("OFFICE"), QStringLiteral("EXHAUST1")),
        QStringLiteral("ceiling <closed>"));
    const TReportResult result = GenerateReport(p, dir.path() + u'/', QStringLiteral("ods"), false, settings);
    QVERIFY2(result.Ok, qPrintable(result.Error));
    QVERIFY(result.OutputPath.endsWith(QStringLiteral("/vornods.fods")));
    const QString ods = ReadText(result.OutputPath);
    for (const char* part :
         {"office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"",
          "style:print-orientation=\"landscape\"", "style:scale-to-X=\"1\" style:scale-to-Y=\"0\"",
          "<table:table-header-rows>", "fo:wrap-option=\"wrap\"",
          "<number:number number:decimal-places=\"0\"",
          // Building A: name row 11, its grille row 12; building B: name row 16, grilles 17, 18.
          "of:=IF(ISBLANK([.E12]);&quot;&quot;;IF([.D12]*[.E12]&lt;0;",
          "of:=IF(OR(ISBLANK([.E17]);[.D17]=0);&quot;&quot;;ROUND([.F17]/ABS([.D17])*100;1))",
          "IF([.G18]&gt;[.$B$7];", "&lt;[.$B$8]*ABS([.E18])/100+[.$D$8];",
          "<text:p>ceiling &lt;closed&gt;</text:p>", "DRAFT"})
        QVERIFY2(ods.contains(QLatin1String(part)), part);
    QVERIFY(!ods.contains(QStringLiteral("[.E13]")));
}

QTEST_GUILESS_MAIN(TestHandover)
#include "tst_handover.moc"
