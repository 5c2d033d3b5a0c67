// Measured against design in the main window, through its real widgets: the deviation column and
// the verdict flags of the measured flows, the room totals in the room rows, the count of measured
// grilles and the building's deviations in the building panel, and F3 / Shift+F3 to the next grille
// to measure. None of it may change a record or the unsaved mark.

#include "formwidgets.h"
#include "gridrows.h"
#include "prjfixture.h"

#include "app/roomlistdelegate.h"
#include "app/verdictflag.h"
#include "model/exchange.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/languagexml.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTreeView>
#include <QtTest>

#include <optional>

namespace {

QString Text(const char* id) {
    return LanguageXml->LookupText(QString::fromLatin1(id));
}

QString Words(TFlowVerdict verdict) {
    return LanguageXml->LookupText(QString(VerdictTextId(verdict)));
}

struct TGrille {
    bool Supply;
    double Design;
    std::optional<double> Measured;
};

struct TRoom {
    QList<TGrille> Grilles;
};

// A started window with project P1 open and its building B1 shown; every grille measured as given.
struct TDeviationFixture : TPrjFixture {
    explicit TDeviationFixture(const QList<TRoom>& rooms, bool shown = true) {
        App.Settings.Values[QStringLiteral("SHOWDEVIATION")] = shown ? 1 : 0;
        TVornApp root(Storage);
        root.Load();
        auto* project = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
        project->ProjectNumber = QStringLiteral("NR1");
        project->Client = QStringLiteral("CLIENT");
        project->Executer = QStringLiteral("EXECUTER");
        project->VornNumber = QStringLiteral("V1");
        project->FanPositions = QStringList{QStringLiteral("ROOF")};
        project->RoomTypes = QStringList{QStringLiteral("OFFICE")};
        project->GrilleTypes = QStringList{QStringLiteral("DISC")};
        project->GrillePositions = QStringList{QStringLiteral("WALL")};
        project->GrilleSituations = QStringList{QStringLiteral("FREE")};
        auto* building = static_cast<TVornBuilding*>(project->CreateChild(QStringLiteral("B1")));
        building->FanPositionIn = building->FanPositionOut = QStringLiteral("ROOF");
        building->FanType = QStringLiteral("FAN");
        int number = 0;
        for (const TRoom& stored : rooms) {
            auto* room =
                static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("OFFICE%1").arg(++number)));
            room->RoomType = QStringLiteral("OFFICE");
            int s = 0;
            int e = 0;
            for (const TGrille& g : stored.Grilles) {
                auto* grille = static_cast<TVornGrille*>(room->CreateChild(
                    g.Supply ? QStringLiteral("SUPPLY%1").arg(++s) : QStringLiteral("EXHAUST%1").arg(++e)));
                grille->Supply = g.Supply;
                grille->DesignFlow = g.Design;
                grille->HasMeasuredFlow = g.Measured.has_value();
                grille->MeasuredFlow = g.Measured.value_or(0.0);
                grille->GrilleType = QStringLiteral("DISC");
                grille->Position = QStringLiteral("WALL");
                grille->Situation = QStringLiteral("FREE");
            }
        }
        QVERIFY(project->Save(NowDateTime()));
        Start();
        Open(QStringLiteral("P1"));
        Form->OpenProject().SetBuilding(
            static_cast<TVornBuilding*>(Project()->FindChild(QStringLiteral("B1"))));
        QVERIFY(Form->OpenProject().Building());
        Form->ShowBuilding();
    }

    QTreeView* Grid() const { return RoomList(*Form); }
    // The rows from top to bottom: each room row, then its grille rows.
    QList<TGridRow> Rows() const {
        QList<TGridRow> rows;
        for (int i = 0; i < TopRowCount(Grid()); ++i) {
            rows << TopRow(Grid(), i);
            for (int c = 0; c < TopRow(Grid(), i)->childCount(); ++c)
                rows << TopRow(Grid(), i)->child(c);
        }
        return rows;
    }
    qsizetype CurrentRow() const { return Rows().indexOf(CurrentGridRow(Grid())); }
    TVornGrille* Grille(int room, int grille) const {
        return static_cast<TVornGrille*>(Form->OpenProject().Building()->ChildAt(room)->ChildAt(grille));
    }
    // Texts with the window's decimal mark.
    QString Local(QString text) const { return text.replace(u'.', Form->OpenProject().DecimalMark()); }
    // The whole project as the exchange format writes it.
    QByteArray Snapshot() const {
        const QString path = App.Folder(QStringLiteral("snap")) + QStringLiteral("p.vorn");
        if (!ExportProject(Project(), path))
            return {};
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void PressF3(bool backwards = false) {
        // Through the window, as the window system delivers a key: shortcuts see it first.
        QTest::keyClick(Form->windowHandle(), Qt::Key_F3, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
};

} // namespace

class TestDeviation : public QObject {
    Q_OBJECT

private slots:
    void grilleFlagsAndDeviations();
    void roomRowShowsTheRoomTotals();
    void hiddenColumnLeavesTheGridAsItWas();
    void completenessInTheBuildingPanel();
    void nextToMeasureWrapsAcrossRooms();
    void nextToMeasureKeepsARefusedEntry();
    void nothingChangesARecordOrTheUnsavedMark();
    void pictureOfTheSample();
    void balancingColumnsIndexMarkAndPanel();
    void balancingPerRoomMakesEachRoomASystem();
    void balancingF3GoesToTheNextGrilleToThrottle();
    void headersWholeInEveryLanguage();
};

// Each kind of grille against the room tolerance of 15 %: the deviation cell, the flag of the
// measured flow (its verdict, colour, mark and words), and the measured flow's text left as it was.
void TestDeviation::grilleFlagsAndDeviations() {
    const struct {
        const char* Case;
        TGrille Grille;
        const char* Deviation;
        TFlowVerdict Verdict;
        const char* Measured;
    } cases[] = {
        {"within", {true, 100.0, 110.0}, "+10.0 %", TFlowVerdict::WithinTolerance, "+110.0"},
        {"at the tolerance", {true, 100.0, 115.0}, "+15.0 %", TFlowVerdict::WithinTolerance, "+115.0"},
        {"just above", {true, 100.0, 115.1}, "+15.1 %", TFlowVerdict::TooHigh, "+115.1"},
        {"above", {true, 80.0, 100.0}, "+25.0 %", TFlowVerdict::TooHigh, "+100.0"},
        {"missing", {true, 90.0, std::nullopt}, "x", TFlowVerdict::NotMeasured, "x"},
        {"design 0, nothing blows", {true, 0.0, 0.0}, "", TFlowVerdict::WithinTolerance, "+0.0"},
        {"design 0, it blows", {true, 0.0, 15.0}, "", TFlowVerdict::TooHigh, "+15.0"},
        {"below", {false, -100.0, -80.0}, "-20.0 %", TFlowVerdict::TooLow, "-80.0"},
        {"measured 0", {false, -50.0, 0.0}, "-100.0 %", TFlowVerdict::TooLow, "+0.0"},
        {"reversed", {false, -60.0, 20.0}, "-133.3 %", TFlowVerdict::Reversed, "+20.0"},
    };
    TRoom room;
    for (const auto& c : cases)
        room.Grilles << c.Grille;
    TDeviationFixture f({room});
    QCOMPARE(f.Rows().size(), qsizetype(std::size(cases)));

    // Supply grilles come first in the rows, as the cases do.
    for (qsizetype i = 0; i < f.Rows().size(); ++i) {
        const auto& c = cases[i];
        TGridRow row = f.Rows().at(i);
        const QString words = Words(c.Verdict);
        const QString deviation = f.Local(QString::fromUtf8(c.Deviation));
        const QString description =
            c.Grille.Measured && c.Grille.Design != 0.0 ? words + QStringLiteral(", ") + deviation : words;
        QVERIFY2(row.Grille()->DesignFlow == c.Grille.Design, c.Case);
        // (The first row is the room row: its room's totals follow on the lines below.)
        QCOMPARE(row->text(DeviationCol).section(u'\n', 0, 0), deviation);
        QCOMPARE(row->data(MeasuredCol, VerdictRole).toString(), QString(VerdictKey(c.Verdict)));
        QCOMPARE(row->data(MeasuredCol, Qt::AccessibleDescriptionRole).toString(), description);
        QCOMPARE(row->data(MeasuredCol, Qt::ToolTipRole).toString(), description);
        QCOMPARE(row->data(MeasuredCol, Qt::ForegroundRole).value<QBrush>().color(),
                 VerdictColour(c.Verdict));
        QVERIFY2(!row->data(MeasuredCol, Qt::DecorationRole).value<QIcon>().isNull(), c.Case);
        QCOMPARE(row->text(MeasuredCol), f.Local(QString::fromLatin1(c.Measured)));
    }
    // The marks tell every verdict apart without colour.
    QSet<QChar> marks;
    for (int v = 0; v <= int(TFlowVerdict::Incomplete); ++v)
        marks.insert(VerdictMark(TFlowVerdict(v)));
    QCOMPARE(marks.size(), 6);
}

// A room row shows its first grille's deviation and, below it, the room's total per kind as the
// report judges it: the measured part of an incomplete kind, with the words for screen readers.
void TestDeviation::roomRowShowsTheRoomTotals() {
    TDeviationFixture f({{{{true, 100.0, 110.0}, {true, 100.0, std::nullopt}, {false, -50.0, -40.0}}},
                         {{{false, -40.0, std::nullopt}}}});
    TGridRow first = TopRow(f.Grid(), 0);
    const QString sigma(QChar(0x03A3));
    QCOMPARE(first->text(DeviationCol),
             f.Local(QStringLiteral("+10.0 %\n") + sigma + u' ' + Text("SUPPLY") +
                     QStringLiteral(" +10.0 % ") + VerdictMark(TFlowVerdict::Incomplete) + u'\n' + sigma +
                     u' ' + Text("EXHAUST") + QStringLiteral(" -20.0 % ") +
                     VerdictMark(TFlowVerdict::TooLow)));
    const QString description = first->data(DeviationCol, Qt::AccessibleDescriptionRole).toString();
    QVERIFY2(description.startsWith(Text("TOTAL_SUPPLY") + QStringLiteral(": ") + Text("INCOMPLETE") +
                                    f.Local(QStringLiteral(", +10.0 %, 1 ")) + Text("OF") +
                                    QStringLiteral(" 2 ") + Text("GRILLES_MEASURED")),
             qPrintable(description));
    QVERIFY(description.contains(Text("TOTAL_EXHAUST") + QStringLiteral(": ") + Text("TOO_LOW")));
    // Every line fits the column uncut (the longest words of the four languages' totals).
    const QFontMetrics metrics(f.Grid()->font());
    for (const QString& line : first->text(DeviationCol).split(u'\n'))
        QVERIFY2(metrics.horizontalAdvance(line) + 8 <= f.Grid()->columnWidth(DeviationCol),
                 qPrintable(line));
    // A grille row has its own deviation only.
    QCOMPARE(first->child(1)->text(DeviationCol), f.Local(QStringLiteral("-20.0 %")));
    // A room of one exhaust grille, not measured.
    QCOMPARE(TopRow(f.Grid(), 1)->text(DeviationCol), QStringLiteral("x\n") + sigma + u' ' + Text("EXHAUST") +
                                                          QStringLiteral(" x ") +
                                                          VerdictMark(TFlowVerdict::NotMeasured));

    // A design flow typed in follows at once, with its room's total.
    SetCurrentCell(f.Grid(), first, DesignCol);
    auto* editor = qobject_cast<QLineEdit*>(GridDelegate(*f.Form)->OpenEditor());
    QVERIFY(editor != nullptr);
    editor->setText(QStringLiteral("110"));
    editor->setModified(true);
    QVERIFY(RoomsPanel(*f.Form)->CommitRoomListEdit());
    QVERIFY(first->text(DeviationCol).startsWith(f.Local(QStringLiteral("+0.0 %\n"))));
    QCOMPARE(first->data(MeasuredCol, VerdictRole).toString(), QStringLiteral("ok"));
}

// Off, the grid has its nine columns of 120 pixels and no flags; on, the deviation column comes
// after the measured flow (nine columns sharing the width of eight beside the temperature).
// The switch is stored as SHOWDEVIATION and read at start.
void TestDeviation::hiddenColumnLeavesTheGridAsItWas() {
    TDeviationFixture f({{{{true, 100.0, 130.0}, {false, -50.0, std::nullopt}}}}, false);
    const auto widths = [&f] {
        QList<int> list;
        for (int c = 0; c < f.Grid()->model()->columnCount(); ++c)
            list << (f.Grid()->isColumnHidden(c) ? 0 : f.Grid()->columnWidth(c));
        return list;
    };
    const auto flagged = [&f] {
        for (TGridRow row : f.Rows()) {
            for (const int role : {int(Qt::DecorationRole), int(Qt::ForegroundRole),
                                   int(Qt::AccessibleDescriptionRole), int(Qt::ToolTipRole), VerdictRole})
                if (row->data(MeasuredCol, role).isValid())
                    return true;
        }
        return false;
    };
    const QList<int> partWidths{120, 120, 120, 120, 120, 120, 120, 120, 0};
    QVERIFY(!ShowDeviationBox(*f.Form)->isChecked());
    QCOMPARE(f.Grid()->model()->columnCount(), int(RoomListColumnCount));
    QCOMPARE(widths(), partWidths);
    QVERIFY(!flagged());

    ShowDeviationBox(*f.Form)->setChecked(true);
    QCOMPARE(f.App.Settings.Values.value(QStringLiteral("SHOWDEVIATION")), QVariant(1));
    QCOMPARE(f.Grid()->model()->columnCount(), int(RoomListColumnCount) + 1);
    QCOMPARE(HeaderText(f.Grid(), DeviationCol), Text("DEVIATION") + QStringLiteral(" [%]"));
    // The deviation column takes the width its room totals need from the others: the grid is
    // as wide as with eight columns.
    const auto total = [&widths] {
        int sum = 0;
        for (const int w : widths())
            sum += w;
        return sum;
    };
    QCOMPARE(total(), 8 * 120 - 6);
    QVERIFY(f.Grid()->columnWidth(DeviationCol) >= 106);
    QVERIFY(f.Grid()->columnWidth(RoomCol) >= 96);
    QVERIFY(flagged());
    // The deviation column shows right after the measured flow.
    QCOMPARE(f.Grid()->header()->visualIndex(DeviationCol), f.Grid()->header()->visualIndex(MeasuredCol) + 2);
    ShowTempBox(*f.Form)->setChecked(false);
    QCOMPARE(total(), 8 * 120);
    QCOMPARE(widths().at(TempCol), 0);
    QVERIFY(f.Grid()->columnWidth(DeviationCol) >= 120);
    ShowTempBox(*f.Form)->setChecked(true);

    ShowDeviationBox(*f.Form)->setChecked(false);
    QCOMPARE(f.App.Settings.Values.value(QStringLiteral("SHOWDEVIATION")), QVariant(0));
    QCOMPARE(f.Grid()->model()->columnCount(), int(RoomListColumnCount));
    QCOMPARE(widths(), partWidths);
    QVERIFY(!flagged());

    // A window started with the switch stored on shows the column at once.
    TDeviationFixture on({{{{true, 100.0, 130.0}}}}, true);
    QVERIFY(ShowDeviationBox(*on.Form)->isChecked());
    QCOMPARE(on.Grid()->model()->columnCount(), int(RoomListColumnCount) + 1);
    QCOMPARE(TopRow(on.Grid(), 0)->data(MeasuredCol, VerdictRole).toString(), QStringLiteral("high"));
}

// "2 of 3 grilles measured" under the totals; beside them the deviation of each kind whose grilles
// are all measured, judged with the building tolerance (10 % where a grille has 15 %), and again
// with the tolerances of the report settings once they change.
void TestDeviation::completenessInTheBuildingPanel() {
    TDeviationFixture f({{{{true, 100.0, 104.0}, {true, 100.0, std::nullopt}, {false, -100.0, -112.0}}}});
    TMainForm& form = *f.Form;
    QCOMPARE(CompletenessLab(form)->text(),
             QStringLiteral("2 ") + Text("OF") + QStringLiteral(" 3 ") + Text("GRILLES_MEASURED"));
    QVERIFY(!SupplyDeviationEdit(form)->isVisibleTo(&form));
    QVERIFY(ExhaustDeviationEdit(form)->isVisibleTo(&form));
    QVERIFY(DeviationLab(form)->isVisibleTo(&form));
    QCOMPARE(ExhaustDeviationEdit(form)->text(),
             f.Local(QStringLiteral("+12.0 % ")) + VerdictMark(TFlowVerdict::TooHigh));
    // The tooltip names the figures the deviation stands on.
    QCOMPARE(ExhaustDeviationEdit(form)->toolTip(),
             Text("TOO_HIGH") + f.Local(QStringLiteral(", +12.0 %: ")) + Text("MEASURED") +
                 f.Local(QStringLiteral(" -112.0, ")) + Text("DESIGN_OF_MEASURED") +
                 f.Local(QStringLiteral(" -100.0")));
    QCOMPARE(ExhaustDeviationEdit(form)->accessibleDescription(), ExhaustDeviationEdit(form)->toolTip());
    QCOMPARE(ExhaustDeviationEdit(form)->accessibleName(),
             ExhaustLab(form)->text() + QStringLiteral(", ") + DeviationLab(form)->text());
    // The grille itself is within the room tolerance.
    QCOMPARE(f.Rows().at(2)->data(MeasuredCol, VerdictRole).toString(), QStringLiteral("ok"));

    // Measured in the meantime: the panel follows with the totals.
    f.Grille(0, 1)->HasMeasuredFlow = true;
    f.Grille(0, 1)->MeasuredFlow = 100.0;
    form.ShowTotals();
    QCOMPARE(CompletenessLab(form)->text(),
             QStringLiteral("3 ") + Text("OF") + QStringLiteral(" 3 ") + Text("GRILLES_MEASURED"));
    QVERIFY(SupplyDeviationEdit(form)->isVisibleTo(&form));
    QCOMPARE(SupplyDeviationEdit(form)->text(),
             f.Local(QStringLiteral("+2.0 % ")) + VerdictMark(TFlowVerdict::WithinTolerance));

    // Tolerances of 20 % in the report settings: read again where the report settings change.
    f.App.Settings.Values[QStringLiteral("Report/Profile")] = QStringLiteral("CUSTOM");
    f.App.Settings.Values[QStringLiteral("Report/RoomTolerance")] = 20;
    f.App.Settings.Values[QStringLiteral("Report/BuildingTolerance")] = 20;
    form.RefreshVerdicts();
    QCOMPARE(ExhaustDeviationEdit(form)->text(),
             f.Local(QStringLiteral("+12.0 % ")) + VerdictMark(TFlowVerdict::WithinTolerance));
    // The one-sided profile (extract rates): more than design never fails, in the panel and the
    // grid alike; at 10 % both sides the exhaust and its grille would be too high.
    f.App.Settings.Values[QStringLiteral("Report/Profile")] = QStringLiteral("MINIMUM");
    f.App.Settings.Values[QStringLiteral("Report/RoomTolerance")] = 10;
    f.App.Settings.Values[QStringLiteral("Report/BuildingTolerance")] = 10;
    form.RefreshVerdicts();
    QCOMPARE(ExhaustDeviationEdit(form)->text(),
             f.Local(QStringLiteral("+12.0 % ")) + VerdictMark(TFlowVerdict::WithinTolerance));
    QCOMPARE(f.Rows().at(2)->data(MeasuredCol, VerdictRole).toString(), QStringLiteral("ok"));
    f.App.Settings.Values[QStringLiteral("Report/Profile")] = QStringLiteral("CUSTOM");
    f.App.Settings.Values[QStringLiteral("Report/RoomTolerance")] = 20;
    f.App.Settings.Values[QStringLiteral("Report/BuildingTolerance")] = 20;
    form.RefreshVerdicts();

    // A design flow typed into the grid: the complete exhaust is judged again at once.
    const auto type = [&f](TGridRow row, const QString& text) {
        SetCurrentCell(f.Grid(), row, DesignCol);
        auto* editor = qobject_cast<QLineEdit*>(GridDelegate(*f.Form)->OpenEditor());
        QVERIFY(editor != nullptr);
        editor->setText(text);
        editor->setModified(true);
        QVERIFY(RoomsPanel(*f.Form)->CommitRoomListEdit());
    };
    type(f.Rows().at(2), QStringLiteral("112"));
    QCOMPARE(ExhaustDeviationEdit(form)->text(),
             f.Local(QStringLiteral("+0.0 % ")) + VerdictMark(TFlowVerdict::WithinTolerance));
    // A supply grille left unmeasured again: the supply is incomplete, and a design typed in
    // leaves it so, with the count as it was.
    f.Grille(0, 1)->HasMeasuredFlow = false;
    form.ShowTotals();
    QVERIFY(!SupplyDeviationEdit(form)->isVisibleTo(&form));
    type(f.Rows().at(0), QStringLiteral("90"));
    QVERIFY(!SupplyDeviationEdit(form)->isVisibleTo(&form));
    QCOMPARE(CompletenessLab(form)->text(),
             QStringLiteral("2 ") + Text("OF") + QStringLiteral(" 3 ") + Text("GRILLES_MEASURED"));
    f.Grille(0, 1)->HasMeasuredFlow = true;
    form.ShowTotals();
    QCOMPARE(SupplyDeviationEdit(form)->text(),
             f.Local(QStringLiteral("+7.4 % ")) + VerdictMark(TFlowVerdict::WithinTolerance));

    // Without a building the panel shows nothing of it.
    form.ClearBuilding();
    form.ShowCompleteness();
    QVERIFY(CompletenessLab(form)->text().isEmpty());
    QVERIFY(!ExhaustDeviationEdit(form)->isVisibleTo(&form));
}

// F3 goes to the next grille out of tolerance or not measured after the current row, across rooms
// and round from the end; Shift+F3 goes back. The measured flow becomes the current cell. With every
// grille within tolerance a message says the building is complete and the focus stays.
void TestDeviation::nextToMeasureWrapsAcrossRooms() {
    // Rows: 0 ok, 1 too high, 2 ok | 3 not measured, 4 ok | 5 reversed.
    TDeviationFixture f({{{{true, 100.0, 100.0}, {true, 100.0, 130.0}, {false, -50.0, -50.0}}},
                         {{{true, 100.0, std::nullopt}, {true, 90.0, 90.0}}},
                         {{{false, -30.0, 10.0}}}},
                        false);
    TMainForm& form = *f.Form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    RoomsPanel(form)->EndRoomListEdit();
    RoomList(form)->setCurrentIndex(QModelIndex());
    PrjEdit(form)->setFocus();

    QList<qsizetype> visited;
    for (int i = 0; i < 4; ++i) {
        f.PressF3();
        visited << f.CurrentRow();
    }
    QCOMPARE(visited, (QList<qsizetype>{1, 3, 5, 1}));
    QCOMPARE(RoomList(form)->currentIndex().column(), int(DesignCol));
    // The design flow's editor is open: what is typed goes into the cell.
    QVERIFY(RoomList(form)->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(QApplication::focusWidget(), GridDelegate(form)->OpenEditor());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("120"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.Grille(0, 1)->DesignFlow, 120.0);
    f.Grille(0, 1)->DesignFlow = 100.0;
    form.ShowBuilding();
    SetCurrentCell(RoomList(form), f.Rows().at(1), DesignCol);
    RoomsPanel(form)->EndRoomListEdit();

    visited.clear();
    for (int i = 0; i < 3; ++i) {
        f.PressF3(true);
        visited << f.CurrentRow();
    }
    QCOMPARE(visited, (QList<qsizetype>{5, 3, 1}));

    // The button does what F3 does, and says so in its tooltip.
    QCOMPARE(NextGrilleBtn(form)->text(), Text("NEXT_TO_MEASURE"));
    QCOMPARE(NextGrilleBtn(form)->toolTip(), Text("NEXT_TO_MEASURE_HINT"));
    NextGrilleBtn(form)->click();
    QCOMPARE(f.CurrentRow(), 3);

    // All measured and within tolerance.
    f.Grille(0, 1)->MeasuredFlow = 100.0;
    f.Grille(1, 0)->HasMeasuredFlow = true;
    f.Grille(1, 0)->MeasuredFlow = 100.0;
    f.Grille(2, 0)->MeasuredFlow = -30.0;
    TMessageRecord shown;
    AcceptMessageBox(&shown);
    f.PressF3();
    QTRY_VERIFY(shown.Shown);
    QCOMPARE(shown.Text, Text("BUILDING_COMPLETE"));
    QCOMPARE(shown.Title, form.windowTitle());
    QCOMPARE(f.CurrentRow(), 3);
}

// Rows: 0 supply 80 %, 1 supply 120 %, 2 exhaust 100 % | 3 supply 90 %, 4 unmeasured, 5 reversed.
const QList<TRoom> BalancingRooms = {
    {{{true, 100.0, 80.0}, {true, 100.0, 120.0}, {false, -50.0, -50.0}}},
    {{{true, 100.0, 90.0}, {true, 100.0, std::nullopt}, {true, 60.0, -20.0}}}};

// The balancing switch: its columns beside the deviation's (hidden while that switch is off), the
// ratio, target and adjust-by of every grille with the index grille marked for eye and screen
// reader, the figures of each system under the building totals, and all of it following an edit.
void TestDeviation::balancingColumnsIndexMarkAndPanel() {
    TDeviationFixture f(BalancingRooms, false);
    TMainForm& form = *f.Form;
    QCOMPARE(f.Grid()->model()->columnCount(), int(RoomListColumnCount));
    QVERIFY(BalancingLab(form)->isHidden());

    ShowBalancingBox(form)->click();
    QCOMPARE(ShowBalancingBox(form)->text(), Text("BALANCING"));
    QCOMPARE(f.App.Settings.Values.value(QStringLiteral("SHOWBALANCING")).toInt(), 1);
    QCOMPARE(f.Grid()->model()->columnCount(), int(BalancingColumnCount));
    QVERIFY(f.Grid()->isColumnHidden(DeviationCol));
    QCOMPARE(HeaderText(f.Grid(), RatioCol), Text("RATIO_HEADER"));
    QCOMPARE(HeaderText(f.Grid(), AdjustCol), Text("ADJUST_HEADER"));

    const QList<TGridRow> rows = f.Rows();
    const auto cells = [&](int row) {
        return QStringList{rows[row]->text(RatioCol), rows[row]->text(TargetCol), rows[row]->text(AdjustCol)}
            .join(u'|');
    };
    QCOMPARE(cells(0), f.Local(QStringLiteral("80.0 \u25C6|+80.0|+0.0")));
    QCOMPARE(cells(1), f.Local(QStringLiteral("120.0|+80.0|-40.0")));
    QCOMPARE(cells(2), f.Local(QStringLiteral("100.0 \u25C6|-50.0|+0.0")));
    QCOMPARE(cells(3), f.Local(QStringLiteral("90.0|+80.0|-10.0")));
    QCOMPARE(cells(4), f.Local(QStringLiteral("|+80.0|")));
    QCOMPARE(cells(5), f.Local(QStringLiteral("|+48.0|+68.0")));
    QVERIFY(rows[0]->data(RatioCol, BalanceIndexRole).toBool());
    QVERIFY(!rows[3]->data(RatioCol, BalanceIndexRole).toBool());
    QCOMPARE(rows[0]->data(RatioCol, Qt::AccessibleDescriptionRole).toString(), Text("INDEX_GRILLE"));
    QVERIFY(rows[3]->data(RatioCol, Qt::AccessibleDescriptionRole).isNull());

    QVERIFY(!BalancingLab(form)->isHidden());
    QCOMPARE(BalancingLab(form)->text(),
             f.Local(QStringLiteral(
                         "%1 75.0 %, %2 50.0 %, %3 +25.0 % \u2717   %4 100.0 %, %2 0.0 %, %3 +0.0 % \u2713"))
                 .arg(Text("SUPPLY"), Text("SPREAD"), Text("FAN_STEP"), Text("EXHAUST")));
    const QString words = BalancingLab(form)->accessibleDescription();
    QVERIFY2(words.startsWith(f.Local(QStringLiteral("%1: %2 75.0 %, %3 50.0 %, %4 +25.0 %, %5; "))
                                  .arg(Text("SUPPLY"), Text("SYSTEM_RATIO"), Text("SPREAD"), Text("FAN_STEP"),
                                       Text("NOT_PROPORTIONAL"))),
             qPrintable(words));
    QCOMPARE(BalancingLab(form)->toolTip(),
             QString(words).replace(QStringLiteral("; "), QStringLiteral("\n")));

    // A design flow typed in moves its grille's target; 120 of 150 ties with the index, which stays.
    SetCurrentCell(f.Grid(), rows[1], DesignCol);
    auto* editor = qobject_cast<QLineEdit*>(GridDelegate(form)->OpenEditor());
    QVERIFY(editor != nullptr);
    editor->setText(QStringLiteral("150"));
    editor->setModified(true);
    QVERIFY(RoomsPanel(form)->CommitRoomListEdit());
    QCOMPARE(cells(1), f.Local(QStringLiteral("80.0|+120.0|+0.0")));
    QCOMPARE(cells(0), f.Local(QStringLiteral("80.0 \u25C6|+80.0|+0.0")));

    // With both switches the deviation column shows between; each goes on its own.
    ShowDeviationBox(form)->click();
    QCOMPARE(f.Grid()->model()->columnCount(), int(BalancingColumnCount));
    QVERIFY(!f.Grid()->isColumnHidden(DeviationCol));
    ShowBalancingBox(form)->click();
    QCOMPARE(f.Grid()->model()->columnCount(), int(DeviationCol + 1));
    QVERIFY(BalancingLab(form)->isHidden());
    QCOMPARE(f.App.Settings.Values.value(QStringLiteral("SHOWBALANCING")).toInt(), 0);
    ShowDeviationBox(form)->click();
    QCOMPARE(f.Grid()->model()->columnCount(), int(RoomListColumnCount));
}

// The per-room switch, usable only with balancing on: each room's kinds become systems of their
// own, so the second room's supply gets its own index and targets, and the panel names the rooms.
void TestDeviation::balancingPerRoomMakesEachRoomASystem() {
    TDeviationFixture f(BalancingRooms, false);
    TMainForm& form = *f.Form;
    QVERIFY(!BalanceByRoomBox(form)->isEnabled());
    ShowBalancingBox(form)->click();
    QVERIFY(BalanceByRoomBox(form)->isEnabled());
    BalanceByRoomBox(form)->click();
    QCOMPARE(BalanceByRoomBox(form)->text(), Text("PER_ROOM"));
    QCOMPARE(f.App.Settings.Values.value(QStringLiteral("BALANCEBYROOM")).toInt(), 1);

    const QList<TGridRow> rows = f.Rows();
    const auto cells = [&](int row) {
        return QStringList{rows[row]->text(RatioCol), rows[row]->text(TargetCol), rows[row]->text(AdjustCol)}
            .join(u'|');
    };
    QCOMPARE(cells(0), f.Local(QStringLiteral("80.0 \u25C6|+80.0|+0.0")));
    QCOMPARE(cells(3), f.Local(QStringLiteral("90.0 \u25C6|+90.0|+0.0")));
    QCOMPARE(cells(4), f.Local(QStringLiteral("|+90.0|")));
    QCOMPARE(cells(5), f.Local(QStringLiteral("|+54.0|+74.0")));
    const QString firstRoom = rows[0]->text(RoomCol); // as the grid names the rooms
    const QString secondRoom = rows[3]->text(RoomCol);
    QVERIFY2(BalancingLab(form)->text().startsWith(firstRoom + u' ' + Text("SUPPLY")),
             qPrintable(BalancingLab(form)->text()));
    QVERIFY(BalancingLab(form)->text().contains(secondRoom + u' ' + Text("SUPPLY")));

    // Off again: one system per kind over the building, as before.
    BalanceByRoomBox(form)->click();
    QCOMPARE(f.App.Settings.Values.value(QStringLiteral("BALANCEBYROOM")).toInt(), 0);
    QCOMPARE(cells(3), f.Local(QStringLiteral("90.0|+80.0|-10.0")));
    ShowBalancingBox(form)->click();
    QVERIFY(!BalanceByRoomBox(form)->isEnabled());
}

// With the balancing switch on, F3 goes to the next grille to throttle, largest ratio first over
// both kinds and rooms, and round; Shift+F3 goes back; with none left a message says so.
void TestDeviation::balancingF3GoesToTheNextGrilleToThrottle() {
    TDeviationFixture f(BalancingRooms, false);
    TMainForm& form = *f.Form;
    ShowBalancingBox(form)->click();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    RoomsPanel(form)->EndRoomListEdit();
    RoomList(form)->setCurrentIndex(QModelIndex());
    PrjEdit(form)->setFocus();

    QList<qsizetype> visited;
    for (int i = 0; i < 3; ++i) {
        f.PressF3();
        visited << f.CurrentRow();
    }
    QCOMPARE(visited, (QList<qsizetype>{1, 3, 1}));
    QCOMPARE(RoomList(form)->currentIndex().column(), int(DesignCol));
    f.PressF3(true);
    QCOMPARE(f.CurrentRow(), 3);

    f.Grille(0, 1)->MeasuredFlow = 80.0;
    f.Grille(1, 0)->MeasuredFlow = 80.0;
    TMessageRecord shown;
    AcceptMessageBox(&shown);
    f.PressF3();
    QTRY_VERIFY(shown.Shown);
    QCOMPARE(shown.Text, Text("NOTHING_TO_THROTTLE"));
    QCOMPARE(f.CurrentRow(), 3);
}

// A design flow that would be refused keeps its editor: F3 shows the refusal and goes nowhere.
void TestDeviation::nextToMeasureKeepsARefusedEntry() {
    TDeviationFixture f({{{{true, 100.0, 100.0}, {true, 100.0, std::nullopt}}}}, false);
    TMainForm& form = *f.Form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    SetCurrentCell(RoomList(form), TopRow(RoomList(form), 0), DesignCol);
    auto* editor = qobject_cast<QLineEdit*>(GridDelegate(form)->OpenEditor());
    QVERIFY(editor != nullptr);
    editor->setText(QStringLiteral("abc"));
    editor->setModified(true);
    TMessageRecord shown;
    AcceptMessageBox(&shown);
    f.PressF3();
    QTRY_VERIFY(shown.Shown);
    QCOMPARE(f.CurrentRow(), 0);
    QCOMPARE(RoomList(form)->currentIndex().column(), int(DesignCol));
    QCOMPARE(f.Grille(0, 0)->DesignFlow, 100.0);
}

// The switch, the flags, the panel's figures and F3 read the records only: the project is written
// out the same before and after, and an unsaved mark that was off stays off.
void TestDeviation::nothingChangesARecordOrTheUnsavedMark() {
    TDeviationFixture f({{{{true, 100.0, 130.0}, {false, -50.0, std::nullopt}}}, {{{true, 0.0, 5.0}}}},
                        false);
    TMainForm& form = *f.Form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.OpenProject().SetUnsaved(false);
    const QByteArray before = f.Snapshot();
    QVERIFY(!before.isEmpty());

    ShowDeviationBox(form)->setChecked(true);
    ShowTempBox(form)->setChecked(false);
    for (int i = 0; i < 4; ++i)
        f.PressF3(i % 2 == 1);
    NextGrilleBtn(form)->click();
    form.RefreshVerdicts();
    ShowDeviationBox(form)->setChecked(false);

    QVERIFY(!form.OpenProject().Unsaved());
    QCOMPARE(f.Snapshot(), before);
}

// Not a check: with VORNIX_PICTURE_DIR set, the sample's first building with the deviation shown
// is saved there as deviation-sample-<language>.png (the language from VORNIX_PICTURE_LANGUAGE).
// Run it on a real display (Xvfb) for the pictures of the guide.
void TestDeviation::pictureOfTheSample() {
    const QString folder = qEnvironmentVariable("VORNIX_PICTURE_DIR");
    if (folder.isEmpty())
        QSKIP("VORNIX_PICTURE_DIR is not set");
    const QString language = qEnvironmentVariable("VORNIX_PICTURE_LANGUAGE", QStringLiteral("ENG"));
    TPrjFixture f;
    {
        TVornApp root(f.Storage);
        root.Load();
        auto* project = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("SAMPLE")));
        QVERIFY(ImportProject(project, QStringLiteral(VORNIX_PROGRAM_DIR "/vornsample.vorn")));
        QVERIFY(project->Save(NowDateTime()));
    }
    f.App.Settings.Values[QStringLiteral("LANGUAGEID")] = language;
    f.App.Settings.Values[QStringLiteral("SHOWTEMP")] = 1;
    f.App.Settings.Values[QStringLiteral("SHOWDEVIATION")] = 1;
    // With VORNIX_PICTURE_BALANCING set, the balancing switch is on as well.
    const bool balancing = qEnvironmentVariableIsSet("VORNIX_PICTURE_BALANCING");
    f.App.Settings.Values[QStringLiteral("SHOWBALANCING")] = balancing ? 1 : 0;
    f.Start();
    f.Open(QStringLiteral("SAMPLE"));
    f.Form->OpenProject().SetBuilding(static_cast<TVornBuilding*>(f.Project()->ChildAt(0)));
    f.Form->ShowBuilding();
    f.Form->activateWindow();
    QTest::qWait(500);
    NextGrilleBtn(*f.Form)->click();
    QTest::qWait(300);
    QVERIFY(f.Form->grab().save(
        folder + (balancing ? QStringLiteral("/balancing-sample-") : QStringLiteral("/deviation-sample-")) +
        language.toLower() + QStringLiteral(".png")));
}

// With the temperature, deviation and balancing columns shown in a window 1024 pixels wide, each
// grid header and the building panel's column labels show their whole text, wrapped where needed,
// in every language: no word runs past its section or label, no line falls below it, and no text
// is shortened with an ellipsis.
void TestDeviation::headersWholeInEveryLanguage() {
    TDeviationFixture f({{{{true, 100.0, 90.0}, {false, -50.0, -40.0}}}});
    TMainForm& form = *f.Form;
    ShowTempBox(form)->setChecked(true);
    ShowBalancingBox(form)->click();
    form.resize(TMainForm::FormWidth, TMainForm::FormHeight);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTreeView* grid = RoomList(form);
    QComboBox* languages = LanguageCB(form);
    QHeaderView* header = grid->header();
    // What a section's text may take: the section less the style's margins and the padding
    // and border the window's style sheet gives the sections.
    const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 3;
    const QFontMetrics headerFont(header->font());
    const auto fits = [](const QFontMetrics& metrics, const QRect& room, const QString& text) {
        const QRect need = metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text);
        return need.width() <= room.width() && need.height() <= room.height();
    };
    QCOMPARE(languages->count(), 4);
    for (int i = 0; i < languages->count(); ++i) {
        languages->setCurrentIndex(i);
        form.LanguageCBChange();
        form.ShowBuilding();
        QApplication::processEvents();
        QStringList faults;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                continue;
            const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
            const QRect room(0, 0, header->sectionSize(c) - 2 * margin, header->height() - 2 * margin);
            // A header shortened to one line with an ellipsis loses its unit.
            const bool elided =
                header->textElideMode() != Qt::ElideNone && headerFont.horizontalAdvance(text) > room.width();
            if (elided || !fits(headerFont, room, text))
                faults << QStringLiteral("header %1 \"%2\" in %3x%4")
                              .arg(c)
                              .arg(text)
                              .arg(room.width())
                              .arg(room.height());
        }
        for (const char* name : {"DesignLab", "MeasuredLab", "DeviationLab"}) {
            auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY(label);
            const QRect room = label->contentsRect();
            if (!fits(QFontMetrics(label->font()), room, label->text()))
                faults << QStringLiteral("%1 \"%2\" in %3x%4")
                              .arg(QString::fromLatin1(name), label->text())
                              .arg(room.width())
                              .arg(room.height());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(languages->currentText() + QStringLiteral(": ") +
                                              faults.join(QStringLiteral("; "))));
    }
    // Without the balancing columns the grid's columns fit its width in every language: the
    // deviation column at the right is not cut by the edge, and nothing needs scrolling.
    ShowBalancingBox(form)->click();
    for (int i = 0; i < languages->count(); ++i) {
        languages->setCurrentIndex(i);
        form.LanguageCBChange();
        QApplication::processEvents();
        QVERIFY2(header->length() <= grid->viewport()->width(),
                 qPrintable(QStringLiteral("%1: columns %2 wide in %3")
                                .arg(languages->currentText())
                                .arg(header->length())
                                .arg(grid->viewport()->width())));
    }
}

QTEST_MAIN(TestDeviation)
#include "tst_deviation.moc"
