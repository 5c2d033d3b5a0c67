// The main window's controls: every control is there under its name with its kind, starts in
// its state, the bands have their sizes, and with the delivered catalogue no caption is cut
// and no control overlaps another in any language, at the largest and the smallest height.

#include "app/panelfields.h"
#include "appfixture.h"
#include "formwidgets.h"
#include "gridrows.h"

#include "app/uppercasevalidator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// Tests that the main window has every control under its expected name and class, and that each
// control starts in the expected state. The tests also check the sizes of the stacked bands and
// the setup of the room grid. A logo file beside the program replaces the built-in one. For each
// language of the shipped catalogue, the form is checked at 740 and 570 pixels high for cut
// captions, children outside their parent and overlapping siblings. Layout checks first call
// FormCreate and show the form. ShowEverything then opens the hidden and collapsed bands, and
// CollectLayoutFaults walks the widget tree recursively and reports problems as text.
struct TControl {
    const char* Name;
    const char* Class;
};

// Class names are checked with QObject::inherits, so a subclass of the listed class passes as
// well.
const TControl Controls[] = {
    {"TopPanel", "QFrame"},
    {"LogoPicture", "QLabel"},
    {"Label1", "QLabel"},
    {"VersionLab", "QLabel"},
    {"LanguageCB", "QComboBox"},
    {"PrjPanel", "QFrame"},
    {"PrjLab", "QLabel"},
    {"PrjEdit", "QLineEdit"},
    {"PrjOpenBtn", "QPushButton"},
    {"PrjSaveBtn", "QPushButton"},
    {"ReportSettingsBtn", "QPushButton"},
    {"HelpBtn", "QPushButton"},
    {"PrjNrLab", "QLabel"},
    {"PrjNrEdit", "QLineEdit"},
    {"VornNrLab", "QLabel"},
    {"VornNrEdit", "QLineEdit"},
    {"ClientLab", "QLabel"},
    {"ClientEdit", "QLineEdit"},
    {"ExecuterLab", "QLabel"},
    {"ExecuterEdit", "QLineEdit"},
    {"UnitLab", "QLabel"},
    {"FlowUnitBox", "QComboBox"},
    {"TempUnitBox", "QComboBox"},
    {"DateLab", "QLabel"},
    {"DateBox", "QDateEdit"},
    {"PrjRemarksLab", "QLabel"},
    {"PrjRemarksMemo", "QPlainTextEdit"},
    {"ShowTempBox", "QCheckBox"},
    {"PrjPrnBtn", "QPushButton"},
    {"PrjExcelBtn", "QPushButton"},
    {"FanPositionsBtn", "QPushButton"},
    {"RoomTypesBtn", "QPushButton"},
    {"GrilleTypesBtn", "QPushButton"},
    {"GrillePositionsBtn", "QPushButton"},
    {"GrilleSituationsBtn", "QPushButton"},
    {"BldPanel", "QFrame"},
    {"BldLab", "QLabel"},
    {"BldEdit", "QLineEdit"},
    {"BldOpenBtn", "QPushButton"},
    {"BldPrnBtn", "QPushButton"},
    {"BldExcelBtn", "QPushButton"},
    {"FanPosInLab", "QLabel"},
    {"FanPosInEdit", "QComboBox"},
    {"FanPosOutLab", "QLabel"},
    {"FanPosOutEdit", "QComboBox"},
    {"FanTypeLab", "QLabel"},
    {"FanTypeEdit", "QLineEdit"},
    {"BldRemarksLab", "QLabel"},
    {"BldRemarksMemo", "QPlainTextEdit"},
    {"DesignLab", "QLabel"},
    {"MeasuredLab", "QLabel"},
    {"ResultLab", "QLabel"},
    {"SupplyLab", "QLabel"},
    {"ExhaustLab", "QLabel"},
    {"DesignResultEdit", "QLineEdit"},
    {"DesignSupplyEdit", "QLineEdit"},
    {"DesignExhaustEdit", "QLineEdit"},
    {"MeasuredResultEdit", "QLineEdit"},
    {"MeasuredSupplyEdit", "QLineEdit"},
    {"MeasuredExhaustEdit", "QLineEdit"},
    {"RoomsPanel", "QFrame"},
    {"RoomList", "QTreeView"},
    {"NewRoomBtn", "QPushButton"},
    {"EditRoomBtn", "QPushButton"},
    {"DelRoomBtn", "QPushButton"},
    {"UpRoomBtn", "QPushButton"},
    {"DownRoomBtn", "QPushButton"},
};

// findChild searches recursively and returns null when no child has the name.
QWidget* Find(TMainForm& form, const char* name) {
    return form.findChild<QWidget*>(QString::fromLatin1(name));
}

// Expands both bands and shows the panels and language box that start hidden. The two
// result-column labels get fixed texts, so the layout check covers every control with a caption.
void ShowEverything(TMainForm& form) {
    form.SetPrjPanelExpanded(true);
    BldPanel(form)->setVisible(true);
    form.SetBldPanelExpanded(true);
    RoomsPanel(form)->setVisible(true);
    LanguageCB(form)->setVisible(true);
    DesignLab(form)->setText(QStringLiteral("Design [m3/h]"));
    MeasuredLab(form)->setText(QStringLiteral("Measured [m3/h]"));
}

// Lists faults of the visible controls of `parent`: a control outside its parent, a caption
// cut, two sibling controls on top of each other.
void CollectLayoutFaults(QWidget* parent, QStringList& faults) {
    // Only this parent's accepted children are collected, so overlaps are compared among siblings
    // and never across levels.
    QList<QWidget*> shown;
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Skips hidden widgets, separate windows, unnamed widgets and Qt's internal parts, which
        // are named with a qt_ prefix.
        if (w == nullptr || !w->isVisible() || w->isWindow() || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        shown.append(w);
        const QString name = w->objectName();
        // Geometry is in parent coordinates and is compared with the parent's rect starting at
        // 0,0. A child that reaches one pixel past the edge counts as a fault.
        if (!parent->rect().contains(w->geometry()))
            faults << name + QStringLiteral(" leaves its parent");
        // Wrapping labels and labels showing a pixmap are exempt. A width below their size hint
        // does not mean their text is cut.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && label->pixmap().isNull() &&
                                                    label->width() < label->sizeHint().width())
            faults << name + QStringLiteral(" cut: ") + label->text();
        // Covers push buttons and check boxes alike. Each must be at least as wide as its size
        // hint.
        if (auto* button = qobject_cast<QAbstractButton*>(w);
            button && button->width() < button->sizeHint().width())
            faults << name + QStringLiteral(" cut: ") + button->text();
        // Only visible children are descended into, so the controls inside a hidden panel are not
        // checked.
        CollectLayoutFaults(w, faults);
    }
    // Each pair is tested once; five shown siblings give ten pairs. QRect::intersects is false for
    // rectangles that only touch at an edge, so adjacent controls pass.
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            // The corner texts of the top band lie over the logo on purpose.
            if (shown[i]->objectName() == QLatin1String("LogoPicture") ||
                shown[j]->objectName() == QLatin1String("LogoPicture"))
                continue;
            // The message gives both names with position and size, so the overlap can be located
            // without a debugger.
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << QStringLiteral("%1 (%2,%3 %4x%5) overlaps %6 (%7,%8 %9x%10)")
                              .arg(shown[i]->objectName())
                              .arg(shown[i]->x())
                              .arg(shown[i]->y())
                              .arg(shown[i]->width())
                              .arg(shown[i]->height())
                              .arg(shown[j]->objectName())
                              .arg(shown[j]->x())
                              .arg(shown[j]->y())
                              .arg(shown[j]->width())
                              .arg(shown[j]->height());
        }
}

} // namespace

class TestMainFormLayout : public QObject {
    Q_OBJECT

private slots:
    void everyControlIsThere();
    void initialStates();
    void bandSizes();
    void roomGridColumns();
    void logoFileBesideTheProgram();
    void nothingCutOrOverlapping();
};

void TestMainFormLayout::everyControlIsThere() {
    TAppFixture fx;
    // The form is checked without FormCreate, so every control must exist from construction
    // onwards.
    auto form = fx.MakeForm();
    for (const TControl& control : Controls) {
        QWidget* w = Find(*form, control.Name);
        QVERIFY2(w != nullptr, control.Name);
        QVERIFY2(w->inherits(control.Class), control.Name);
    }
    QCOMPARE(form->objectName(), QStringLiteral("MainForm"));
}

void TestMainFormLayout::initialStates() {
    TAppFixture fx;
    auto form = fx.MakeForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("Vornix"));
    // 740 is the start height and 570 the minimum. The width is fixed at 1024 because minimum and
    // maximum width are equal.
    QCOMPARE(form->size(), QSize(1024, 740));
    QCOMPARE(form->minimumSize(), QSize(1024, 570));
    QCOMPARE(form->maximumWidth(), 1024);
    QVERIFY(form->App == nullptr);
    QVERIFY(form->OpenProject().Project() == nullptr);
    QVERIFY(form->OpenProject().Building() == nullptr);
    QVERIFY(form->StorageRoot.isEmpty());

    QVERIFY(!PrjSaveBtn(*form)->isEnabled());
    QVERIFY(!form->OpenProject().Unsaved());
    QVERIFY(!PrjEdit(*form)->isEnabled());
    QCOMPARE(FieldMark(PrjEdit(*form)), TFieldMark::Greyed);
    // The name fields limit what the user types; the limit lives in their name filter.
    const auto limit = [](QLineEdit* e) {
        const auto* v = qobject_cast<const TUpperCaseValidator*>(e->validator());
        return v != nullptr ? v->Limit() : -1;
    };
    for (QLineEdit* e :
         {PrjEdit(*form), PrjNrEdit(*form), VornNrEdit(*form), ClientEdit(*form), ExecuterEdit(*form)})
        QCOMPARE(limit(e), 14);
    QCOMPARE(limit(BldEdit(*form)), 13);
    for (QWidget* w : std::initializer_list<QWidget*>{
             FlowUnitBox(*form), TempUnitBox(*form), FanPositionsBtn(*form), RoomTypesBtn(*form),
             GrilleTypesBtn(*form), GrillePositionsBtn(*form), GrilleSituationsBtn(*form), PrjPrnBtn(*form),
             PrjExcelBtn(*form), BldEdit(*form), BldPrnBtn(*form), BldExcelBtn(*form), DelRoomBtn(*form),
             EditRoomBtn(*form), UpRoomBtn(*form), DownRoomBtn(*form)})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    for (QWidget* w : std::initializer_list<QWidget*>{PrjOpenBtn(*form), HelpBtn(*form), BldOpenBtn(*form),
                                                      NewRoomBtn(*form), ShowTempBox(*form)})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(FieldMark(BldEdit(*form)), TFieldMark::Greyed);
    for (QLineEdit* e : {DesignResultEdit(*form), DesignSupplyEdit(*form), DesignExhaustEdit(*form),
                         MeasuredResultEdit(*form), MeasuredSupplyEdit(*form), MeasuredExhaustEdit(*form)}) {
        QVERIFY(!e->isEnabled());
        QVERIFY(e->isReadOnly());
        QVERIFY(e->alignment() & Qt::AlignRight);
    }
    QVERIFY(!ShowTempBox(*form)->isChecked());
    // The form is never shown here, so isVisibleTo tells hidden controls apart where isVisible
    // would be false for all of them.
    QVERIFY(!LanguageCB(*form)->isVisibleTo(form.get()));
    QCOMPARE(LanguageCB(*form)->width(), 129);
    QVERIFY(!BldPanel(*form)->isVisibleTo(form.get()));
    QVERIFY(!RoomsPanel(*form)->isVisibleTo(form.get()));
    QVERIFY(!form->BldPanelExpanded());
    QCOMPARE(PrjExcelBtn(*form)->text(), QStringLiteral("Excel"));
    QCOMPARE(BldExcelBtn(*form)->text(), QStringLiteral("Excel"));

    // Typed letters are shown upper-case in the name fields.
    PrjEdit(*form)->setEnabled(true);
    QTest::keyClicks(PrjEdit(*form), QStringLiteral("abc"));
    QCOMPARE(PrjEdit(*form)->text(), QStringLiteral("ABC"));

    // The marks switch back and forth.
    SetFieldMark(ClientEdit(*form), TFieldMark::Red);
    QCOMPARE(FieldMark(ClientEdit(*form)), TFieldMark::Red);
    SetFieldMark(ClientEdit(*form), TFieldMark::Normal);
    QCOMPARE(FieldMark(ClientEdit(*form)), TFieldMark::Normal);
}

// Uses the shipped catalogue and a shown window, so the bands are measured with real captions
// after layout.
void TestMainFormLayout::bandSizes() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.UseShippedCatalogue();
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    form->resize(1024, 740);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QCOMPARE(TopPanel(*form)->height(), 112);
    QCOMPARE(TopPanel(*form)->width(), 1008);
    QCOMPARE(LogoPicture(*form)->geometry(), TopPanel(*form)->rect());
    QCOMPARE(form->LogoImage().size(), QSize(1008, 112));
    // Name and language box in the top right corner.
    QVERIFY(Label1(*form)->geometry().right() > 900);
    QVERIFY(Label1(*form)->geometry().top() < 20);
    QVERIFY(LanguageCB(*form)->geometry().right() > 900);

    QCOMPARE(PrjPanel(*form)->height(), 37);
    QVERIFY(!form->PrjPanelExpanded());
    form->SetPrjPanelExpanded(true);
    BldPanel(*form)->setVisible(true);
    // Processing events lets the layout apply the new band heights before they are read.
    QApplication::processEvents();
    // The project band grows from 37 to 161 pixels when expanded, and the building band grows from
    // 37 to 157 below.
    QCOMPARE(PrjPanel(*form)->height(), 161);
    QCOMPARE(BldPanel(*form)->height(), 37);
    form->SetBldPanelExpanded(true);
    RoomsPanel(*form)->setVisible(true);
    QApplication::processEvents();
    QCOMPARE(BldPanel(*form)->height(), 157);
    // The bands lie one below the other, the room panel takes the rest.
    QVERIFY(PrjPanel(*form)->geometry().top() > TopPanel(*form)->geometry().bottom());
    QVERIFY(BldPanel(*form)->geometry().top() > PrjPanel(*form)->geometry().bottom());
    QVERIFY(RoomsPanel(*form)->geometry().top() > BldPanel(*form)->geometry().bottom());
    // The room panel fills the rest of the window to within ten pixels of the bottom.
    QVERIFY(RoomsPanel(*form)->geometry().bottom() >= form->height() - 10);

    // Clearing the building must collapse the building band and hide the room panel again.
    form->ClearBuilding();
    QApplication::processEvents();
    QCOMPARE(BldPanel(*form)->height(), 37);
    QVERIFY(!RoomsPanel(*form)->isVisible());
}

void TestMainFormLayout::roomGridColumns() {
    TAppFixture fx;
    auto form = fx.MakeForm();
    QTreeView* grid = RoomList(*form);
    QCOMPARE(grid->model()->columnCount(), 9);
    QVERIFY(grid->isColumnHidden(RoomTypeCol));
    // Every column from RoomCol up to, but not including, RoomTypeCol must be 120 pixels wide.
    for (int c = RoomCol; c < RoomTypeCol; ++c)
        QCOMPARE(grid->columnWidth(c), 120);
    QVERIFY(!grid->rootIsDecorated());
    QVERIFY(!grid->isSortingEnabled());
    QVERIFY(!grid->expandsOnDoubleClick());
    QVERIFY(!grid->header()->sectionsMovable());
    QCOMPARE(grid->header()->sectionResizeMode(DesignCol), QHeaderView::Fixed);
    // The hidden column still carries its untranslated header text.
    QCOMPARE(HeaderText(grid, RoomTypeCol), QStringLiteral("Nr."));
}

void TestMainFormLayout::logoFileBesideTheProgram() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.WriteCatalogue({{QStringLiteral("ENG"), QStringLiteral("English")}});
    QImage picture(400, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(fx.ProgramDir + QStringLiteral("vornlogo.bmp"), "BMP"));
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    // The file's own 400×50 size is kept rather than scaled to the 1008×112 of the built-in logo.
    QCOMPARE(form->LogoImage().size(), QSize(400, 50));
    QCOMPARE(form->LogoImage().pixelColor(10, 10), QColor(Qt::red));
}

void TestMainFormLayout::nothingCutOrOverlapping() {
    TAppFixture fx;
    fx.ProgramInVolumeRoot();
    fx.UseShippedCatalogue();
    auto form = fx.MakeForm();
    QVERIFY(form->FormCreate());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    ShowEverything(*form);
    for (int i = 0; i < LanguageCB(*form)->count(); ++i) {
        // LanguageCBChange is called directly after each index change, rather than by emitting
        // activated as the language tests do.
        LanguageCB(*form)->setCurrentIndex(i);
        form->LanguageCBChange();
        // 740 is the start height and 570 the minimum, so each language is checked at both ends of
        // the allowed range.
        for (int height : {740, 570}) {
            form->resize(1024, height);
            QApplication::processEvents();
            QStringList faults;
            CollectLayoutFaults(form.get(), faults);
            // On failure, the message names the language id and the height together with every
            // fault found.
            QVERIFY2(
                faults.isEmpty(),
                qPrintable(
                    QStringLiteral("%1 at %2: ").arg(LanguageCB(*form)->itemData(i).toString()).arg(height) +
                    faults.join(QStringLiteral("; "))));
        }
    }
}

QTEST_MAIN(TestMainFormLayout)
#include "tst_mainform_layout.moc"
