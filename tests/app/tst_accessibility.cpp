// What a screen reader finds: every visible input of the main window (a project and a building
// open, so both panels and the room grid are shown) and of every dialog has a name in English
// and in German, the names set by the program follow a language switch, and Tab walks the main
// window's fields in the order the window shows them.

#include "formwidgets.h"
#include "gridrows.h"
#include "prjfixture.h"

#include "app/editdatabasedlg.h"
#include "app/edititemdlg.h"
#include "app/roomlistdelegate.h"
#include "app/selectbldsdlg.h"
#include "dialogs/confirmdlg.h"
#include "dialogs/diskselectdlg.h"
#include "dialogs/exchangefiledlg.h"
#include "dialogs/openblddlg.h"
#include "dialogs/openprjdlg.h"
#include "dialogs/roomdlg.h"
#include "model/exchange.h"
#include "model/listdatabase.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vornproject.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>

namespace {

// The fields, lists and buttons a user reaches. The line edit inside a spin box or a combo box
// and a view's header are parts of the input they belong to, which carries the name.
bool IsInput(const QWidget* w) {
    if (qobject_cast<const QHeaderView*>(w))
        return false;
    const QWidget* parent = w->parentWidget();
    if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
        return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

// The object name, or for Qt's own unnamed parts the class and the named ancestor.
QString Describe(const QWidget* w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString path = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (!p->objectName().isEmpty())
            return path + QStringLiteral(" in ") + p->objectName();
    }
    return path;
}

QString AccessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a != nullptr ? a->text(QAccessible::Name) : QString();
}

// The visible inputs of the window, each with its accessible name.
QList<QPair<QWidget*, QString>> Inputs(QWidget* window) {
    QList<QPair<QWidget*, QString>> inputs;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() == window && w->isVisible() && IsInput(w))
            inputs.append({w, AccessibleName(w)});
    }
    return inputs;
}

// The inputs without a name, or empty text when all have one. A drop-down list whose name is
// only its chosen entry says nothing about what it is for: it counts as unnamed.
QString Unnamed(QWidget* window) {
    const auto inputs = Inputs(window);
    if (inputs.isEmpty())
        return window->objectName() + QStringLiteral(": no inputs found");
    QStringList unnamed;
    for (const auto& [w, name] : inputs) {
        const auto* box = qobject_cast<const QComboBox*>(w);
        if (name.trimmed().isEmpty() || (box != nullptr && name == box->currentText()))
            unnamed << Describe(w);
    }
    if (unnamed.isEmpty())
        return QString();
    return window->objectName() + QStringLiteral(": no accessible name for ") +
           unnamed.join(QStringLiteral(", "));
}

// Chooses a language in the box as the user does.
void Choose(TMainForm& form, const QString& id) {
    const int index = LanguageCB(form)->findData(id);
    QVERIFY(index >= 0);
    LanguageCB(form)->setCurrentIndex(index);
    emit LanguageCB(form)->activated(index);
}

// The name a widget takes a focus for: Qt's own parts of an input count as the input.
QString FocusName(QWidget* w) {
    while (w != nullptr && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w != nullptr ? w->objectName() : QString();
}

// Everything a dialog borrows from its caller, kept alive while the dialog is shown.
struct TDialogHost {
    QString Text = QStringLiteral("HALL");
    QString RoomType;
    int Rooms = 0;
    int Supply = 1;
    int Exhaust = 1;
    QString SupplyType;
    QString ExhaustType;
    bool Changed = false;
    TVornBuilding* Building = nullptr;
    TVornProject* Project = nullptr;
    TStorageTarget Target = TStorageTarget::None();
    TListItems Items;
    std::unique_ptr<TExchangeFileDlg> ImportDlg;
    std::unique_ptr<TExchangeFileDlg> ExportDlg;
    // Destroyed first: it may refer to everything above.
    std::unique_ptr<QDialog> Dialog;
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowInputsAreNamed();
    void dialogInputsAreNamed_data();
    void dialogInputsAreNamed();
    void tabFollowsTheReadingOrder();
    void returnPressesTheFocusedButton();

private:
    void MakeDialog(const QString& which, TDialogHost& host);

    std::unique_ptr<TPrjFixture> F;
};

// The sample project with its first building shown.
void TestAccessibility::initTestCase() {
    F = std::make_unique<TPrjFixture>();
    {
        TVornApp root(F->Storage);
        root.Load();
        auto* project = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("SAMPLE")));
        QVERIFY(ImportProject(project, QStringLiteral(VORNIX_PROGRAM_DIR "/vornsample.vorn")));
        QVERIFY(project->Save(NowDateTime()));
    }
    F->Start();
    F->Open(QStringLiteral("SAMPLE"));
    QVERIFY(F->Project() != nullptr && F->Project()->ChildCount() > 0);
    F->Form->OpenProject().SetBuilding(static_cast<TVornBuilding*>(F->Project()->ChildAt(0)));
    F->Form->ShowBuilding();
    QVERIFY(RoomList(*F->Form)->isVisible());
    QVERIFY(F->Form->BldPanelExpanded() && F->Form->PrjPanelExpanded());
}

void TestAccessibility::cleanupTestCase() {
    if (F && F->Form)
        F->Form->OpenProject().SetUnsaved(false);
    F.reset();
}

// Every input is named in both languages; a cell editor of the grid too. The names the program
// gives itself (inputs without a label of their own) change with the language.
void TestAccessibility::mainWindowInputsAreNamed() {
    TMainForm& form = *F->Form;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Vornix"));
    QMap<QWidget*, QString> english;
    for (const QString language : {QStringLiteral("ENG"), QStringLiteral("DEU")}) {
        Choose(form, language);
        TGridRow room = TopRow(RoomList(form), 0);
        QVERIFY(room != nullptr);
        for (int column : {int(TypeCol), int(DesignCol)}) {
            SetCurrentCell(RoomList(form), room, column);
            QVERIFY(GridDelegate(form)->OpenEditor() != nullptr);
            const QString unnamed = Unnamed(&form);
            QVERIFY2(unnamed.isEmpty(), qPrintable(language + u' ' + unnamed));
        }
        // The panels carry the name of their first label: the inputs they share names with are
        // told apart by it.
        for (const auto& [panel, label] : {std::pair<QWidget*, QLabel*>{PrjPanel(form), PrjLab(form)},
                                           std::pair<QWidget*, QLabel*>{BldPanel(form), BldLab(form)}}) {
            QCOMPARE(QAccessible::queryAccessibleInterface(panel)->role(), QAccessible::Grouping);
            QCOMPARE(AccessibleName(panel), label->text());
        }
        for (const auto& [w, name] : Inputs(&form)) {
            if (w->accessibleName().isEmpty())
                continue;
            if (language == QLatin1String("ENG"))
                english.insert(w, name);
            else if (english.contains(w))
                QVERIFY2(name != english.value(w), qPrintable(Describe(w) + QStringLiteral(": ") + name));
        }
        RoomsPanel(form)->EndRoomListEdit();
    }
    QVERIFY(english.size() >= 12); // language, two units, six totals, two arrows, the grid
    Choose(form, QStringLiteral("ENG"));
}

void TestAccessibility::dialogInputsAreNamed_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("language");
    for (const char* dialog :
         {"project chooser", "building chooser", "new rooms", "one room", "storage target", "question",
          "building selection", "list editor", "item editor", "import file", "export file"}) {
        for (const char* language : {"ENG", "DEU"})
            QTest::addRow("%s, %s", dialog, language)
                << QString::fromLatin1(dialog) << QString::fromLatin1(language);
    }
}

void TestAccessibility::MakeDialog(const QString& which, TDialogHost& host) {
    TMainForm& form = *F->Form;
    TVornProject& project = *F->Project();
    if (which == QLatin1String("project chooser")) {
        host.ImportDlg = CreateImportDlg(&form);
        host.ExportDlg = CreateExportDlg(&form);
        host.Dialog =
            std::make_unique<TOpenPrjDlg>(&form, *host.ExportDlg, *host.ImportDlg, host.Project, *form.App);
    } else if (which == QLatin1String("building chooser")) {
        host.Dialog = std::make_unique<TOpenBldDlg>(&form, host.Changed, host.Building, project);
    } else if (which == QLatin1String("new rooms") || which == QLatin1String("one room")) {
        host.Rooms = which == QLatin1String("one room") ? 1 : 0;
        host.Dialog = std::make_unique<TRoomDlg>(&form, host.RoomType, host.Rooms, host.Supply, host.Exhaust,
                                                 host.SupplyType, host.ExhaustType, project);
    } else if (which == QLatin1String("storage target")) {
        host.Dialog = std::make_unique<TDiskSelectDlg>(&form, host.Target, F->App.Volumes, F->App.Location,
                                                       F->App.Copier);
    } else if (which == QLatin1String("question")) {
        host.Dialog = std::make_unique<TConfirmDlg>(&form, QStringLiteral("Go on"));
    } else if (which == QLatin1String("building selection")) {
        host.Dialog = std::make_unique<TSelectBldsDlg>(&form, project);
    } else if (which == QLatin1String("list editor")) {
        host.Items = ScanListUsage(project, RoomTypesList);
        host.Dialog = std::make_unique<TEditDatabaseDlg>(&form, RoomTypesList, host.Items);
    } else if (which == QLatin1String("item editor")) {
        host.Dialog = std::make_unique<TEditItemDlg>(&form, RoomTypesList, host.Text);
    } else if (which == QLatin1String("import file")) {
        host.ImportDlg = CreateImportDlg(&form);
        host.ImportDlg->setDirectory(F->App.ProgramDir);
    } else if (which == QLatin1String("export file")) {
        host.ExportDlg = CreateExportDlg(&form);
        host.ExportDlg->setDirectory(F->App.ProgramDir);
    }
}

void TestAccessibility::dialogInputsAreNamed() {
    QFETCH(QString, dialog);
    QFETCH(QString, language);
    Choose(*F->Form, language);
    TDialogHost host;
    MakeDialog(dialog, host);
    QDialog* window = host.Dialog      ? host.Dialog.get()
                      : host.ImportDlg ? static_cast<QDialog*>(host.ImportDlg.get())
                                       : host.ExportDlg.get();
    QVERIFY(window != nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A list shows its first entry selected, as the user meets it after a click.
    if (auto* list = window->findChild<QAbstractItemView*>();
        list && list->model() && list->model()->rowCount() > 0)
        list->setCurrentIndex(list->model()->index(0, 0));
    const QString unnamed = Unnamed(window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed));
    window->hide();
    Choose(*F->Form, QStringLiteral("ENG"));
}

// Tab visits the inputs top to bottom and, within a row, left to right, as the panels show
// them; from the last one it comes back to the first. Disabled and hidden inputs are passed.
void TestAccessibility::tabFollowsTheReadingOrder() {
    TMainForm& form = *F->Form;
    RoomsPanel(form)->EndRoomListEdit();
    SetCurrentCell(RoomList(form), TopRow(RoomList(form), 0), RoomCol);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QStringList reading = {
        "LanguageCB",
        // project panel: the top row, the fields row by row, the remarks, the report and list buttons
        "PrjEdit", "PrjOpenBtn", "PrjSaveBtn", "ReportSettingsBtn", "HelpBtn", "PrjNrEdit", "ClientEdit",
        "DateBox", "VornNrEdit", "ExecuterEdit", "FlowUnitBox", "TempUnitBox", "ShowTempBox",
        "ShowDeviationBox", "ShowBalancingBox", "BalanceByRoomBox", "NewRoundBtn", "PrjRemarksMemo",
        "PrjPrnBtn", "PrjExcelBtn", "FanPositionsBtn", "RoomTypesBtn", "GrilleTypesBtn", "GrillePositionsBtn",
        "GrilleSituationsBtn",
        // building panel: the top row, the fan data, the remarks
        "BldEdit", "BldOpenBtn", "BldPrnBtn", "BldExcelBtn", "FanPosInEdit", "FanPosOutEdit", "FanTypeEdit",
        "BldRemarksMemo",
        // room panel: the grid, then its buttons
        "RoomList", "NewRoomBtn", "EditRoomBtn", "DelRoomBtn", "NextGrilleBtn", "UpRoomBtn", "DownRoomBtn"};
    QStringList expected;
    for (const QString& name : reading) {
        auto* w = form.findChild<QWidget*>(name);
        QVERIFY2(w != nullptr, qPrintable(name));
        if (w->isVisible() && w->isEnabled())
            expected << name;
    }
    QVERIFY(expected.size() > 25);

    LanguageCB(form)->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusName(QApplication::focusWidget()), QStringLiteral("LanguageCB"));
    QStringList visited{QStringLiteral("LanguageCB")};
    // A date field walks its day, month and year before it lets the focus go: count it once.
    for (int presses = 0; presses < 200; ++presses) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keyClick(focus, Qt::Key_Tab);
        const QString name = FocusName(QApplication::focusWidget());
        if (name == visited.first() && visited.size() > 1)
            break;
        if (name != visited.last())
            visited << name;
    }
    QCOMPARE(visited, expected);
}

// A keyboard user who tabbed to a button presses it with Return or Enter, as with Space; a
// modified Return and a disabled button do nothing. Up then Down moves a room and back.
void TestAccessibility::returnPressesTheFocusedButton() {
    TMainForm& form = *F->Form;
    RoomsPanel(form)->EndRoomListEdit();
    QVERIFY(TopRowCount(RoomList(form)) > 2);
    TGridRow second = TopRow(RoomList(form), 1);
    SetCurrentCell(RoomList(form), second, RoomCol);
    QVERIFY(DownRoomBtn(form)->isEnabled() && UpRoomBtn(form)->isEnabled());
    QSignalSpy up(UpRoomBtn(form), &QPushButton::clicked);
    QSignalSpy down(DownRoomBtn(form), &QPushButton::clicked);

    QTest::keyClick(UpRoomBtn(form), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(UpRoomBtn(form), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(up.count(), 0);
    QTest::keyClick(UpRoomBtn(form), Qt::Key_Return);
    QCOMPARE(up.count(), 1);
    QCOMPARE(second.Index.row(), 0);
    QTest::keyClick(DownRoomBtn(form), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(down.count(), 1);
    QCOMPARE(second.Index.row(), 1);

    DownRoomBtn(form)->setEnabled(false);
    QTest::keyClick(DownRoomBtn(form), Qt::Key_Return);
    DownRoomBtn(form)->setEnabled(true);
    QCOMPARE(down.count(), 1);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
