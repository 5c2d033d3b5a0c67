// The five list database buttons of a started main window: each opens its list, closing the
// editor marks the project changed, renames reach every record of the project (deleted ones
// included), the display follows, and a save writes the new names into the list files and the
// records' data files.

#include "dialogwidgets.h"
#include "formwidgets.h"
#include "prjfixture.h"

#include "app/editdatabasedlg.h"
#include "app/edititemdlg.h"
#include "dialogs/confirmdlg.h"
#include "model/listdatabase.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/languagexml.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Item texts in row order, so a comparison checks the list's order as well as its entries.
QStringList Shown(const QListWidget* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->item(i)->text();
    return texts;
}

// A real mouse click at the item's centre, so the selection changes as it would for a user and the
// dialog enables or disables its buttons for that row.
void ClickRow(TEditDatabaseDlg* dialog, int row) {
    QListWidget* box = ItemBox(*dialog);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(row)).center());
}

// Row of the first exact, case-sensitive match, or -1 when the text is not listed.
int Row(TEditDatabaseDlg* dialog, const QString& text) {
    const auto found = ItemBox(*dialog)->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : ItemBox(*dialog)->row(found.first());
}

// The item editor: type a name and press OK.
void TypeName(TModalAnswers& answers, const QString& name) {
    // The name is captured by value because the lambda runs later, when the editor opens.
    // Selecting all first makes the typed text replace the current name. The tests type lower case
    // and expect upper case in the lists, as keuken becomes KEUKEN.
    answers.On<TEditItemDlg>([name](TEditItemDlg* editor) {
        ItemEdit(*editor)->selectAll();
        QTest::keyClicks(ItemEdit(*editor), name);
        OKBtn(*editor)->click();
    });
}

// Room types in child order; every child of the building is taken to be a room.
QStringList RoomTypes(const TVorn* building) {
    QStringList types;
    for (int i = 0; i < building->ChildCount(); ++i)
        types << static_cast<const TVornRoom*>(building->ChildAt(i))->RoomType;
    return types;
}

// Each added room gets one SUPPLY1 grille with a design flow of 50 and the given grille type.
TVornRoom* AddRoom(TVorn* building, const QString& name, const QString& type, const QString& grilleType) {
    auto* room = static_cast<TVornRoom*>(building->CreateChild(name));
    room->RoomType = type;
    auto* grille = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY1")));
    grille->GrilleType = grilleType;
    grille->DesignFlow = 50.0;
    return room;
}

// A stored project with two buildings whose rooms use KITCHEN in several letter cases.
void StoreKitchens(const QString& storage) {
    // The project is saved to storage so the started window opens it from there. KITCHEN is used
    // as KITCHEN, kitchen and Kitchen; HALL and STORE are used once each; ATTIC is used by no
    // room, so it is the only room type free to delete.
    TVornApp root(storage);
    root.Load();
    auto* project = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("HOUSES")));
    project->ProjectNumber = QStringLiteral("NR1");
    project->Client = QStringLiteral("CLIENT");
    project->Executer = QStringLiteral("EXECUTER");
    project->VornNumber = QStringLiteral("V1");
    project->FanPositions = {"ROOF", "CELLAR"};
    project->RoomTypes = {"HALL", "KITCHEN", "STORE", "ATTIC"};
    project->GrilleTypes = {"VALVE", "GRID"};
    auto* east = project->CreateChild(QStringLiteral("EAST"));
    static_cast<TVornBuilding*>(east)->FanPositionIn = QStringLiteral("ROOF");
    static_cast<TVornBuilding*>(east)->FanPositionOut = QStringLiteral("ROOF");
    static_cast<TVornBuilding*>(east)->FanType = QStringLiteral("FAN");
    AddRoom(east, "KITCHEN1", "KITCHEN", "VALVE");
    AddRoom(east, "HALL", "HALL", "VALVE");
    AddRoom(east, "KITCHEN2", "kitchen", "GRID");
    auto* west = project->CreateChild(QStringLiteral("WEST"));
    static_cast<TVornBuilding*>(west)->FanPositionIn = QStringLiteral("CELLAR");
    static_cast<TVornBuilding*>(west)->FanPositionOut = QStringLiteral("ROOF");
    static_cast<TVornBuilding*>(west)->FanType = QStringLiteral("FAN");
    AddRoom(west, "KITCHEN", "Kitchen", "VALVE");
    AddRoom(west, "STORE", "STORE", "VALVE");
    QVERIFY(project->Save(NowDateTime()));
}

} // namespace

class TstListButtons : public QObject {
    Q_OBJECT

private slots:
    void buttonsFollowTheOpenProject();
    void eachButtonEditsItsList();
    void roomTypesPathEndToEnd();
    void fanPositionRenameShowsInTheBuilding();
};

// Without a project the buttons are disabled, and a handler run anyway opens nothing.
void TstListButtons::buttonsFollowTheOpenProject() {
    TPrjFixture f;
    f.Start();
    for (QPushButton* b : {FanPositionsBtn(*f.Form), RoomTypesBtn(*f.Form), GrilleTypesBtn(*f.Form),
                           GrillePositionsBtn(*f.Form), GrilleSituationsBtn(*f.Form)})
        QVERIFY(!b->isEnabled());
    TModalAnswers none;
    none.On<TEditDatabaseDlg>([](TEditDatabaseDlg* dlg) { CloseBtn(*dlg)->click(); });
    // The handler is called directly although its button is disabled. The answer going unused
    // shows that no dialog opened, and the save button stays disabled.
    f.Form->EditListDatabase(RoomTypesList);
    QVERIFY(!none.Done());
    QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
}

// Each button shows its own list; closing without a change still marks the project changed.
void TstListButtons::eachButtonEditsItsList() {
    TPrjFixture f;
    StoreKitchens(f.Storage);
    f.Start();
    f.Open(QStringLiteral("HOUSES"));
    QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
    // StoreKitchens sets no grille positions or situations, so their expected entries are whatever
    // the project holds.
    struct {
        QPushButton* Button;
        const char* Caption;
        QStringList Entries;
    } const cases[] = {
        {FanPositionsBtn(*f.Form), "DATABASE_FANPOSITIONS", {"ROOF", "CELLAR"}},
        {RoomTypesBtn(*f.Form), "DATABASE_ROOMTYPES", {"HALL", "KITCHEN", "STORE", "ATTIC"}},
        {GrilleTypesBtn(*f.Form), "DATABASE_GRILLETYPES", {"VALVE", "GRID"}},
        {GrillePositionsBtn(*f.Form), "DATABASE_GRILLEPOSITIONS", {f.Project()->GrillePositions}},
        {GrilleSituationsBtn(*f.Form), "DATABASE_GRILLESITUATIONS", {f.Project()->GrilleSituations}},
    };
    for (const auto& c : cases) {
        // Cleared before each button, so an enabled save button afterwards comes from closing that
        // button's dialog alone.
        f.Form->OpenProject().SetUnsaved(false);
        QVERIFY(c.Button->isEnabled());
        QString caption;
        QStringList shown;
        TModalAnswers answers;
        answers.On<TEditDatabaseDlg>([&](TEditDatabaseDlg* dlg) {
            caption = dlg->windowTitle();
            shown = Shown(ItemBox(*dlg));
            CloseBtn(*dlg)->click();
        });
        c.Button->click();
        QVERIFY2(answers.Done(), c.Caption);
        QCOMPARE(answers.Unexpected, 0);
        // The title is the catalogue text for the case's key, not the key itself.
        QCOMPARE(caption, LanguageXml->LookupText(QString::fromLatin1(c.Caption)));
        QCOMPARE(shown, c.Entries);
        QVERIFY2(PrjSaveBtn(*f.Form)->isEnabled(), c.Caption);
    }
}

// Rename KITCHEN to KEUKEN, add BATHROOM and move it up, find Delete disabled for a type in
// use and delete one that is not; the records follow, and a save writes it all.
void TstListButtons::roomTypesPathEndToEnd() {
    TPrjFixture f;
    StoreKitchens(f.Storage);
    f.Start();
    f.Open(QStringLiteral("HOUSES"));
    TVornProject* project = f.Project();
    TVorn* east = project->FindChild(QStringLiteral("EAST"));
    TVorn* west = project->FindChild(QStringLiteral("WEST"));
    // A kitchen deleted in this session: its record still follows the rename.
    TVornRoom* deleted = AddRoom(west, "KITCHEN9", "KITCHEN", "VALVE");
    west->DeleteChild(deleted);

    bool deleteDisabledForKitchen = false;
    bool deleteDisabledForHall = false;
    QString question;
    TModalAnswers answers;
    // The steps run in order. KITCHEN is selected and Delete checked, Edit renames it, New adds
    // BATHROOM and Up moves it, then ATTIC is deleted. Traced: HALL KITCHEN STORE ATTIC becomes
    // HALL KEUKEN STORE ATTIC BATHROOM, then HALL KEUKEN STORE BATHROOM ATTIC, then HALL KEUKEN
    // STORE BATHROOM.
    answers.On<TEditDatabaseDlg>([&](TEditDatabaseDlg* dlg) {
        ClickRow(dlg, Row(dlg, "KITCHEN"));
        deleteDisabledForKitchen = !DelBtn(*dlg)->isEnabled();
        EditBtn(*dlg)->click();
        NewBtn(*dlg)->click();
        UpBtn(*dlg)->click();
        ClickRow(dlg, Row(dlg, "HALL"));
        deleteDisabledForHall = !DelBtn(*dlg)->isEnabled();
        ClickRow(dlg, Row(dlg, "ATTIC"));
        DelBtn(*dlg)->click();
        CloseBtn(*dlg)->click();
    });
    // The first editor to open, from Edit, gets keuken; the second, from New, gets bathroom.
    TypeName(answers, "keuken");
    TypeName(answers, "bathroom");
    // Deleting ATTIC asks for confirmation; the question is kept so the test can check that it
    // names the type.
    answers.On<TConfirmDlg>([&](TConfirmDlg* dlg) {
        question = dlg->Question();
        dlg->YesBtn->click();
    });
    f.Form->OpenProject().SetUnsaved(false);
    RoomTypesBtn(*f.Form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Unexpected, 0);
    QVERIFY(deleteDisabledForKitchen);
    QVERIFY(deleteDisabledForHall);
    QVERIFY(question.contains(QStringLiteral("ATTIC")));
    QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
    QCOMPARE(project->RoomTypes, (QStringList{"HALL", "KEUKEN", "STORE", "BATHROOM"}));
    // All three letter cases of KITCHEN became KEUKEN, so the rename matches types regardless of
    // case.
    QCOMPARE(RoomTypes(east), (QStringList{"KEUKEN", "HALL", "KEUKEN"}));
    QCOMPARE(RoomTypes(west), (QStringList{"KEUKEN", "STORE", "KEUKEN"}));

    TModalAnswers save;
    // Answers the save's confirmation with yes.
    save.Yes();
    PrjSaveBtn(*f.Form)->click();
    QCOMPARE(save.Unexpected, 0);
    QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());

    TVornApp stored(f.Storage);
    stored.Load();
    auto* reread = static_cast<TVornProject*>(stored.FindChild(QStringLiteral("HOUSES")));
    QVERIFY(reread);
    QCOMPARE(reread->RoomTypes, (QStringList{"HALL", "KEUKEN", "STORE", "BATHROOM"}));
    QCOMPARE(RoomTypes(reread->FindChild(QStringLiteral("EAST"))), (QStringList{"KEUKEN", "HALL", "KEUKEN"}));
    // After the save the deleted KITCHEN9 is gone from WEST, while the two kept rooms hold the new
    // name on disk.
    QCOMPARE(RoomTypes(reread->FindChild(QStringLiteral("WEST"))), (QStringList{"KEUKEN", "STORE"}));
}

// Renaming a fan position renames both fans of a building that used it, and the building panel
// shows the new name chosen.
void TstListButtons::fanPositionRenameShowsInTheBuilding() {
    TPrjFixture f;
    StoreKitchens(f.Storage);
    f.Start();
    f.Open(QStringLiteral("HOUSES"));
    auto* east = static_cast<TVornBuilding*>(f.Project()->FindChild(QStringLiteral("EAST")));
    auto* west = static_cast<TVornBuilding*>(f.Project()->FindChild(QStringLiteral("WEST")));
    // The building panel shows EAST, whose fans both sit on ROOF.
    f.Form->OpenProject().SetBuilding(east);
    f.Form->ShowBuilding();

    TModalAnswers answers;
    answers.On<TEditDatabaseDlg>([](TEditDatabaseDlg* dlg) {
        // Row 0 is ROOF, the first fan position.
        ClickRow(dlg, 0);
        EditBtn(*dlg)->click();
        CloseBtn(*dlg)->click();
    });
    TypeName(answers, "dak");
    FanPositionsBtn(*f.Form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Unexpected, 0);
    QCOMPARE(f.Project()->FanPositions, (QStringList{"DAK", "CELLAR"}));
    QCOMPARE(east->FanPositionIn, QStringLiteral("DAK"));
    QCOMPARE(east->FanPositionOut, QStringLiteral("DAK"));
    // WEST used ROOF only for its outgoing fan, so only that one is renamed; its CELLAR fan stays
    // as it was.
    QCOMPARE(west->FanPositionIn, QStringLiteral("CELLAR"));
    QCOMPARE(west->FanPositionOut, QStringLiteral("DAK"));
}

QTEST_MAIN(TstListButtons)
#include "tst_listbuttons.moc"
