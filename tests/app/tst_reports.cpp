// The report buttons of the main window and the building selection window: what is written into
// StorageRoot, what the desktop opener is asked to open (the fake one records it), the window's
// rules and keys, failures, which show a message and open nothing, and the progress window of a
// style sheet that does not end: it can be cancelled, the window's edits survive, and a run past
// the time limit is stopped with a message.

#include "app/grilleremarkdlg.h"
#include "app/instrumentsedit.h"
#include "app/reportjobbox.h"
#include "app/reportprogressdlg.h"
#include "app/reportsettingsdlg.h"
#include "app/selectbldsdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogwidgets.h"
#include "formwidgets.h"
#include "gridrows.h"
#include "journal/vornjournal.h"
#include "model/cardnumbers.h"
#include "model/flowfigures.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "platform/fakedesktopopener.h"
#include "prjfixture.h"
#include "xml/languagexml.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeView>
#include <QtTest>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Buildings NORTH (one room, one measured supply grille) and SOUTH, and a deleted OLD.
void AddBuildings(TVornProject& p) {
    TVorn* north = p.CreateChild(QStringLiteral("NORTH"));
    auto* grille = static_cast<TVornGrille*>(
        north->CreateChild(QStringLiteral("HALL"))->CreateChild(QStringLiteral("SUPPLY1")));
    grille->DesignFlow = 100.0;
    grille->HasMeasuredFlow = true;
    grille->MeasuredFlow = 104.0;
    p.CreateChild(QStringLiteral("OLD"));
    p.DeleteChildNamed(QStringLiteral("OLD"));
    p.CreateChild(QStringLiteral("SOUTH"))->CreateChild(QStringLiteral("LAB"));
}

QStringList Items(const QListWidget* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->item(i)->text() + (box->item(i)->checkState() == Qt::Checked ? "+" : "-");
    return items;
}

// A template that calls itself twice per level, 60 levels: it runs for ever and never goes deep.
const QByteArray EndlessSheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"/\"><r><xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"60\"/>"
    "</xsl:call-template></r></xsl:template>"
    "<xsl:template name=\"t\"><xsl:param name=\"n\"/><xsl:if test=\"$n &gt; 0\">"
    "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
    "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
    "</xsl:if></xsl:template></xsl:stylesheet>";

// Copies the document into itself forty times: 2^40 copies.
const QByteArray GrowingTreeSheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"/\"><r><xsl:call-template name=\"g\"><xsl:with-param name=\"n\" select=\"40\"/>"
    "<xsl:with-param name=\"t\" select=\"/\"/></xsl:call-template></r></xsl:template>"
    "<xsl:template name=\"g\"><xsl:param name=\"n\"/><xsl:param name=\"t\"/><xsl:choose>"
    "<xsl:when test=\"$n = 0\"><xsl:copy-of select=\"$t\"/></xsl:when><xsl:otherwise>"
    "<xsl:variable name=\"d\"><a><xsl:copy-of select=\"$t\"/><xsl:copy-of select=\"$t\"/></a></xsl:variable>"
    "<xsl:call-template name=\"g\"><xsl:with-param name=\"n\" select=\"$n - 1\"/>"
    "<xsl:with-param name=\"t\" select=\"$d\"/></xsl:call-template></xsl:otherwise></xsl:choose>"
    "</xsl:template></xsl:stylesheet>";

// One contains() over 2^24 characters with a needle of 2^15 that almost matches everywhere:
// minutes inside a single XPath call.
const QByteArray LongContainsSheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"/\"><r><xsl:call-template name=\"h\"><xsl:with-param name=\"s\" select=\"'a'\"/>"
    "<xsl:with-param name=\"n\" select=\"24\"/></xsl:call-template></r></xsl:template>"
    "<xsl:template name=\"h\"><xsl:param name=\"s\"/><xsl:param name=\"n\"/><xsl:choose>"
    "<xsl:when test=\"$n = 0\"><xsl:value-of select=\"contains($s, concat(substring($s, 1, 32768), 'b'))\"/>"
    "</xsl:when><xsl:otherwise><xsl:call-template name=\"h\"><xsl:with-param name=\"s\" "
    "select=\"concat($s, $s)\"/><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
    "</xsl:otherwise></xsl:choose></xsl:template></xsl:stylesheet>";

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void selectionWindowRules();
    void selectionWindowKeys();
    void selectionWindowOfAProjectWithoutBuildings();
    void projectPrintWritesAndOpensTheTickedBuildings();
    void cancelWritesAndOpensNothing();
    void buildingButtonsReportTheShownBuilding();
    void panelBuildingFileAndReportShowOneSetOfTotals();
    void failureShowsAMessageAndOpensNothing();
    void controlCharacterNamesTheCardFile();
    void endlessStyleSheetCancelledWithEditsKept();
    void styleSheetStoppedAtTheTimeLimit();
    void deepRecursionOnTheReportThread();
    void reportSettingsWindow();
    void handoverFromTheWindow();
    void nothingToShowTheFileSaysWhereItIs();
    void memoryHungryStyleSheetStoppedWithAMessage();
    void cancelEndsASingleLongXPathCall();
    void unreadCardFileStopsThePrint();
    void unusableLogoIsNamed();

private:
    std::unique_ptr<TPrjFixture> F;
    TFakeDesktopOpener Opener;
};

void TestReports::init() {
    F = std::make_unique<TPrjFixture>();
    F->StoreProject(QStringLiteral("P1"));
    F->Start();
    Opener.Opened.clear();
    Opener.Result = true;
    F->Form->Opener = &Opener;
    F->Open(QStringLiteral("P1"));
    QVERIFY(F->Project());
    AddBuildings(*F->Project());
    for (const char* sheet : {"vornhtm.xsl", "vornxls.xsl", "vornbal.xsl", "vornods.xsl"})
        QVERIFY(QFile::copy(QStringLiteral(VORNIX_PROGRAM_DIR "/") + QLatin1String(sheet),
                            F->Form->StorageRoot + QLatin1String(sheet)));
}

void TestReports::cleanup() {
    if (F && F->Form) {
        F->Form->OpenProject().SetUnsaved(false);
        F->Form->close();
    }
    F.reset();
}

// One set of totals per building: a building in l/s with an exhaust grille that blows, a grille
// not yet measured and flows whose l/s figures end on a half. The panel's six boxes, the building
// file's lines and the report's Balance table (and the document's TOTALS) give the same figures,
// and the report's comparison stands under its own basis.
void TestReports::panelBuildingFileAndReportShowOneSetOfTotals() {
    TMainForm& form = *F->Form;
    TVornProject& p = *F->Project();
    auto* building = static_cast<TVornBuilding*>(p.CreateChild(QStringLiteral("MIXED")));
    building->FanPositionIn = building->FanPositionOut = QStringLiteral("ROOF");
    building->FanType = QStringLiteral("FAN");
    TVorn* room = building->CreateChild(QStringLiteral("HALL"));
    const auto add = [room](const char* name, double design, double measured, bool hasMeasured) {
        auto* g = static_cast<TVornGrille*>(room->CreateChild(QLatin1String(name)));
        g->DesignFlow = design;
        g->Supply = TVornGrille::SupplyByFlow(design, g->Supply);
        g->HasMeasuredFlow = hasMeasured;
        g->MeasuredFlow = measured;
    };
    add("SUPPLY1", 29.7, 30.6, true); // 8.25 l/s designed
    add("SUPPLY2", 29.7, 0.0, false);
    add("EXHAUST1", -29.7, 6.2, true); // blows
    add("EXHAUST2", -44.1, -43.9, true);
    p.SetFlowUnit(2);
    form.OpenProject().SetBuilding(building);
    form.ShowBuilding();

    const QLineEdit* boxes[] = {DesignSupplyEdit(form),    DesignExhaustEdit(form),
                                DesignResultEdit(form),    MeasuredSupplyEdit(form),
                                MeasuredExhaustEdit(form), MeasuredResultEdit(form)};
    QStringList panel;
    for (const QLineEdit* box : boxes)
        panel << QString(box->text()).replace(form.OpenProject().DecimalMark(), u'.');
    QCOMPARE(panel, (QStringList{"+16.5", "-20.5", "-4.0", "+10.2", "-12.2", "-2.0"}));

    // The building file: the same totals in m3/h, shown in l/s by the one rule.
    QVERIFY(p.Save(NowDateTime()));
    QFile file(building->DataFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromLatin1(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    QStringList stored;
    for (const int line : {4, 5, 6, 7, 8, 9})
        stored << ShownFlow(ReadCardFlow(lines.value(line)), TFlowUnit::LitresPerSecond);
    QCOMPARE(stored, panel);

    BldPrnBtn(form)->click();
    const QString document = QString::fromUtf8(ReadBytes(form.StorageRoot + "vornhtm.xml"));
    QVERIFY(document.contains(QStringLiteral("<TOTALS design-result=\"%3\" design-supply=\"%1\" "
                                             "design-exhaust=\"%2\" measured-result=\"%6\" "
                                             "measured-supply=\"%4\" measured-exhaust=\"%5\"/>")
                                  .arg(panel[0], panel[1], panel[2], panel[3], panel[4], panel[5])));
    const QString html = QString::fromUtf8(ReadBytes(form.StorageRoot + "vornhtm.htm"));
    const QString balance = html.section(QStringLiteral("<table class=\"balance\">"), 1, 1)
                                .section(QStringLiteral("</table>"), 0, 0);
    QStringList printed;
    static const QRegularExpression cell(QStringLiteral("<td class=\"num\">([^<]*)</td>"));
    for (const auto& match : cell.globalMatch(balance))
        printed << match.captured(1);
    QCOMPARE(printed, (QStringList{panel[0], panel[3], panel[1], panel[4], panel[2], panel[5]}));
    // The comparison names its basis: the supply's measured 8.5 against 8.3 of the measured
    // grille, the exhaust's -10.5 (the blowing +1.7 taken off) against -20.5.
    const QString comparison = html.section(QStringLiteral("<table class=\"totals\">"), 1, 1);
    QVERIFY(comparison.contains(QStringLiteral("DESIGN_OF_MEASURED")) ||
            comparison.contains(QStringLiteral("Design of the measured grilles")));
    QVERIFY2(comparison.contains(QStringLiteral("<td class=\"num\">+8.3</td><td class=\"num\">+8.5</td>")),
             qPrintable(comparison.left(2000)));
    QVERIFY(comparison.contains(QStringLiteral("<td class=\"num\">-20.5</td><td class=\"num\">-10.5</td>")));
    // The panel's exhaust deviation stands on figures other than the total beside it: it says so.
    QVERIFY2(CompletenessLab(form)->text().contains(QStringLiteral("-10")),
             qPrintable(CompletenessLab(form)->text()));
    form.OpenProject().SetUnsaved(false);
}

void TestReports::selectionWindowRules() {
    TVornProject& p = *F->Project();
    TSelectBldsDlg dlg(F->Form.get(), p);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Select buildings"));
    QCOMPARE(Items(BldBox(dlg)), (QStringList{"NORTH+", "SOUTH+"}));
    QVERIFY(PrnBtn(dlg)->isEnabled());
    QCOMPARE(PrnBtn(dlg)->text(), QStringLiteral("Print"));
    QCOMPARE(CancelBtn(dlg)->text(), QStringLiteral("Cancel"));
    QCOMPARE(PrnBtn(dlg)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(CancelBtn(dlg)->focusPolicy(), Qt::NoFocus);

    BldBox(dlg)->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(PrnBtn(dlg)->isEnabled());
    BldBox(dlg)->item(1)->setCheckState(Qt::Unchecked);
    QVERIFY(!PrnBtn(dlg)->isEnabled());
    BldBox(dlg)->item(1)->setCheckState(Qt::Checked);
    QVERIFY(PrnBtn(dlg)->isEnabled());

    // The check list tells assistive tools its items and their ticks.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(BldBox(dlg));
    QVERIFY(list);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("NORTH"));
    QVERIFY(!list->child(0)->state().checked);
    QVERIFY(list->child(1)->state().checked);

    // OK marks the unticked building deleted in the report project, nothing else.
    PrnBtn(dlg)->click();
    QCOMPARE(dlg.result(), int(ResultOK));
    QVERIFY(p.ChildAt(0)->Deleted);
    QVERIFY(!p.ChildAt(2)->Deleted);
}

void TestReports::selectionWindowKeys() {
    TVornProject& p = *F->Project();
    {
        TSelectBldsDlg dlg(F->Form.get(), p);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        BldBox(dlg)->setFocus();
        QTest::keyClick(BldBox(dlg), Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(ResultCancel));
        QVERIFY(!p.ChildAt(0)->Deleted && !p.ChildAt(2)->Deleted);
    }
    {
        TSelectBldsDlg dlg(F->Form.get(), p);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        BldBox(dlg)->setFocus();
        // Space toggles the current item's tick; with nothing ticked Return does nothing.
        for (int row : {0, 1}) {
            BldBox(dlg)->setCurrentRow(row);
            QTest::keyClick(BldBox(dlg), Qt::Key_Space);
        }
        QCOMPARE(Items(BldBox(dlg)), (QStringList{"NORTH-", "SOUTH-"}));
        QTest::keyClick(BldBox(dlg), Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QTest::keyClick(BldBox(dlg), Qt::Key_Space);
        QTest::keyClick(BldBox(dlg), Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(ResultOK));
        QVERIFY(p.ChildAt(0)->Deleted);
        QVERIFY(!p.ChildAt(2)->Deleted);
    }
}

void TestReports::selectionWindowOfAProjectWithoutBuildings() {
    TVornProject empty(QStringLiteral("E"), nullptr);
    empty.CreateChild(QStringLiteral("GONE"));
    empty.DeleteChildNamed(QStringLiteral("GONE"));
    TSelectBldsDlg dlg(F->Form.get(), empty);
    QCOMPARE(BldBox(dlg)->count(), 0);
    QVERIFY(!PrnBtn(dlg)->isEnabled());
    PrnBtn(dlg)->click();
    QCOMPARE(dlg.result(), 0);
}

void TestReports::projectPrintWritesAndOpensTheTickedBuildings() {
    TMainForm& form = *F->Form;
    QVERIFY(PrjPrnBtn(form)->isEnabled());
    ShowTempBox(form)->setChecked(false);
    F->Project()->Client = QStringLiteral("UNSAVED CLIENT");
    form.OpenProject().SetUnsaved(false);
    for (const bool spreadsheet : {false, true}) {
        TModalAnswers answers;
        answers.On<TSelectBldsDlg>([](TSelectBldsDlg* dlg) {
            BldBox(*dlg)->item(1)->setCheckState(Qt::Unchecked);
            PrnBtn(*dlg)->click();
        });
        (spreadsheet ? PrjExcelBtn(form) : PrjPrnBtn(form))->click();
        QVERIFY(answers.Done());
        QCOMPARE(answers.Unexpected, 0);
    }
    const QString root = form.StorageRoot;
    QCOMPARE(Opener.Opened, (QStringList{root + "vornhtm.htm", root + "vornxls.xls"}));
    const QByteArray document = ReadBytes(root + "vornhtm.xml");
    QVERIFY(document.contains("<VORNDATA showtemp=\"0\">\r\n<LANGUAGES active=\"ENG\">\r\n"));
    QVERIFY(document.contains("<CLIENT>UNSAVED CLIENT</CLIENT>"));
    // Totals computed for the report although the building was never shown.
    QVERIFY(document.contains("<MEASURED_IN>+104.0</MEASURED_IN>"));
    QVERIFY(document.contains("<BUILDING name=\"NORTH\">") && !document.contains("SOUTH"));
    const QByteArray html = ReadBytes(root + "vornhtm.htm");
    QVERIFY(html.contains("Within tolerance") || html.contains("within tolerance"));
    QVERIFY(ReadBytes(root + "vornxls.xls").contains("ss:Name=\"NORTH\""));
    // The open project is left as it was.
    QVERIFY(!form.OpenProject().Unsaved());
    QCOMPARE(F->Project()->ChildCount(), 3);
    QVERIFY(!F->Project()->ChildAt(2)->Deleted);
    QVERIFY(!static_cast<TVornBuilding*>(F->Project()->ChildAt(0))->Measured);
}

void TestReports::cancelWritesAndOpensNothing() {
    TModalAnswers answers;
    answers.On<TSelectBldsDlg>([](TSelectBldsDlg* dlg) { CancelBtn(*dlg)->click(); });
    PrjPrnBtn(*F->Form)->click();
    QVERIFY(answers.Done());
    QVERIFY(Opener.Opened.isEmpty());
    QVERIFY(!QFile::exists(F->Form->StorageRoot + "vornhtm.xml"));
    QVERIFY(!QFile::exists(F->Form->StorageRoot + "vornhtm.htm"));
}

void TestReports::buildingButtonsReportTheShownBuilding() {
    TMainForm& form = *F->Form;
    TVornProject& p = *F->Project();
    // SOUTH renamed since the last save: its entry text still says SOUTH.
    TVorn* south = p.ChildAt(2);
    south->Name = QStringLiteral("EAST");
    form.OpenProject().SetBuilding(static_cast<TVornBuilding*>(south));
    form.ShowBuilding();
    QVERIFY(BldPrnBtn(form)->isEnabled() && BldExcelBtn(form)->isEnabled());
    BldPrnBtn(form)->click();
    BldExcelBtn(form)->click();
    const QString root = form.StorageRoot;
    QCOMPARE(Opener.Opened, (QStringList{root + "vornhtm.htm", root + "vornxls.xls"}));
    const QByteArray document = ReadBytes(root + "vornxls.xml");
    QVERIFY(document.contains("<BUILDING name=\"EAST\">"));
    QVERIFY(!document.contains("NORTH"));
    QVERIFY(ReadBytes(root + "vornhtm.htm").contains("EAST"));

    // The print button's menu: the report, the balancing sheet of the same building, and the
    // spreadsheet for LibreOffice.
    const QList<QAction*> menu = BldPrnBtn(form)->actions();
    QCOMPARE(menu.size(), 3);
    QCOMPARE(BldPrnBtn(form)->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(menu[1]->text(), LanguageXml->LookupText(QStringLiteral("BALANCING_SHEET")));
    menu[1]->trigger();
    QCOMPARE(Opener.Opened.last(), root + "vornbal.htm");
    QVERIFY(ReadBytes(root + "vornbal.xml").contains("<BUILDING name=\"EAST\">"));
    QVERIFY(ReadBytes(root + "vornbal.htm").contains("EAST"));
}

void TestReports::failureShowsAMessageAndOpensNothing() {
    TMainForm& form = *F->Form;
    QFile::remove(form.StorageRoot + "vornxls.xsl");
    form.OpenProject().SetBuilding(static_cast<TVornBuilding*>(F->Project()->ChildAt(0)));
    form.ShowBuilding();
    TModalAnswers answers;
    answers.Ok();
    BldExcelBtn(form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Messages.size(), 1);
    QVERIFY2(answers.Messages[0].startsWith(QLatin1String("The report could not be made: ")) &&
                 answers.Messages[0].contains(form.StorageRoot + "vornxls.xsl"),
             qPrintable(answers.Messages[0]));
    QVERIFY(Opener.Opened.isEmpty());
    QVERIFY(!QFile::exists(form.StorageRoot + "vornxls.xls"));
}

// A NUL read from a damaged card fails the report with a message naming the card file.
void TestReports::controlCharacterNamesTheCardFile() {
    TMainForm& form = *F->Form;
    auto* building = static_cast<TVornBuilding*>(F->Project()->ChildAt(0));
    building->FanType = QStringLiteral("A") + QChar(0) + "B";
    const QString entry = F->Project()->EntryText(0);
    form.OpenProject().SetBuilding(building);
    form.ShowBuilding();
    TModalAnswers answers;
    answers.Ok();
    BldPrnBtn(form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Messages.size(), 1);
    QVERIFY2(answers.Messages[0].contains(form.StorageRoot + "VORNDATA/P1/" + entry + "/" + entry + ".DAT"),
             qPrintable(answers.Messages[0]));
    QVERIFY(Opener.Opened.isEmpty());
    QVERIFY(!QFile::exists(form.StorageRoot + "vornhtm.htm"));
}

void TestReports::endlessStyleSheetCancelledWithEditsKept() {
    TMainForm& form = *F->Form;
    WriteBytes(form.StorageRoot + "vornhtm.xsl", EndlessSheet);
    form.OpenProject().SetBuilding(static_cast<TVornBuilding*>(F->Project()->ChildAt(0)));
    form.ShowBuilding();
    ClientEdit(form)->setFocus();
    QTest::keyClicks(ClientEdit(form), "EDITED");
    QVERIFY(form.OpenProject().Unsaved());
    const QString client = ClientEdit(form)->text();

    TModalAnswers answers;
    int ticks = 0;
    bool cancelEnabledAfterClick = true;
    answers.On<TReportProgressDlg>([&](TReportProgressDlg* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Vornix"));
        QCOMPARE(CancelBtn(*dlg)->text(), QStringLiteral("Cancel"));
        QVERIFY(!(dlg->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(ProgressBar(*dlg)->maximum(), 0);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // The program handles its events while the style sheet runs: a timer ticks meanwhile.
        auto* timer = new QTimer(dlg);
        QObject::connect(timer, &QTimer::timeout, dlg, [&ticks] { ++ticks; });
        timer->start(20);
        QTimer::singleShot(400, dlg, [dlg, &cancelEnabledAfterClick] {
            CancelBtn(*dlg)->click();
            cancelEnabledAfterClick = CancelBtn(*dlg)->isEnabled();
        });
    });
    BldPrnBtn(form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Unexpected, 0);
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    QVERIFY(!cancelEnabledAfterClick);
    QVERIFY(!QGuiApplication::overrideCursor());
    // Nothing is opened or shown; the edit is still there and still unsaved.
    QVERIFY(answers.Messages.isEmpty());
    QVERIFY(Opener.Opened.isEmpty());
    QVERIFY(!QFile::exists(form.StorageRoot + "vornhtm.htm"));
    QVERIFY(form.OpenProject().Unsaved());
    QCOMPARE(ClientEdit(form)->text(), client);
    QCOMPARE(F->Project()->Client, client);
    QVERIFY(ReadBytes(form.StorageRoot + "vornhtm.xml").contains(client.toUtf8()));
}

void TestReports::styleSheetStoppedAtTheTimeLimit() {
    TMainForm& form = *F->Form;
    WriteBytes(form.StorageRoot + "vornxls.xsl", EndlessSheet);
    form.ReportTimeLimit = std::chrono::milliseconds(300);
    TModalAnswers answers;
    answers.On<TSelectBldsDlg>([](TSelectBldsDlg* dlg) { PrnBtn(*dlg)->click(); });
    answers.Ok();
    PrjExcelBtn(form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Messages.size(), 1);
    QCOMPARE(answers.Messages[0],
             "The report could not be made: the style sheet " + form.StorageRoot +
                 "vornxls.xsl did not finish in the time a report may take and was stopped");
    QVERIFY(Opener.Opened.isEmpty());
    QVERIFY(!QFile::exists(form.StorageRoot + "vornxls.xls"));
}

// A style sheet that recurses without end is stopped by the library at its depth limit; the
// report's thread has the stack for that depth.
void TestReports::deepRecursionOnTheReportThread() {
    TMainForm& form = *F->Form;
    WriteBytes(form.StorageRoot + "vornhtm.xsl",
               "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
               "<xsl:template match=\"/\"><r><xsl:call-template name=\"t\"/></r></xsl:template>"
               "<xsl:template name=\"t\"><xsl:variable name=\"v\"><x><xsl:call-template name=\"t\"/></x>"
               "</xsl:variable><xsl:copy-of select=\"$v\"/></xsl:template></xsl:stylesheet>");
    TModalAnswers answers;
    answers.On<TSelectBldsDlg>([](TSelectBldsDlg* dlg) { PrnBtn(*dlg)->click(); });
    answers.Ok();
    PrjPrnBtn(form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Messages.size(), 1);
    QVERIFY2(answers.Messages[0].contains("recursion"), qPrintable(answers.Messages[0]));
    QVERIFY(Opener.Opened.isEmpty());
}

// The window beside Help stores the letterhead and the profile with the user's settings; a
// custom tolerance outside 1-50 is refused with a message and the window stays open; the next
// report carries what was stored.
void TestReports::reportSettingsWindow() {
    TMainForm& form = *F->Form;
    QCOMPARE(ReportSettingsBtn(form)->text(), QStringLiteral("Report settings"));
    QVERIFY(ReportSettingsBtn(form)->isEnabled());
    const QString logo = F->App.Folder(QStringLiteral("pictures")) + QStringLiteral("logo.png");
    QFile png(logo);
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write("\x89PNG\r\n\x1a\nrest");
    png.close();

    QStringList refusals;
    TModalAnswers answers;
    answers.On<TReportSettingsDlg>([&](TReportSettingsDlg* dlg) {
        QCOMPARE(ProfileBox(*dlg)->currentIndex(), 0); // nothing stored: EN 12599
        QVERIFY(!RoomTolEdit(*dlg)->isEnabled());
        QCOMPARE(RoomTolEdit(*dlg)->text(), QStringLiteral("15"));
        CompanyEdit(*dlg)->setText(QStringLiteral("Müller & <Söhne>"));
        AddressMemo(*dlg)->setPlainText(QStringLiteral("Hauptstraße 1\n50667 Köln"));
        TechnicianEdit(*dlg)->setText(QStringLiteral("Zoë"));
        LogoEdit(*dlg)->setText(logo);
        ProfileBox(*dlg)->setCurrentIndex(2);
        emit ProfileBox(*dlg)->activated(2);
        QVERIFY(RoomTolEdit(*dlg)->isEnabled());
        for (const char* refused : {"0", "80", "12.5", ""}) {
            RoomTolEdit(*dlg)->setText(QLatin1String(refused));
            TModalAnswers message;
            message.Ok();
            OKBtn(*dlg)->click();
            QVERIFY(message.Done());
            refusals << message.Messages;
            QVERIFY(dlg->isVisible());
        }
        RoomTolEdit(*dlg)->setText(QStringLiteral("12"));
        BuildingTolEdit(*dlg)->setText(QStringLiteral("8"));
        OKBtn(*dlg)->click();
    });
    ReportSettingsBtn(form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(refusals.size(), 4);
    QVERIFY2(refusals[1].startsWith(QStringLiteral("The tolerance 80 is refused")), qPrintable(refusals[1]));
    const TReportSettings stored = ReadReportSettings(F->App.Settings).Settings;
    QCOMPARE(stored.Company, QStringLiteral("Müller & <Söhne>"));
    QCOMPARE(stored.Address, QStringLiteral("Hauptstraße 1\n50667 Köln"));
    QCOMPARE(stored.Profile, TToleranceProfile::Custom);
    QCOMPARE(stored.Tolerances(), (TTolerances{12, 8}));

    form.OpenProject().SetBuilding(static_cast<TVornBuilding*>(F->Project()->ChildAt(0)));
    form.ShowBuilding();
    BldPrnBtn(form)->click();
    const QByteArray document = ReadBytes(form.StorageRoot + "vornhtm.xml");
    QVERIFY(document.contains(
        "<REPORT_SETTINGS profile=\"CUSTOM\" room-tolerance=\"12\" building-tolerance=\"8\">"));
    QVERIFY(document.contains("<COMPANY>Müller &amp; &lt;Söhne&gt;</COMPANY>"));
    QVERIFY(document.contains("<LOGO type=\"image/png\">iVBORw0KGgpyZXN0</LOGO>"));
    QVERIFY(ReadBytes(form.StorageRoot + "vornhtm.htm")
                .contains("src=\"data:image/png;base64,iVBORw0KGgpyZXN0\""));

    // Cancel stores nothing; the window opens with what is stored.
    TModalAnswers cancel;
    cancel.On<TReportSettingsDlg>([](TReportSettingsDlg* dlg) {
        QCOMPARE(ProfileBox(*dlg)->currentIndex(), 2);
        QCOMPARE(RoomTolEdit(*dlg)->text(), QStringLiteral("12"));
        CompanyEdit(*dlg)->setText(QStringLiteral("OTHER"));
        CancelBtn(*dlg)->click();
    });
    ReportSettingsBtn(form)->click();
    QVERIFY(cancel.Done());

    // A stored room tolerance the program refuses drops only itself: the window shows the
    // standard's figure in red and says which value was refused; the building's 8 % stands.
    F->App.Settings.Values[QStringLiteral("Report/RoomTolerance")] = 80;
    TModalAnswers refused;
    refused.On<TReportSettingsDlg>([](TReportSettingsDlg* dlg) {
        QCOMPARE(ProfileBox(*dlg)->currentIndex(), 2);
        QCOMPARE(RoomTolEdit(*dlg)->text(), QStringLiteral("15"));
        QVERIFY(!RoomTolEdit(*dlg)->styleSheet().isEmpty());
        QVERIFY2(RoomTolEdit(*dlg)->toolTip().startsWith(QStringLiteral("The tolerance 80 is refused")),
                 qPrintable(RoomTolEdit(*dlg)->toolTip()));
        QCOMPARE(BuildingTolEdit(*dlg)->text(), QStringLiteral("8"));
        QVERIFY(BuildingTolEdit(*dlg)->styleSheet().isEmpty());
        CancelBtn(*dlg)->click();
    });
    ReportSettingsBtn(form)->click();
    QVERIFY(refused.Done());
    QCOMPARE(ReadReportSettings(F->App.Settings).Settings.Company, QStringLiteral("Müller & <Söhne>"));
}

// The hand-over through the window: an instrument entry for the project's number and the
// project's report (final, revision, a witness) in the report settings; a final report refused
// while a grille is unmeasured; a remark typed on a grille (Shift+F2) printed escaped under it;
// the draft and the calibration warning on the page; the spreadsheet for LibreOffice from the
// print button's menu.
void TestReports::handoverFromTheWindow() {
    TMainForm& form = *F->Form;
    // Saved as the window saves: the journal carries the project's report over to the new stamp.
    const auto save = [&form, this] {
        const TJournalSaveCapture before = TVornJournal::CaptureBeforeSave(*F->Project());
        QVERIFY(F->Project()->Save(NowDateTime()));
        QVERIFY(form.Journal->RecordSave(*F->Project(), before));
    };
    save(); // remarks are kept under the stored names
    TModalAnswers settings;
    settings.On<TReportSettingsDlg>([](TReportSettingsDlg* dlg) {
        QVERIFY(ReportJobBox(*dlg));
        AddInstrumentBtn(*dlg)->click();
        QTableWidget* grid = InstrumentGrid(*dlg);
        const char* cells[] = {"V1", "Hood 400", "2020-01-31", "12", "3", "2.5"};
        for (int c = 0; c < 6; ++c)
            grid->setItem(0, c, new QTableWidgetItem(QLatin1String(cells[c])));
        // A date that is none is refused with a message, the window stays open.
        IssueDateEdit(*dlg)->setText(QStringLiteral("31-02-2026"));
        TModalAnswers refused;
        refused.Ok();
        OKBtn(*dlg)->click();
        QVERIFY(refused.Done());
        QVERIFY(dlg->isVisible());
        // The refused date is marked until it is typed over.
        QLineEdit* issued = IssueDateEdit(*dlg);
        QVERIFY(!issued->styleSheet().isEmpty());
        QVERIFY(SignerDateEdit(*dlg)->styleSheet().isEmpty());
        issued->selectAll();
        QTest::keyClicks(issued, QStringLiteral("2026-03-05"));
        QVERIFY(issued->styleSheet().isEmpty());
        StatusBox(*dlg)->setCurrentIndex(2);
        RevisionSpin(*dlg)->setValue(2);
        SignerRoleBox(*dlg)->setCurrentIndex(1);
        SignerNameEdit(*dlg)->setText(QStringLiteral("K. de Wit"));
        OKBtn(*dlg)->click();
    });
    ReportSettingsBtn(form)->click();
    QVERIFY(settings.Done());
    const TInstruments stored = ReadReportSettings(F->App.Settings).Settings.Instruments;
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].Accuracy, (TAccuracy{30, 25}));
    TReportJob job = form.Journal->ReportJob(*F->Project());
    QCOMPARE(job.Status, TReportStatus::Final);
    QCOMPARE(job.Signature.Name, QStringLiteral("K. de Wit"));

    // SOUTH/LAB has no grille, NORTH/HALL/SUPPLY1 is measured: add an unmeasured one.
    form.OpenProject().SetBuilding(static_cast<TVornBuilding*>(F->Project()->ChildAt(0)));
    auto* open = static_cast<TVornGrille*>(
        form.OpenProject().Building()->ChildAt(0)->CreateChild(QStringLiteral("SUPPLY2")));
    open->DesignFlow = 50.0;
    save();
    form.ShowBuilding();
    TModalAnswers final;
    final.Ok();
    BldPrnBtn(form)->click();
    QVERIFY(final.Done());
    QVERIFY2(final.Messages.value(0).contains(QStringLiteral("SUPPLY2")),
             qPrintable(final.Messages.value(0)));
    QVERIFY(Opener.Opened.isEmpty());

    // The remark on the unmeasured grille, typed in the grid.
    QTreeView* grid = RoomList(form);
    const TGridRow row = TopRow(grid, 0).child(0);
    QCOMPARE(row.Grille(), open);
    form.activateWindow();
    SetCurrentCell(grid, row, DesignCol);
    grid->setFocus();
    TModalAnswers remark;
    remark.On<TGrilleRemarkDlg>([](TGrilleRemarkDlg* dlg) {
        RemarkEdit(*dlg)->setText(QStringLiteral("<b>damper</b> seized"));
        OKBtn(*dlg)->click();
    });
    // Through the window, as the window system delivers a key: shortcuts see it first.
    QTest::keyClick(form.windowHandle(), Qt::Key_F2, Qt::ShiftModifier);
    QVERIFY(remark.Done());

    job.Status = TReportStatus::Draft;
    QVERIFY(form.Journal->SetReportJob(*F->Project(), job));
    BldPrnBtn(form)->click();
    const QByteArray html = ReadBytes(form.StorageRoot + "vornhtm.htm");
    QVERIFY(html.contains("&lt;b&gt;damper&lt;/b&gt; seized"));
    QVERIFY(html.contains("class=\"draft-mark\""));
    QVERIFY(html.contains(LanguageXml->LookupText(QStringLiteral("CALIBRATION_EXPIRED")).toUtf8()));
    QVERIFY(html.contains("K. de Wit"));

    QAction* ods = BldPrnBtn(form)->actions().value(2);
    QCOMPARE(ods->text(), LanguageXml->LookupText(QStringLiteral("SPREADSHEET_ODS")));
    ods->trigger();
    QCOMPARE(Opener.Opened.last(), form.StorageRoot + "vornods.fods");
}

// No program for the output: the written file is named with its folder, for each kind.
void TestReports::nothingToShowTheFileSaysWhereItIs() {
    TMainForm& form = *F->Form;
    Opener.Result = false;
    form.OpenProject().SetBuilding(static_cast<TVornBuilding*>(F->Project()->ChildAt(0)));
    form.ShowBuilding();
    TModalAnswers answers;
    answers.Ok().Ok();
    BldPrnBtn(form)->click();
    BldExcelBtn(form)->click();
    QVERIFY(answers.Done());
    const QString root = QDir::toNativeSeparators(form.StorageRoot);
    QCOMPARE(answers.Messages,
             (QStringList{"The file " + root +
                              "vornhtm.htm has been written, but no program could be started to "
                              "show it.",
                          "The file " + root +
                              "vornxls.xls has been written, but no program could be started to "
                              "show it."}));
    QCOMPARE(Opener.Opened.size(), 2);
    QVERIFY(QFile::exists(form.StorageRoot + "vornhtm.htm"));
}

// A style sheet that asks for gigabytes runs in the helper process and is stopped there at the
// memory limit: the window shows the message and goes on.
void TestReports::memoryHungryStyleSheetStoppedWithAMessage() {
    TMainForm& form = *F->Form;
    WriteBytes(form.StorageRoot + "vornhtm.xsl", GrowingTreeSheet);
    form.ReportMemoryLimit = 64 * 1024 * 1024;
    form.OpenProject().SetBuilding(static_cast<TVornBuilding*>(F->Project()->ChildAt(0)));
    form.ShowBuilding();
    TModalAnswers answers;
    answers.Ok();
    BldPrnBtn(form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Messages,
             QStringList{"The report could not be made: the style sheet " + form.StorageRoot +
                         "vornhtm.xsl needed more memory than a report may take and was stopped"});
    QVERIFY(Opener.Opened.isEmpty());
    QVERIFY(!QFile::exists(form.StorageRoot + "vornhtm.htm"));
}

// Cancel ends the report at once even while the style sheet is inside one XPath call that runs
// for minutes (before, Cancel greyed out and the window waited for the call).
void TestReports::cancelEndsASingleLongXPathCall() {
    TMainForm& form = *F->Form;
    WriteBytes(form.StorageRoot + "vornhtm.xsl", LongContainsSheet);
    form.OpenProject().SetBuilding(static_cast<TVornBuilding*>(F->Project()->ChildAt(0)));
    form.ShowBuilding();
    QElapsedTimer sinceCancel;
    TModalAnswers answers;
    answers.On<TReportProgressDlg>([&](TReportProgressDlg* dlg) {
        QTimer::singleShot(1500, dlg, [dlg, &sinceCancel] {
            sinceCancel.start();
            CancelBtn(*dlg)->click();
        });
    });
    BldPrnBtn(form)->click();
    QVERIFY(answers.Done());
    QVERIFY(sinceCancel.isValid());
    QVERIFY2(sinceCancel.elapsed() < 10'000, qPrintable(QString::number(sinceCancel.elapsed())));
    QVERIFY(answers.Messages.isEmpty());
    QVERIFY(Opener.Opened.isEmpty());
    QVERIFY(!QFile::exists(form.StorageRoot + "vornhtm.htm"));
}

// A grille whose card file could not be read (too large, not a file) would print as design
// +0.0 and not measured: the print refuses and names the file.
void TestReports::unreadCardFileStopsThePrint() {
    TMainForm& form = *F->Form;
    TVorn* grille = F->Project()->ChildAt(0)->ChildAt(0)->ChildAt(0);
    grille->ReadFailed = true;
    grille->ReadFailedPath = form.StorageRoot + "VORNDATA/P1/NORTH/HALL/SUPPLY1/SUPPLY1.DAT";
    TModalAnswers answers;
    answers.On<TSelectBldsDlg>([](TSelectBldsDlg* dlg) { PrnBtn(*dlg)->click(); });
    answers.Ok();
    PrjPrnBtn(form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Messages.size(), 1);
    QVERIFY2(answers.Messages[0].startsWith(QLatin1String("The report could not be made: ")) &&
                 answers.Messages[0].contains(grille->ReadFailedPath),
             qPrintable(answers.Messages[0]));
    QVERIFY(Opener.Opened.isEmpty());
    QVERIFY(!QFile::exists(form.StorageRoot + "vornhtm.htm"));
}

// A logo setting the report cannot use is named after the report is made without it.
void TestReports::unusableLogoIsNamed() {
    TMainForm& form = *F->Form;
    const QString logo = F->App.Folder(QStringLiteral("pictures")) + QStringLiteral("notalogo.svg");
    WriteBytes(logo, "<html><svg/></html>");
    QVERIFY(F->App.Settings.WriteText(QStringLiteral("Report/Logo"), logo));
    form.OpenProject().SetBuilding(static_cast<TVornBuilding*>(F->Project()->ChildAt(0)));
    form.ShowBuilding();
    TModalAnswers answers;
    answers.Ok();
    BldPrnBtn(form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Messages.size(), 1);
    QVERIFY2(answers.Messages[0].startsWith("The logo " + QDir::toNativeSeparators(logo) + " cannot be used"),
             qPrintable(answers.Messages[0]));
    QCOMPARE(Opener.Opened.size(), 1);
    QVERIFY(!ReadBytes(form.StorageRoot + "vornhtm.xml").contains("<LOGO"));
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
