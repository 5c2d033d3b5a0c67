// The project chooser through its real widgets: the list, the enabling rule, the limit of 100,
// generated names, and Open, New, Clone, Import, Export and Delete with the file dialogs and the
// confirmation answered as a user would.

#include "dialogfixture.h"

#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogs/exchangefiledlg.h"
#include "dialogs/openprjdlg.h"
#include "model/cardtext.h"
#include "model/exchange.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/languagexml.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {

// A storage folder with stored projects, the two file dialogs and the caller's current project.
struct TChooserFixture {
    // The storage folder sits inside the temporary directory, so each test starts with an empty
    // store. Both exchange dialogs are created once, before any chooser, and outlive every chooser
    // a test opens. A folder one of them remembers therefore carries over to the next chooser.
    TChooserFixture() {
        Storage = Dir.path() + QStringLiteral("/VORNDATA");
        App = std::make_unique<TVornApp>(Storage);
        ImportDlg = CreateImportDlg(nullptr);
        ExportDlg = CreateExportDlg(nullptr);
    }

    // Stores a project with ProjectNumber set to "NR_" plus its name, so Store("A") leaves "NR_A"
    // on disk. Tests compare against that value to tell a project read back from storage from one
    // changed only in memory.
    TVornProject* Store(const QString& name) {
        auto* project = static_cast<TVornProject*>(App->CreateChild(name));
        project->ProjectNumber = QStringLiteral("NR_") + name;
        project->Save(NowDateTime());
        return project;
    }
    // Looks a project up by name in the app and casts it to TVornProject. After a confirmed
    // delete, the app's FindChild gives nullptr for that name.
    TVornProject* Project(const QString& name) const {
        return static_cast<TVornProject*>(App->FindChild(name));
    }
    // A project counts as stored when its folder Storage/<name> exists on disk. This is how the
    // delete tests see whether Yes removed the data and No kept it.
    bool Stored(const QString& name) const { return QDir(Storage + u'/' + name).exists(); }

    // The chooser is built from this fixture's dialogs, app and Current, and it writes the project
    // it opens or creates into Current. It is only shown, not executed, so the test can drive its
    // widgets and read result() afterwards.
    std::unique_ptr<TOpenPrjDlg> Chooser() {
        auto dlg = std::make_unique<TOpenPrjDlg>(nullptr, *ExportDlg, *ImportDlg, Current, *App);
        dlg->show();
        return dlg;
    }

    // Declared first, so it is built before the constructor derives Storage and destroyed after
    // App and the dialogs are gone.
    QTemporaryDir Dir;
    QString Storage;
    std::unique_ptr<TVornApp> App;
    std::unique_ptr<TExchangeFileDlg> ImportDlg;
    std::unique_ptr<TExchangeFileDlg> ExportDlg;
    // Null means no project has been opened. Tests that open a second chooser reset it first, so
    // the second half starts from no project.
    TVornProject* Current = nullptr;
};

// Returns the texts in the list's own order, so comparing against a QStringList checks the sorting
// as well as the contents.
QStringList Entries(const TOpenPrjDlg& dlg) {
    QStringList texts;
    for (int i = 0; i < dlg.PrjBox->count(); ++i)
        texts << dlg.PrjBox->item(i)->text();
    return texts;
}

// Requires exactly one exact match, so a duplicate or missing entry fails with the text as the
// message. setCurrentItem makes the item current and selected, and that is what the chooser's
// enabling rule reacts to.
void Select(TOpenPrjDlg& dlg, const QString& text) {
    const auto items = dlg.PrjBox->findItems(text, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(text));
    dlg.PrjBox->setCurrentItem(items.first());
}

// Which of Open, New, Import, Clone, Export and Delete are enabled, as "1" and "0".
QString Buttons(const TOpenPrjDlg& dlg) {
    // The order is fixed: "111110" means every button but Delete is on, and "100011" means only
    // Open, Export and Delete.
    QString s;
    for (const QPushButton* b : {dlg.OpenBtn, dlg.NewBtn, dlg.ImpBtn, dlg.CloneBtn, dlg.ExpBtn, dlg.DelBtn})
        s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// A step that types the file name into Qt's own file dialog and accepts it.
TModalScript::TStep ChooseFile(const QString& path, QString* title = nullptr) {
    // The step is matched by the class name "QFileDialog". It needs Qt's widget-based dialog,
    // because it looks up the child line edit named "fileNameEdit". The title is captured before
    // accepting, so a test can tell the Export dialog from the Import one.
    return {"QFileDialog", [path, title](QWidget* modal) {
                auto* dlg = ModalAs<QFileDialog>(modal);
                QVERIFY(dlg);
                if (title)
                    *title = dlg->windowTitle();
                auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(edit);
                edit->setText(path);
                QMetaObject::invokeMethod(dlg, "accept");
            }};
}

// ResultYes clicks YesBtn and ResultNo clicks NoBtn. Any other value, such as ResultCancel,
// rejects the dialog, which is the same as closing the question without an answer.
TModalScript::TStep Answer(int result) {
    return {"TConfirmDlg", [result](QWidget* modal) {
                auto* dlg = qobject_cast<QDialog*>(modal);
                QVERIFY(dlg);
                if (result == ResultYes)
                    ClickButton(dlg, QStringLiteral("YesBtn"));
                else if (result == ResultNo)
                    ClickButton(dlg, QStringLiteral("NoBtn"));
                else
                    dlg->reject();
            }};
}

// Polls for up to 5000 ms until every step of the script has run. A modal that never appears fails
// the test here instead of blocking it.
void WaitDone(const TModalScript& script) {
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 5000);
}

} // namespace

// Each private slot is one test run by QtTest. init and cleanup bracket every test function and
// every data row.
class TstOpenPrjDlg : public QObject {
    Q_OBJECT

private slots:
    // A fresh catalogue for each test, so the language lookups used for titles and generated names
    // start from the same state every time.
    void init() { Catalogue = std::make_unique<TCatalogueFixture>(); }
    void cleanup() { Catalogue.reset(); }

    // DELTA is saved and then marked Deleted in memory, and EPSILON is never saved, so only three
    // names are listed. The order ALPHA, beta, Gamma ignores case. A case-sensitive sort would
    // give ALPHA, Gamma, beta.
    void listsStoredLiveProjectsSortedIgnoringCase() {
        TChooserFixture f;
        f.Store(QStringLiteral("beta"));
        f.Store(QStringLiteral("ALPHA"));
        f.Store(QStringLiteral("Gamma"));
        f.Store(QStringLiteral("DELTA"))->Deleted = true;
        f.App->CreateChild(QStringLiteral("EPSILON")); // in memory only
        auto dlg = f.Chooser();
        QCOMPARE(dlg->windowTitle(), LanguageXml->LookupText(QStringLiteral("SELECT_PROJECT")));
        QCOMPARE(dlg->ImpBtn->text(), LanguageXml->LookupText(QStringLiteral("IMPORT")));
        QCOMPARE(Entries(*dlg), QStringList({"ALPHA", "beta", "Gamma"}));
        // Nothing selected: only New and Import.
        QCOMPARE(Buttons(*dlg), QStringLiteral("011000"));
        Select(*dlg, QStringLiteral("beta"));
        QCOMPARE(dlg->SelectedProject(), f.Project(QStringLiteral("beta")));
        // With an entry chosen, all six buttons are on, Delete included, because no current
        // project is set.
        QCOMPARE(Buttons(*dlg), QStringLiteral("111111"));
        // No push button in the chooser may take the focus, so the keyboard focus stays in the
        // list.
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    // Only the current project is protected: choosing B, the current one, turns Delete off, while
    // A gets every button.
    void deleteIsOffForTheCurrentProject() {
        TChooserFixture f;
        f.Store(QStringLiteral("A"));
        f.Current = f.Store(QStringLiteral("B"));
        auto dlg = f.Chooser();
        Select(*dlg, QStringLiteral("B"));
        QCOMPARE(Buttons(*dlg), QStringLiteral("111110"));
        Select(*dlg, QStringLiteral("A"));
        QCOMPARE(Buttons(*dlg), QStringLiteral("111111"));
    }

    // The limit counts only projects the chooser lists. With 99 listed, everything works. At 100
    // listed, New, Import and Clone turn off, and Open, Export and Delete stay available for a
    // chosen entry.
    void limitCountsListedProjectsOnly() {
        TChooserFixture f;
        for (int i = 0; i < 99; ++i)
            static_cast<TVornProject*>(f.App->CreateChild(QStringLiteral("P%1").arg(i)))->NotStored = false;
        // A project still marked NotStored is left out of the list and does not count toward the
        // limit.
        f.App->CreateChild(QStringLiteral("HIDDEN")); // not stored: does not count
        {
            auto dlg = f.Chooser();
            QCOMPARE(dlg->PrjBox->count(), 99);
            Select(*dlg, QStringLiteral("P5"));
            QCOMPARE(Buttons(*dlg), QStringLiteral("111111"));
        }
        static_cast<TVornProject*>(f.App->CreateChild(QStringLiteral("P99")))->NotStored = false;
        auto dlg = f.Chooser();
        QCOMPARE(dlg->PrjBox->count(), 100);
        // At the limit with nothing chosen, every button is off: "000000".
        QCOMPARE(Buttons(*dlg), QStringLiteral("000000"));
        Select(*dlg, QStringLiteral("P5"));
        QCOMPARE(Buttons(*dlg), QStringLiteral("100011"));
        const int before = f.App->ChildCount();
        // The slots are called directly, which bypasses the disabled buttons. The unchanged child
        // count and the null Current show the handlers check the limit themselves.
        dlg->NewBtnClick();
        dlg->CloneBtnClick();
        QCOMPARE(f.App->ChildCount(), before);
        QCOMPARE(f.Current, nullptr);
    }

    // Three entries in the root, one of them hidden: New, Clone and Import all name the new
    // project after the fourth entry.
    void generatedNamesCountEveryEntry_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("new") << "new";
        QTest::newRow("clone") << "clone";
        QTest::newRow("import") << "import";
    }
    // The root holds A, B and the unsaved NEWONE, three children. The generated name is the
    // upper-cased stem plus "_" and the child count plus one: 3 + 1 gives "_4". The new project is
    // appended as ChildAt(3).
    void generatedNamesCountEveryEntry() {
        QFETCH(QString, action);
        TChooserFixture f;
        f.Store(QStringLiteral("A"));
        f.Store(QStringLiteral("B"));
        f.App->CreateChild(QStringLiteral("NEWONE"));
        // The exchange file is written from A before the chooser opens, so every row has the same
        // setup. Only the import row reads it.
        const QString exchange = f.Dir.path() + QStringLiteral("/a.vorn");
        QVERIFY(ExportProject(f.Project(QStringLiteral("A")), exchange));
        auto dlg = f.Chooser();
        Select(*dlg, QStringLiteral("A"));
        std::unique_ptr<TModalScript> script;
        if (action == "new") {
            dlg->NewBtn->click();
        } else if (action == "clone") {
            dlg->CloneBtn->click();
        } else {
            // The script is armed before the click, because the file dialog opens from the Import
            // click.
            script = std::make_unique<TModalScript>(QList<TModalScript::TStep>{ChooseFile(exchange)});
            dlg->ImpBtn->click();
            WaitDone(*script);
        }
        QCOMPARE(dlg->result(), int(ResultOK));
        QVERIFY(f.Current);
        const QString stem = LanguageXml->LookupText(QStringLiteral("PROJECT")).toUpper();
        QCOMPARE(f.Current->Name, stem + QStringLiteral("_4"));
        QCOMPARE(f.App->ChildAt(3), f.Current);
        QVERIFY(f.Current->NotStored);
        // A new project has no number, while a clone and an import take A's "NR_A": the clone from
        // A itself, the import from the file exported from A.
        QCOMPARE(f.Current->ProjectNumber, action == "new" ? QString() : QStringLiteral("NR_A"));
    }

    // A's number is changed only in memory. Opening A reads it from storage again, so
    // "CHANGED_IN_MEMORY" is replaced by the stored "NR_A".
    void openReadsTheProjectAgain() {
        TChooserFixture f;
        TVornProject* a = f.Store(QStringLiteral("A"));
        f.Store(QStringLiteral("B"));
        a->ProjectNumber = QStringLiteral("CHANGED_IN_MEMORY");
        auto dlg = f.Chooser();
        dlg->OpenBtn->click(); // nothing selected: nothing happens
        QVERIFY(dlg->isVisible());
        QCOMPARE(f.Current, nullptr);
        Select(*dlg, QStringLiteral("A"));
        // Emitting the signal directly makes the double-click act on the current item without
        // depending on the item's position on screen.
        emit dlg->PrjBox->itemDoubleClicked(dlg->PrjBox->currentItem());
        QCOMPARE(dlg->result(), int(ResultOK));
        QVERIFY(!dlg->isVisible());
        QCOMPARE(f.Current, a);
        QCOMPARE(a->ProjectNumber, QStringLiteral("NR_A"));
    }

    // From the keyboard alone: arrows choose in the list, Return opens, Escape cancels.
    void keyboardOpensAndCancels() {
        // The first half opens B from the keyboard. The second, in a fresh chooser, cancels with
        // Escape.
        TChooserFixture f;
        f.Store(QStringLiteral("A"));
        TVornProject* b = f.Store(QStringLiteral("B"));
        {
            auto dlg = f.Chooser();
            dlg->show();
            QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
            dlg->PrjBox->setFocus();
            QTest::keyClick(dlg->PrjBox, Qt::Key_Down);
            // B is the last entry, so the list stays on B whether or not the first Down already
            // landed there.
            QTest::keyClick(dlg->PrjBox, Qt::Key_Down);
            QCOMPARE(dlg->SelectedProject(), b);
            QTest::keyClick(dlg->PrjBox, Qt::Key_Return);
            QCOMPARE(dlg->result(), int(ResultOK));
            QCOMPARE(f.Current, b);
        }
        // Reset so that the Escape half can show the chooser leaves Current untouched.
        f.Current = nullptr;
        auto dlg = f.Chooser();
        dlg->show();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        QTest::keyClick(dlg->PrjBox, Qt::Key_Escape);
        QCOMPARE(dlg->result(), int(ResultCancel));
        QCOMPARE(f.Current, nullptr);
    }

    // Taking the focus, the list chooses the entry it marks, so that Return opens it at once; an
    // arrow key keeps a single entry chosen.
    void focusedEntryOpensWithReturn() {
        // With a single stored project, the list has the focus on activation and row 0 is both
        // current and chosen. Open is therefore enabled before any key is pressed.
        TChooserFixture f;
        TVornProject* a = f.Store(QStringLiteral("A"));
        auto dlg = f.Chooser();
        dlg->show();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        QVERIFY(dlg->PrjBox->hasFocus());
        QCOMPARE(dlg->PrjBox->currentRow(), 0);
        QCOMPARE(dlg->SelectedProject(), a);
        QVERIFY(dlg->OpenBtn->isEnabled());
        // Down on the last and only entry keeps A chosen instead of clearing the selection.
        QTest::keyClick(dlg->PrjBox, Qt::Key_Down);
        QCOMPARE(dlg->SelectedProject(), a);
        QTest::keyClick(dlg->PrjBox, Qt::Key_Return);
        QCOMPARE(dlg->result(), int(ResultOK));
        QCOMPARE(f.Current, a);
    }

    // The buttons take no focus; keys press them from the list: Ctrl+N New, Ctrl+I Import,
    // Ctrl+D Copy, Ctrl+E Export, Delete. A disabled button's key does nothing. A key presses
    // its button as a click that shows, so its action follows a moment later.
    void keysPressTheButtons() {
        // The first chooser checks the disabled keys, then cancels the three keys that open a
        // window, then clones. The second chooser checks Ctrl+N.
        TChooserFixture f;
        TVornProject* a = f.Store(QStringLiteral("A"));
        f.Store(QStringLiteral("B"));
        {
            auto dlg = f.Chooser();
            QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
            // Nothing chosen: the buttons that need a project are off, and so are their keys.
            dlg->PrjBox->clearSelection();
            QTest::keyClick(dlg->PrjBox, Qt::Key_Delete);
            QTest::keyClick(dlg->PrjBox, Qt::Key_E, Qt::ControlModifier);
            QTest::keyClick(dlg->PrjBox, Qt::Key_D, Qt::ControlModifier);
            // The 300 ms wait gives any delayed click time to run, so a still-visible chooser and
            // a null Current mean no key fired.
            QTest::qWait(300);
            QVERIFY(dlg->isVisible());
            QCOMPARE(f.Current, nullptr);
            Select(*dlg, QStringLiteral("A"));
            // Rejecting through invokeMethod works for any QDialog subclass, so one lambda cancels
            // both the confirmation and the file dialogs.
            const auto cancel = [](QWidget* modal) {
                QMetaObject::invokeMethod(modal, "reject");
            };
            // Each key is paired with the class name of the window it must open: the confirmation
            // for Delete and a file dialog for Export and Import.
            for (const auto& [key, window] : {std::pair{QKeySequence(Qt::Key_Delete), "TConfirmDlg"},
                                              std::pair{QKeySequence(Qt::CTRL | Qt::Key_E), "QFileDialog"},
                                              std::pair{QKeySequence(Qt::CTRL | Qt::Key_I), "QFileDialog"}}) {
                // A new script for each key, armed before the key press opens the window.
                TModalScript asked({{window, cancel}});
                QTest::keySequence(dlg->PrjBox, key);
                WaitDone(asked);
                // The offscreen platform does not give the focus back when a nested window closes.
                dlg->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
            }
            // Every window was cancelled, so A's folder must still be on disk.
            QVERIFY(f.Stored(QStringLiteral("A")));
            QTest::keyClick(dlg->PrjBox, Qt::Key_D, Qt::ControlModifier);
            // QTRY waits because the keyed click runs a moment after the key press.
            QTRY_VERIFY(!dlg->isVisible());
            QCOMPARE(dlg->result(), int(ResultOK));
            // Cloning opens a new project, never the source A itself.
            QVERIFY(f.Current != nullptr && f.Current != a);
        }
        f.Current = nullptr;
        auto dlg = f.Chooser();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        QTest::keyClick(dlg->PrjBox, Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(ResultOK));
        // The project from Ctrl+N is not saved yet, so it is still marked NotStored.
        QVERIFY(f.Current != nullptr && f.Current->NotStored);
    }

    // The Cancel button and closing the window both end with ResultCancel and leave Current null,
    // even with an entry chosen.
    void cancelAndCloseBoxLeaveNoProject() {
        TChooserFixture f;
        f.Store(QStringLiteral("A"));
        {
            auto dlg = f.Chooser();
            Select(*dlg, QStringLiteral("A"));
            dlg->CancelBtn->click();
            QCOMPARE(dlg->result(), int(ResultCancel));
        }
        auto dlg = f.Chooser();
        dlg->close();
        QCOMPARE(dlg->result(), int(ResultCancel));
        QCOMPARE(f.Current, nullptr);
    }

    // The source has one grille with design flow 120, measured flow 118 and measured temperature
    // 21. The clone keeps the remarks, the building, room and grille tree and the design flow, but
    // neither measurement flag.
    void cloneLeavesMeasuredValuesOut() {
        TChooserFixture f;
        TVornProject* source = f.Store(QStringLiteral("SRC"));
        auto* building = source->CreateChild(QStringLiteral("B1"));
        auto* room = building->CreateChild(QStringLiteral("R1"));
        auto* grille = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY 1")));
        grille->DesignFlow = 120;
        grille->HasMeasuredFlow = true;
        grille->MeasuredFlow = 118;
        grille->HasMeasuredTemp = true;
        grille->MeasuredTemp = 21;
        source->Remarks = QStringLiteral("REMARK");
        // Saved so that storage holds the tree with its measurements before the chooser opens.
        QVERIFY(source->Save(NowDateTime()));

        auto dlg = f.Chooser();
        Select(*dlg, QStringLiteral("SRC"));
        dlg->CloneBtn->click();
        QCOMPARE(dlg->result(), int(ResultOK));
        TVornProject* clone = f.Current;
        QVERIFY(clone && clone != source);
        QCOMPARE(clone->Remarks, QStringLiteral("REMARK"));
        QCOMPARE(clone->ChildCount(), 1);
        // ChildAt(0) twice walks from the project to its building and then to its room.
        TVorn* cloneRoom = clone->ChildAt(0)->ChildAt(0);
        QCOMPARE(cloneRoom->ChildCount(), 1);
        auto* copy = static_cast<TVornGrille*>(cloneRoom->ChildAt(0));
        QCOMPARE(copy->DesignFlow, 120.0);
        QVERIFY(!copy->HasMeasuredFlow);
        QVERIFY(!copy->HasMeasuredTemp);
        // The source itself keeps its measurements.
        auto* kept =
            static_cast<TVornGrille*>(f.Project(QStringLiteral("SRC"))->ChildAt(0)->ChildAt(0)->ChildAt(0));
        QVERIFY(kept->HasMeasuredFlow);
    }

    // Export writes what storage holds and keeps the chooser open; Import reads it back as a
    // new project; each dialog then opens in the folder the other one used.
    void exportAndImportThroughTheFileDialogs() {
        // Client is changed only in memory, after A was saved without it. An empty Client in the
        // export shows it was read from storage first.
        TChooserFixture f;
        TVornProject* a = f.Store(QStringLiteral("A"));
        a->Client = QStringLiteral("NOT_STORED");
        const QString folder = f.Dir.path() + QStringLiteral("/exchange");
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/a.vorn");

        auto dlg = f.Chooser();
        Select(*dlg, QStringLiteral("A"));
        QString title;
        TModalScript exportScript({ChooseFile(folder + QStringLiteral("/a"), &title)});
        dlg->ExpBtn->click();
        WaitDone(exportScript);
        QCOMPARE(title, QStringLiteral("Export"));
        QVERIFY(dlg->isVisible());
        QCOMPARE(f.Current, nullptr);
        // The chosen name "a" has no extension, and the file written is "a.vorn".
        QVERIFY2(QFile::exists(file), "a name without extension gets .vorn");
        QCOMPARE(a->Client, QString()); // read again from storage before the export
        // The import dialog now opens in the folder the export used.
        QCOMPARE(QFileInfo(f.ImportDlg->directory().absolutePath()), QFileInfo(folder));
        QCOMPARE(f.ExportDlg->nameFilters(), QStringList{"*.vorn"});

        // Exporting onto the same file asks first; answering No keeps the dialog open.
        QFile::resize(file, 0);
        // The steps run in order: choose the same file, answer No to the overwrite question, then
        // cancel the file dialog that comes back. The file must keep its size of 0.
        TModalScript overwrite({ChooseFile(file),
                                {"QMessageBox",
                                 [](QWidget* modal) {
                                     auto* box = ModalAs<QMessageBox>(modal);
                                     QVERIFY(box);
                                     box->button(QMessageBox::No)->click();
                                 }},
                                {"QFileDialog", [](QWidget* modal) {
                                     qobject_cast<QDialog*>(modal)->reject();
                                 }}});
        dlg->ExpBtn->click();
        WaitDone(overwrite);
        QCOMPARE(QFileInfo(file).size(), 0);

        // Written again directly, because the overwrite check left the file empty.
        QVERIFY(ExportProject(f.Project(QStringLiteral("A")), file));
        TModalScript importScript({ChooseFile(file, &title)});
        dlg->ImpBtn->click();
        WaitDone(importScript);
        QCOMPARE(title, QStringLiteral("Import"));
        QCOMPARE(dlg->result(), int(ResultOK));
        QVERIFY(f.Current && f.Current != a);
        QCOMPARE(f.Current->ProjectNumber, QStringLiteral("NR_A"));
        // A is the only child, so the imported project's name ends in "_2", the child count plus
        // one.
        QVERIFY(f.Current->Name.endsWith(QStringLiteral("_2")));
    }

    // Export proposes the selected project's name in the folder used last; taking the proposal
    // as it stands writes that file.
    void exportProposesTheProjectNameInTheLastFolder() {
        TChooserFixture f;
        f.Store(QStringLiteral("A"));
        f.Store(QStringLiteral("BETA"));
        const QString folder = f.Dir.path() + QStringLiteral("/exchange");
        QDir().mkpath(folder);
        // The remembered folder is set beforehand, so the proposal can be checked against it.
        f.ExportDlg->setDirectory(folder);
        auto dlg = f.Chooser();
        QStringList proposed;
        const auto takeProposal = [&proposed](QWidget* modal) {
            auto* fileDlg = ModalAs<QFileDialog>(modal);
            QVERIFY(fileDlg);
            auto* edit = fileDlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            // The proposal is the dialog's folder joined with the text of its name field, for
            // example folder + "/BETA.vorn".
            proposed << QDir(fileDlg->directory()).filePath(edit->text());
            QMetaObject::invokeMethod(fileDlg, "accept");
        };
        // BETA is exported first and A second, so the second proposal must follow the new
        // selection rather than repeat the earlier name.
        for (const QString name : {QStringLiteral("BETA"), QStringLiteral("A")}) {
            Select(*dlg, name);
            TModalScript script({{"QFileDialog", takeProposal}});
            dlg->ExpBtn->click();
            WaitDone(script);
            QVERIFY(QFile::exists(folder + '/' + name + QStringLiteral(".vorn")));
        }
        QCOMPARE(proposed,
                 (QStringList{folder + QStringLiteral("/BETA.vorn"), folder + QStringLiteral("/A.vorn")}));
    }

    // A file holding more rooms in one building than a card stores is refused with a message:
    // no project is added and the chooser stays open.
    void importOfAnOverfullFileShowsTheMessage() {
        TChooserFixture f;
        f.Store(QStringLiteral("A"));
        const QString file = f.Dir.path() + QStringLiteral("/full.vorn");
        {
            // A separate app in its own folder builds FULL, so it never becomes a child of the
            // fixture's app. The export writes it from memory.
            TVornApp scratch(f.Dir.path() + QStringLiteral("/NOWHERE"));
            auto* p = static_cast<TVornProject*>(scratch.CreateChild(QStringLiteral("FULL")));
            TVorn* b = p->CreateChild(QStringLiteral("TOWER"));
            for (int i = 0; i < 101; ++i)
                b->CreateChild(QStringLiteral("ROOM%1").arg(i));
            QVERIFY(ExportProject(p, file));
        }
        auto dlg = f.Chooser();
        QString shown;
        TModalScript script({ChooseFile(file), {"QMessageBox", [&shown](QWidget* modal) {
                                                    auto* box = ModalAs<QMessageBox>(modal);
                                                    QVERIFY(box);
                                                    shown = box->text();
                                                    box->accept();
                                                }}});
        dlg->ImpBtn->click();
        WaitDone(script);
        QVERIFY(!shown.isEmpty());
        QVERIFY(dlg->isVisible());
        QCOMPARE(f.Current, nullptr);
        // Only A remains in the app, so the refused import added no child.
        QCOMPARE(f.App->ChildCount(), 1);
    }

    // A NUL byte read from a damaged card fails the export with a message naming the file.
    void exportOfADamagedCardShowsTheFile() {
        TChooserFixture f;
        f.Store(QStringLiteral("A"));
        // The path of A's card file inside its project folder in storage.
        const QString damaged = f.Storage + QStringLiteral("/A/A.DAT");
        // The card is overwritten after Store, so the export, which reads storage, meets the NUL
        // in the second line.
        QVERIFY(WriteCardLines(damaged, {"A", QStringLiteral("N") + QChar(0) + "R"}));
        const QString file = f.Dir.path() + QStringLiteral("/a.vorn");
        auto dlg = f.Chooser();
        Select(*dlg, QStringLiteral("A"));
        QString shown;
        TModalScript script({ChooseFile(file), {"QMessageBox", [&shown](QWidget* modal) {
                                                    auto* box = ModalAs<QMessageBox>(modal);
                                                    QVERIFY(box);
                                                    shown = box->text();
                                                    box->accept();
                                                }}});
        dlg->ExpBtn->click();
        WaitDone(script);
        QVERIFY2(shown.contains(damaged), qPrintable(shown));
        // No exchange file may be left behind when the export fails.
        QVERIFY(!QFile::exists(file));
        QVERIFY(dlg->isVisible());
    }

    // A file that is no exchange file is refused with a message naming the file and what is
    // wrong: no project is added, nothing is stored, the chooser stays open.
    void importOfAFileThatIsNoExchangeFile_data() {
        // Each row supplies the raw content written to the file, except "cut", which stands for a
        // real export cut short.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("renamed spreadsheet")
            << QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00[Content_Types].xml", 29);
        QTest::newRow("spreadsheet as XML")
            << QByteArray("<?xml version=\"1.0\"?>\r\n<Workbook><Worksheet><Table><Row><Cell>1</Cell></Row>"
                          "</Table></Worksheet></Workbook>\r\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("truncated export") << QByteArray("cut");
    }
    void importOfAFileThatIsNoExchangeFile() {
        QFETCH(QByteArray, content);
        TChooserFixture f;
        TVornProject* a = f.Store(QStringLiteral("A"));
        const QString file = f.Dir.path() + QStringLiteral("/bad.vorn");
        // For the "cut" row, a real export with a building and a room is made and halved, so a
        // file of 2n bytes keeps only its first n. The three bytes "cut" are never written.
        if (content == "cut") {
            a->CreateChild(QStringLiteral("B1"))->CreateChild(QStringLiteral("R1"));
            QVERIFY(ExportProject(a, file));
            QVERIFY(QFile::resize(file, QFileInfo(file).size() / 2));
        } else {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
        }
        // A listing of storage taken before the chooser opens. It is compared afterwards to show
        // the refused import left no folder behind.
        const QStringList stored = QDir(f.Storage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        auto dlg = f.Chooser();
        QString shown;
        TModalScript script({ChooseFile(file), {"QMessageBox", [&shown](QWidget* modal) {
                                                    auto* box = ModalAs<QMessageBox>(modal);
                                                    QVERIFY(box);
                                                    shown = box->text();
                                                    box->accept();
                                                }}});
        dlg->ImpBtn->click();
        WaitDone(script);
        // The message starts with the file's native path and an empty line, and only then says
        // what is wrong.
        QVERIFY2(shown.startsWith(QDir::toNativeSeparators(file) + QStringLiteral("\n\n")),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("not a readable Vornix exchange file")), qPrintable(shown));
        QVERIFY(dlg->isVisible());
        QCOMPARE(f.Current, nullptr);
        // Only A remains in the app after the refused import.
        QCOMPARE(f.App->ChildCount(), 1);
        QCOMPARE(QDir(f.Storage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), stored);
    }

    // Export to a place that cannot be written: a message naming the file and the reason, no
    // file and no temporary file left, the chooser open.
    void exportToAPlaceThatCannotBeWritten_data() {
        QTest::addColumn<QString>("place");
        QTest::newRow("read-only folder") << "readonly";
        QTest::newRow("proc") << "/proc/sys";
    }
    void exportToAPlaceThatCannotBeWritten() {
        QFETCH(QString, place);
        // The skip applies only to the folder row. The /proc/sys row runs for any user.
        if (!place.startsWith(u'/') && ::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        TChooserFixture f;
        f.Store(QStringLiteral("A"));
        QString folder = place;
        if (!place.startsWith(u'/')) {
            folder = f.Dir.path() + u'/' + place;
            QVERIFY(QDir().mkpath(folder));
            // Owner read and execute only: the folder can be listed and entered, but nothing can
            // be created in it.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const QString file = folder + QStringLiteral("/x.vorn");
        // Hidden entries are included, so a left-over temporary file with a leading dot also shows
        // up in the comparison.
        const QStringList before =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        auto dlg = f.Chooser();
        Select(*dlg, QStringLiteral("A"));
        QString shown;
        TModalScript script({ChooseFile(file), {"QMessageBox", [&shown](QWidget* modal) {
                                                    auto* box = ModalAs<QMessageBox>(modal);
                                                    QVERIFY(box);
                                                    shown = box->text();
                                                    box->accept();
                                                }}});
        dlg->ExpBtn->click();
        WaitDone(script);
        const QStringList after =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Write permission is given back before any check, so a failing check cannot leave the
        // folder read-only.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY2(shown.startsWith(QDir::toNativeSeparators(file) + QStringLiteral("\n\n")),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("The project was not exported")), qPrintable(shown));
        QCOMPARE(after, before);
        QVERIFY(dlg->isVisible());
        QCOMPARE(f.Current, nullptr);
    }

    // Rejecting the file dialog ends the import quietly: no message, no new child, no Current, the
    // chooser still open.
    void importCancelledOrMissingDoesNothing() {
        TChooserFixture f;
        f.Store(QStringLiteral("A"));
        auto dlg = f.Chooser();
        TModalScript cancel({{"QFileDialog", [](QWidget* modal) {
                                  qobject_cast<QDialog*>(modal)->reject();
                              }}});
        dlg->ImpBtn->click();
        WaitDone(cancel);
        QVERIFY(dlg->isVisible());
        QCOMPARE(f.App->ChildCount(), 1);
        QCOMPARE(f.Current, nullptr);
    }

    void deleteAsksAndMovesTheSelection() {
        TChooserFixture f;
        for (const char* name : {"A", "B", "C"})
            f.Store(QString::fromLatin1(name));
        auto dlg = f.Chooser();

        // No changes nothing.
        Select(*dlg, QStringLiteral("B"));
        QString question;
        // The question text is captured, so the test can check it names the chosen project.
        TModalScript no({{"TConfirmDlg", [&question](QWidget* modal) {
                              auto* confirm = ModalAs<TConfirmDlg>(modal);
                              QVERIFY(confirm);
                              question = confirm->Question();
                              ClickButton(confirm, QStringLiteral("NoBtn"));
                          }}});
        dlg->DelBtn->click();
        WaitDone(no);
        QVERIFY(question.contains(QStringLiteral("B")));
        QCOMPARE(Entries(*dlg), QStringList({"A", "B", "C"}));
        QVERIFY(f.Stored(QStringLiteral("B")));

        // Closing the question is no answer either, and Return answers No: a key pressed out of
        // habit deletes nothing.
        TModalScript closed({Answer(ResultCancel)});
        dlg->DelBtn->click();
        WaitDone(closed);
        QVERIFY(f.Stored(QStringLiteral("B")));
        // Return is sent straight to the confirmation, which must treat it as No.
        TModalScript returned({{"TConfirmDlg", [](QWidget* modal) {
                                    QTest::keyClick(modal, Qt::Key_Return);
                                }}});
        dlg->DelBtn->click();
        WaitDone(returned);
        QVERIFY(f.Stored(QStringLiteral("B")));
        QCOMPARE(Entries(*dlg), QStringList({"A", "B", "C"}));

        // Yes removes the folder and the entry; the entry before it is selected.
        Select(*dlg, QStringLiteral("C"));
        TModalScript yes({Answer(ResultYes)});
        dlg->DelBtn->click();
        WaitDone(yes);
        QVERIFY(!f.Stored(QStringLiteral("C")));
        QVERIFY(f.Stored(QStringLiteral("B")));
        // The project is removed from the app as well, not only from disk and from the list.
        QCOMPARE(f.App->FindChild(QStringLiteral("C")), nullptr);
        QCOMPARE(Entries(*dlg), QStringList({"A", "B"}));
        QCOMPARE(dlg->PrjBox->currentItem()->text(), QStringLiteral("B"));
        QVERIFY(dlg->isVisible());

        // The first entry: the new first one is selected.
        Select(*dlg, QStringLiteral("A"));
        TModalScript first({Answer(ResultYes)});
        dlg->DelBtn->click();
        WaitDone(first);
        QCOMPARE(Entries(*dlg), QStringList({"B"}));
        QCOMPARE(dlg->SelectedProject(), f.Project(QStringLiteral("B")));

        // The only one: an empty list with only New and Import.
        TModalScript last({Answer(ResultYes)});
        dlg->DelBtn->click();
        WaitDone(last);
        QCOMPARE(dlg->PrjBox->count(), 0);
        QCOMPARE(Buttons(*dlg), QStringLiteral("011000"));
        QCOMPARE(f.App->ChildCount(), 0);
        // No override cursor may remain once the deletes are done.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // A new project that was never saved is not listed next time; neither is a deleted one.
    void newUnsavedProjectIsNotListedNextTime() {
        TChooserFixture f;
        f.Store(QStringLiteral("A"));
        {
            auto dlg = f.Chooser();
            // New closes the chooser with the unsaved project, and the block then destroys the
            // chooser.
            dlg->NewBtn->click();
        }
        // A count of 2 shows the new project still exists in the app. The next list leaves it out
        // only because it was never stored.
        QCOMPARE(f.App->ChildCount(), 2);
        auto dlg = f.Chooser();
        QCOMPARE(Entries(*dlg), QStringList({"A"}));
    }

private:
    // Created in init and reset in cleanup, so no catalogue state carries over between tests.
    std::unique_ptr<TCatalogueFixture> Catalogue;
};

// QTEST_MAIN supplies main(), which creates the application object and runs every private slot of
// TstOpenPrjDlg.
QTEST_MAIN(TstOpenPrjDlg)
#include "tst_openprjdlg.moc"
