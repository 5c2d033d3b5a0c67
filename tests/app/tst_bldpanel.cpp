// The building panel through the real widgets of a started main window: opening a building with
// the chooser, its fields and their handlers, the fan positions and the project's list, the six
// totals in the project's flow unit, the headers, the building check, and a save and a fresh
// start that find every field as it was left.

#include "app/panelfields.h"
#include "formwidgets.h"
#include "gridrows.h"
#include "prjfixture.h"

#include "dialogs/confirmdlg.h"
#include "dialogs/openblddlg.h"
#include "model/exchange.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/formattext.h"
#include "xml/languagexml.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

// Looks the id up in whatever language LanguageXml holds at the moment of the call. After a
// language switch, the same expressions therefore expect the new language's text.
QString Text(const char* id) {
    return LanguageXml->LookupText(QString::fromLatin1(id));
}

// Focuses the field, selects everything and types the text key by key. Each keystroke goes through
// the field's own key handling and change handlers, as a user's typing would, which setText would
// not do.
void Retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Chooses an entry of a drop-down list as the user does.
void Choose(QComboBox* box, int row) {
    // The bound check stops the test before an index past the end is set. setCurrentIndex alone
    // does not emit activated, since Qt sends that signal only on user interaction. Emitting it by
    // hand runs whatever is connected to activated, as after a real choice.
    QVERIFY(row < box->count());
    box->setCurrentIndex(row);
    emit box->activated(row);
}

void ChooseData(QComboBox* box, const QVariant& data) {
    // Finds the row by its item data rather than its position. For example, the flow unit box is
    // chosen by data 2 wherever that entry sits. A value not in the box fails the test here
    // instead of reaching Choose with row -1.
    const int row = box->findData(data);
    QVERIFY(row >= 0);
    Choose(box, row);
}

// Writes the project ALPHA with the fan positions ROOF and CELLAR into the storage folder;
// `fill` adds its buildings.
void StoreAlpha(TPrjFixture& f, const std::function<void(TVornProject*)>& fill = {}) {
    // A separate TVornApp over the fixture's storage writes the project before the window starts.
    // The form later reads it back from the folder as stored data. The save must succeed or the
    // test stops.
    TVornApp root(f.Storage);
    root.Load();
    auto* project = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("ALPHA")));
    project->ProjectNumber = QStringLiteral("NR1");
    project->Client = QStringLiteral("CLIENT");
    project->Executer = QStringLiteral("EXECUTER");
    project->VornNumber = QStringLiteral("V1");
    project->FanPositions = QStringList{QStringLiteral("ROOF"), QStringLiteral("CELLAR")};
    if (fill)
        fill(project);
    QVERIFY(project->Save(NowDateTime()));
}

TVornBuilding* AddBuilding(TVornProject* project, const QString& name) {
    // Both fan positions are entries of ALPHA's list and the fan type is filled. Tests that need
    // an empty or unlisted position overwrite these fields inside their `fill`.
    auto* building = static_cast<TVornBuilding*>(project->CreateChild(name));
    building->FanPositionIn = QStringLiteral("ROOF");
    building->FanPositionOut = QStringLiteral("CELLAR");
    building->FanType = QStringLiteral("EC 400");
    return building;
}

TVornGrille* AddGrille(TVorn* room, const QString& name, double design) {
    // The sign of the design flow decides the side: positive is supply, negative is exhaust, as
    // the totals in totalsByHand show.
    auto* grille = static_cast<TVornGrille*>(room->CreateChild(name));
    grille->DesignFlow = design;
    return grille;
}

void Measure(TVornGrille* grille, double flow) {
    // A grille without the flag counts as unmeasured. This is why SUPPLY2 in totalsByHand adds
    // nothing to the measured totals.
    grille->HasMeasuredFlow = true;
    grille->MeasuredFlow = flow;
}

// Opens the building chooser from the panel and lets `act` work in it.
void InChooser(TPrjFixture& f, std::function<void(TOpenBldDlg*)> act) {
    // The click must have run the queued chooser answer, and no other dialog may appear without an
    // answer.
    TModalAnswers answers;
    answers.On<TOpenBldDlg>(std::move(act));
    BldOpenBtn(*f.Form)->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Unexpected, 0);
}

void OpenBuilding(TPrjFixture& f, const QString& name) {
    // Exactly one chooser entry may match the name exactly, so a missing name or a second entry
    // with the same name fails with that name as the message. Afterwards the open project's
    // current building must carry the name.
    InChooser(f, [name](TOpenBldDlg* chooser) {
        const auto items = chooser->BldBox->findItems(name, Qt::MatchExactly);
        QVERIFY2(items.size() == 1, qPrintable(name));
        chooser->BldBox->setCurrentItem(items.first());
        chooser->OpenBtn->click();
    });
    QVERIFY(f.Form->OpenProject().Building());
    QCOMPARE(f.Form->OpenProject().Building()->Name, name);
}

// The six boxes: design result, supply, exhaust, then measured result, supply, exhaust; numbers
// written with "." and compared in the locale's notation.
void CompareTotals(const TMainForm& form, const QStringList& expected) {
    // The array order fixes the order of `expected`: index 0 to 2 are design, 3 to 5 are measured.
    const QLineEdit* boxes[] = {DesignResultEdit(form),   DesignSupplyEdit(form),
                                DesignExhaustEdit(form),  MeasuredResultEdit(form),
                                MeasuredSupplyEdit(form), MeasuredExhaustEdit(form)};
    QStringList shown;
    for (const QLineEdit* box : boxes)
        shown << box->text();
    // Expected numbers are written with '.', which is swapped for the project's decimal mark. For
    // example, "+60.0" becomes "+60,0" under a comma. "x", shown while nothing is measured, has no
    // dot and passes through unchanged.
    QStringList local = expected;
    for (QString& text : local)
        text.replace(u'.', form.OpenProject().DecimalMark());
    QCOMPARE(shown, local);
}

// A caption as the eye reads it: without the invisible word joiners that keep a unit whole.
QString Visible(QString text) {
    // U+2060 is the word joiner. Removing every one of them lets a caption be compared with plain
    // translated text plus " [unit]".
    return text.remove(QChar(0x2060));
}

QString WithUnit(const char* id, const char* unitId) {
    // For example, "DESIGN" with "M3H" gives the translated word, a space, and the unit text in
    // square brackets. Visible() strips the joiners from the shown caption before it is compared
    // with this.
    return Text(id) + QStringLiteral(" [") + Text(unitId) + u']';
}

} // namespace

// Each slot builds its own fixture and storage, so no slot depends on another's files or window.
class TstBldPanel : public QObject {
    Q_OBJECT

private slots:
    // New building, every field edited, the unit switched, saved; a fresh start finds it all.
    void newBuildingEditedSavedAndReopened() {
        // Before any building is chosen, the panel is visible but collapsed, the name field is
        // disabled, and saving is off because nothing has changed since opening.
        TPrjFixture f;
        StoreAlpha(f);
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        QVERIFY(BldPanel(*f.Form)->isVisible());
        QVERIFY(!f.Form->BldPanelExpanded());
        QVERIFY(!BldEdit(*f.Form)->isEnabled());
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());

        // The chooser's new button creates a building with a default name: the translated word for
        // building in capitals followed by "_1".
        InChooser(f, [](TOpenBldDlg* chooser) { chooser->NewBtn->click(); });
        TVornBuilding* building = f.Form->OpenProject().Building();
        QVERIFY(building);
        QCOMPARE(BldEdit(*f.Form)->text(), Text("BUILDING").toUpper() + QStringLiteral("_1"));
        QVERIFY(BldEdit(*f.Form)->isEnabled() && BldPrnBtn(*f.Form)->isEnabled() &&
                BldExcelBtn(*f.Form)->isEnabled());
        QCOMPARE(FieldMark(BldEdit(*f.Form)), TFieldMark::Normal);
        QVERIFY(f.Form->BldPanelExpanded());
        QVERIFY(RoomsPanel(*f.Form)->isVisible());
        QVERIFY2(PrjSaveBtn(*f.Form)->isEnabled(), "showing a building marks the project");
        // Empty fan positions take the list's first entry.
        QCOMPARE(FanPosInEdit(*f.Form)->count(), 2);
        QCOMPARE(FanPosInEdit(*f.Form)->currentText(), QStringLiteral("ROOF"));
        QCOMPARE(building->FanPositionIn, QStringLiteral("ROOF"));
        // The outgoing position also becomes ROOF, so both empty positions are written back to the
        // building, not only shown.
        QCOMPARE(building->FanPositionOut, QStringLiteral("ROOF"));
        // A new building has no grilles, so every design box shows "+0.0" and every measured box
        // shows "x".
        CompareTotals(*f.Form, {"+0.0", "+0.0", "+0.0", "x", "x", "x"});
        QCOMPARE(Visible(DesignLab(*f.Form)->text()), WithUnit("DESIGN", "M3H"));
        QCOMPARE(Visible(MeasuredLab(*f.Form)->text()), WithUnit("MEASURED", "M3H"));

        // The name handler stores "hall-1 b" as "HALL1B": in capitals, without the hyphen and the
        // space. The saved folder checked after the save uses this stored form.
        Retype(BldEdit(*f.Form), QStringLiteral("hall-1 b"));
        QCOMPARE(building->Name, QStringLiteral("HALL1B"));
        // Row 1 is CELLAR because the list keeps the stored order ROOF, CELLAR.
        Choose(FanPosOutEdit(*f.Form), 1);
        QCOMPARE(building->FanPositionOut, QStringLiteral("CELLAR"));
        Retype(FanTypeEdit(*f.Form), QStringLiteral("Box-fan 7"));
        QCOMPARE(building->FanType, QStringLiteral("Box-fan 7"));
        BldRemarksMemo(*f.Form)->setFocus();
        QTest::keyClicks(BldRemarksMemo(*f.Form), QStringLiteral("east wing"));
        QCOMPARE(building->Remarks, QStringLiteral("east wing"));

        // The unit switch shows the building again: headers follow, the fields keep their values.
        ChooseData(FlowUnitBox(*f.Form), 2);
        QCOMPARE(Visible(DesignLab(*f.Form)->text()), WithUnit("DESIGN", "LPS"));
        QCOMPARE(Visible(MeasuredLab(*f.Form)->text()), WithUnit("MEASURED", "LPS"));
        QCOMPARE(Visible(HeaderText(RoomList(*f.Form), DesignCol)), WithUnit("DESIGN_FLOW", "LPS"));
        QCOMPARE(Visible(HeaderText(RoomList(*f.Form), MeasuredCol)), WithUnit("MEASURED_FLOW", "LPS"));
        QCOMPARE(Visible(HeaderText(RoomList(*f.Form), TempCol)), WithUnit("MEASURED_TEMP", "C"));
        QCOMPARE(building->FanPositionOut, QStringLiteral("CELLAR"));
        QCOMPARE(FanPosOutEdit(*f.Form)->currentText(), QStringLiteral("CELLAR"));
        QCOMPARE(BldRemarksMemo(*f.Form)->toPlainText(), QStringLiteral("east wing"));

        {
            // The save asks one question, answered Yes. Afterwards saving is off again and the
            // building's folder exists under the name as stored.
            TModalAnswers answers;
            answers.Yes();
            PrjSaveBtn(*f.Form)->click();
            QVERIFY(answers.Done());
            QCOMPARE(answers.Unexpected, 0);
        }
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
        QVERIFY(f.StoredFolder(QStringLiteral("ALPHA/HALL1B")));

        // Destroying the window and starting a new one means every check below reads only what was
        // saved, including the flow unit, since the design caption still shows LPS.
        f.Form.reset();
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        OpenBuilding(f, QStringLiteral("HALL1B"));
        QCOMPARE(BldEdit(*f.Form)->text(), QStringLiteral("HALL1B"));
        QCOMPARE(FanPosInEdit(*f.Form)->currentText(), QStringLiteral("ROOF"));
        QCOMPARE(FanPosOutEdit(*f.Form)->currentText(), QStringLiteral("CELLAR"));
        QCOMPARE(FanTypeEdit(*f.Form)->text(), QStringLiteral("Box-fan 7"));
        QCOMPARE(FanTypeEdit(*f.Form)->cursorPosition(), 0); // shown from its beginning
        QCOMPARE(BldRemarksMemo(*f.Form)->toPlainText(), QStringLiteral("east wing"));
        QCOMPARE(Visible(DesignLab(*f.Form)->text()), WithUnit("DESIGN", "LPS"));
        // Opening the building marked the project again, as seen earlier, so the mark is cleared
        // before the fixture ends.
        f.Form->OpenProject().SetUnsaved(false);
    }

    // Design 200 + 160 supply and -300 exhaust; measured 190 supply and 0 (counted as exhaust).
    // Deleted rooms and grilles do not count; the unit changes the display only.
    void totalsByHand() {
        // Building B totals: design supply 200 + 160 = 360, exhaust -300, result 360 - 300 = +60.
        // The only measured supply is 190 because SUPPLY2 is unmeasured. EXHAUST1 is measured at 0
        // and lands in the exhaust box as +0.0, so the measured result is +190. EVEN balances 100
        // against -100 to +0.0 with nothing measured.
        TPrjFixture f;
        StoreAlpha(f, [](TVornProject* project) {
            TVornBuilding* building = AddBuilding(project, QStringLiteral("B"));
            TVorn* office = building->CreateChild(QStringLiteral("OFFICE"));
            Measure(AddGrille(office, QStringLiteral("SUPPLY1"), 200), 190);
            AddGrille(office, QStringLiteral("SUPPLY2"), 160);
            Measure(AddGrille(office, QStringLiteral("EXHAUST1"), -300), 0);
            TVornBuilding* even = AddBuilding(project, QStringLiteral("EVEN"));
            TVorn* hall = even->CreateChild(QStringLiteral("HALL"));
            AddGrille(hall, QStringLiteral("SUPPLY1"), 100);
            AddGrille(hall, QStringLiteral("EXHAUST1"), -100);
        });
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        OpenBuilding(f, QStringLiteral("EVEN"));
        CompareTotals(*f.Form, {"+0.0", "+100.0", "-100.0", "x", "x", "x"});

        OpenBuilding(f, QStringLiteral("B"));
        TVornBuilding* building = f.Form->OpenProject().Building();
        CompareTotals(*f.Form, {"+60.0", "+360.0", "-300.0", "+190.0", "+190.0", "+0.0"});
        // The building's own fields hold the same sums in the stored unit, with exhaust kept
        // negative.
        QCOMPARE(building->DesignIn, 360.0);
        QCOMPARE(building->DesignOut, -300.0);
        QVERIFY(building->Measured);
        QCOMPARE(building->MeasuredOut, 0.0);
        // The grid: one room row with SUPPLY 1, and child rows SUPPLY 2 and EXHAUST 1.
        QCOMPARE(TopRowCount(RoomList(*f.Form)), 1);
        TGridRow row = TopRow(RoomList(*f.Form), 0);
        QCOMPARE(row->childCount(), 2);
        QCOMPARE(row->child(1)->text(GrilleCol), Text("EXHAUST").toUpper() + QStringLiteral(" 1"));
        QCOMPARE(row->text(DesignCol),
                 QStringLiteral("+200.0").replace(u'.', f.Form->OpenProject().DecimalMark()));

        // In l/s every value is divided by 3.6: 60 gives 16.7, 360 gives 100.0, -300 gives -83.3,
        // and 190 gives 52.8. DesignIn stays 360, so only the display changes.
        ChooseData(FlowUnitBox(*f.Form), 2); // l/s
        CompareTotals(*f.Form, {"+16.7", "+100.0", "-83.3", "+52.8", "+52.8", "+0.0"});
        QCOMPARE(building->DesignIn, 360.0);

        // A room and a grille deleted in memory drop out at once.
        TVorn* extra = building->CreateChild(QStringLiteral("EXTRA"));
        Measure(AddGrille(extra, QStringLiteral("SUPPLY1"), 3600), 3600);
        f.Form->ShowTotals();
        CompareTotals(*f.Form, {"+1016.7", "+1100.0", "-83.3", "+1052.8", "+1052.8", "+0.0"});
        // ChildAt(2) is EXHAUST1, the office's third grille. Without it the design exhaust becomes
        // +0.0 and the result equals the supply, 100.0. Its measured 0 leaves the measured boxes
        // unchanged.
        building->DeleteChild(extra);
        TVorn* office = building->ChildAt(0);
        office->DeleteChild(office->ChildAt(2));
        f.Form->ShowTotals();
        CompareTotals(*f.Form, {"+100.0", "+100.0", "+0.0", "+52.8", "+52.8", "+0.0"});
        f.Form->OpenProject().SetUnsaved(false);
    }

    // The sample's building shows the totals the sample carries.
    void sampleBuildingShowsItsTotals() {
        TPrjFixture f;
        {
            TVornApp root(f.Storage);
            root.Load();
            auto* project = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("SAMPLE")));
            // ImportProject reads the sample file shipped in the program folder into a new
            // project, which is then saved to storage like any other. In the expected totals each
            // result is supply plus exhaust: 1330 - 795 = 535.0 and 891.7 - 556.5 = 335.2.
            QVERIFY(ImportProject(project, QStringLiteral(VORNIX_PROGRAM_DIR "/vornsample.vorn")));
            QVERIFY(project->Save(NowDateTime()));
        }
        f.Start();
        f.Open(QStringLiteral("SAMPLE"));
        OpenBuilding(f, QStringLiteral("OFFICE_A"));
        CompareTotals(*f.Form, {"+535.0", "+1330.0", "-795.0", "+335.2", "+891.7", "-556.5"});
        QCOMPARE(FanTypeEdit(*f.Form)->text(), QStringLiteral("HRU 2500 EC"));
        f.Form->OpenProject().SetUnsaved(false);
    }

    // A stored fan position missing from the list joins the list and is shown chosen; an empty
    // one takes the list's first entry.
    void fanPositionMissingFromTheList() {
        TPrjFixture f;
        StoreAlpha(f, [](TVornProject* project) {
            TVornBuilding* building = AddBuilding(project, QStringLiteral("B"));
            building->FanPositionIn = QStringLiteral("ATTIC");
            building->FanPositionOut.clear();
        });
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        OpenBuilding(f, QStringLiteral("B"));
        // The unlisted ATTIC is appended to the end of the project's list, not inserted.
        QCOMPARE(f.Form->OpenProject().Project()->FanPositions, QStringList({"ROOF", "CELLAR", "ATTIC"}));
        QCOMPARE(FanPosInEdit(*f.Form)->currentText(), QStringLiteral("ATTIC"));
        // The empty outgoing position takes ROOF, the first entry, and writes it back to the
        // building.
        QCOMPARE(FanPosOutEdit(*f.Form)->currentText(), QStringLiteral("ROOF"));
        QCOMPARE(f.Form->OpenProject().Building()->FanPositionOut, QStringLiteral("ROOF"));
        // The outgoing box also holds three entries, so both boxes are filled from the same, now
        // longer, project list.
        QCOMPARE(FanPosOutEdit(*f.Form)->count(), 3);
        QVERIFY(f.Form->CheckBuilding());
        f.Form->OpenProject().SetUnsaved(false);
    }

    // Without fan positions nothing is chosen and the building fails its check.
    void emptyFanPositionList() {
        TPrjFixture f;
        StoreAlpha(f, [](TVornProject* project) {
            TVornBuilding* building = AddBuilding(project, QStringLiteral("B"));
            building->FanPositionIn.clear();
            building->FanPositionOut.clear();
        });
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        // The list is cleared after the project opens but before the building is shown, so both
        // boxes are filled from an empty list.
        f.Form->OpenProject().Project()->FanPositions.clear();
        OpenBuilding(f, QStringLiteral("B"));
        for (QComboBox* box : {FanPosInEdit(*f.Form), FanPosOutEdit(*f.Form)}) {
            QCOMPARE(box->count(), 0);
            QCOMPARE(box->currentIndex(), -1);
        }
        QVERIFY(f.Form->OpenProject().Building()->FanPositionIn.isEmpty());
        // The empty incoming position makes the check fail and marks that box red.
        QVERIFY(!f.Form->CheckBuilding());
        QCOMPARE(FieldMark(FanPosInEdit(*f.Form)), TFieldMark::Red);
        // Clears the current building before the unsaved mark.
        f.Form->OpenProject().SetBuilding(nullptr);
        f.Form->OpenProject().SetUnsaved(false);
    }

    // Two buildings renamed alike before a save would share one folder: the second is refused,
    // ignoring case, while a deleted building's name is free.
    void duplicateNameRefused() {
        TPrjFixture f;
        StoreAlpha(f, [](TVornProject* project) {
            AddBuilding(project, QStringLiteral("A"));
            AddBuilding(project, QStringLiteral("B"));
        });
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        OpenBuilding(f, QStringLiteral("A"));
        TVornBuilding* a = f.Form->OpenProject().Building();
        // A is renamed in memory only. Its stored folder stays ALPHA/A until a save.
        Retype(BldEdit(*f.Form), QStringLiteral("HALL"));
        OpenBuilding(f, QStringLiteral("B"));
        TVornBuilding* b = f.Form->OpenProject().Building();
        // "hall" is stored in capitals, so both buildings now hold the same name.
        Retype(BldEdit(*f.Form), QStringLiteral("hall"));
        QCOMPARE(b->Name, QStringLiteral("HALL"));
        // Setting the name directly bypasses the field's handler and its capitals. The refusal
        // below therefore has to compare names without regard to case.
        a->Name = QStringLiteral("Hall"); // as a name read from elsewhere might be written
        {
            TModalAnswers answers;
            // Only one OK answer is queued. With Unexpected at 0, the click shows the not-unique
            // message and no chooser, and B stays the current building with its name field red.
            answers.Ok();
            BldOpenBtn(*f.Form)->click();
            QVERIFY(answers.Done());
            QCOMPARE(answers.Unexpected, 0);
            QCOMPARE(answers.Messages, QStringList{FormatText(Text("BUILDING_NAME_NOT_UNIQUE"), "HALL")});
        }
        QCOMPARE(f.Form->OpenProject().Building(), b);
        QCOMPARE(FieldMark(BldEdit(*f.Form)), TFieldMark::Red);
        {
            TModalAnswers answers;
            // The save question is answered Yes, then a message is answered OK. QuerySaveProject
            // returns false, and both stored folders keep their old names.
            answers.Yes().Ok();
            QVERIFY(!f.Form->QuerySaveProject());
            QCOMPARE(answers.Unexpected, 0);
        }
        QVERIFY(f.StoredFolder(QStringLiteral("ALPHA/A")) && f.StoredFolder(QStringLiteral("ALPHA/B")));
        // Once A is deleted from the project, its name no longer counts against B: the check
        // passes and the red mark goes.
        f.Form->OpenProject().Project()->DeleteChild(a);
        QVERIFY(f.Form->CheckBuilding());
        QCOMPARE(FieldMark(BldEdit(*f.Form)), TFieldMark::Normal);
        f.Form->OpenProject().SetUnsaved(false);
    }

    // Cancel leaves no building shown; a deletion before it still marks the project.
    void cancelAfterADeletion() {
        TPrjFixture f;
        StoreAlpha(f, [](TVornProject* project) {
            AddBuilding(project, QStringLiteral("A"));
            AddBuilding(project, QStringLiteral("B"));
        });
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
        TModalAnswers answers;
        // The answers are used in order: the chooser deletes the first listed building, a question
        // is answered Yes, a second chooser lists only the remaining one, and Cancel closes it.
        answers
            .On<TOpenBldDlg>([](TOpenBldDlg* chooser) {
                chooser->BldBox->setCurrentRow(0);
                chooser->DelBtn->click();
            })
            .Yes()
            .On<TOpenBldDlg>([](TOpenBldDlg* chooser) {
                QCOMPARE(chooser->BldBox->count(), 1);
                chooser->CancelBtn->click();
            });
        BldOpenBtn(*f.Form)->click();
        // Waits up to 5000 ms, polling, until all three queued answers have been given.
        QTRY_VERIFY_WITH_TIMEOUT(answers.Done(), 5000);
        QCOMPARE(answers.Unexpected, 0);
        QCOMPARE(f.Form->OpenProject().Building(), nullptr);
        QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
        // The deleted building stays at index 0 with its Deleted flag set. This flag is what keeps
        // saving on after the cancel.
        QVERIFY(f.Form->OpenProject().Project()->ChildAt(0)->Deleted);
        QVERIFY(!f.Form->BldPanelExpanded());
        QVERIFY(!BldEdit(*f.Form)->isEnabled());
        QVERIFY(BldEdit(*f.Form)->text().isEmpty());
        QVERIFY(!BldPrnBtn(*f.Form)->isEnabled() && !BldExcelBtn(*f.Form)->isEnabled());
        QVERIFY(!RoomsPanel(*f.Form)->isVisible());
        f.Form->OpenProject().SetUnsaved(false);
    }

    // A line break never reaches the fan type or the remarks.
    void noLineBreakInBuildingFields() {
        TPrjFixture f;
        StoreAlpha(f, [](TVornProject* project) { AddBuilding(project, QStringLiteral("A")); });
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        OpenBuilding(f, QStringLiteral("A"));
        TVornBuilding* building = f.Form->OpenProject().Building();
        // setText with line breaks: each break character becomes a space. "\r\n" gives two, so
        // "EC\n400\r\nB" is stored as "EC 400  B".
        FanTypeEdit(*f.Form)->setText(QStringLiteral("EC\n400\r\nB"));
        QCOMPARE(building->FanType, QStringLiteral("EC 400  B"));
        QVERIFY(!FanTypeEdit(*f.Form)->text().contains(u'\n'));
        BldRemarksMemo(*f.Form)->setFocus();
        QTest::keyClicks(BldRemarksMemo(*f.Form), QStringLiteral("ab"));
        // The Return key adds nothing to the remarks. The pasted "x\ny" arrives as "x y", giving
        // "abx y" in the memo and the building alike.
        QTest::keyClick(BldRemarksMemo(*f.Form), Qt::Key_Return);
        QGuiApplication::clipboard()->setText(QStringLiteral("x\ny"));
        BldRemarksMemo(*f.Form)->paste();
        QCOMPARE(building->Remarks, QStringLiteral("abx y"));
        QCOMPARE(BldRemarksMemo(*f.Form)->toPlainText(), building->Remarks);
        f.Form->OpenProject().SetUnsaved(false);
    }

    // Headers and the names of the total boxes follow the language; the labels name their fields.
    void languageSwitchFollows() {
        TPrjFixture f;
        StoreAlpha(f, [](TVornProject* project) { AddBuilding(project, QStringLiteral("A")); });
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        OpenBuilding(f, QStringLiteral("A"));
        const auto name = [](QWidget* w) {
            // The accessible name of a total box is the total's word, a comma and a space, then
            // its caption with the unit. Plain fields carry just their label text.
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(name(DesignSupplyEdit(*f.Form)),
                 Text("TOTAL_SUPPLY") + QStringLiteral(", ") + WithUnit("DESIGN", "M3H"));
        QCOMPARE(name(FanTypeEdit(*f.Form)), Text("FAN_TYPE"));
        // A drop-down list on Linux is named by its label through the relation of the buddy.
        QCOMPARE(FanPosOutLab(*f.Form)->buddy(), FanPosOutEdit(*f.Form));
        QCOMPARE(FanPosInLab(*f.Form)->buddy(), FanPosInEdit(*f.Form));
        QCOMPARE(BldRemarksLab(*f.Form)->buddy(), BldRemarksMemo(*f.Form));
        // After the switch, Text() returns German strings, so the same expressions below expect
        // the German captions.
        Choose(LanguageCB(*f.Form), LanguageCB(*f.Form)->findData(QStringLiteral("DEU")));
        QCOMPARE(LanguageXml->LanguageId, QStringLiteral("DEU"));
        QCOMPARE(Visible(DesignLab(*f.Form)->text()), WithUnit("DESIGN", "M3H"));
        QVERIFY(DesignLab(*f.Form)->text().startsWith(QStringLiteral("Soll")));
        QCOMPARE(name(MeasuredExhaustEdit(*f.Form)),
                 Text("TOTAL_EXHAUST") + QStringLiteral(", ") + WithUnit("MEASURED", "M3H"));
        QCOMPARE(Visible(HeaderText(RoomList(*f.Form), DesignCol)), WithUnit("DESIGN_FLOW", "M3H"));
        QCOMPARE(name(BldEdit(*f.Form)), Text("BUILDING"));
        f.Form->OpenProject().SetUnsaved(false);
    }

    // A unit is never split over two lines: laid out at any width, the French header breaks
    // between its words only, and "[l/s]" stays whole (it broke after the slash before).
    void unitStaysOnOneLine() {
        TPrjFixture f;
        StoreAlpha(f, [](TVornProject* project) { AddBuilding(project, QStringLiteral("A")); });
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        OpenBuilding(f, QStringLiteral("A"));
        Choose(LanguageCB(*f.Form), LanguageCB(*f.Form)->findData(QStringLiteral("FRA")));
        ChooseData(FlowUnitBox(*f.Form), 2);
        const QString header = HeaderText(RoomList(*f.Form), MeasuredCol);
        // Compares against the fixed French text, so a change in the French translation fails
        // here.
        QCOMPARE(Visible(header), QStringLiteral("Débit mesuré [l/s]"));
        const QString label = MeasuredLab(*f.Form)->text();
        for (const QString& text : {header, label}) {
            // The layout uses the text with its word joiners still in place, exactly as shown.
            const qsizetype unitStart = text.indexOf(QLatin1Char('['));
            // Widths from 10 to 200 in steps of 2 in the header's font. Each line that Qt starts
            // must begin at or before the '[', or at the very end of the text. Any break inside
            // "[l/s]" fails and reports that width and position.
            for (int width = 10; width <= 200; width += 2) {
                QTextLayout layout(text, RoomList(*f.Form)->header()->font());
                QTextOption option;
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
                layout.beginLayout();
                QList<int> starts;
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(width);
                    starts << line.textStart();
                }
                layout.endLayout();
                for (const int start : starts)
                    QVERIFY2(start <= unitStart || start >= text.size(),
                             qPrintable(QStringLiteral("width %1 breaks at %2").arg(width).arg(start)));
            }
        }
        f.Form->OpenProject().SetUnsaved(false);
    }

    // Pictures of the sample's building in English and German, of the chooser, and of the window
    // at its smallest height, for a look; only when VORNIX_SCREENSHOTS names a folder.
    void screenshots() {
        // The test is skipped unless the environment variable names a folder. mkpath creates that
        // folder if it is missing.
        const QString folder = qEnvironmentVariable("VORNIX_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("VORNIX_SCREENSHOTS not set");
        QDir().mkpath(folder);
        // On a real display the window frame with its title is taken too.
        const auto shoot = [&folder](QWidget* window, const QString& name) {
            const QString file = folder + u'/' + name + QStringLiteral(".png");
            // On a platform other than xcb, the widget grabs its own contents without a frame. On
            // xcb the test waits 400 ms and then grabs the screen area of the frame geometry.
            if (QGuiApplication::platformName() != QLatin1String("xcb")) {
                window->grab().save(file);
                return;
            }
            QTest::qWait(400);
            const QRect frame = window->frameGeometry();
            window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(file);
        };
        for (const QString& language : {QStringLiteral("ENG"), QStringLiteral("DEU")}) {
            TPrjFixture f;
            // The language and the temperature setting are written into the fixture's settings
            // before Start, so the window opens with them already applied.
            f.App.Settings.Values[QStringLiteral("LANGUAGEID")] = language;
            f.App.Settings.Values[QStringLiteral("SHOWTEMP")] = 1;
            {
                TVornApp root(f.Storage);
                root.Load();
                auto* project = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("SAMPLE")));
                QVERIFY(ImportProject(project, QStringLiteral(VORNIX_PROGRAM_DIR "/vornsample.vorn")));
                // Two more buildings are added to the sample so that the chooser's picture shows
                // several entries. The first listed one is then opened.
                AddBuilding(project, QStringLiteral("WAREHOUSE"));
                AddBuilding(project, QStringLiteral("ANNEX_2"));
                QVERIFY(project->Save(NowDateTime()));
            }
            f.Start();
            f.Open(QStringLiteral("SAMPLE"));
            const QString suffix = language.toLower();
            InChooser(f, [&](TOpenBldDlg* chooser) {
                chooser->BldBox->setCurrentRow(0);
                shoot(chooser, QStringLiteral("openblddlg-") + suffix);
                chooser->OpenBtn->click();
            });
            shoot(f.Form.get(), QStringLiteral("bldpanel-sample-") + suffix);
            if (language == QLatin1String("ENG")) {
                // The window keeps its width and takes the form's minimum height, and the picture
                // is taken after 200 ms.
                f.Form->resize(f.Form->width(), TMainForm::FormMinHeight);
                QTest::qWait(200);
                shoot(f.Form.get(), QStringLiteral("bldpanel-sample-eng-570"));
            }
            f.Form->OpenProject().SetUnsaved(false);
        }
    }
};

QTEST_MAIN(TstBldPanel)
#include "tst_bldpanel.moc"
