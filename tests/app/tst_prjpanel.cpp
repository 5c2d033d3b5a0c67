// The project panel through the real widgets of a started main window: opening with the
// chooser, the fields and their filter, the units, the date and the remarks, and the save flow
// with its question, its checks, the write and the closing of the window.

#include "app/panelfields.h"
#include "formwidgets.h"
#include "prjfixture.h"

#include "dialogs/confirmdlg.h"
#include "dialogs/openprjdlg.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vornproject.h"
#include "xml/formattext.h"
#include "xml/languagexml.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// Looks an id up in the active language's texts, so the expected captions and messages below
// follow whatever language the fixture runs in instead of fixed strings.
QString Text(const char* id) {
    return LanguageXml->LookupText(QString::fromLatin1(id));
}

// Collects the chooser's list texts in row order, so a test can compare the whole listing with one
// QStringList.
QStringList Entries(const TOpenPrjDlg* chooser) {
    QStringList texts;
    for (int i = 0; i < chooser->PrjBox->count(); ++i)
        texts << chooser->PrjBox->item(i)->text();
    return texts;
}

// Replaces the text of a field the way a user does: select all, then type.
void Retype(QLineEdit* field, const QString& text) {
    // Focus goes first so the key clicks reach this field the way a user's typing would, through
    // the field's own filter and limit.
    field->setFocus();
    field->selectAll();
    // keyClicks with an empty string would type nothing and leave the selected text in place, so
    // an empty target needs Delete over the selection.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// Finds the row by its unit id rather than its caption, so the helper works in any language; a
// missing id fails the QVERIFY, which returns from this helper only.
void ChooseUnit(QComboBox* box, int unitId) {
    const int row = box->findData(unitId);
    QVERIFY(row >= 0);
    box->setCurrentIndex(row);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // helper emits it itself to match what a user's pick would send.
    emit box->activated(row);
}

// The project as storage holds it.
struct TStored {
    // A separate root loaded from the storage folder, apart from the window's own root, so what it
    // finds is what was actually written.
    explicit TStored(const QString& storage)
        : Root(storage) {
        Root.Load();
    }
    // Looks the project up by name among the root's children.
    TVornProject* Project(const QString& name) { return static_cast<TVornProject*>(Root.FindChild(name)); }
    TVornApp Root;
};

} // namespace

// Every slot builds its own fixture, starts the window and opens a project, so no test depends on
// the state another left behind.
class TstPrjPanel : public QObject {
    Q_OBJECT

private slots:
    // New, fill in, Save: the project lies on the card with its list files, and the chooser
    // lists it next time.
    void newProjectIsSavedAndListed() {
        TPrjFixture f;
        f.Start();
        // With no project open, Save starts disabled.
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
        // An empty name makes the fixture open a new project rather than a stored one; its default
        // name is checked below.
        f.Open(QString());
        TVornProject* project = f.Project();
        QVERIFY(project);
        // The default name is the language's PROJECT text in capitals with _1 added.
        const QString name = Text("PROJECT").toUpper() + QStringLiteral("_1");
        QCOMPARE(PrjEdit(*f.Form)->text(), name);
        QVERIFY(PrjEdit(*f.Form)->isEnabled());
        QCOMPARE(FieldMark(PrjEdit(*f.Form)), TFieldMark::Normal);
        QVERIFY(f.Form->PrjPanelExpanded());
        QVERIFY(BldPanel(*f.Form)->isVisible());
        QVERIFY(FlowUnitBox(*f.Form)->isEnabled() && PrjPrnBtn(*f.Form)->isEnabled());
        QVERIFY2(PrjSaveBtn(*f.Form)->isEnabled(), "a new project can be saved at once");
        QCOMPARE(FlowUnitBox(*f.Form)->count(), 3);
        QCOMPARE(FlowUnitBox(*f.Form)->currentText(), Text("M3H"));
        QCOMPARE(TempUnitBox(*f.Form)->currentText(), Text("C"));
        // A new project takes today's date.
        QCOMPARE(DateBox(*f.Form)->date(), QDate::currentDate());

        // Typed "p-42" reaches the record as "P42": the hyphen is dropped and the letters are
        // raised, and each keystroke writes through at once, before any save.
        QTest::keyClicks(PrjNrEdit(*f.Form), QStringLiteral("p-42"));
        QTest::keyClicks(ClientEdit(*f.Form), QStringLiteral("acme"));
        QTest::keyClicks(ExecuterEdit(*f.Form), QStringLiteral("joe"));
        QTest::keyClicks(VornNrEdit(*f.Form), QStringLiteral("v7"));
        QCOMPARE(project->ProjectNumber, QStringLiteral("P42"));
        QCOMPARE(project->Client, QStringLiteral("ACME"));

        // Save on a new project asks a question that is answered Yes; Unexpected staying 0 means
        // no dialog beyond the queued answers came up.
        TModalAnswers answers;
        answers.Yes();
        PrjSaveBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(answers.Unexpected, 0);
        // After a successful write Save disables again, because nothing is left unsaved.
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
        const QString folder = f.Storage + u'/' + name + u'/';
        // Each of the five list files must lie in the project's folder, named after the project
        // under the storage folder.
        for (const char* file : {"FANPOSITION.DAT", "ROOMTYPE.DAT", "GRILLETYPE.DAT", "GRILLEPOSITION.DAT",
                                 "GRILLESITUATION.DAT"})
            QVERIFY2(QFile::exists(folder + QString::fromLatin1(file)), file);
        // The executer is read back through a fresh load, which proves the write and not just the
        // record in memory.
        TStored stored(f.Storage);
        QVERIFY(stored.Project(name));
        QCOMPARE(stored.Project(name)->Executer, QStringLiteral("JOE"));

        // Opening again asks nothing: the project is saved and has its number.
        QStringList listed;
        // On the second open the chooser is the only dialog expected; a save question would show
        // up as Unexpected.
        TModalAnswers next;
        next.Chooser([&listed](TOpenPrjDlg* chooser) {
            listed = Entries(chooser);
            chooser->CancelBtn->click();
        });
        PrjOpenBtn(*f.Form)->click();
        QVERIFY(next.Done());
        QCOMPARE(next.Unexpected, 0);
        // The chooser lists only the project just saved.
        QCOMPARE(listed, QStringList{name});
        // Cancelling the chooser leaves no project open.
        QCOMPARE(f.Project(), nullptr);
        // With no project open the panel collapses, and the name field is disabled, greyed and
        // empty.
        QVERIFY(!f.Form->PrjPanelExpanded());
        QVERIFY(!PrjEdit(*f.Form)->isEnabled());
        QCOMPARE(FieldMark(PrjEdit(*f.Form)), TFieldMark::Greyed);
        QCOMPARE(PrjEdit(*f.Form)->text(), QString());
        QVERIFY(!BldPanel(*f.Form)->isVisible());
        QVERIFY(!FlowUnitBox(*f.Form)->isEnabled());
    }

    void storedProjectOpensUnmarked() {
        TPrjFixture f;
        // The one-argument StoreProject gives the project the number NR1 and the client CLIENT, as
        // the checks below read them.
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        QCOMPARE(PrjNrEdit(*f.Form)->text(), QStringLiteral("NR1"));
        QCOMPARE(ClientEdit(*f.Form)->text(), QStringLiteral("CLIENT"));
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
        // Unchanged and numbered: Save asks nothing.
        TModalAnswers none;
        // Nothing is queued here, so any dialog would count as Unexpected; QuerySaveProject
        // returns true to let the caller go on.
        QVERIFY(f.Form->QuerySaveProject());
        QCOMPARE(none.Unexpected, 0);
    }

    void unchangedProjectWithoutNumberIsAsked() {
        TPrjFixture f;
        // The empty second argument stores the project without a number, so it opens unchanged yet
        // fails the number check.
        f.StoreProject(QStringLiteral("ALPHA"), QString());
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
        {
            TModalAnswers answers;
            QString question;
            // The handler records the question's text before pressing Yes, so its wording can be
            // compared after the dialog is gone.
            answers.On<TConfirmDlg>([&question](TConfirmDlg* dlg) {
                question = dlg->Question();
                dlg->YesBtn->click();
            });
            // Even after Yes the result is false: the missing number stops the save, and only the
            // number field turns red.
            QVERIFY(!f.Form->QuerySaveProject());
            QVERIFY(answers.Done());
            // The question is SAVE_YOUR_CHANGES filled with the project's name, with a question
            // mark added only when the language's text lacks one.
            QCOMPARE(question,
                     FormatText(Text("SAVE_YOUR_CHANGES"), QStringLiteral("ALPHA")) +
                         (Text("SAVE_YOUR_CHANGES").endsWith(u'?') ? QString() : QStringLiteral("?")));
            QCOMPARE(FieldMark(PrjNrEdit(*f.Form)), TFieldMark::Red);
            QCOMPARE(FieldMark(PrjEdit(*f.Form)), TFieldMark::Normal);
        }
        // Answering No lets the caller go on without a save, and the project stays unmarked, so
        // Save stays disabled.
        TModalAnswers no;
        no.No();
        QVERIFY(f.Form->QuerySaveProject());
        QVERIFY(no.Done());
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
    }

    // The required fields are checked in order; the first empty one turns red and the later
    // ones are not looked at.
    void requiredFieldsInOrder_data() {
        // Each row empties the listed fields; only the first of them in check order (name, number,
        // client, executer, vorn number) must turn red. For example, the "name" row empties
        // PrjEdit and VornNrEdit, and only PrjEdit turns red.
        QTest::addColumn<QStringList>("empty");
        QTest::addColumn<QString>("red");
        QTest::newRow("name") << QStringList{"PrjEdit", "VornNrEdit"} << "PrjEdit";
        QTest::newRow("number") << QStringList{"PrjNrEdit", "ClientEdit"} << "PrjNrEdit";
        QTest::newRow("client") << QStringList{"ClientEdit", "ExecuterEdit"} << "ClientEdit";
        QTest::newRow("executer") << QStringList{"ExecuterEdit"} << "ExecuterEdit";
        QTest::newRow("vorn number") << QStringList{"VornNrEdit"} << "VornNrEdit";
    }
    void requiredFieldsInOrder() {
        QFETCH(QStringList, empty);
        QFETCH(QString, red);
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        // Empty text makes Retype press Delete over the selected field text.
        for (const QString& name : empty)
            Retype(f.Form->findChild<QLineEdit*>(name), QString());
        TModalAnswers answers;
        answers.Yes();
        // Yes starts the save, and the failed check then makes it return false.
        QVERIFY(!f.Form->QuerySaveProject());
        QCOMPARE(answers.Unexpected, 0);
        // All five fields are compared, so a second red field fails the test as surely as a
        // missing one.
        for (const char* name : {"PrjEdit", "PrjNrEdit", "ClientEdit", "ExecuterEdit", "VornNrEdit"}) {
            const bool isRed = FieldMark(f.Form->findChild<QLineEdit*>(name)) == TFieldMark::Red;
            QVERIFY2(isRed == (red == QLatin1String(name)), name);
        }
        // Nothing was written, so the project stays marked and Save enabled.
        QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
        // Typing into the red field takes the mark away.
        QTest::keyClicks(f.Form->findChild<QLineEdit*>(red), QStringLiteral("x"));
        QCOMPARE(FieldMark(f.Form->findChild<QLineEdit*>(red)), TFieldMark::Normal);
    }

    // Typing a, b, hyphen, c, blank, d leaves ABCD in the field and in the record.
    void typedTextIsFiltered_data() {
        QTest::addColumn<QString>("field");
        // One row per field, named after the object name the test finds the widget by.
        for (const char* name : {"PrjEdit", "PrjNrEdit", "ClientEdit", "ExecuterEdit", "VornNrEdit"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void typedTextIsFiltered() {
        QFETCH(QString, field);
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        auto* edit = f.Form->findChild<QLineEdit*>(field);
        // Six keys give four letters: a, b, c and d are raised, the hyphen and the blank are
        // dropped, and the caret ends at 4, behind the last kept letter.
        Retype(edit, QStringLiteral("ab-c d"));
        QCOMPARE(edit->text(), QStringLiteral("ABCD"));
        QCOMPARE(edit->cursorPosition(), 4);
        TVornProject* p = f.Project();
        // Maps the field to the record member it writes through.
        const QString stored = field == "PrjEdit"        ? p->Name
                               : field == "PrjNrEdit"    ? p->ProjectNumber
                               : field == "ClientEdit"   ? p->Client
                               : field == "ExecuterEdit" ? p->Executer
                                                         : p->VornNumber;
        QCOMPARE(stored, QStringLiteral("ABCD"));
        QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
        // A pasted text longer than the field's limit is cut, and the filter adds nothing.
        edit->selectAll();
        edit->insert(QStringLiteral("abcdefghij-klmnopqrst"));
        QCOMPARE(edit->text(), QStringLiteral("ABCDEFGHIJKLM"));
    }

    // A text longer than a field's typing limit (read from an exchange file) is shown and kept
    // whole when the project is opened; only what the user types is limited.
    void longTextKeptWhenOpened() {
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        {
            TVornApp root(f.Storage);
            root.Load();
            auto* p = static_cast<TVornProject*>(root.FindChild(QStringLiteral("ALPHA")));
            p->Client = QStringLiteral("KESTRELPROPERTYBV2024");
            QVERIFY(p->Save(NowDateTime()));
        }
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        QCOMPARE(ClientEdit(*f.Form)->text(), QStringLiteral("KESTRELPROPERTYBV2024"));
        // The field shows the text's beginning.
        QCOMPARE(ClientEdit(*f.Form)->cursorPosition(), 0);
        QCOMPARE(f.Project()->Client, QStringLiteral("KESTRELPROPERTYBV2024"));
        // Opening with the long text is no change, so the project stays unmarked.
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
        // Typing into the full field adds nothing; deleting still works.
        ClientEdit(*f.Form)->setFocus();
        // end(false) moves the caret to the end without selecting, so the x would be appended
        // rather than replace text.
        ClientEdit(*f.Form)->end(false);
        // The field already holds more than its limit, so the typed x is refused and the record
        // keeps all 21 characters.
        QTest::keyClicks(ClientEdit(*f.Form), QStringLiteral("x"));
        QCOMPARE(f.Project()->Client, QStringLiteral("KESTRELPROPERTYBV2024"));
        // Backspace still removes the last character, and the shorter text is written to the
        // record.
        QTest::keyClick(ClientEdit(*f.Form), Qt::Key_Backspace);
        QCOMPARE(f.Project()->Client, QStringLiteral("KESTRELPROPERTYBV202"));
    }

    // A paste into a length-limited field replaces the selection and goes in at the caret, cut
    // to what fits; the text already in the field is never cut, and a full field takes nothing.
    void pasteCutsOnlyThePaste_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("start"); // the selection, or the caret when it is empty
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret");
        // The field holds at most 14 characters, as the full-field rows show, so the paste is cut
        // to the room left after the selection is removed.
        const QString paste = QStringLiteral("KESTRELPROPERTYMANAGEMENT");
        // Ten characters leave room for 4, so "KEST" goes in at 5 and the caret ends at 5 + 4 = 9.
        QTest::newRow("mid-text") << QStringLiteral("ABCDEFGHIJ") << 5 << 0 << paste
                                  << QStringLiteral("ABCDEKESTFGHIJ") << 9;
        // At the end the same 4 letters are appended, and the caret ends at 14.
        QTest::newRow("at the end") << QStringLiteral("ABCDEFGHIJ") << 10 << 0 << paste
                                    << QStringLiteral("ABCDEFGHIJKEST") << 14;
        // Removing "CDE" leaves 7 characters and room for 7, so "KESTREL" goes in at 2 and the
        // caret ends at 9.
        QTest::newRow("over a selection")
            << QStringLiteral("ABCDEFGHIJ") << 2 << 3 << paste << QStringLiteral("ABKESTRELFGHIJ") << 9;
        // A paste that fits goes in whole and is raised like typed text: "xy" becomes "XY" and the
        // caret ends at 4.
        QTest::newRow("short paste over a selection")
            << QStringLiteral("ABCDEFGHIJ") << 2 << 3 << QStringLiteral("xy") << QStringLiteral("ABXYFGHIJ")
            << 4;
        // Room for 4 takes "ABCD" of the paste at caret 2, giving "AB" + "ABCD" + "CDEFGHIJ", with
        // the caret at 6.
        QTest::newRow("repeating the text before the caret")
            << QStringLiteral("ABCDEFGHIJ") << 2 << 0 << QStringLiteral("ABCDEFG")
            << QStringLiteral("ABABCDCDEFGHIJ") << 6;
        // A full field with no selection has no room, so the text and the caret at 3 stay as they
        // were.
        QTest::newRow("full field, caret")
            << QStringLiteral("ABCDEFGHIJKLMN") << 3 << 0 << paste << QStringLiteral("ABCDEFGHIJKLMN") << 3;
        // Selecting all frees all 14 places, so the paste's first 14 letters replace the text.
        QTest::newRow("full field, all selected")
            << QStringLiteral("ABCDEFGHIJKLMN") << 0 << 14 << paste << QStringLiteral("KESTRELPROPERT") << 14;
        // Removing "DEF" frees 3 places, so "KES" takes them and the caret ends at 3 + 3 = 6.
        QTest::newRow("full field, part selected")
            << QStringLiteral("ABCDEFGHIJKLMN") << 3 << 3 << paste << QStringLiteral("ABCKESGHIJKLMN") << 6;
    }
    void pasteCutsOnlyThePaste() {
        QFETCH(QString, before);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, paste);
        QFETCH(QString, after);
        QFETCH(int, caret);
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        // Every row uses the project number field.
        QLineEdit* edit = PrjNrEdit(*f.Form);
        // The starting text is already capital letters, so the filter keeps it whole, as the next
        // check confirms.
        Retype(edit, before);
        QCOMPARE(edit->text(), before);
        // A zero length means a plain caret position; otherwise the row's range is selected.
        if (length > 0)
            edit->setSelection(start, length);
        else
            edit->setCursorPosition(start);
        QGuiApplication::clipboard()->setText(paste);
        edit->paste();
        QCOMPARE(edit->text(), after);
        QCOMPARE(edit->cursorPosition(), caret);
        // The pasted result reaches the record, not only the widget.
        QCOMPARE(f.Project()->ProjectNumber, after);
        // Clearing the mark leaves the project unmarked, and an unmarked project closes without a
        // question, as closingWithoutChangesAsksNothing checks.
        f.Form->OpenProject().SetUnsaved(false);
    }

    // Another project's name is refused only at save, not while typing.
    void duplicateNameRefusedAtSave() {
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.StoreProject(QStringLiteral("BETA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        TModalAnswers answers;
        // "beta" becomes BETA, the other stored project's name, yet no dialog comes up and the
        // field stays normal while typing.
        Retype(PrjEdit(*f.Form), QStringLiteral("beta"));
        QCOMPARE(answers.Unexpected, 0);
        QCOMPARE(FieldMark(PrjEdit(*f.Form)), TFieldMark::Normal);
        QCOMPARE(f.Project()->Name, QStringLiteral("BETA"));
        // Yes answers the save question and Ok the refusal message that follows it.
        answers.Yes().Ok();
        QVERIFY(!f.Form->QuerySaveProject());
        QVERIFY(answers.Done());
        // The one message shown is PROJECT_NAME_NOT_UNIQUE filled with the clashing name.
        QCOMPARE(answers.Messages,
                 QStringList{FormatText(Text("PROJECT_NAME_NOT_UNIQUE"), QStringLiteral("BETA"))});
        QCOMPARE(FieldMark(PrjEdit(*f.Form)), TFieldMark::Red);
        QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
        // The refused save leaves the ALPHA folder where it was.
        QVERIFY(f.StoredFolder(QStringLiteral("ALPHA")));
    }

    void renameAndSaveMovesTheFolder() {
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        // The rename goes into the record at once; the folder moves only when the save goes
        // through.
        Retype(PrjEdit(*f.Form), QStringLiteral("GAMMA"));
        TModalAnswers answers;
        answers.Yes();
        PrjSaveBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        // The old folder is gone and the new one is there.
        QVERIFY(!f.StoredFolder(QStringLiteral("ALPHA")));
        QVERIFY(f.StoredFolder(QStringLiteral("GAMMA")));
        // The window's own root finds the open project under its new name.
        QCOMPARE(f.Form->App->FindChild(QStringLiteral("GAMMA")), f.Project());
        TStored stored(f.Storage);
        // A single project in storage shows the folder was moved rather than copied.
        QCOMPARE(stored.Root.ChildCount(), 1);
        QVERIFY(stored.Project(QStringLiteral("GAMMA")));
    }

    void unitsAndDateMarkAndAreStored() {
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        // The project's own unit again: nothing changes.
        ChooseUnit(FlowUnitBox(*f.Form), 1);
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
        ChooseUnit(FlowUnitBox(*f.Form), 2);
        QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
        QCOMPARE(f.Project()->FlowUnitId, 2);
        // Unit 2, captioned with the LPS text, sets the record's flow factor to 1/3.6.
        QCOMPARE(f.Project()->FlowFactor, 1.0 / 3.6);
        QCOMPARE(FlowUnitBox(*f.Form)->currentText(), Text("LPS"));
        // Temperature unit 2 sets the offset to 32.
        ChooseUnit(TempUnitBox(*f.Form), 2);
        QCOMPARE(f.Project()->TempOffset, 32.0);
        DateBox(*f.Form)->setDate(QDate(2024, 2, 29));
        // The record holds the date as a day number; 45351 is what the code stores for 29 February
        // 2024.
        QCOMPARE(f.Project()->Date, 45351.0);

        TModalAnswers answers;
        answers.Yes();
        PrjSaveBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        // The values are compared only after the project's own Load on the fresh root.
        TStored stored(f.Storage);
        TVornProject* p = stored.Project(QStringLiteral("ALPHA"));
        QVERIFY(p);
        QVERIFY(p->Load());
        QCOMPARE(p->FlowUnitId, 2);
        QCOMPARE(p->TempUnitId, 2);
        QCOMPARE(p->Date, 45351.0);
    }

    void dateTypedInTheLanguagesOrder_data() {
        QTest::addColumn<QString>("language");
        // "start" and "end" press Home or End, which puts the caret in the first or last section
        // of the date.
        QTest::addColumn<QString>("caret"); // "all": the text selected; "start" or "end": no selection
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        // English shows day/month/year with four-digit years.
        QTest::newRow("ENG with separators") << "ENG"
                                             << "all"
                                             << "12/10/2026" << QDate(2026, 10, 12) << "12/10/2026";
        // Without separators the digits fill the sections from left to right.
        QTest::newRow("ENG digits only") << "ENG"
                                         << "all"
                                         << "12102026" << QDate(2026, 10, 12) << "12/10/2026";
        // One-digit sections are accepted and padded with a zero on display.
        QTest::newRow("DEU short sections") << "DEU"
                                            << "all"
                                            << "5.3.2024" << QDate(2024, 3, 5) << "05.03.2024";
        // A two-digit year is shown as 2026, with four digits.
        QTest::newRow("NLD two-digit year") << "NLD"
                                            << "all"
                                            << "12-10-26" << QDate(2026, 10, 12) << "12-10-2026";
        QTest::newRow("FRA") << "FRA"
                             << "all"
                             << "31/12/2025" << QDate(2025, 12, 31) << "31/12/2025";
        // The caret in the day section changes only the day; month and year stay from the 15 June
        // 2023 set below.
        QTest::newRow("caret in the day") << "DEU"
                                          << "start"
                                          << "07" << QDate(2023, 6, 7) << "07.06.2023";
        // The caret in the year section changes only the year.
        QTest::newRow("caret in the year") << "DEU"
                                           << "end"
                                           << "2019" << QDate(2019, 6, 15) << "15.06.2019";
        // Left with Tab instead of Return.
        QTest::newRow("two-digit year, Tab") << "ENG"
                                             << "all"
                                             << "01/02/27\t" << QDate(2027, 2, 1) << "01/02/2027";
        // Day 31 comes while the month is still June, which has 30 days, and the date must still
        // end as 31 January.
        QTest::newRow("day beyond June, Tab") << "DEU"
                                              << "all"
                                              << "31.1.2024\t" << QDate(2024, 1, 31) << "31.01.2024";
    }

    // Digits typed into the date go where the caret is, in the active language's order, with a
    // four-digit year; the calendar drop-down stays.
    void dateTypedInTheLanguagesOrder() {
        QFETCH(QString, language);
        QFETCH(QString, caret);
        QFETCH(QString, keys);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        // The language is switched through its combo before the project opens, with activated
        // emitted by hand as in ChooseUnit.
        LanguageCB(*f.Form)->setCurrentIndex(LanguageCB(*f.Form)->findData(language));
        emit LanguageCB(*f.Form)->activated(LanguageCB(*f.Form)->currentIndex());
        f.Open(QStringLiteral("ALPHA"));
        QDateEdit* box = DateBox(*f.Form);
        QVERIFY(box->calendarPopup());
        // A fixed start date gives the caret rows known sections, and clearing the mark afterwards
        // means only the typed date can enable Save.
        box->setDate(QDate(2023, 6, 15));
        f.Form->OpenProject().SetUnsaved(false);
        // Whatever the language, the format must carry a four-digit year and two-digit day and
        // month sections.
        const QString format = box->displayFormat();
        QVERIFY2(format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("dd")) &&
                     format.contains(QStringLiteral("MM")),
                 qPrintable(format));

        // The window must be active for the key clicks to reach the date editor.
        f.Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.Form.get()));
        box->setFocus();
        if (caret == QLatin1String("all"))
            box->selectAll();
        else
            QTest::keyClick(box, caret == QLatin1String("start") ? Qt::Key_Home : Qt::Key_End);
        // For Tab rows the tab itself is not typed; moving the focus to the remarks leaves the
        // editor the way Tab would.
        if (keys.endsWith(QLatin1Char('\t'))) {
            QTest::keyClicks(box, keys.chopped(1));
            PrjRemarksMemo(*f.Form)->setFocus(); // the field loses the focus
        } else {
            QTest::keyClicks(box, keys);
            // Return finishes the entry, so the typed date is taken.
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(box->date(), date);
        QCOMPARE(box->text(), shown);
        // The record gets the same day number that DateNumber computes for the expected date.
        QCOMPARE(f.Project()->Date, DateNumber(date.year(), date.month(), date.day()));
        QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
        f.Form->OpenProject().SetUnsaved(false);
    }

    // A remark never holds a line break: Enter inserts none, a pasted one becomes a blank.
    void remarksStayOnOneLine() {
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        QPlainTextEdit* memo = PrjRemarksMemo(*f.Form);
        memo->setFocus();
        // Return and the keypad's Enter both add nothing, so "ab", two line keys and "c" leave
        // "abc".
        QTest::keyClicks(memo, QStringLiteral("ab"));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_Enter);
        QTest::keyClicks(memo, QStringLiteral("c"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("abc"));
        // Ctrl+Return gives a blank instead of a line break.
        QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(memo, QStringLiteral("d"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("abc d"));
        // The pasted "\n" and "\r\n" each become one blank, giving "x y z", and the caret ends
        // after the paste.
        QGuiApplication::clipboard()->setText(QStringLiteral("x\ny\r\nz"));
        memo->paste();
        QCOMPARE(memo->toPlainText(), QStringLiteral("abc dx y z"));
        QCOMPARE(memo->textCursor().position(), memo->toPlainText().size());
        // The remark reaches the record exactly as shown.
        QCOMPARE(f.Project()->Remarks, memo->toPlainText());
        QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
    }

    // Closing the window with unsaved changes: Yes saves and closes, No closes without
    // writing, closing the question keeps the window with everything in it.
    void closingAsksToSave_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("storedClient");
        QTest::newRow("yes") << 1 << true << "CHANGED";
        QTest::newRow("no") << 2 << true << "CLIENT";
        QTest::newRow("closed question") << 3 << false << "CLIENT";
    }
    void closingAsksToSave() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, storedClient);
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        Retype(ClientEdit(*f.Form), QStringLiteral("changed"));
        TModalAnswers answers;
        if (answer == 1)
            answers.Yes();
        else if (answer == 2)
            answers.No();
        else
            answers.CloseQuestion();
        // close() returns whether the window accepted the close.
        QCOMPARE(f.Form->close(), closed);
        QVERIFY(answers.Done());
        QCOMPARE(answers.Unexpected, 0);
        QCOMPARE(f.Form->isVisible(), !closed);
        if (!closed) {
            // A kept window still holds the edit, and Save stays enabled.
            QCOMPARE(f.Project()->Client, QStringLiteral("CHANGED"));
            QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
        }
        // CHANGED reaches storage only with Yes; the typed "changed" was raised to capitals by the
        // filter.
        TStored stored(f.Storage);
        QVERIFY(stored.Project(QStringLiteral("ALPHA"))->Load());
        QCOMPARE(stored.Project(QStringLiteral("ALPHA"))->Client, storedClient);
    }

    // The project opens unmarked, so no question is queued, and any dialog would count as
    // Unexpected.
    void closingWithoutChangesAsksNothing() {
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        TModalAnswers answers;
        QVERIFY(f.Form->close());
        QCOMPARE(answers.Unexpected, 0);
    }

    // Opening another project asks first; closing the question leaves the project open.
    void openingAsksAboutChanges() {
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        Retype(ClientEdit(*f.Form), QStringLiteral("changed"));
        TModalAnswers answers;
        // Closing the save question cancels the open, so the chooser never appears.
        answers.CloseQuestion();
        PrjOpenBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(answers.Unexpected, 0); // no chooser
        QCOMPARE(f.Project()->Name, QStringLiteral("ALPHA"));
        QVERIFY(f.Form->PrjPanelExpanded());
        QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
    }

    // A write that fails (the storage folder cannot be written) never looks like a save: the
    // message names the project, the mark stays, and closing asks again.
    void failedWriteKeepsTheMark() {
        TPrjFixture f;
        f.Start();
        // A new project gets the default name, which the failure message must then carry.
        f.Open(QString());
        const QString name = PrjEdit(*f.Form)->text();
        // Filling the other four required fields lets the checks pass, so the save reaches the
        // write.
        for (QLineEdit* edit :
             {PrjNrEdit(*f.Form), ClientEdit(*f.Form), ExecuterEdit(*f.Form), VornNrEdit(*f.Form)})
            QTest::keyClicks(edit, QStringLiteral("x"));
        // Where the storage folder should be lies a file: nothing can be written below it.
        QDir(f.Storage).removeRecursively();
        // Creating the file at the storage folder's path makes every write below it fail.
        QFile blocker(f.Storage);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        TModalAnswers answers;
        answers.Yes().Ok();
        // Yes starts the save, the write fails, and Ok closes the SAVE_FAILED message, which names
        // the project.
        QVERIFY(!f.Form->QuerySaveProject());
        QVERIFY(answers.Done());
        QCOMPARE(answers.Unexpected, 0);
        QCOMPARE(answers.Messages, QStringList{FormatText(Text("SAVE_FAILED"), name)});
        QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
        // The typed x was raised to X, and the record keeps it after the failed write.
        QCOMPARE(f.Project()->ProjectNumber, QStringLiteral("X"));

        // The mark remained, so closing asks again: closing the question keeps the window, and
        // then No on the same object closes it without a write.
        TModalAnswers closing;
        closing.CloseQuestion();
        QVERIFY(!f.Form->close());
        QVERIFY(closing.Done());
        closing.No();
        QVERIFY(f.Form->close());
    }

    // The notice that the data went to the hard disk comes only when the storage folder lies in
    // the program's folder.
    void hardDiskNotice_data() {
        QTest::addColumn<bool>("hardDisk");
        QTest::newRow("card") << false;
        QTest::newRow("hard disk") << true;
    }
    void hardDiskNotice() {
        QFETCH(bool, hardDisk);
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        // The flag is set before the project opens and decides whether a successful save shows the
        // notice.
        f.Form->StorageInProgramFolder = hardDisk;
        f.Open(QStringLiteral("ALPHA"));
        Retype(ClientEdit(*f.Form), QStringLiteral("changed"));
        TModalAnswers answers;
        answers.Yes();
        // Ok is queued only for the hard-disk row, where the notice comes up after the write.
        if (hardDisk)
            answers.Ok();
        // The save goes through in both rows, so QuerySaveProject returns true and Save disables.
        QVERIFY(f.Form->QuerySaveProject());
        QVERIFY(answers.Done());
        QCOMPARE(answers.Unexpected, 0);
        if (hardDisk)
            QCOMPARE(answers.Messages,
                     QStringList{FormatText(Text("CHANGES_SAVED_TO_HDD"), QStringLiteral("ALPHA"))});
        QVERIFY(!PrjSaveBtn(*f.Form)->isEnabled());
    }

    // The open building is checked before the project is saved: its name, both fan positions,
    // its fan type, in this order, and a name no other building of the project has.
    void buildingIsCheckedBeforeSaving() {
        TPrjFixture f;
        f.StoreProject(QStringLiteral("ALPHA"));
        f.Start();
        f.Open(QStringLiteral("ALPHA"));
        TVornProject* project = f.Project();
        // Two buildings are created; only B1 becomes the open building, and B2 provides the name
        // used for the clash.
        auto* b1 = static_cast<TVornBuilding*>(project->CreateChild(QStringLiteral("B1")));
        project->CreateChild(QStringLiteral("B2"));
        f.Form->OpenProject().SetBuilding(b1);
        // Each fan box gets one ROOF entry but no selection, so both fail until index 0 is chosen.
        for (QComboBox* box : {FanPosInEdit(*f.Form), FanPosOutEdit(*f.Form)}) {
            box->addItem(QStringLiteral("ROOF"));
            box->setCurrentIndex(-1);
        }
        // Emptying the building name and the fan type makes the first round fail on the name.
        BldEdit(*f.Form)->setText(QString());
        FanTypeEdit(*f.Form)->setText(QString());
        // The client change marks the project, so QuerySaveProject asks and then checks.
        Retype(ClientEdit(*f.Form), QStringLiteral("changed"));

        // Each round: the control that fails, then what makes it pass.
        const QList<QPair<QWidget*, std::function<void()>>> rounds = {
            {BldEdit(*f.Form),
             [&] {
                 BldEdit(*f.Form)->setText(QStringLiteral("B1"));
             }},
            {FanPosInEdit(*f.Form),
             [&] {
                 FanPosInEdit(*f.Form)->setCurrentIndex(0);
             }},
            {FanPosOutEdit(*f.Form),
             [&] {
                 FanPosOutEdit(*f.Form)->setCurrentIndex(0);
             }},
            {FanTypeEdit(*f.Form),
             [&] {
                 FanTypeEdit(*f.Form)->setText(QStringLiteral("EC 400"));
             }},
        };
        // Each round expects the save to fail with only that round's control red, then applies the
        // fix so the next check in order fails.
        for (const auto& [failing, fix] : rounds) {
            TModalAnswers answers;
            answers.Yes();
            QVERIFY(!f.Form->QuerySaveProject());
            QCOMPARE(answers.Unexpected, 0);
            // The four controls are compared one by one, so a red mark left from an earlier round
            // fails the test.
            for (QWidget* control :
                 {static_cast<QWidget*>(BldEdit(*f.Form)), static_cast<QWidget*>(FanPosInEdit(*f.Form)),
                  static_cast<QWidget*>(FanPosOutEdit(*f.Form)), static_cast<QWidget*>(FanTypeEdit(*f.Form))})
                QCOMPARE(FieldMark(control) == TFieldMark::Red, control == failing);
            fix();
        }
        // All four controls pass now, and B2 is the other building's name, so only the uniqueness
        // check is left to fail.
        BldEdit(*f.Form)->setText(QStringLiteral("B2"));
        {
            TModalAnswers answers;
            answers.Yes().Ok();
            QVERIFY(!f.Form->QuerySaveProject());
            QCOMPARE(answers.Messages,
                     QStringList{FormatText(Text("BUILDING_NAME_NOT_UNIQUE"), QStringLiteral("B2"))});
            QCOMPARE(FieldMark(BldEdit(*f.Form)), TFieldMark::Red);
        }
        QVERIFY(PrjSaveBtn(*f.Form)->isEnabled());
        BldEdit(*f.Form)->setText(QStringLiteral("B1"));
        // CheckBuilding runs the building checks alone, without the save question, and clears the
        // red marks once they pass.
        QVERIFY(f.Form->CheckBuilding());
        QCOMPARE(FieldMark(BldEdit(*f.Form)), TFieldMark::Normal);
        QCOMPARE(FieldMark(FanPosInEdit(*f.Form)), TFieldMark::Normal);
        // The open building is cleared and the mark reset, so the window closes without a
        // question.
        f.Form->OpenProject().SetBuilding(nullptr);
        f.Form->OpenProject().SetUnsaved(false);
    }

    // Pictures of the chooser and of an open project in English and German, for a look; only
    // when VORNIX_SCREENSHOTS names a folder.
    void screenshots() {
        // The environment variable names the target folder; an empty value skips the test.
        const QString folder = qEnvironmentVariable("VORNIX_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("VORNIX_SCREENSHOTS not set");
        QDir().mkpath(folder);
        // On a real display the window frame with its title is taken too.
        const auto shoot = [&folder](QWidget* window, const QString& name) {
            const QString file = folder + u'/' + name + QStringLiteral(".png");
            // Off xcb only the widget's own content is grabbed, without the frame.
            if (QGuiApplication::platformName() != QLatin1String("xcb")) {
                window->grab().save(file);
                return;
            }
            // The wait gives the display time to show the window before the screen area under its
            // frame is grabbed.
            QTest::qWait(400);
            const QRect frame = window->frameGeometry();
            window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(file);
        };
        for (const QString& language : {QStringLiteral("ENG"), QStringLiteral("DEU")}) {
            TPrjFixture f;
            // Language and SHOWTEMP go into the settings before Start so the window opens with
            // them.
            f.App.Settings.Values[QStringLiteral("LANGUAGEID")] = language;
            f.App.Settings.Values[QStringLiteral("SHOWTEMP")] = 1;
            f.StoreProject(QStringLiteral("OFFICE_2024"), QStringLiteral("P24017"));
            f.StoreProject(QStringLiteral("school_north"));
            f.StoreProject(QStringLiteral("HOSPITAL_B"));
            f.Start();
            const QString suffix = language.toLower();
            TModalAnswers answers;
            answers.Chooser([&](TOpenPrjDlg* chooser) {
                // A row is selected before the picture so the chooser shows a selection, and Open
                // then loads that project for the second picture.
                chooser->PrjBox->setCurrentRow(1);
                shoot(chooser, QStringLiteral("openprjdlg-") + suffix);
                chooser->OpenBtn->click();
            });
            PrjOpenBtn(*f.Form)->click();
            QVERIFY(answers.Done());
            PrjRemarksMemo(*f.Form)->setPlainText(
                QStringLiteral("Second floor measured after the new fans."));
            shoot(f.Form.get(), QStringLiteral("prjpanel-") + suffix);
            // Clearing the mark the remark set lets the window close without a question when the
            // loop's fixture ends.
            f.Form->OpenProject().SetUnsaved(false);
        }
    }
};

// QTEST_MAIN creates the application object and runs every private slot, and each _data slot
// supplies rows to the test of the same name.
QTEST_MAIN(TstPrjPanel)
#include "tst_prjpanel.moc"
