// Reports: the report document's exact bytes, the report copy (totals recomputed, a building
// chosen by position), the shipped style sheets' figures and verdicts in the page and the
// workbook, and every failure, which names the file and writes no output: also a report path
// that is a link or a folder, and a style sheet stopped at the time or output limit or cancelled.

#include "model/buildingtotals.h"
#include "model/report.h"
#include "model/reportsettings.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "platform/core/diskfoldercopier.h"
#include "platform/fakesettingsstore.h"
#include "testcatalogue.h"
#include "xml/dom.h"
#include "xml/transformcontrol.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <memory>
#include <thread>

namespace {

const QString ProgramDir = QStringLiteral(VORNIX_PROGRAM_DIR "/");
const QString Golden = QStringLiteral(VORNIX_TEST_DATA "/report/small-report.xml");

// Returns an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison against empty bytes instead of an error.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens with Truncate so a shorter write leaves no old tail behind. A failed QVERIFY returns only
// from this helper; the calling test records the failure and continues.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Type, position and situation are fixed so that only the design flow differs between grilles. The
// sign of the design carries the direction: every exhaust built in this file has a negative
// design.
TVornGrille* AddGrille(TVorn* room, const char* name, double design) {
    auto* g = static_cast<TVornGrille*>(room->CreateChild(QLatin1String(name)));
    g->DesignFlow = design;
    g->GrilleType = QStringLiteral("DISC");
    g->Position = QStringLiteral("CEILING");
    g->Situation = QStringLiteral("FREE");
    return g;
}

// The NaN default means "no temperature": HasMeasuredTemp and MeasuredTemp are set only when a
// temperature is passed, so the grille keeps whatever it was created with otherwise.
void Measure(TVornGrille* g, double flow, double temp = std::nan("")) {
    g->HasMeasuredFlow = true;
    g->MeasuredFlow = flow;
    if (!std::isnan(temp)) {
        g->HasMeasuredTemp = true;
        g->MeasuredTemp = temp;
    }
}

// One building with a room within tolerance (KITCHEN supply, +5 %), one too high (KITCHEN
// exhaust, +50 %), one too low (OFFICE, -40 %), one not measured (STORE) and a design of 0
// (ZERO: an exhaust grille designed 0 that blows 5); its stored totals are stale. A deleted
// building and a building without rooms follow.
void FillProject(TVornProject& p) {
    // The ampersand and the non-ASCII letters in the client name are there for the escaping checks
    // of the page ("&amp;") and of the golden bytes.
    p.ProjectNumber = QStringLiteral("2026-17");
    p.Client = QStringLiteral("Müller & Söhne");
    p.Executer = QStringLiteral("J. Vos");
    p.VornNumber = QStringLiteral("V-0042");
    p.Date = DateNumber(2026, 12, 13);
    p.Remarks = QStringLiteral("After renovation");
    auto* main = static_cast<TVornBuilding*>(p.CreateChild(QStringLiteral("MAIN")));
    main->FanPositionIn = QStringLiteral("ROOF");
    main->FanPositionOut = QStringLiteral("ATTIC");
    main->FanType = QStringLiteral("WTW 350");
    main->DesignIn = 999.0; // stale: the building was not shown since the card came back
    main->Measured = false;
    auto* kitchen = static_cast<TVornRoom*>(main->CreateChild(QStringLiteral("KITCHEN")));
    kitchen->RoomType = QStringLiteral("KITCHEN");
    Measure(AddGrille(kitchen, "SUPPLY1", 100.0), 105.0, 21.5);
    Measure(AddGrille(kitchen, "EXHAUST1", -80.0), -120.0, 22.0);
    auto* office = static_cast<TVornRoom*>(main->CreateChild(QStringLiteral("OFFICE")));
    office->RoomType = QStringLiteral("OFFICE");
    Measure(AddGrille(office, "SUPPLY1", 50.0), 30.0);
    auto* store = static_cast<TVornRoom*>(main->CreateChild(QStringLiteral("STORE")));
    store->RoomType = QStringLiteral("STORE");
    AddGrille(store, "SUPPLY1", 40.0);
    auto* zero = static_cast<TVornRoom*>(main->CreateChild(QStringLiteral("ZERO")));
    zero->RoomType = QStringLiteral("STORE");
    // Design 0 with a measured -5: the page shows no deviation for it, since there is nothing to
    // divide by, yet judges it too high.
    Measure(AddGrille(zero, "EXHAUST1", 0.0), -5.0);
    // OLD is created and deleted at once, so it stays at child index 1 and EMPTY lands at index 2.
    // The position tests rely on this order.
    p.CreateChild(QStringLiteral("OLD"));
    p.DeleteChildNamed(QStringLiteral("OLD"));
    p.CreateChild(QStringLiteral("EMPTY"));
}

// A folder with the shipped style sheets, as on a prepared card.
struct ReportFolder {
    // Copies both shipped style sheets from the program folder into the temporary folder, so every
    // report run writes beside its own copies.
    ReportFolder() {
        for (const char* name : {"vornhtm.xsl", "vornxls.xsl"})
            QFile::copy(ProgramDir + QLatin1String(name), Path() + QLatin1String(name));
    }
    // Ends with '/', so file names can be appended directly, as GenerateReport's folder argument
    // expects.
    QString Path() const { return dir.path() + u'/'; }
    // Removed with all its contents when the struct is destroyed, so outputs from one test never
    // reach another.
    QTemporaryDir dir;
};

// The rows of an HTML table whose class is given, each row's cells as text.
QList<QStringList> HtmlRows(const QString& html, const QString& rowClass) {
    QList<QStringList> rows;
    // The second alternative matches a self-closing cell, whose capture 1 is empty, so an empty
    // cell still takes its place in the row.
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>|<td[^>]*/>"));
    // Only rows whose class attribute is exactly the given text match. DotMatchesEverythingOption
    // lets a row span the CR LF line breaks of the page, and the lazy quantifier stops each match
    // at its own </tr>.
    const QRegularExpression row(QStringLiteral("<tr class=\"%1\">(.*?)</tr>").arg(rowClass),
                                 QRegularExpression::DotMatchesEverythingOption);
    for (auto r = row.globalMatch(html); r.hasNext();) {
        QStringList cells;
        const QString inner = r.next().captured(1);
        for (auto c = cell.globalMatch(inner); c.hasNext();)
            cells << c.next().captured(1).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).trimmed();
        rows << cells;
    }
    return rows;
}

// A cell of the workbook: its type ("Number", "String" or empty) and its text.
struct Cell {
    QString Type;
    QString Value;
};
struct Sheet {
    QString Name;
    QList<QList<Cell>> Rows;
};

// Walks the SpreadsheetML start elements in order and builds the structure on the fly. Each
// element attaches to the last sheet, row or cell opened. Rows, cells or data seen before their
// parent exist are dropped.
QList<Sheet> ReadWorkbook(const QByteArray& bytes) {
    QList<Sheet> sheets;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (!xml.readNext() || !xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        // The name is read from the qualified attribute "ss:Name", matching the prefix the
        // workbook is expected to use.
        if (name == QLatin1String("Worksheet"))
            sheets.append(Sheet{xml.attributes().value(QStringLiteral("ss:Name")).toString(), {}});
        else if (name == QLatin1String("Row") && !sheets.isEmpty())
            sheets.last().Rows.append(QList<Cell>());
        else if (name == QLatin1String("Cell") && !sheets.isEmpty() && !sheets.last().Rows.isEmpty())
            sheets.last().Rows.last().append(Cell());
        else if (name == QLatin1String("Data") && !sheets.isEmpty() && !sheets.last().Rows.isEmpty() &&
                 !sheets.last().Rows.last().isEmpty()) {
            // Only the last cell of the last row receives the data, which is how the nesting of
            // Data inside Cell is followed without a stack.
            Cell& c = sheets.last().Rows.last().last();
            c.Type = xml.attributes().value(QStringLiteral("ss:Type")).toString();
            // readElementText consumes up to the matching end tag, so the loop resumes after the
            // Data element.
            c.Value = xml.readElementText();
        }
    }
    // A parse error is only logged. The sheets read so far are still returned, and the tests' size
    // and value checks then fail on them.
    if (xml.hasError())
        qWarning() << "workbook:" << xml.errorString();
    return sheets;
}

// The first row of the sheet whose first two cells are the texts given.
QList<Cell> FindRow(const Sheet& sheet, const QString& first, const QString& second) {
    // Matches on the first two cells' text only, ignoring their types, and returns an empty row
    // when nothing matches.
    for (const auto& row : sheet.Rows)
        if (row.size() >= 2 && row[0].Value == first && row[1].Value == second)
            return row;
    return {};
}

// The small projects of the verdict cases, each one building named B.
void FillCase(TVornProject& p, const QString& name) {
    // The case name selects the layout. Any name not listed, including the empty string, falls
    // through to the single OFFICE grille designed 100 and measured 112, which is +12 %.
    auto* b = static_cast<TVornBuilding*>(p.CreateChild(QStringLiteral("B")));
    auto room = [b](const char* roomName) {
        return b->CreateChild(QLatin1String(roomName));
    };
    // Two of three supply grilles measured: 104 + 51 = 155 against the measured grilles' design
    // 100 + 50 = 150, which is +3.3 %, while the full design is 250.
    if (name == QLatin1String("part measured")) {
        TVorn* r1 = room("CLASSROOM1");
        Measure(AddGrille(r1, "SUPPLY1", 100.0), 104.0);
        AddGrille(r1, "SUPPLY2", 100.0);
        Measure(AddGrille(r1, "SUPPLY3", 50.0), 51.0);
        Measure(AddGrille(room("CLASSROOM2"), "EXHAUST1", -60.0), -58.0);
    } else if (name == QLatin1String("reversed exhaust")) {
        TVorn* a = room("A");
        Measure(AddGrille(a, "SUPPLY1", 100.0), 100.0);
        Measure(AddGrille(a, "EXHAUST1", -60.0), 5.0);
        Measure(AddGrille(room("C"), "EXHAUST1", -40.0), -40.0);
    } else if (name == QLatin1String("every grille -12 %")) {
        Measure(AddGrille(room("A"), "SUPPLY1", 100.0), 88.0);
        Measure(AddGrille(room("C"), "SUPPLY1", 50.0), 44.0);
    } else if (name == QLatin1String("grille out, room within")) {
        TVorn* r = room("HALL");
        Measure(AddGrille(r, "SUPPLY1", 60.0), 50.0);
        Measure(AddGrille(r, "SUPPLY2", 60.0), 70.0);
    } else {
        Measure(AddGrille(room("OFFICE"), "SUPPLY1", 100.0), 112.0);
    }
}

} // namespace

// Registers the settings type with Qt's meta-type system so it can be a column of the data-driven
// verdict rows.
Q_DECLARE_METATYPE(TReportSettings)

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void reportDocumentGolden();
    void reportDocumentEscapesTheLanguageId();
    void totalsFollowTheGrilles();
    void buildingChosenByPosition();
    void printedReportFigures();
    void verdicts_data();
    void verdicts();
    void olderStyleSheetStillWorks();
    void spreadsheetFigures();
    void spreadsheetSheetNames();
    void twoRunsOverwrite();
    void failuresNameTheFileAndWriteNoOutput_data();
    void failuresNameTheFileAndWriteNoOutput();
    void shippedSheetsGoOntoAPreparedCard();
    void pathsThatAreNoFileAreLeftAlone_data();
    void pathsThatAreNoFileAreLeftAlone();
    void styleSheetsStoppedAtTheLimits_data();
    void styleSheetsStoppedAtTheLimits();
    void cancelledRunWritesNoOutput();

private:
    TestCatalogue catalogue;
};

// Builds the report document from a copy of the project and compares it byte for byte with the
// stored golden file.
void TestReport::reportDocumentGolden() {
    TVornProject source(QStringLiteral("P1"), nullptr);
    FillProject(source);
    const std::unique_ptr<TVornProject> report = MakeReportProject(source);
    // The copy carries the source's stale totals (DesignIn 999), so they are recomputed before the
    // document is written.
    RecomputeReportTotals(*report);
    const QByteArray bytes = ReportDocument(*report, true).toUtf8();
    // Setting the environment variable rewrites the golden file from this run, after which the
    // comparison trivially passes.
    if (qEnvironmentVariableIsSet("VORNIX_WRITE_GOLDEN"))
        WriteBytes(Golden, bytes);
    QCOMPARE(bytes, ReadBytes(Golden));
    // The source project is not touched: its stored totals stay stale.
    QCOMPARE(static_cast<TVornBuilding*>(source.ChildAt(0))->DesignIn, 999.0);
    QVERIFY(!static_cast<TVornBuilding*>(source.ChildAt(0))->Measured);
    // With temperatures off, the second CR LF-separated line of the document is the root element
    // carrying showtemp="0".
    QCOMPARE(ReportDocument(*report, false).section(QStringLiteral("\r\n"), 1, 1),
             QStringLiteral("<VORNDATA showtemp=\"0\">"));
}

void TestReport::reportDocumentEscapesTheLanguageId() {
    // The language id is global state: it is restored right after the document is built and before
    // any comparison, so a failing check cannot leave it changed for later tests.
    const QString saved = LanguageXml->LanguageId;
    // Holds a quote, an ampersand and a less-than sign. The test passes only if the document
    // escapes them so that parsing the attribute gives the raw text back.
    LanguageXml->LanguageId = QStringLiteral("E\"N&<G");
    TVornProject p(QStringLiteral("P1"), nullptr);
    const QString text = ReportDocument(p, false);
    LanguageXml->LanguageId = saved;
    DomDocument doc;
    doc.loadXml(text);
    const DomNode languages = doc.getElementsByTagName(QStringLiteral("VORNDATA/LANGUAGES")).item(0);
    QCOMPARE(languages.getAttribute(QStringLiteral("active")).value_or(QString()), QStringLiteral("E\"N&<G"));
}

// Design in 100 + 50 + 40 = 190 and out -80 + 0 = -80, so the result is 110. Measured in 105 + 30
// = 135 and out -120 - 5 = -125, so the result is 10. The deleted SUPPLY9 and the deleted room
// GONE would each have added their flows if they counted.
void TestReport::totalsFollowTheGrilles() {
    TVornProject p(QStringLiteral("P1"), nullptr);
    FillProject(p);
    auto* main = static_cast<TVornBuilding*>(p.ChildAt(0));
    // A deleted grille and a deleted room count for nothing.
    Measure(AddGrille(main->ChildAt(0), "SUPPLY9", 1000.0), 1000.0);
    main->ChildAt(0)->DeleteChildNamed(QStringLiteral("SUPPLY9"));
    Measure(AddGrille(main->CreateChild(QStringLiteral("GONE")), "SUPPLY1", 500.0), 500.0);
    main->DeleteChildNamed(QStringLiteral("GONE"));
    ComputeBuildingTotals(*main);
    QCOMPARE(main->DesignIn, 190.0);
    QCOMPARE(main->DesignOut, -80.0);
    QCOMPARE(main->DesignResult, 110.0);
    QVERIFY(main->Measured);
    QCOMPARE(main->MeasuredIn, 135.0);
    QCOMPARE(main->MeasuredOut, -125.0);
    QCOMPARE(main->MeasuredResult, 10.0);
    auto* empty = static_cast<TVornBuilding*>(p.ChildAt(2));
    // Measured is set first so the test proves that the computation clears it for a building
    // without rooms, instead of merely leaving it false.
    empty->Measured = true;
    ComputeBuildingTotals(*empty);
    QVERIFY(!empty->Measured);
    QCOMPARE(empty->DesignResult, 0.0);
}

void TestReport::buildingChosenByPosition() {
    TVornProject p(QStringLiteral("P1"), nullptr);
    FillProject(p);
    // Renamed since the last save: the entry text still says MAIN. A second building whose name
    // equals the first ignoring case follows.
    TVorn* main = p.ChildAt(0);
    main->Name = QStringLiteral("NORTH");
    p.CreateChild(QStringLiteral("north"));
    // Positions count only live buildings, and a building is found by identity, not by name. The
    // renamed MAIN is still at 0, although a building named "north" also exists.
    const int position = LiveBuildingPosition(p, main);
    QCOMPARE(position, 0);
    QCOMPARE(LiveBuildingPosition(p, p.ChildAt(2)), 1); // the deleted OLD does not count
    // Child 1 is the deleted OLD: it has no live position, so -1 comes back.
    QCOMPARE(LiveBuildingPosition(p, p.ChildAt(1)), -1);

    const std::unique_ptr<TVornProject> report = MakeReportProject(p);
    // Works on a fresh copy so the source project keeps all its buildings. After the call exactly
    // one BUILDING element remains, the one at live position 0.
    KeepOnlyBuilding(*report, position);
    QStringList lines;
    QVERIFY(report->WriteXml(lines));
    const QString text = lines.join(u'\n');
    QCOMPARE(text.count(QStringLiteral("<BUILDING ")), 1);
    QVERIFY(text.contains(QStringLiteral("<BUILDING name=\"NORTH\">")));
    QVERIFY(text.contains(QStringLiteral("<NAME>KITCHEN</NAME>")));

    const std::unique_ptr<TVornProject> last = MakeReportProject(p);
    // Child 3 is the building named "north", which has live position 2 because the deleted OLD is
    // skipped. This shows that a case-insensitive twin is told apart from NORTH.
    KeepOnlyBuilding(*last, LiveBuildingPosition(p, p.ChildAt(3)));
    lines.clear();
    QVERIFY(last->WriteXml(lines));
    QVERIFY(lines.contains(QStringLiteral("<BUILDING name=\"north\">")));
    QCOMPARE(lines.join(u'\n').count(QStringLiteral("<BUILDING ")), 1);
}

void TestReport::printedReportFigures() {
    ReportFolder folder;
    for (const bool showTemp : {true, false}) {
        TVornProject p(QStringLiteral("P1"), nullptr);
        FillProject(p);
        const std::unique_ptr<TVornProject> report = MakeReportProject(p);
        // GenerateReport writes vornhtm.xml and then vornhtm.htm in the folder. This test never
        // calls RecomputeReportTotals, yet the page shows recomputed totals.
        const TReportResult result = GenerateReport(*report, folder.Path(), QStringLiteral("htm"), showTemp);
        QVERIFY2(result.Ok, qPrintable(result.Error));
        QCOMPARE(result.OutputPath, folder.Path() + QStringLiteral("vornhtm.htm"));
        const QByteArray bytes = ReadBytes(result.OutputPath);
        QVERIFY(bytes.startsWith("<!DOCTYPE html>\r\n"));
        // Decoded as Latin-1 so that each byte is one character; any LF not preceded by CR would
        // match, so the page must use CR LF throughout.
        QVERIFY(!QRegularExpression(QStringLiteral("[^\r]\n")).match(QString::fromLatin1(bytes)).hasMatch());
        QVERIFY(!bytes.contains("\r\r"));
        const QString html = QString::fromUtf8(bytes);
        QVERIFY(html.contains(QStringLiteral("[m³/h]")));
        QVERIFY(html.contains(QStringLiteral("Müller &amp; Söhne")));
        QVERIFY(!html.contains(QStringLiteral("NaN")));
        QVERIFY(!html.contains(QStringLiteral("<script")));
        // Two sections, for MAIN and EMPTY: the deleted OLD gets none.
        QCOMPARE(html.count(QStringLiteral("<section class=\"building\">")), 2);
        // 21.5 is the kitchen supply's measured temperature, printed only when temperatures are
        // shown.
        QCOMPARE(html.contains(QStringLiteral(">21.5<")), showTemp);

        // Room subtotals: label, design, measured, difference, deviation, verdict.
        const QList<QStringList> subtotals = HtmlRows(html, QStringLiteral("subtotal"));
        // One subtotal per room and direction: KITCHEN supply, KITCHEN exhaust, OFFICE, STORE and
        // ZERO, in that order.
        QCOMPARE(subtotals.size(), 5);
        // The exhaust differences and deviations carry the sign of the magnitude. -120 against -80
        // gives +40, and 40 / 80 = +50 %. STORE shows no figures at all.
        const QList<QStringList> expected = {
            {"+100.0", "+105.0", "+5.0", "+5.0", "WITHIN_TOLERANCE"},
            {"-80.0", "-120.0", "+40.0", "+50.0", "TOO_HIGH"},
            {"+50.0", "+30.0", "-20.0", "-40.0", "TOO_LOW"},
            {"", "", "", "", "NOT_MEASURED"},
            {"+0.0", "-5.0", "+5.0", "", "TOO_HIGH"},
        };
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(subtotals[i].mid(1), expected[i]);
        QVERIFY(subtotals[0][0].contains(QStringLiteral("KITCHEN")));
        QVERIFY(subtotals[4][0].contains(QStringLiteral("ZERO")));

        // Grilles get their own verdicts.
        const QList<QStringList> grilles = HtmlRows(html, QStringLiteral("grille"));
        QCOMPARE(grilles.size(), 5);
        // Grille rows follow the same order, so index 1 is the kitchen exhaust and index 3 the
        // unmeasured store grille.
        QCOMPARE(grilles[1].last(), QStringLiteral("TOO_HIGH"));
        QCOMPARE(grilles[3].last(), QStringLiteral("NOT_MEASURED"));

        // Building totals per kind of design, recomputed: the supply's measured 135 against the
        // design of the two measured grilles, 150, and incomplete while STORE is unmeasured.
        const QString totals = html.section(QStringLiteral("<table class=\"totals\">"), 1, 1);
        QVERIFY2(totals.contains(QStringLiteral("<td class=\"num\">+150.0</td><td class=\"num\">+135.0</td>"
                                                "<td class=\"num\">-15.0</td><td class=\"num\">-10.0</td>"
                                                "<td class=\"count\">2 OF 3</td>"
                                                "<td class=\"verdict incomplete\">INCOMPLETE</td>")),
                 qPrintable(totals.left(900)));
        // Exhaust design -80 (kitchen -80 plus ZERO 0), measured -125, difference +45, and 45 / 80
        // = 56.25, shown as +56.3.
        QVERIFY(totals.contains(QStringLiteral("<td class=\"num\">-80.0</td><td class=\"num\">-125.0</td>"
                                               "<td class=\"num\">+45.0</td><td class=\"num\">+56.3</td>"
                                               "<td class=\"count\">2 OF 2</td>"
                                               "<td class=\"verdict high\">TOO_HIGH</td>")));
        QVERIFY(html.contains(QStringLiteral("4 OF 5 GRILLES_MEASURED")));
        // The building without grilles says so in its to-do list.
        QVERIFY(html.section(QStringLiteral("TO_DO - EMPTY"), 1).contains(QStringLiteral("NO_GRILLES")));
        // Only EMPTY lacks grilles, so the marker appears exactly once.
        QCOMPARE(html.count(QStringLiteral("NO_GRILLES")), 1);
    }
}

void TestReport::verdicts_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<TReportSettings>("settings");
    QTest::addColumn<QStringList>("document"); // parts of the report document
    QTest::addColumn<QStringList>("present");  // parts of the page
    QTest::addColumn<QStringList>("absent");
    // Default settings. The letterhead row below shows these defaults written as profile EN12599,
    // room 15 and building 10.
    const TReportSettings none;

    // The measured grilles' 155 against their design of 150, not against 250: no "too low".
    QTest::newRow("part measured")
        << "part measured" << none
        << QStringList{"<VERDICT kind=\"supply\" result=\"incomplete\" grilles=\"3\" measured-grilles=\"2\" "
                       "design-all=\"+250.0\" design=\"+150.0\" flow=\"+155.0\" deviation=\"+3.3\" "
                       "difference=\"+5.0\" shown-design-all=\"+250.0\" shown-design=\"+150.0\" "
                       "shown-flow=\"+155.0\" "
                       "shown-difference=\"+5.0\" shown-deviation=\"+3.3\" shown-adjustment=\"-5.0\"/>"}
        << QStringList{"TOTAL_SUPPLY CLASSROOM1 (2 OF 3; DESIGN_OF_MEASURED)</td><td "
                       "class=\"num\">+150.0</td><td "
                       "class=\"num\">+155.0</td>"
                       "<td class=\"num\">+5.0</td><td class=\"num\">+3.3</td><td class=\"verdict "
                       "incomplete\">INCOMPLETE</td>",
                       "<td>SUPPLY</td><td class=\"num\">+150.0</td><td class=\"num\">+155.0</td><td "
                       "class=\"num\">+5.0</td>"
                       "<td class=\"num\">+3.3</td><td class=\"count\">2 OF 3</td><td class=\"verdict "
                       "incomplete\">INCOMPLETE</td>",
                       "<td class=\"verdict none\">NOT_MEASURED</td>"}
        << QStringList{"TOO_LOW", "-38.0"};
    // The +5 of an exhaust grille stays in exhaust: the building's supply is its rooms' supply.
    QTest::newRow("reversed exhaust")
        << "reversed exhaust" << none
        << QStringList{"<VERDICT kind=\"exhaust\" result=\"reversed\" deviation=\"-108.3\" "
                       "difference=\"-65.0\" shown-design=\"-60.0\" shown-flow=\"+5.0\" "
                       "shown-difference=\"-65.0\" "
                       "shown-deviation=\"-108.3\" shown-adjustment=\"-65.0\""}
        << QStringList{"<td class=\"num\">-60.0</td><td class=\"num\">+5.0</td><td class=\"num\">-65.0</td>"
                       "<td class=\"num\">-108.3</td><td class=\"verdict reversed\">REVERSED</td>",
                       "<td>TOTAL_SUPPLY</td><td class=\"num\">+100.0</td><td class=\"num\">+100.0</td>",
                       "<td>TOTAL_EXHAUST</td><td class=\"num\">-100.0</td><td class=\"num\">-35.0</td>",
                       // The building's totals sort the measured flows by their sign, as the panel.
                       "<td>TOTAL_SUPPLY</td><td class=\"num\">+100.0</td><td class=\"num\">+105.0</td>"}
        << QStringList{"-91.7"};
    // Each grille within the room tolerance, the building's supply out of its 10 %: the to-do
    // list names the building first, with its figures, target and adjustment.
    QTest::newRow("every grille -12 %")
        << "every grille -12 %" << none << QStringList()
        << QStringList{"<tr class=\"todo building\"><td>Building B</td><td>TOTAL_SUPPLY</td><td></td>"
                       "<td class=\"num\">+132.0</td><td class=\"num\">+150.0</td><td "
                       "class=\"num\">+18.0</td>"
                       "<td class=\"verdict low\">TOO_LOW</td></tr>"}
        << QStringList{"NOTHING_TO_DO", "<tr class=\"todo\">"};
    // An exhaust that blows: its adjustment is signed as exhaust flows are, towards the target.
    QTest::newRow("reversed exhaust to do")
        << "reversed exhaust" << none << QStringList()
        << QStringList{"<td>EXHAUST1</td><td>CEILING</td><td class=\"num\">+5.0</td><td "
                       "class=\"num\">-60.0</td>"
                       "<td class=\"num\">-65.0</td><td class=\"verdict reversed\">REVERSED</td>",
                       "ADJUSTMENT<br>[m³/h]", "TARGET_FLOW<br>[m³/h]"}
        << QStringList{"FLOW_TO_REACH"};
    // Both grilles are out of tolerance, but the room's total of 120 matches its design exactly,
    // so the room row is "ok".
    QTest::newRow("grille out, room within")
        << "grille out, room within" << none << QStringList()
        << QStringList{"<td class=\"num\">-16.7</td><td class=\"verdict low\">TOO_LOW</td>",
                       "<td class=\"num\">+16.7</td><td class=\"verdict high\">TOO_HIGH</td>",
                       "(2 OF 2)</td><td class=\"num\">+120.0</td><td class=\"num\">+120.0</td>"
                       "<td class=\"num\">+0.0</td><td class=\"num\">+0.0</td><td class=\"verdict ok\">"}
        << QStringList();

    TReportSettings letterhead;
    letterhead.Company = QStringLiteral("Müller & <Söhne>");
    // The CR LF and the extra LF split the address. The empty line between them is dropped, as the
    // two LINE elements in the expected document show.
    letterhead.Address = QStringLiteral("Straße 1\r\n\n50667 Köln");
    letterhead.Technician = QStringLiteral("Zoë \"Z\" Ørsted");
    letterhead.Instrument = QStringLiteral("Hood <2> & co");
    // The settings' own calibration date is not traced to the job: the entry's is printed.
    letterhead.CalibrationDate = QStringLiteral("01-03-2026");
    // The entry's own calibration date is the one printed; the settings' CalibrationDate text must
    // be absent from the page.
    letterhead.Instruments = {{QStringLiteral("Hood <2> & co"), QString(), QDate(2026, 3, 2)}};
    QTest::newRow("letterhead")
        << "" << letterhead
        << QStringList{"<REPORT_SETTINGS profile=\"EN12599\" room-tolerance=\"15\" "
                       "building-tolerance=\"10\">",
                       "<COMPANY>Müller &amp; &lt;Söhne&gt;</COMPANY>",
                       "<ADDRESS><LINE>Straße 1</LINE><LINE>50667 Köln</LINE></ADDRESS>",
                       "<TECHNICIAN>Zoë \"Z\" Ørsted</TECHNICIAN>",
                       "<INSTRUMENT>Hood &lt;2&gt; &amp; co</INSTRUMENT>"}
        << QStringList{"<div class=\"company\">Müller &amp; &lt;Söhne&gt;</div><div>Straße 1</div><div>50667 "
                       "Köln</div>",
                       "Zoë \"Z\" Ørsted", "Hood &lt;2&gt; &amp; co", "2026-03-02", "(PROFILE_EN12599)"}
        << QStringList{"<Söhne>", "<LOGO", "01-03-2026"};

    // +12 % is too high against 5 %.
    TReportSettings custom;
    custom.Profile = TToleranceProfile::Custom;
    // Room tolerance 5 and building tolerance 3, as the REPORT_SETTINGS attributes expected below
    // show.
    custom.Custom = {5, 3};
    QTest::newRow("custom profile")
        << "" << custom
        << QStringList{"<REPORT_SETTINGS profile=\"CUSTOM\" room-tolerance=\"5\" building-tolerance=\"3\">",
                       "<VERDICT kind=\"supply\" result=\"high\" deviation=\"+12.0\" difference=\"+12.0\" "
                       "shown-design=\"+100.0\" shown-flow=\"+112.0\""}
        << QStringList{"(PROFILE_CUSTOM)", "\u00b15\u00a0%", "<td class=\"verdict high\">TOO_HIGH</td>"}
        << QStringList{"WITHIN_TOLERANCE"};

    // A stored room tolerance of 0 or 80 is refused: the room is judged with EN 12599's 15 %,
    // and the stored building tolerance of 4 % still stands.
    for (const int refused : {0, 80}) {
        // The fake store stands in for persistent settings. The room tolerance is one value
        // outside what ReadReportSettings accepts, and the building tolerance of 4 is accepted.
        TFakeSettingsStore store;
        store.Values[QStringLiteral("Report/Profile")] = QStringLiteral("CUSTOM");
        store.Values[QStringLiteral("Report/RoomTolerance")] = refused;
        store.Values[QStringLiteral("Report/BuildingTolerance")] = 4;
        const TReadReportSettings read = ReadReportSettings(store);
        QCOMPARE(read.Refused, QStringList{QStringLiteral("Report/RoomTolerance")});
        // These rows use the default OFFICE case: +12 % is within the fallback room tolerance of
        // 15 %, but the building's +12 % is above the stored 4 %.
        QTest::addRow("refused tolerance %d", refused)
            << "" << read.Settings
            << QStringList{"<REPORT_SETTINGS profile=\"CUSTOM\" room-tolerance=\"15\" "
                           "building-tolerance=\"4\">"}
            << QStringList{"<td class=\"num\">+12.0</td><td class=\"verdict ok\">WITHIN_TOLERANCE</td>",
                           "\u00b115\u00a0%", "\u00b14\u00a0%", "<td class=\"verdict high\">TOO_HIGH</td>"}
            << QStringList();
    }
}

void TestReport::verdicts() {
    QFETCH(QString, project);
    QFETCH(TReportSettings, settings);
    QFETCH(QStringList, document);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // Each row gets its own folder, so no document or page is left over from another row.
    ReportFolder folder;
    TVornProject p(QStringLiteral("P1"), nullptr);
    FillCase(p, project);
    const std::unique_ptr<TVornProject> report = MakeReportProject(p);
    const TReportResult result =
        GenerateReport(*report, folder.Path(), QStringLiteral("htm"), false, settings);
    QVERIFY2(result.Ok, qPrintable(result.Error));
    // The document GenerateReport wrote beside the style sheet, read back to check its VERDICT and
    // REPORT_SETTINGS elements.
    const QString xml = QString::fromUtf8(ReadBytes(folder.Path() + QStringLiteral("vornhtm.xml")));
    for (const QString& part : document)
        QVERIFY2(xml.contains(part), qPrintable(part));
    const QString html = QString::fromUtf8(ReadBytes(result.OutputPath));
    for (const QString& part : present)
        QVERIFY2(html.contains(part), qPrintable(part));
    for (const QString& part : absent)
        QVERIFY2(!html.contains(part), qPrintable(part));
}

// A style sheet written before the verdicts and settings were in the document (the one shipped
// then) passes the new elements by and prints what it printed before.
void TestReport::olderStyleSheetStillWorks() {
    ReportFolder folder;
    // The shipped sheet is removed first so the copy below does not fail on an existing target.
    QFile::remove(folder.Path() + QStringLiteral("vornhtm.xsl"));
    QVERIFY(QFile::copy(QStringLiteral(VORNIX_TEST_DATA "/report/vornhtm-before-verdicts.xsl"),
                        folder.Path() + QStringLiteral("vornhtm.xsl")));
    TVornProject p(QStringLiteral("P1"), nullptr);
    FillProject(p);
    TReportSettings settings;
    settings.Company = QStringLiteral("FIRM <X>");
    const std::unique_ptr<TVornProject> report = MakeReportProject(p);
    const TReportResult result =
        GenerateReport(*report, folder.Path(), QStringLiteral("htm"), false, settings);
    QVERIFY2(result.Ok, qPrintable(result.Error));
    const QString html = QString::fromUtf8(ReadBytes(result.OutputPath));
    const QList<QStringList> subtotals = HtmlRows(html, QStringLiteral("subtotal"));
    QCOMPARE(subtotals.size(), 5);
    QCOMPARE(subtotals[1].mid(1), (QStringList{"-80.0", "-120.0", "+40.0", "+50.0", "TOO_HIGH"}));
    QVERIFY(html.contains(QStringLiteral("4 OF 5 GRILLES_MEASURED")));
    // The old sheet knows nothing of the company, so the name set in the settings must not appear.
    QVERIFY(!html.contains(QStringLiteral("FIRM")));
    // No "supply" means the new VERDICT elements, whose kind attribute holds that word, are not
    // printed as text.
    QVERIFY(!html.contains(QStringLiteral("supply")) && !html.contains(QStringLiteral("NaN")));
}

void TestReport::spreadsheetFigures() {
    ReportFolder folder;
    TVornProject p(QStringLiteral("P1"), nullptr);
    FillProject(p);
    p.SetFlowUnit(2); // l/s: 100 m3/h are 27.8 l/s, decided by the program
    const std::unique_ptr<TVornProject> report = MakeReportProject(p);
    const TReportResult result = GenerateReport(*report, folder.Path(), QStringLiteral("xls"), true);
    QVERIFY2(result.Ok, qPrintable(result.Error));
    QCOMPARE(result.OutputPath, folder.Path() + QStringLiteral("vornxls.xls"));
    const QByteArray bytes = ReadBytes(result.OutputPath);
    QVERIFY(bytes.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?mso-application progid=\"Excel.Sheet\"?>"));
    const QList<Sheet> sheets = ReadWorkbook(bytes);
    // Summary first, then one sheet per live building; the deleted OLD gets none.
    QCOMPARE(sheets.size(), 3);
    QCOMPARE(sheets[0].Name, QStringLiteral("SUMMARY"));
    QCOMPARE(sheets[1].Name, QStringLiteral("MAIN"));
    QCOMPARE(sheets[2].Name, QStringLiteral("EMPTY"));

    // Every number cell holds a number written with ".".
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    int numbers = 0;
    for (const Sheet& sheet : sheets)
        for (const auto& row : sheet.Rows)
            for (const Cell& c : row) {
                QVERIFY(c.Type.isEmpty() || c.Type == QLatin1String("Number") ||
                        c.Type == QLatin1String("String"));
                if (c.Type == QLatin1String("Number")) {
                    QVERIFY2(number.match(c.Value).hasMatch(), qPrintable(c.Value));
                    ++numbers;
                }
            }
    // Guards against passing trivially when no Number cells are found.
    QVERIFY(numbers > 30);

    const Sheet& main = sheets[1];
    const QList<Cell> kitchenSupply = FindRow(main, QStringLiteral("KITCHEN"), QStringLiteral("SUPPLY1"));
    QCOMPARE(kitchenSupply.size(),
             11); // room, grille, type, position, situation, temperature, 4 figures, verdict
    QCOMPARE(kitchenSupply[5].Value, QStringLiteral("21.5"));
    // 100 / 3.6 = 27.8 design and 105 / 3.6 = 29.17, shown as 29.2 measured. The difference of 5
    // gives 1.39, shown as 1.4. The deviation stays 5.0 %, since the unit cancels.
    QCOMPARE(kitchenSupply[6].Value, QStringLiteral("27.8"));
    QCOMPARE(kitchenSupply[7].Value, QStringLiteral("29.2"));
    QCOMPARE(kitchenSupply[8].Value, QStringLiteral("1.4"));
    QCOMPARE(kitchenSupply[9].Value, QStringLiteral("5.0"));
    QCOMPARE(kitchenSupply[10].Value, QStringLiteral("WITHIN_TOLERANCE"));
    // Room totals: figures, verdict, measured grilles, grilles. Nothing measured: nothing compared.
    const QList<Cell> store = FindRow(main, QStringLiteral("STORE"), QStringLiteral("TOTAL_SUPPLY"));
    QCOMPARE(store.size(), 13);
    // Cells 6 and 7 carry no type, because no STORE grille was measured.
    QVERIFY(store[6].Type.isEmpty() && store[7].Type.isEmpty());
    QCOMPARE(store[10].Value, QStringLiteral("NOT_MEASURED"));
    QCOMPARE(store[11].Value, QStringLiteral("0"));
    QCOMPARE(store[12].Value, QStringLiteral("1"));
    const QList<Cell> zero = FindRow(main, QStringLiteral("ZERO"), QStringLiteral("TOTAL_EXHAUST"));
    // ZERO's design is 0, so its deviation cell is empty while its verdict still says too high.
    QVERIFY(zero[9].Value.isEmpty());
    QCOMPARE(zero[10].Value, QStringLiteral("TOO_HIGH"));
    const QList<Cell> office = FindRow(main, QStringLiteral("OFFICE"), QStringLiteral("TOTAL_SUPPLY"));
    QCOMPARE(office[9].Value, QStringLiteral("-40.0"));
    QCOMPARE(office[10].Value, QStringLiteral("TOO_LOW"));

    // The summary names the building on every row; the same verdicts as the page.
    const QList<Cell> supply = FindRow(sheets[0], QStringLiteral("MAIN"), QStringLiteral("SUPPLY"));
    QCOMPARE(supply.size(), 9);
    // 150 / 3.6 = 41.67, shown as 41.7: the design of the measured supply grilles. Its deviation
    // of (135 - 150) / 150 is -10 %.
    QCOMPARE(supply[2].Value, QStringLiteral("41.7"));
    QCOMPARE(supply[5].Value, QStringLiteral("-10.0"));
    QCOMPARE(supply[6].Value, QStringLiteral("INCOMPLETE"));
    QCOMPARE(supply[7].Value, QStringLiteral("2"));
    QCOMPARE(supply[8].Value, QStringLiteral("3"));
    const QList<Cell> exhaust = FindRow(sheets[0], QStringLiteral("MAIN"), QStringLiteral("EXHAUST"));
    QCOMPARE(exhaust.size(), 9);
    QCOMPARE(exhaust[6].Value, QStringLiteral("TOO_HIGH"));
    // Page setup on every sheet: landscape, one page wide, the header row repeated.
    QCOMPARE(bytes.count("<Layout x:Orientation=\"Landscape\"/>"), 3);
    QCOMPARE(bytes.count("<FitWidth>1</FitWidth>"), 3);
    // The MAIN sheet's print titles refer to its row 14.
    QVERIFY(bytes.contains("<NamedRange ss:Name=\"Print_Titles\" ss:RefersTo=\"='MAIN'!R14\"/>"));
    // The building's totals as the panel shows them, then the comparison on its own basis.
    const QList<Cell> totalSupply = FindRow(main, QStringLiteral("TOTAL_SUPPLY"), QStringLiteral("52.8"));
    QCOMPARE(totalSupply.size(), 3);
    QCOMPARE(totalSupply[2].Value, QStringLiteral("37.5"));
}

void TestReport::spreadsheetSheetNames() {
    ReportFolder folder;
    TVornProject p(QStringLiteral("P1"), nullptr);
    const QStringList names = {QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("summary"),
                               QStringLiteral("WING:[1]*?/\\'X'") + QString(30, u'Y'), QString()};
    for (const QString& name : names)
        p.CreateChild(name.isEmpty() ? QStringLiteral("X") : name)->Name = name;
    const std::unique_ptr<TVornProject> report = MakeReportProject(p);
    const TReportResult result = GenerateReport(*report, folder.Path(), QStringLiteral("xls"), false);
    QVERIFY2(result.Ok, qPrintable(result.Error));
    QStringList sheetNames;
    for (const Sheet& s : ReadWorkbook(ReadBytes(result.OutputPath)))
        sheetNames << s.Name;
    // "a" collides with "A" ignoring case and "summary" with SUMMARY, so each gets its live
    // position as a prefix. The long name has each disallowed character turned into "_" and is cut
    // to 31 characters. The empty name becomes just its position, 5.
    QCOMPARE(sheetNames,
             (QStringList{QStringLiteral("SUMMARY"), QStringLiteral("A"), QStringLiteral("2 a"),
                          QStringLiteral("3 summary"), QStringLiteral("WING__1______X_YYYYYYYYYYYYYYYY"),
                          QStringLiteral("5")}));
    for (const QString& n : sheetNames)
        QVERIFY(n.size() <= 31);
}

void TestReport::twoRunsOverwrite() {
    ReportFolder folder;
    TVornProject p(QStringLiteral("P1"), nullptr);
    FillProject(p);
    // The same folder is used twice, so the second run must replace both the document and the page
    // written by the first.
    for (const char* client : {"FIRST CLIENT", "SECOND"}) {
        p.Client = QLatin1String(client);
        const std::unique_ptr<TVornProject> report = MakeReportProject(p);
        const TReportResult result = GenerateReport(*report, folder.Path(), QStringLiteral("htm"), false);
        QVERIFY2(result.Ok, qPrintable(result.Error));
    }
    const QByteArray output = ReadBytes(folder.Path() + QStringLiteral("vornhtm.htm"));
    const QByteArray document = ReadBytes(folder.Path() + QStringLiteral("vornhtm.xml"));
    QVERIFY(output.contains("SECOND") && !output.contains("FIRST CLIENT"));
    QVERIFY(document.contains("<CLIENT>SECOND</CLIENT>\r\n") && !document.contains("FIRST"));
    // Only the two style sheets, vornhtm.xml and vornhtm.htm: no backups or temporary files remain
    // after either run.
    QCOMPARE(QDir(folder.Path()).entryList(QDir::Files).size(), 4); // two sheets, document, output
}

void TestReport::failuresNameTheFileAndWriteNoOutput_data() {
    QTest::addColumn<QByteArray>("sheet"); // empty: no style sheet file at all
    QTest::addColumn<QString>("expected"); // a part of the message
    // Only one '>' is in this text, at the end of the opening tag, which the import row relies on.
    const QByteArray head =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">";
    QTest::newRow("missing") << QByteArray() << "vornhtm.xsl";
    QTest::newRow("not well-formed") << QByteArray("<xsl:stylesheet>\n\n<oops></xsl:stylesheet>")
                                     << "(line 3)";
    QTest::newRow("not XSLT") << QByteArray("<report/>") << "vornhtm.xsl";
    // terminate="yes" stops the transform, and the message's own text must reach the error.
    QTest::newRow("transform error")
        << head + "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">no data</xsl:message>"
                  "</xsl:template></xsl:stylesheet>"
        << "no data";
    // The template outputs only whitespace.
    QTest::newRow("empty result") << head + "<xsl:template match=\"/\"> </xsl:template></xsl:stylesheet>"
                                  << "produced nothing";
    QTest::newRow("reads outside its folder")
        << head + "<xsl:template match=\"/\"><x><xsl:copy-of select=\"document('/etc/hostname')\"/></x>"
                  "</xsl:template></xsl:stylesheet>"
        << "/etc/hostname";
    QTest::newRow("imports from outside its folder")
        << QByteArray(head).replace(">", "><xsl:import href=\"../outside.xsl\"/>") +
               "<xsl:template match=\"/\"><x/></xsl:template></xsl:stylesheet>"
        << "outside.xsl";
}

void TestReport::failuresNameTheFileAndWriteNoOutput() {
    QFETCH(QByteArray, sheet);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // The report folder is a subfolder, so "../outside.xsl" points at the real file written beside
    // it.
    const QString folder = dir.path() + QStringLiteral("/card/");
    QDir().mkpath(folder);
    // A readable style sheet beside the folder, which an import may not reach all the same.
    WriteBytes(dir.path() + QStringLiteral("/outside.xsl"),
               "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>");
    if (!sheet.isEmpty())
        WriteBytes(folder + QStringLiteral("vornhtm.xsl"), sheet);
    TVornProject p(QStringLiteral("P1"), nullptr);
    FillProject(p);
    const std::unique_ptr<TVornProject> report = MakeReportProject(p);
    const TReportResult result = GenerateReport(*report, folder, QStringLiteral("htm"), false);
    QVERIFY(!result.Ok);
    QVERIFY(result.OutputPath.isEmpty());
    QVERIFY2(result.Error.contains(expected), qPrintable(result.Error));
    // Every failure message names a vornhtm file, whichever stage failed.
    QVERIFY2(result.Error.contains(QStringLiteral("vornhtm.")), qPrintable(result.Error));
    QVERIFY(!QFile::exists(folder + QStringLiteral("vornhtm.htm")));
}

// Card preparation copies the program folder's "vorn*" entries: the style sheets are among them.
void TestReport::shippedSheetsGoOntoAPreparedCard() {
    QStringList names;
    // Lists what card preparation would copy with the same "vorn*" pattern, proving the shipped
    // sheets match it.
    for (const TFolderEntry& entry : TDiskFolderCopier().Entries(ProgramDir, QStringLiteral("vorn*")))
        names << entry.Name;
    QVERIFY2(names.contains(QStringLiteral("vornhtm.xsl")) && names.contains(QStringLiteral("vornxls.xsl")),
             qPrintable(names.join(u' ')));
}

// A link at a report path is not followed and a folder is not replaced: the run stops with a
// message naming the path, and whatever the link points to stays as it was.
void TestReport::pathsThatAreNoFileAreLeftAlone_data() {
    QTest::addColumn<QString>("name");  // the report file that is not a file
    QTest::addColumn<QString>("entry"); // "link" to outside/kept.txt, "dangling" link, "folder"
    QTest::newRow("output link") << "vornhtm.htm"
                                 << "link";
    QTest::newRow("document link") << "vornhtm.xml"
                                   << "link";
    QTest::newRow("dangling output link") << "vornhtm.htm"
                                          << "dangling";
    QTest::newRow("output folder") << "vornhtm.htm"
                                   << "folder";
}

void TestReport::pathsThatAreNoFileAreLeftAlone() {
    QFETCH(QString, name);
    QFETCH(QString, entry);
    ReportFolder folder;
    const QTemporaryDir outsideDir;
    const QString outside = outsideDir.path();
    const QString kept = outside + QStringLiteral("/kept.txt");
    const QString fresh = outside + QStringLiteral("/fresh.txt");
    WriteBytes(kept, "KEEP");
    const QString path = folder.Path() + name;
    // "link" points at an existing outside file and "dangling" at an outside file that does not
    // exist. Otherwise a folder with a subfolder takes the report file's name.
    if (entry == QLatin1String("link"))
        QVERIFY(QFile::link(kept, path));
    else if (entry == QLatin1String("dangling"))
        QVERIFY(QFile::link(fresh, path));
    else
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inner")));

    TVornProject p(QStringLiteral("P1"), nullptr);
    FillProject(p);
    const std::unique_ptr<TVornProject> report = MakeReportProject(p);
    // WriteReportFiles is called directly with a prepared document and no transform control, so no
    // time or output limit applies.
    const TReportResult result = WriteReportFiles(PrepareReportDocument(*report, false), folder.Path(),
                                                  QStringLiteral("htm"), nullptr);
    QVERIFY(!result.Ok);
    QCOMPARE(result.MessageId, "REPORT_NOT_A_FILE");
    // The message names the offending path itself, not the folder or the link target.
    QCOMPARE(result.MessageFile, path);
    QCOMPARE(ReadBytes(kept), QByteArray("KEEP"));
    // A dangling link must not be followed to create its target.
    QVERIFY(!QFile::exists(fresh));
    // Hidden files are listed too, so a temporary file written through the link would also show
    // up.
    QCOMPARE(QDir(outside).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.txt")});
    if (entry != QLatin1String("folder"))
        QVERIFY(QFileInfo(path).isSymLink());
    else
        QVERIFY(QFileInfo::exists(path + QStringLiteral("/inner")));
    // When the document's path is refused, the run stops before the page is written.
    if (name.endsWith(QLatin1String(".xml")))
        QVERIFY(!QFile::exists(folder.Path() + QStringLiteral("vornhtm.htm")));
    // Nothing is left beside the report files either.
    QStringList left =
        QDir(folder.Path())
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    left.sort();
    QStringList expected{QStringLiteral("vornhtm.xsl"), QStringLiteral("vornxls.xsl"), name};
    // The document is written before the page, so a refused page path still leaves the document
    // behind.
    if (name.endsWith(QLatin1String(".htm")))
        expected << QStringLiteral("vornhtm.xml"); // written before the output
    expected.sort();
    QCOMPARE(left, expected);
}

void TestReport::styleSheetsStoppedAtTheLimits_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QByteArray>("expected"); // the message's catalogue id
    // A template that calls itself twice per level, 60 levels: it runs for ever, never deep.
    QTest::newRow("time") << QByteArray(
                                 "<xsl:template match=\"/\"><r><xsl:call-template name=\"t\"><xsl:with-param "
                                 "name=\"n\" select=\"60\"/>"
                                 "</xsl:call-template></r></xsl:template>"
                                 "<xsl:template name=\"t\"><xsl:param name=\"n\"/><xsl:if test=\"$n &gt; 0\">"
                                 "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - "
                                 "1\"/></xsl:call-template>"
                                 "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - "
                                 "1\"/></xsl:call-template>"
                                 "</xsl:if></xsl:template>")
                          << 300 << QByteArray("REPORT_STYLE_SHEET_TOO_SLOW");
    // Every building's rows two hundred times over: far beyond the small output limit.
    QTest::newRow("output")
        << QByteArray(
               "<xsl:template match=\"/\"><r><xsl:for-each select=\"(//node())[position() &lt;= 200]\">"
               "<xsl:copy-of select=\"//BUILDING\"/></xsl:for-each></r></xsl:template>")
        << 60000 << QByteArray("REPORT_OUTPUT_TOO_LARGE");
}

void TestReport::styleSheetsStoppedAtTheLimits() {
    QFETCH(QByteArray, body);
    QFETCH(int, milliseconds);
    QFETCH(QByteArray, expected);
    ReportFolder folder;
    const QString sheet = folder.Path() + QStringLiteral("vornhtm.xsl");
    QFile::remove(sheet);
    WriteBytes(sheet, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">" +
                          body + "</xsl:stylesheet>");
    TVornProject p(QStringLiteral("P1"), nullptr);
    FillProject(p);
    const std::unique_ptr<TVornProject> report = MakeReportProject(p);
    // The output row gets 60 seconds so that only the 64 KiB output limit can stop it; the time
    // row gets 300 ms.
    TransformControl control{std::chrono::milliseconds(milliseconds), 64 * 1024};
    const TReportResult result = WriteReportFiles(PrepareReportDocument(*report, false), folder.Path(),
                                                  QStringLiteral("htm"), &control);
    // A limit reached is a failure of its own, not a cancellation.
    QVERIFY(!result.Ok && !result.Cancelled);
    QCOMPARE(result.MessageId, expected.constData());
    QCOMPARE(result.MessageFile, sheet);
    QVERIFY(!QFile::exists(folder.Path() + QStringLiteral("vornhtm.htm")));
    // The document is written before the transform starts, so it remains after the transform is
    // stopped.
    QVERIFY(QFile::exists(folder.Path() + QStringLiteral("vornhtm.xml")));
}

void TestReport::cancelledRunWritesNoOutput() {
    ReportFolder folder;
    TVornProject p(QStringLiteral("P1"), nullptr);
    FillProject(p);
    const std::unique_ptr<TVornProject> report = MakeReportProject(p);
    // The document text is built here by hand, the same way the golden test does, so the thread
    // gets a finished string to pass to WriteReportFiles.
    RecomputeReportTotals(*report);
    const QString text = ReportDocument(*report, false);
    const QString sheet = folder.Path() + QStringLiteral("vornhtm.xsl");
    QFile::remove(sheet);
    // Four counts over all nodes, each nested inside the test of the one before, keep the
    // transform busy long enough to be cancelled mid-run.
    WriteBytes(
        sheet,
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"/\"><xsl:value-of select=\"count(//node()[count(//node()[count(//node()["
        "count(//node()) &gt; 0]) &gt; 0]) &gt; 0])\"/></xsl:template></xsl:stylesheet>");
    // The 30 second limit is far beyond the 200 ms wait, so the stop comes from Cancel, not from
    // the time limit.
    TransformControl control(std::chrono::milliseconds(30000));
    TReportResult result;
    // The lambda captures by reference; result is read only after join, so the thread's write is
    // finished before the checks.
    std::thread run([&] { result = WriteReportFiles(text, folder.Path(), QStringLiteral("htm"), &control); });
    // Gives the thread time to start the transform before Cancel is called from this thread.
    QTest::qWait(200);
    control.Cancel();
    run.join();
    QVERIFY(!result.Ok);
    QVERIFY(result.Cancelled);
    // A cancelled run carries no catalogue message id, unlike the limit failures.
    QVERIFY(result.MessageId == nullptr);
    QVERIFY(!QFile::exists(folder.Path() + QStringLiteral("vornhtm.htm")));
}

// The GUI-less main runs the slots under a QCoreApplication. The moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
