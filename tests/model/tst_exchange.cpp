// Exchange files: the exact bytes of an export, export-import-export round trips, reading the
// elements back, the names read from a file, and failures that leave the project as it was.

#include "model/exchange.h"
#include "model/exchangefields.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "testcatalogue.h"
#include "testtree.h"
#include "xml/dom.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates a grille under room and fills its three text fields. DISC is not in the grille type list
// that FillProject leaves empty, yet the golden lines still write it as the grille's TYPE.
TVornGrille* AddGrille(TVorn* room, const char* name, double design) {
    auto* g = static_cast<TVornGrille*>(room->CreateChild(QLatin1String(name)));
    g->DesignFlow = design;
    g->GrilleType = QStringLiteral("DISC");
    g->Position = QStringLiteral("CEILING");
    g->Situation = QStringLiteral("HALL");
    return g;
}

// A project with every kind of value: texts with reserved characters, one building with
// measured totals and one without, a grille with and one without a temperature, and deleted
// records at every level.
void FillProject(TVornProject& p) {
    p.ProjectNumber = QStringLiteral("2021-114");
    p.Client = QStringLiteral("Hoogveld & Zonen <BV>");
    p.Executer = QStringLiteral("J. de Wit");
    p.VornNumber = QStringLiteral("VX-0042");
    // This date is exported as the DDMMYYYY text 15122009.
    p.Date = DateNumber(2009, 12, 15);
    // Unit ids 1 and 2 give the unit texts and factors seen in the golden lines: m³/h with factor
    // 1, and °F with factor 1.8 and offset 32.
    p.SetFlowUnit(1);
    p.SetTempUnit(2);
    // The quotes, > and & test the text escaping: the golden REMARKS escapes > and & but leaves
    // the quotes as they are.
    p.Remarks = QStringLiteral("Fan \"A\" > B & C");
    p.FanPositions = QStringList{QStringLiteral("ROOF"), QStringLiteral("ATTIC")};
    p.RoomTypes = QStringList{QStringLiteral("OFFICE"), QStringLiteral("KITCHEN")};
    // An emptied list still exports as an opening tag and a closing tag with nothing between them.
    p.GrilleTypes.clear();
    p.GrillePositions = QStringList{QStringLiteral("CEILING")};
    p.GrilleSituations = QStringList{QStringLiteral("HALL")};

    auto* main = static_cast<TVornBuilding*>(p.CreateChild(QStringLiteral("MAIN")));
    main->FanPositionIn = QStringLiteral("ROOF");
    main->FanPositionOut = QStringLiteral("ATTIC");
    main->FanType = QStringLiteral("EC 400");
    main->DesignIn = 120.0;
    main->DesignOut = -95.5;
    // The design result equals in plus out, 120.0 + (-95.5) = 24.5, and the measured result
    // follows the same rule.
    main->DesignResult = 24.5;
    main->Measured = true;
    // Two decimals make the export's one-decimal rounding visible. 118.04 becomes +118.0, -101.26
    // becomes -101.3 and 16.78 becomes +16.8, each with its sign.
    main->MeasuredIn = 118.04;
    main->MeasuredOut = -101.26;
    main->MeasuredResult = 16.78;
    auto* office = static_cast<TVornRoom*>(main->CreateChild(QStringLiteral("OFFICE1")));
    office->RoomType = QStringLiteral("OFFICE");
    // EXHAUST1 is created before SUPPLY1, yet the golden lines list SUPPLY1 first, because supply
    // grilles come before exhaust grilles.
    TVornGrille* exhaust = AddGrille(office, "EXHAUST1", -45.0);
    exhaust->HasMeasuredFlow = true;
    exhaust->MeasuredFlow = -43.2;
    TVornGrille* supply = AddGrille(office, "SUPPLY1", 60.0);
    supply->HasMeasuredFlow = true;
    supply->MeasuredFlow = 58.74;
    // Only SUPPLY1 has a temperature, so EXHAUST1 exports an empty MEASURED_TEMP.
    supply->HasMeasuredTemp = true;
    supply->MeasuredTemp = 21.5;
    // SUPPLY2, the room KITCHEN1 and the building ANNEX are each deleted after creation, the last
    // two with a child of their own; none of them appears in the golden lines.
    AddGrille(office, "SUPPLY2", 10.0);
    office->DeleteChildNamed(QStringLiteral("SUPPLY2"));
    main->CreateChild(QStringLiteral("KITCHEN1"))->CreateChild(QStringLiteral("SUPPLY1"));
    main->DeleteChildNamed(QStringLiteral("KITCHEN1"));

    p.CreateChild(QStringLiteral("ANNEX"))->CreateChild(QStringLiteral("HALL"));
    p.DeleteChildNamed(QStringLiteral("ANNEX"));
    // STORE stays empty and unmeasured, so its design values export as +0.0 and its measured
    // values as empty elements.
    p.CreateChild(QStringLiteral("STORE"));
}

// The exact export of RIVERSIDE as FillProject fills it, one entry per line with no line ends;
// Crlf adds those. The record name appears both as the attribute and as the NAME element.
const QStringList GoldenLines = {
    "<?xml version=\"1.0\"?>",
    "<VORNDATA><PROJECTS>",
    "<PROJECT name=\"RIVERSIDE\">",
    "<NAME>RIVERSIDE</NAME>",
    "<PROJECT_NUMBER>2021-114</PROJECT_NUMBER>",
    "<CLIENT>Hoogveld &amp; Zonen &lt;BV&gt;</CLIENT>",
    "<EXECUTER>J. de Wit</EXECUTER>",
    "<VORN_NUMBER>VX-0042</VORN_NUMBER>",
    "<DATE>15122009</DATE>",
    "<FLOWUNITID>1</FLOWUNITID>",
    "<FLOWUNIT>m³/h</FLOWUNIT>",
    "<FLOWFACTOR>1.000000</FLOWFACTOR>",
    "<TEMPUNITID>2</TEMPUNITID>",
    "<TEMPUNIT>°F</TEMPUNIT>",
    "<TEMPFACTOR>1.800000</TEMPFACTOR>",
    "<TEMPOFFSET>32.000000</TEMPOFFSET>",
    "<REMARKS>Fan \"A\" &gt; B &amp; C</REMARKS>",
    "<FANPOSITIONS>",
    "<FANPOSITION>ROOF</FANPOSITION>",
    "<FANPOSITION>ATTIC</FANPOSITION>",
    "</FANPOSITIONS>",
    "<ROOMTYPES>",
    "<ROOMTYPE>OFFICE</ROOMTYPE>",
    "<ROOMTYPE>KITCHEN</ROOMTYPE>",
    "</ROOMTYPES>",
    "<GRILLETYPES>",
    "</GRILLETYPES>",
    "<GRILLEPOSITIONS>",
    "<GRILLEPOSITION>CEILING</GRILLEPOSITION>",
    "</GRILLEPOSITIONS>",
    "<GRILLESITUATIONS>",
    "<GRILLESITUATION>HALL</GRILLESITUATION>",
    "</GRILLESITUATIONS>",
    "<BUILDINGS>",
    "<BUILDING name=\"MAIN\">",
    "<NAME>MAIN</NAME>",
    "<FAN_POSITION_IN>ROOF</FAN_POSITION_IN>",
    "<FAN_POSITION_OUT>ATTIC</FAN_POSITION_OUT>",
    "<FAN_TYPE>EC 400</FAN_TYPE>",
    "<DESIGN_IN>+120.0</DESIGN_IN>",
    "<DESIGN_OUT>-95.5</DESIGN_OUT>",
    "<DESIGN_RESULT>+24.5</DESIGN_RESULT>",
    "<MEASURED_IN>+118.0</MEASURED_IN>",
    "<MEASURED_OUT>-101.3</MEASURED_OUT>",
    "<MEASURED_RESULT>+16.8</MEASURED_RESULT>",
    "<REMARKS></REMARKS>",
    "<ROOMS>",
    "<ROOM name=\"OFFICE1\">",
    "<NAME>OFFICE1</NAME>",
    "<TYPE>OFFICE</TYPE>",
    "<GRILLES>",
    "<GRILLE name=\"SUPPLY1\">",
    "<NAME>SUPPLY1</NAME>",
    "<TYPE>DISC</TYPE>",
    "<POSITION>CEILING</POSITION>",
    "<SITUATION>HALL</SITUATION>",
    "<DESIGN_FLOW>+60.0</DESIGN_FLOW>",
    "<MEASURED_FLOW>+58.7</MEASURED_FLOW>",
    "<MEASURED_TEMP>+21.5</MEASURED_TEMP>",
    "</GRILLE>",
    "<GRILLE name=\"EXHAUST1\">",
    "<NAME>EXHAUST1</NAME>",
    "<TYPE>DISC</TYPE>",
    "<POSITION>CEILING</POSITION>",
    "<SITUATION>HALL</SITUATION>",
    "<DESIGN_FLOW>-45.0</DESIGN_FLOW>",
    "<MEASURED_FLOW>-43.2</MEASURED_FLOW>",
    "<MEASURED_TEMP></MEASURED_TEMP>",
    "</GRILLE>",
    "</GRILLES>",
    "</ROOM>",
    "</ROOMS>",
    "</BUILDING>",
    "<BUILDING name=\"STORE\">",
    "<NAME>STORE</NAME>",
    "<FAN_POSITION_IN></FAN_POSITION_IN>",
    "<FAN_POSITION_OUT></FAN_POSITION_OUT>",
    "<FAN_TYPE></FAN_TYPE>",
    "<DESIGN_IN>+0.0</DESIGN_IN>",
    "<DESIGN_OUT>+0.0</DESIGN_OUT>",
    "<DESIGN_RESULT>+0.0</DESIGN_RESULT>",
    "<MEASURED_IN></MEASURED_IN>",
    "<MEASURED_OUT></MEASURED_OUT>",
    "<MEASURED_RESULT></MEASURED_RESULT>",
    "<REMARKS></REMARKS>",
    "<ROOMS>",
    "</ROOMS>",
    "</BUILDING>",
    "</BUILDINGS>",
    "</PROJECT>",
    "</PROJECTS></VORNDATA>",
};

// Encodes each line as UTF-8 and ends every line with CR LF, the last one included, as the export
// writes them.
QByteArray Crlf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// An exchange document around the given project element lines.
QByteArray Document(const QStringList& projectLines) {
    // projectLines are whole PROJECT elements, so a test can frame several projects, or one
    // without a name attribute.
    return Crlf(QStringList{"<?xml version=\"1.0\"?>", "<VORNDATA><PROJECTS>"} + projectLines +
                QStringList{"</PROJECTS></VORNDATA>"});
}

// Returns the names of the direct children in their order, so a test checks naming and order at
// once.
QStringList ChildNames(const TVorn& record) {
    QStringList names;
    for (int i = 0; i < record.ChildCount(); ++i)
        names << record.ChildAt(i)->Name;
    return names;
}

} // namespace

// Every slot shares one temporary folder. Fixed file names such as kind.vorn are rewritten for
// each data row, and files written by one slot are still there for the next.
class TestExchange : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;
    QTemporaryDir dir;

    // Writes bytes to a file in the shared folder and returns its path. It stops the whole run
    // with qFatal because QVERIFY returns without a value and so cannot be used in a function that
    // returns QString.
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return path;
    }

private slots:
    void exportWritesTheExactDocument() {
        // The root gets a storage path under the temporary folder only so that the last check can
        // show the export created nothing there.
        TVornApp root(dir.filePath(QStringLiteral("VORNDATA")));
        auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("RIVERSIDE")));
        FillProject(*p);
        const QString path = dir.filePath(QStringLiteral("golden.vorn"));
        QVERIFY(ExportProject(p, path));
        const QByteArray bytes = ReadBytes(path);
        QCOMPARE(bytes, Crlf(GoldenLines));
        QVERIFY(bytes.contains("<FLOWUNIT>m\xC2\xB3/h</FLOWUNIT>")); // UTF-8, not the card's code page
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("VORNDATA")))); // nothing stored
    }

    void roundTripGivesTheSameDocumentAndRecords() {
        TVornApp root(dir.filePath(QStringLiteral("VORNDATA")));
        auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("RIVERSIDE")));
        FillProject(*p);
        const QString first = dir.filePath(QStringLiteral("first.vorn"));
        QVERIFY(ExportProject(p, first));

        // A second project of the same name under the same root receives the import, so q can be
        // compared with p field by field.
        auto* q = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("RIVERSIDE")));
        QVERIFY(ImportProject(q, first));
        // An imported project comes back with NotStored set.
        QVERIFY(q->NotStored);
        const QString second = dir.filePath(QStringLiteral("second.vorn"));
        QVERIFY(ExportProject(q, second));
        // The second export matches the first byte for byte.
        QCOMPARE(ReadBytes(second), ReadBytes(first));

        QCOMPARE(q->Client, p->Client);
        QCOMPARE(q->Remarks, p->Remarks);
        QCOMPARE(q->GrilleTypes, QStringList()); // an empty list stays empty
        // Deleted records are not exported, so they do not come back: only MAIN and STORE return.
        QCOMPARE(ChildNames(*q), (QStringList{"MAIN", "STORE"}));
        auto* main = static_cast<TVornBuilding*>(q->ChildAt(0));
        QVERIFY(main->Parent == q);
        QVERIFY(main->Measured);
        // 16.78 was written as +16.8, so 16.8 comes back; only what the file's one decimal holds
        // survives.
        QCOMPARE(main->MeasuredResult, 16.8);
        QVERIFY(!static_cast<TVornBuilding*>(q->ChildAt(1))->Measured);
        TVorn* office = main->ChildAt(0);
        // SUPPLY1 comes before EXHAUST1, as the file lists them.
        QCOMPARE(ChildNames(*office), (QStringList{"SUPPLY1", "EXHAUST1"}));
        auto* supply = static_cast<TVornGrille*>(office->ChildAt(0));
        auto* exhaust = static_cast<TVornGrille*>(office->ChildAt(1));
        QVERIFY(supply->Supply && supply->HasMeasuredTemp);
        QCOMPARE(supply->MeasuredTemp, 21.5);
        // An empty MEASURED_TEMP element reads as no temperature at all.
        QVERIFY(!exhaust->Supply && exhaust->HasMeasuredFlow && !exhaust->HasMeasuredTemp);
        QCOMPARE(exhaust->MeasuredFlow, -43.2);
    }

    // Unit 3's factor is written rounded to six decimals, 0.588575, yet the import gives
    // 0.588574590057798. The factor must therefore come from FLOWUNITID and not from the
    // FLOWFACTOR text.
    void unitsAreReadByIdNotByFactor() {
        TVornProject p(QStringLiteral("P"), nullptr);
        p.SetFlowUnit(3);
        QStringList lines;
        QVERIFY(p.WriteXml(lines));
        QVERIFY(lines.contains(QStringLiteral("<FLOWFACTOR>0.588575</FLOWFACTOR>")));
        QVERIFY(lines.contains(QStringLiteral("<FLOWUNIT>CFM</FLOWUNIT>")));
        // This file has no XML declaration, and the import reads it all the same.
        const QString path = Write("cfm.vorn", Crlf(QStringList{"<VORNDATA><PROJECTS>"} + lines +
                                                    QStringList{"</PROJECTS></VORNDATA>"}));
        TVornProject q(QStringLiteral("Q"), nullptr);
        QVERIFY(ImportProject(&q, path));
        QCOMPARE(q.FlowUnitId, 3);
        QCOMPARE(q.FlowFactor, 0.588574590057798);
    }

    void attributeAndTextEscapes() {
        // The element name comes out in capitals; <, > and & are escaped in text, while the quotes
        // stay as they are.
        QCOMPARE(TextElement(QStringLiteral("remarks"), QStringLiteral("a<b>&\"c\"")),
                 QStringLiteral("<REMARKS>a&lt;b&gt;&amp;\"c\"</REMARKS>"));
        // A line feed becomes the reference &#10;, so the text stays on one line.
        QCOMPARE(TextElement(QStringLiteral("REMARKS"), QStringLiteral("two\nlines")),
                 QStringLiteral("<REMARKS>two&#10;lines</REMARKS>"));
        TVornProject p(QStringLiteral("A\"&<B"), nullptr);
        QStringList lines;
        QVERIFY(p.WriteXml(lines));
        // Inside the name attribute the quote is escaped as well, as &quot;.
        QCOMPARE(lines.first(), QStringLiteral("<PROJECT name=\"A&quot;&amp;&lt;B\">"));
    }

    // Only the first PROJECT is read. The record keeps its own name PROJECT_1 rather than FIRST,
    // and the root still has one child, so the import fills the given record and creates no
    // project.
    void importReadsTheFirstProjectAndKeepsItsName() {
        const QString path = Write(
            "two.vorn", Document({"<PROJECT name=\"FIRST\">", "<NAME>FIRST</NAME>", "<CLIENT>One</CLIENT>",
                                  "<DATE>29022008</DATE>", "</PROJECT>", "<PROJECT name=\"SECOND\">",
                                  "<NAME>SECOND</NAME>", "<CLIENT>Two</CLIENT>", "</PROJECT>"}));
        TVornApp root(dir.filePath(QStringLiteral("VORNDATA")));
        auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("PROJECT_1")));
        QVERIFY(ImportProject(p, path));
        QCOMPARE(p->Name, QStringLiteral("PROJECT_1"));
        QCOMPARE(p->Client, QStringLiteral("One"));
        QCOMPARE(p->Date, DateNumber(2008, 2, 29));
        QCOMPARE(p->FlowUnitId, 1);               // missing unit elements select unit 1
        QCOMPARE(p->FanPositions, QStringList()); // missing lists are empty
        QCOMPARE(root.ChildCount(), 1);
    }

    // Field elements are found anywhere below a record: a building without NAME takes the first
    // NAME below it, its first room's; a missing measured result means no measured totals.
    void missingFieldsFallBackToDescendantsOrEmpty() {
        const QString path = Write("sparse.vorn", Document({"<PROJECT>",
                                                            "<DATE>31022009</DATE>",
                                                            "<BUILDINGS>",
                                                            "<BUILDING>",
                                                            "<MEASURED_IN>+5.0</MEASURED_IN>",
                                                            "<ROOMS>",
                                                            "<ROOM>",
                                                            "<NAME>KITCHEN1</NAME>",
                                                            "<GRILLES>",
                                                            "<GRILLE>",
                                                            "<NAME>SUPPLY1</NAME>",
                                                            "<DESIGN_FLOW>-20</DESIGN_FLOW>",
                                                            "<MEASURED_FLOW>12,5</MEASURED_FLOW>",
                                                            "</GRILLE>",
                                                            "</GRILLES>",
                                                            "</ROOM>",
                                                            "</ROOMS>",
                                                            "</BUILDING>",
                                                            "</BUILDINGS>",
                                                            "</PROJECT>"}));
        TVornProject p(QStringLiteral("P"), nullptr);
        // A valid date is set first, so the test can see that the failed conversion of 31022009
        // keeps it.
        p.Date = DateNumber(2001, 1, 1);
        QVERIFY(ImportProject(&p, path));
        QCOMPARE(p.Date, DateNumber(2001, 1, 1)); // a date that does not convert stays
        QCOMPARE(ChildNames(p), QStringList{"KITCHEN1"});
        auto* b = static_cast<TVornBuilding*>(p.ChildAt(0));
        // MEASURED_IN alone does not make the building measured, since MEASURED_RESULT is missing.
        QVERIFY(!b->Measured);
        auto* g = static_cast<TVornGrille*>(b->ChildAt(0)->ChildAt(0));
        QVERIFY(!g->Supply); // the design flow's sign decides the kind
        QVERIFY(g->HasMeasuredFlow);
        // 12,5 reads as 12.0: the comma is not a decimal separator, and the number ends before it.
        QCOMPARE(g->MeasuredFlow, 12.0);
        QVERIFY(!g->HasMeasuredTemp);
    }

    // Names become folder names on a card that ignores case: cleaned, never empty, unique.
    void namesReadFromAFileAreSafeFolderNames() {
        QStringList lines{"<PROJECT>", "<BUILDINGS>"};
        // These six buildings test cleaning and name clashes. The expected names show spaces, dots
        // and slashes dropped, underscores kept and letters made capital. A clash with an earlier
        // name gets the suffix 1 (MAIN_HALL1), and a name that cleans to nothing becomes BUILDING_
        // plus its place in the list (BUILDING_2, BUILDING_6).
        for (const char* name : {"Main hall", "", "main_hall", "MAIN_HALL", "../etc", "."})
            lines << "<BUILDING>" << QStringLiteral("<NAME>%1</NAME>").arg(QLatin1String(name))
                  << "</BUILDING>";
        lines << "<BUILDING>"
              << "<NAME>ROOMS</NAME>"
              << "<ROOMS>";
        // An unnamed room takes its type in capitals, or ROOM when the type is empty too, and
        // kitchen then clashes with that KITCHEN and becomes KITCHEN1. Long names are cut to 14
        // characters; the second one then clashes and is cut to 13 so the suffix still fits,
        // giving ABCDEFGHIJKLM1.
        const char* const rooms[][2] = {{"", "Kitchen"},
                                        {"kitchen", "KITCHEN"},
                                        {"", ""},
                                        {"ABCDEFGHIJKLMNOPQ", "X"},
                                        {"ABCDEFGHIJKLMNXYZ", "X"}};
        for (const auto& r : rooms)
            lines << "<ROOM>" << QStringLiteral("<NAME>%1</NAME>").arg(QLatin1String(r[0]))
                  << QStringLiteral("<TYPE>%1</TYPE>").arg(QLatin1String(r[1])) << "</ROOM>";
        lines << "<ROOM>"
              << "<NAME>GRILLES</NAME>"
              << "<GRILLES>";
        // Unnamed grilles are named by their kind and their place among grilles of that kind. +20
        // becomes SUPPLY1, -20 EXHAUST1, 0 EXHAUST2, and 30, the third supply grille, SUPPLY3.
        // supply1 clashes with SUPPLY1 and becomes SUPPLY11, and supply grilles come first in the
        // expected list.
        const char* const grilles[][2] = {{"", "+20"}, {"", "-20"}, {"", "0"}, {"supply1", "+5"}, {"", "30"}};
        for (const auto& g : grilles)
            lines << "<GRILLE>" << QStringLiteral("<NAME>%1</NAME>").arg(QLatin1String(g[0]))
                  << QStringLiteral("<DESIGN_FLOW>%1</DESIGN_FLOW>").arg(QLatin1String(g[1])) << "</GRILLE>";
        lines << "</GRILLES>"
              << "</ROOM>"
              << "</ROOMS>"
              << "</BUILDING>"
              << "</BUILDINGS>"
              << "</PROJECT>";

        TVornProject p(QStringLiteral("P"), nullptr);
        QVERIFY(ImportProject(&p, Write("names.vorn", Document(lines))));
        QCOMPARE(ChildNames(p), (QStringList{"MAINHALL", "BUILDING_2", "MAIN_HALL", "MAIN_HALL1", "ETC",
                                             "BUILDING_6", "ROOMS"}));
        QCOMPARE(EntryTexts(p), ChildNames(p));
        TVorn* b = p.ChildAt(6);
        QCOMPARE(ChildNames(*b),
                 (QStringList{"KITCHEN", "KITCHEN1", "ROOM", "ABCDEFGHIJKLMN", "ABCDEFGHIJKLM1", "GRILLES"}));
        QCOMPARE(ChildNames(*b->ChildAt(5)),
                 (QStringList{"SUPPLY1", "SUPPLY11", "SUPPLY3", "EXHAUST1", "EXHAUST2"}));

        // Saved and loaded again, every record comes back in its own folder.
        TVornApp root(dir.filePath(QStringLiteral("names/VORNDATA")));
        // stored sits under a root with a storage path, so Save writes each record as a folder.
        auto* stored = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P")));
        p.CopyTo(stored, false);
        QVERIFY(stored->Save(DateNumber(2020, 1, 1)));
        QVERIFY(stored->Load());
        QCOMPARE(ChildNames(*stored), ChildNames(p));
        QCOMPARE(ChildNames(*stored->ChildAt(6)), ChildNames(*b));
        // All five grilles load back, and SUPPLY1 and SUPPLY11 each keep a folder of their own.
        QCOMPARE(stored->ChildAt(6)->ChildAt(5)->ChildCount(), 5);
    }

    void lineBreaksInTextsBecomeSpaces() {
        // &#13;&#10; is two characters and gives two spaces, while the raw line feed gives one;
        // hence first  second third.
        const QString path =
            Write("lines.vorn",
                  Document({"<PROJECT>", "<REMARKS>first&#13;&#10;second\nthird</REMARKS>", "<ROOMTYPES>",
                            "<ROOMTYPE>A&#10;B</ROOMTYPE>", "</ROOMTYPES>", "</PROJECT>"}));
        TVornProject p(QStringLiteral("P"), nullptr);
        QVERIFY(ImportProject(&p, path));
        QCOMPARE(p.Remarks, QStringLiteral("first  second third"));
        QCOMPARE(p.RoomTypes, QStringList{"A B"});
    }

    // The kind of a grille follows its design flow as the file keeps it (one decimal), so an
    // export and import again never turns a supply grille into an exhaust grille or back.
    void grilleKindSurvivesExportAndImport_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("flow");
        QTest::addColumn<bool>("supply");
        // Each row name gives the text the export writes for that flow. The expected kind follows
        // that text and not the grille's name: 0.0999 under an EXHAUST name is written +0.1 and is
        // a supply grille.
        QTest::newRow("supply name, -0.05 is written -0.1") << "SUPPLY1"
                                                            << "-0.05" << false;
        QTest::newRow("exhaust name, +0.05 is written +0.1") << "EXHAUST1"
                                                             << "0.05" << true;
        QTest::newRow("supply name, -0.04 is written +0.0") << "SUPPLY1"
                                                            << "-0.04" << true;
        QTest::newRow("exhaust name, 0.0999 is written +0.1") << "EXHAUST1"
                                                              << "0.0999" << true;
        QTest::newRow("exhaust name, zero") << "EXHAUST1"
                                            << "0" << false;
        QTest::newRow("supply name, -20") << "SUPPLY1"
                                          << "-20" << false;
        QTest::newRow("no name, -0.05") << ""
                                        << "-0.05" << false;
        QTest::newRow("no name, +0.05") << ""
                                        << "+0.05" << true;
    }
    void grilleKindSurvivesExportAndImport() {
        QFETCH(QString, name);
        QFETCH(QString, flow);
        QFETCH(bool, supply);
        const QString path =
            Write("kind.vorn",
                  Document({"<PROJECT>", "<BUILDINGS>", "<BUILDING>", "<NAME>B</NAME>", "<ROOMS>", "<ROOM>",
                            "<NAME>R</NAME>", "<GRILLES>", "<GRILLE>", "<NAME>" + name + "</NAME>",
                            "<DESIGN_FLOW>" + flow + "</DESIGN_FLOW>", "</GRILLE>", "</GRILLES>", "</ROOM>",
                            "</ROOMS>", "</BUILDING>", "</BUILDINGS>", "</PROJECT>"}));
        TVornProject first(QStringLiteral("P"), nullptr);
        QVERIFY(ImportProject(&first, path));
        const auto* g = static_cast<TVornGrille*>(first.ChildAt(0)->ChildAt(0)->ChildAt(0));
        QCOMPARE(g->Supply, supply);
        // An unnamed grille gets the first name of its kind.
        if (name.isEmpty())
            QCOMPARE(g->Name, supply ? QStringLiteral("SUPPLY1") : QStringLiteral("EXHAUST1"));

        const QString exported = dir.filePath(QStringLiteral("kind-export.vorn"));
        // After export and import again, the grille keeps its kind, even for flows near zero.
        QVERIFY(ExportProject(&first, exported));
        TVornProject second(QStringLiteral("P"), nullptr);
        QVERIFY(ImportProject(&second, exported));
        QCOMPARE(static_cast<TVornGrille*>(second.ChildAt(0)->ChildAt(0)->ChildAt(0))->Supply, supply);
    }

    // A grille's kind is known only once it is read (its flow decides it, not its name): the
    // grilles are sorted by kind after reading, each kind in the file's order, and that order
    // survives an export and import. The card keeps a room's grilles in the order of the numbers
    // in their names (the instrument writes into their files): the save writes them in that
    // order, and a load gives it back.
    void grilleOrderIsKindThenFileOrder() {
        QStringList grilles;
        // Flow 5 makes a supply grille and -5 an exhaust grille whatever the name. So EXHAUST1 is
        // read as supply, and SUPPLY11 and SUPPLY1 are read as exhaust.
        for (const auto& [name, flow] : {std::pair{"EXHAUST1", "5"},
                                         {"SUPPLY11", "-5"},
                                         {"SUPPLY1", "-5"},
                                         {"SUPPLY2", "5"},
                                         {"EXHAUST2", "-5"}})
            grilles << "<GRILLE><NAME>" + QString(name) + "</NAME><DESIGN_FLOW>" + flow +
                           "</DESIGN_FLOW></GRILLE>";
        const QString path = Write(
            "order.vorn", Document(QStringList{"<PROJECT>", "<BUILDINGS>", "<BUILDING>", "<NAME>B</NAME>",
                                               "<ROOMS>", "<ROOM>", "<NAME>R</NAME>", "<GRILLES>"}
                                   << grilles
                                   << QStringList{"</GRILLES>", "</ROOM>", "</ROOMS>", "</BUILDING>",
                                                  "</BUILDINGS>", "</PROJECT>"}));
        // First come the supply grilles in file order, EXHAUST1 and SUPPLY2. Then come the exhaust
        // grilles in file order, SUPPLY11, SUPPLY1 and EXHAUST2.
        const QStringList expected{"EXHAUST1", "SUPPLY2", "SUPPLY11", "SUPPLY1", "EXHAUST2"};
        const QString storage = dir.filePath(QStringLiteral("order-card/VORNDATA"));
        {
            // This first root lives only inside the block, so the root built after it on the same
            // storage reads back what the save wrote.
            TVornApp root(storage);
            auto* first = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P")));
            QVERIFY(ImportProject(first, path));
            QCOMPARE(EntryTexts(*first->ChildAt(0)->ChildAt(0)), expected);

            const QString exported = dir.filePath(QStringLiteral("order-export.vorn"));
            QVERIFY(ExportProject(first, exported));
            TVornProject second(QStringLiteral("P"), nullptr);
            QVERIFY(ImportProject(&second, exported));
            QCOMPARE(EntryTexts(*second.ChildAt(0)->ChildAt(0)), expected);
            // Adding 0.5 to the day number gives noon of that day. The save then reorders the
            // grilles into the card's order, which is checked next.
            QVERIFY(first->Save(DateNumber(2024, 3, 14) + 0.5));
            QCOMPARE(EntryTexts(*first->ChildAt(0)->ChildAt(0)),
                     (QStringList{"SUPPLY2", "EXHAUST1", "EXHAUST2", "SUPPLY11", "SUPPLY1"}));
        }
        // Supply grilles: SUPPLY2 named as a supply grille, EXHAUST1 not; exhaust grilles
        // likewise EXHAUST2 first.
        const QStringList stored{"SUPPLY2", "EXHAUST1", "EXHAUST2", "SUPPLY11", "SUPPLY1"};
        TVornApp root(storage);
        QVERIFY(root.Load());
        QCOMPARE(EntryTexts(*root.FindChild(QStringLiteral("P"))->ChildAt(0)->ChildAt(0)), stored);
    }

    // Each row is a file the import must refuse: malformed XML, a PROJECT outside PROJECTS,
    // another root element, no bytes at all, and bytes that are not text.
    void failedImportLeavesTheProjectAsItWas_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not well-formed") << QByteArray("<VORNDATA><PROJECTS><PROJECT><CLIENT>X</PROJECT>");
        QTest::newRow("no PROJECTS") << QByteArray(
            "<VORNDATA><PROJECT><CLIENT>X</CLIENT></PROJECT></VORNDATA>");
        QTest::newRow("other root") << QByteArray("<DATA><PROJECTS><PROJECT/></PROJECTS></DATA>");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("binary") << QByteArray("\x00\xFF\xFE<", 4);
    }
    void failedImportLeavesTheProjectAsItWas() {
        QFETCH(QByteArray, content);
        TVornApp root(dir.filePath(QStringLiteral("VORNDATA")));
        auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("RIVERSIDE")));
        FillProject(*p);
        QStringList before;
        // The project's XML before the attempts is the reference that the state after the failed
        // imports must equal.
        QVERIFY(p->WriteXml(before));
        TVorn* firstBuilding = p->ChildAt(0);

        // Each failure comes with a message.
        for (const QString& path : {Write("bad.vorn", content), dir.filePath(QStringLiteral("missing.vorn")),
                                    dir.path() /* a folder */}) {
            // The three sources are the row's file, a path with no file and the temporary folder
            // itself; each must fail with a message.
            QString error;
            QVERIFY(!ImportProject(p, path, &error));
            QVERIFY2(!error.isEmpty(), qPrintable(path));
        }
        QStringList after;
        QVERIFY(p->WriteXml(after));
        QCOMPARE(after, before);
        // The same building object is still first, so the failed imports did not rebuild the
        // children.
        QVERIFY(p->ChildAt(0) == firstBuilding);
        QCOMPARE(p->ChildCount(), 3); // the deleted entry still waits for the save
    }

    // A number the card's "%+.1f" text cannot carry (not finite, or beyond the digits a double
    // keeps) fails the import with a message naming the element; the project stays as it was.
    void unstorableNumbersFailTheImport_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("value");
        // 1e400, -1e400 and 9e999 overflow a double. 1e15 fits, but written with one decimal it
        // needs 17 significant digits, more than the 15 a double is sure to keep.
        QTest::newRow("design flow beyond double") << "DESIGN_FLOW"
                                                   << "1e400";
        QTest::newRow("negative beyond double") << "DESIGN_FLOW"
                                                << "-1e400";
        QTest::newRow("measured flow too large") << "MEASURED_FLOW"
                                                 << "1e15";
        QTest::newRow("measured temperature") << "MEASURED_TEMP"
                                              << "9e999";
    }
    void unstorableNumbersFailTheImport() {
        QFETCH(QString, element);
        QFETCH(QString, value);
        const QString path =
            Write("number.vorn",
                  Document({"<PROJECT>", "<BUILDINGS>", "<BUILDING>", "<NAME>B1</NAME>", "<ROOMS>", "<ROOM>",
                            "<NAME>R1</NAME>", "<GRILLES>", "<GRILLE>", "<NAME>SUPPLY1</NAME>",
                            QStringLiteral("<%1>%2</%1>").arg(element, value),
                            "<DESIGN_FLOW>+10.0</DESIGN_FLOW>", "</GRILLE>", "</GRILLES>", "</ROOM>",
                            "</ROOMS>", "</BUILDING>", "</BUILDINGS>", "</PROJECT>"}));
        TVornProject p(QStringLiteral("P"), nullptr);
        p.Client = QStringLiteral("KEPT");
        QString error;
        QVERIFY(!ImportProject(&p, path, &error));
        // The message names the record by its path, B1/R1/SUPPLY1, and then names the element.
        QVERIFY2(error.contains(QStringLiteral("B1/R1/SUPPLY1: ") + element), qPrintable(error));
        QCOMPARE(p.Client, QStringLiteral("KEPT"));
        // Nothing from the refused file was added to the project.
        QCOMPARE(p.ChildCount(), 0);

        // The largest flows a card carries import.
        const QString fine = Write("fine.vorn", Document({"<PROJECT>", "<BUILDINGS>", "<BUILDING>",
                                                          "<DESIGN_IN>99999999999999.9</DESIGN_IN>",
                                                          "</BUILDING>", "</BUILDINGS>", "</PROJECT>"}));
        // 99999999999999.9 has 15 significant digits, which a double keeps. The same project takes
        // this import after the failed one.
        QVERIFY(ImportProject(&p, fine, &error));
        // A successful import leaves error empty, even though it held the earlier failure's
        // message.
        QVERIFY(error.isEmpty());
    }

    // An exchange file declares no entities: one that does is refused before any text is read
    // (a small file could expand into gigabytes); a document type without entities still reads.
    void documentsDeclaringEntitiesAreRefused_data() {
        // Three rows declare an entity, and one of those entities is never used. The fourth row
        // declares only an element type, and it imports.
        QTest::addColumn<QByteArray>("doctype");
        QTest::addColumn<bool>("imports");
        QTest::newRow("general entity")
            << QByteArray("<!DOCTYPE VORNDATA [<!ENTITY big \"xxxx\">]>") << false;
        QTest::newRow("unused entity") << QByteArray("<!DOCTYPE VORNDATA [<!ENTITY e \"\">]>") << false;
        QTest::newRow("parameter entity") << QByteArray("<!DOCTYPE VORNDATA [<!ENTITY % p \"\">]>") << false;
        QTest::newRow("no entities") << QByteArray("<!DOCTYPE VORNDATA [<!ELEMENT VORNDATA ANY>]>") << true;
    }
    void documentsDeclaringEntitiesAreRefused() {
        QFETCH(QByteArray, doctype);
        QFETCH(bool, imports);
        // Only the general-entity row references its entity, and it does so twice; the other rows
        // use plain text, so their refusal comes from the declaration alone.
        const QByteArray client = doctype.contains("big") ? "&big;&big;" : "Hoogveld";
        const QString path = Write("entities.vorn", "<?xml version=\"1.0\"?>\r\n" + doctype +
                                                        "\r\n<VORNDATA><PROJECTS><PROJECT><CLIENT>" + client +
                                                        "</CLIENT></PROJECT></PROJECTS></VORNDATA>\r\n");
        TVornProject p(QStringLiteral("P"), nullptr);
        p.Client = QStringLiteral("KEPT");
        QString error;
        QCOMPARE(ImportProject(&p, path, &error), imports);
        QCOMPARE(error, imports ? QString() : QStringLiteral("Not imported: entities declared."));
        QCOMPARE(p.Client, imports ? QStringLiteral("Hoogveld") : QStringLiteral("KEPT"));
    }

    // A record element with more child elements than a record stores reads none of them, so
    // thousands of same-named buildings are not named one by one before the refusal; the import
    // names the record and the count.
    void overfullElementsAreNotRead_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("named");
        QTest::newRow("buildings") << "BUILDING"
                                   << "P (1000)";
        QTest::newRow("rooms") << "ROOM"
                               << "P/B (1000)";
        QTest::newRow("grilles") << "GRILLE"
                                 << "P/B/R (1000)";
    }
    void overfullElementsAreNotRead() {
        QFETCH(QString, level);
        QFETCH(QString, named);
        QStringList same;
        for (int i = 0; i < 1000; ++i)
            same << QStringLiteral("<%1><NAME>X</NAME></%1>").arg(level);
        const QStringList open{"<PROJECT>", "<BUILDINGS>", "<BUILDING>",     "<NAME>B</NAME>",
                               "<ROOMS>",   "<ROOM>",      "<NAME>R</NAME>", "<GRILLES>"};
        const QStringList close{"</GRILLES>",  "</ROOM>",      "</ROOMS>",
                                "</BUILDING>", "</BUILDINGS>", "</PROJECT>"};
        // depth and closing cut the open and close lists so that the 1000 elements sit at the
        // row's level. For BUILDING that keeps the first 2 opening lines and the closing lines
        // from the fifth on (BUILDINGS, PROJECT). For ROOM it keeps the first 5 and the closing
        // lines from the third. For GRILLE it keeps all of both.
        const int depth = level == QLatin1String("BUILDING") ? 2 : level == QLatin1String("ROOM") ? 5 : 8;
        const int closing = level == QLatin1String("BUILDING") ? 4 : level == QLatin1String("ROOM") ? 2 : 0;
        const QString path = Write("overfull.vorn", Document(open.mid(0, depth) + same + close.mid(closing)));

        TVornProject p(QStringLiteral("P"), nullptr);
        QString error;
        QVERIFY(!ImportProject(&p, path, &error));
        QVERIFY2(error.contains(named), qPrintable(error));
        // The failed import leaves p without children.
        QCOMPARE(p.ChildCount(), 0);

        // The record whose element is overfull creates no child at all.
        DomDocument document;
        document.loadFile(path);
        TVornProject read(QStringLiteral("P"), nullptr);
        // The path runs from the VORNDATA root element through PROJECTS to PROJECT.
        read.ReadXml(FirstElement(document.documentElement(), QStringLiteral("PROJECTS/PROJECT")));
        TVorn* record = &read;
        // The loop steps down one level per slash in named: P (1000) stays at the project, and
        // P/B/R (1000) goes down to the room.
        for (int i = 0; i < named.count(u'/'); ++i)
            record = record->ChildAt(0);
        QCOMPARE(record->ChildCount(), 0);
        QCOMPARE(record->RefusedChildren, 1000);
    }

    // A text read from a damaged card that XML cannot carry (a NUL byte in a data line) fails
    // the export with a message naming the card file that holds it.
    void exportNamesTheFileHoldingAControlCharacter_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        const QString nul = QString(QChar(0));
        // Each row overwrites one file of the saved project with lines holding a NUL or U+0001.
        // The file path is relative to the project folder P.
        QTest::newRow("grille type") << "B1/R1/SUPPLY1/SUPPLY1.DAT"
                                     << QStringList{"DI" + nul + "SC", "WALL", "HALL", "+10.0", "", ""};
        QTest::newRow("building remarks")
            << "B1/B1.DAT" << QStringList{"B1", "", "", "", "+0.0", "+0.0", "+0.0", "", "", "", "a" + nul};
        QTest::newRow("project client")
            << "P.DAT" << QStringList{"P", "", "\x01", "", "", "03042023", "1", "1"};
        QTest::newRow("list entry") << "GRILLETYPE.DAT" << QStringList{"DISC", nul};
    }
    void exportNamesTheFileHoldingAControlCharacter() {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QTemporaryDir card;
        const QString storage = card.path() + QLatin1String("/VORNDATA");
        {
            // The project is saved with one building, one room and one grille, and its root is
            // then dropped, so a fresh root reads the damaged file.
            TVornApp root(storage);
            auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P")));
            AddGrille(p->CreateChild(QStringLiteral("B1"))->CreateChild(QStringLiteral("R1")), "SUPPLY1",
                      10.0);
            QVERIFY(p->Save(DateNumber(2023, 4, 3)));
        }
        const QString damaged = storage + QLatin1String("/P/") + file;
        QVERIFY(WriteCardLines(damaged, lines));
        TVornApp root(storage);
        QVERIFY(root.Load());
        auto* p = static_cast<TVornProject*>(root.ChildAt(0));
        const QString path = dir.filePath(QStringLiteral("damaged.vorn"));
        QString error;
        QVERIFY(!ExportProject(p, path, &error));
        // The message gives the full path of the damaged file.
        QCOMPARE(error, QStringLiteral("Not exported: %1 holds a control character.").arg(damaged));
        // No export file is created.
        QVERIFY(!QFileInfo::exists(path));
    }

    void failedExportWritesNothing() {
        TVornProject p(QStringLiteral("P"), nullptr);
        const QString path = Write("kept.vorn", "old content");
        p.Remarks = QStringLiteral("bell \x07 in a remark"); // XML 1.0 cannot carry U+0007
        QVERIFY(!ExportProject(&p, path));
        QCOMPARE(ReadBytes(path), QByteArray("old content"));
        p.Remarks.clear();
        // A room name with U+0001 also fails the export and keeps the old file.
        p.CreateChild(QStringLiteral("B1"))->CreateChild(QStringLiteral("R\x01"));
        QVERIFY(!ExportProject(&p, path));
        QCOMPARE(ReadBytes(path), QByteArray("old content"));
        p.ClearChildren();
        // A missing destination folder is not created.
        QVERIFY(!ExportProject(&p, dir.filePath(QStringLiteral("no/such/folder/p.vorn"))));
        // A null project fails both export and import.
        QVERIFY(!ExportProject(nullptr, path));
        QVERIFY(!ImportProject(nullptr, path));
        // With the project valid again, the export replaces the old content.
        QVERIFY(ExportProject(&p, path));
        QVERIFY(ReadBytes(path).startsWith("<?xml version=\"1.0\"?>\r\n<VORNDATA><PROJECTS>\r\n"));
    }

    // The export replaces the file in one step once the document is whole: a failed write (here
    // the file size limit, as on a full card) leaves the old file and no temporary file; a
    // symbolic link at the destination is never written through; the file gets the permissions
    // of the file it replaces, or of a new file.
    void exportReplacesTheFileWhole() {
        QTemporaryDir out;
        TVornProject p(QStringLiteral("P"), nullptr);
        // Forty buildings make the document longer than 4096 characters, as the next check proves,
        // so the 4096-byte file size limit below stops the write partway.
        for (int i = 0; i < 40; ++i)
            p.CreateChild(QStringLiteral("BUILDING%1").arg(i));
        QStringList lines;
        QVERIFY(p.WriteXml(lines));
        QVERIFY(lines.join(QString()).size() > 4096);
        const QString kept = out.filePath(QStringLiteral("kept.vorn"));
        const QString fresh = out.filePath(QStringLiteral("fresh.vorn"));
        {
            QFile f(kept);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old content") == 11);
        }
        // The file gets owner-only permissions, which the replacement must keep later.
        QVERIFY(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Hidden entries are listed too, so a temporary file left next to kept would change the
        // list compared below.
        const QStringList before =
            QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        // Lowers only the soft limit and keeps the hard one, so the old limit can be set again
        // afterwards.
        const rlimit small{4096, limit.rlim_max};
        // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write fails with an error instead, and the export must report it.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        const bool keptWritten = ExportProject(&p, kept, &error);
        const bool freshWritten = ExportProject(&p, fresh);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldSignal);
        // The checks come only after the limit and the signal are restored, because a failing
        // QVERIFY returns at once and would leave them in force for the slots that follow.
        QVERIFY(!keptWritten);
        QVERIFY(!freshWritten);
        QVERIFY(!error.isEmpty());
        QCOMPARE(ReadBytes(kept), QByteArray("old content"));
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

        // Replaced whole; the permissions of the file replaced, or of a new file.
        QVERIFY(ExportProject(&p, kept));
        QVERIFY(ReadBytes(kept).endsWith("</PROJECTS></VORNDATA>\r\n"));
        // The mask 0x7077 keeps Qt's owner, group and other bits and drops the bits for the
        // current user, so kept is shown to still have owner-only permissions.
        QCOMPARE(QFile::permissions(kept) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(ExportProject(&p, fresh));
        // A new file gets read and write for the owner, and read for group and others.
        QCOMPARE(QFile::permissions(fresh) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ReadGroup | QFileDevice::ReadOther);

        // A link at the destination is refused: the link and the file it names stay as they were.
        const QString target = out.filePath(QStringLiteral("target.txt"));
        const QString link = out.filePath(QStringLiteral("link.vorn"));
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not mine") == 8);
        }
        QVERIFY(QFile::link(target, link));
        error.clear();
        QVERIFY(!ExportProject(&p, link, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(ReadBytes(target), QByteArray("not mine"));
        // The link still names target.
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    }

    // A folder that cannot be written: nothing is written, and the message says why.
    void exportToAFolderThatCannotBeWritten() {
        TVornProject p(QStringLiteral("P"), nullptr);
        QString error;
        // Linux accepts no new files in /proc/sys, so this part fails even when run as root.
        QVERIFY(!ExportProject(&p, QStringLiteral("/proc/sys/x.vorn"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("/proc/sys/x.vorn")));
        // root ignores permission bits, so the read-only folder would not stop the write.
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QTemporaryDir out;
        const QString folder = out.filePath(QStringLiteral("readonly"));
        QVERIFY(QDir().mkpath(folder));
        // The owner can list and enter the folder but cannot create entries in it.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        error.clear();
        const bool written = ExportProject(&p, folder + QStringLiteral("/p.vorn"), &error);
        const QStringList left =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Write permission comes back before the checks, so QTemporaryDir can remove the folder
        // even when a check fails.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        // No temporary file is left behind.
        QCOMPARE(left, QStringList());
    }

    // The sample shipped beside the program: a dozen rooms of several types, both kinds of
    // grilles, measurements on part of them; it imports and exports to the same bytes.
    void shippedSampleImports() {
        // VORNIX_PROGRAM_DIR must expand to a string literal for this concatenation to work.
        const QString sample = QStringLiteral(VORNIX_PROGRAM_DIR "/vornsample.vorn");
        TVornProject p(QStringLiteral("SAMPLE"), nullptr);
        QVERIFY(ImportProject(&p, sample));
        QCOMPARE(p.ChildCount(), 1);
        TVorn* building = p.ChildAt(0);
        QCOMPARE(building->ChildCount(), 12);
        QSet<QString> types;
        int supply = 0, exhaust = 0, measured = 0, unmeasured = 0, temps = 0;
        for (int r = 0; r < building->ChildCount(); ++r) {
            types.insert(static_cast<TVornRoom*>(building->ChildAt(r))->RoomType);
            for (int g = 0; g < building->ChildAt(r)->ChildCount(); ++g) {
                // For each grille, the conditionals on the next lines pick which counter of each
                // pair to increase.
                auto* grille = static_cast<TVornGrille*>(building->ChildAt(r)->ChildAt(g));
                (grille->Supply ? supply : exhaust) += 1;
                (grille->HasMeasuredFlow ? measured : unmeasured) += 1;
                temps += grille->HasMeasuredTemp ? 1 : 0;
                // In the sample, each grille's kind agrees with the sign of its design flow.
                QVERIFY(grille->Supply ? grille->DesignFlow > 0 : grille->DesignFlow < 0);
            }
        }
        QVERIFY(types.size() >= 5);
        QVERIFY(supply > 0 && exhaust > 0 && measured > 0 && unmeasured > 0 && temps > 0);
        QVERIFY(static_cast<TVornBuilding*>(building)->Measured);
        const QString again = dir.filePath(QStringLiteral("sample.vorn"));
        QVERIFY(ExportProject(&p, again));
        // The export equals the shipped file byte for byte.
        QCOMPARE(ReadBytes(again), ReadBytes(sample));
    }

    // A project that went through the card (saved, loaded again) exports as it was imported.
    void cardRoundTripKeepsTheDocument() {
        const QString sample = QStringLiteral(VORNIX_PROGRAM_DIR "/vornsample.vorn");
        const QString storage = dir.filePath(QStringLiteral("card/VORNDATA"));
        {
            // The first root lives only inside this block, and the root below loads what the save
            // wrote.
            TVornApp root(storage);
            auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("SAMPLE")));
            QVERIFY(ImportProject(p, sample));
            QVERIFY(p->Save(DateNumber(2024, 3, 14) + 0.5));
        }
        TVornApp root(storage);
        QVERIFY(root.Load());
        auto* p = static_cast<TVornProject*>(root.FindChild(QStringLiteral("SAMPLE")));
        QVERIFY(p);
        const QString again = dir.filePath(QStringLiteral("card.vorn"));
        QVERIFY(ExportProject(p, again));
        QCOMPARE(ReadBytes(again), ReadBytes(sample));
    }

    void elementRoutines() {
        DomDocument doc;
        // A holds C at three depths: A/B/C with one, A/C with two and A/D/B/C with three.
        doc.loadXml(QStringLiteral("<A><B><C>one</C></B><C>two</C><D><B><C>three</C></B></D></A>"));
        const DomNode a = doc.documentElement();
        // The assertions show the path rule. The first name matches at any depth in document
        // order, so C gives one ahead of the direct child two. Later names match direct children
        // only, so D/C finds nothing even though D holds B/C.
        QCOMPARE(ElementText(a, QStringLiteral("C")), QStringLiteral("one"));
        QCOMPARE(ElementText(a, QStringLiteral("D/B/C")), QStringLiteral("three"));
        QCOMPARE(ElementText(a, QStringLiteral("D/C")), QString());
        // An empty path gives the text of the whole element, with all three texts joined.
        QCOMPARE(ElementText(a, QString()), QStringLiteral("onetwothree"));
        // A missing name, an empty path and a null node all give no element, and a null node also
        // gives empty text.
        QVERIFY(!FirstElement(a, QStringLiteral("E")).isObject());
        QVERIFY(!FirstElement(a, QString()).isObject());
        QVERIFY(!FirstElement(DomNode(), QStringLiteral("C")).isObject());
        QCOMPARE(ElementText(DomNode(), QStringLiteral("C")), QString());

        // Fields of one element: first in document order, descendants included, never beyond
        // the element itself.
        DomDocument fields;
        // R holds X twice, first inside A and then as its own child; Q and another X lie outside
        // R.
        fields.loadXml(
            QStringLiteral("<ROOT><R><A><X>in</X><Y/></A><X>own</X><Z>z</Z></R><Q>q</Q><X>out</X></ROOT>"));
        const DomNode r = fields.documentElement().firstChild();
        const TExchangeFields f(r, {"X", "Y", "Q", "Z"});
        // Text gives the first match below the element in document order, so X gives in, not own.
        QCOMPARE(f.Text("X"), QStringLiteral("in"));
        QCOMPARE(f.Text("Y"), QString());
        QCOMPARE(f.Text("Z"), QStringLiteral("z"));
        QCOMPARE(f.Text("Q"), QString()); // a sibling of the element, not below it
        QCOMPARE(f.Text("W"), QString()); // not asked for
        // The fields of A alone see only A's own X.
        QCOMPARE(TExchangeFields(r.firstChild(), {"X"}).Text("X"), QStringLiteral("in"));
        QCOMPARE(TExchangeFields(DomNode(), {"X"}).Text("X"), QString());
        const DomNode root = fields.documentElement();
        // With true, the start element itself may match the first name, so ROOT/R/X reaches R's
        // direct child X. Without it, the path must start below ROOT.
        QCOMPARE(FirstElementByPath(root, QStringLiteral("ROOT/R/X"), true).text(), QStringLiteral("own"));
        QVERIFY(!FirstElementByPath(root, QStringLiteral("ROOT/R/X")).isObject()); // ROOT not below itself
        QCOMPARE(FirstElementByPath(root, QStringLiteral("R/A/X")).text(), QStringLiteral("in"));
    }
};

QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
