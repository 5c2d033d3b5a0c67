/*
 * Tests the disk selection dialog through its real widgets. Each nested window is answered by a
 * TModalScript step that matches the window's class name: OnDialog acts on the selection dialog
 * and Answer checks and answers the confirmation question. Before every test, init builds a
 * program folder inside a fresh temporary directory, along with a fake program location, two fake
 * removable volumes and a fake copier. Each test then checks the TStorageTarget passed by
 * reference, what the copier recorded, the files on the card and the value exec returns.
 */
#include "dialogfixture.h"
#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogs/diskselectdlg.h"
#include "platform/core/fakefoldercopier.h"
#include "platform/core/fakeprogramlocation.h"
#include "platform/fakeremovablevolumes.h"
#include "xml/languagexml.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

namespace {

// Creates the parent folders first, so nested paths such as VORNDATA/P1 can be written. A failed
// open is recorded as a test failure and returns from this helper without writing.
void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A step that checks the question asked and answers it with the given button.
TModalScript::TStep Answer(const QString& button, const QString& questionPart = {}) {
    // The step matches a modal whose class is TConfirmDlg. If the question does not contain
    // questionPart, the failure message prints the whole question.
    return {"TConfirmDlg", [button, questionPart](QWidget* modal) {
                auto* confirm = ModalAs<TConfirmDlg>(modal);
                QVERIFY(confirm);
                QVERIFY2(confirm->Question().contains(questionPart), qPrintable(confirm->Question()));
                ClickButton(modal, button);
            }};
}

// ModalAs casts the top modal; the QVERIFY fails the step when that modal is not the disk
// selection dialog, so act never sees a null pointer.
TModalScript::TStep OnDialog(std::function<void(TDiskSelectDlg*)> act) {
    return {"TDiskSelectDlg", [act](QWidget* modal) {
                auto* dialog = ModalAs<TDiskSelectDlg>(modal);
                QVERIFY(dialog);
                act(dialog);
            }};
}

// Records, for each file copied, whether the dialog's controls could be used at that moment.
class TWatchingCopier : public TFakeFolderCopier {
public:
    // Records before delegating, so the state captured is the one while the copy runs. Each copied
    // file adds one entry, true if any of the three controls could still be used.
    bool CopyFile(const QString& source, const QString& destination) override {
        if (Dialog)
            UsableDuringCopy.append(Dialog->OKBtn->isEnabled() || Dialog->CancelBtn->isEnabled() ||
                                    Dialog->DiskBox->isEnabled());
        return TFakeFolderCopier::CopyFile(source, destination);
    }
    // Set after construction, because the dialog takes the copier in its constructor. While it is
    // null, nothing is recorded.
    TDiskSelectDlg* Dialog = nullptr;
    QList<bool> UsableDuringCopy;
};

} // namespace

class TDiskSelectDlgTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void ListsTheRemovableVolumesNoneChosen();
    void HardDiskAfterYes_data();
    void HardDiskAfterYes();
    void AnswerOtherThanYesKeepsTheDialogOpen();
    void CardIsPreparedAfterYes();
    void ControlsAreLockedDuringTheCopy();
    void FailedPreparationIsReportedAndEndsWithoutTarget();
    void DoubleClickInTheListActsAsOK();
    void CancelAsksBeforeTheProgramEnds_data();
    void CancelAsksBeforeTheProgramEnds();
    void KeyboardAlone_data();
    void KeyboardAlone();
    void CaptionsInTwoLanguages();

private:
    // Fresh for every test, so each dialog reads its captions from a newly loaded catalogue.
    std::unique_ptr<TCatalogueFixture> Catalogue;
    // Holds both the program folder and the card folder, so everything written is removed with it.
    std::unique_ptr<QTemporaryDir> Work;
    std::unique_ptr<TFakeProgramLocation> Location;
    TFakeRemovableVolumes Volumes;
    TFakeFolderCopier Copier;
    // Ends with a slash, so file names can be appended directly, as in Card + "Vornix".
    QString Card;
};

void TDiskSelectDlgTest::init() {
    // Resetting first destroys the previous fixture before the new one is created.
    Catalogue.reset();
    Catalogue = std::make_unique<TCatalogueFixture>();
    Work = std::make_unique<QTemporaryDir>();
    const QString program = Work->path() + "/opt/vornix/";
    WriteFile(program + "Vornix", "program");
    WriteFile(program + "vornlanguage.xml", "catalogue");
    WriteFile(program + "VORNDATA/P1/PROJECT.DAT", "p1");
    // A file in the program folder that preparing a card must leave out.
    WriteFile(program + "notes.txt", "not copied");
    Location = std::make_unique<TFakeProgramLocation>(program + "Vornix", "/");
    // Unlike the STICK entry, the card is a real folder, so copies made by the fake copier can be
    // checked on disk.
    Card = Work->path() + "/media/CARD/";
    QDir().mkpath(Card);
    // Fresh fakes, so volume lists, FailNames and Copied records never carry over from an earlier
    // test.
    Volumes = TFakeRemovableVolumes();
    Volumes.Volumes = {"/media/technician/STICK/", Card};
    Copier = TFakeFolderCopier();
}

void TDiskSelectDlgTest::ListsTheRemovableVolumesNoneChosen() {
    // The target starts as a volume so the test can show the constructor sets it to none.
    TStorageTarget target = TStorageTarget::Volume("/media/old/"); // the dialog starts from none
    TDiskSelectDlg dialog(nullptr, target, Volumes, *Location, Copier);
    QVERIFY(target.IsNone());
    // The cards as they are, then this computer; none chosen while there is a card.
    QCOMPARE(dialog.DiskBox->count(), 3);
    QCOMPARE(dialog.DiskBox->itemText(0), QStringLiteral("/media/technician/STICK/"));
    QCOMPARE(dialog.DiskBox->itemText(1), Card);
    QCOMPARE(dialog.DiskBox->itemText(2), QStringLiteral("This computer"));
    // An index of -1 means no entry is chosen.
    QCOMPARE(dialog.DiskBox->currentIndex(), -1);
    QVERIFY(!dialog.DiskBox->isEditable());
    // The window has no close button of its own.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.width(), 313);
    QVERIFY(dialog.height() >= 159);

    // Without a card the list is not empty: this computer is shown chosen.
    TFakeRemovableVolumes none;
    TDiskSelectDlg noCard(nullptr, target, none, *Location, Copier);
    // With no volumes, only "This computer" is listed, and it is already chosen at index 0.
    QCOMPARE(noCard.DiskBox->count(), 1);
    QCOMPARE(noCard.DiskBox->currentIndex(), 0);
    QCOMPARE(noCard.DiskBox->currentText(), QStringLiteral("This computer"));
}

void TDiskSelectDlgTest::HardDiskAfterYes_data() {
    // Row 2 is "This computer" in the three-entry list from init; choosing it and choosing nothing
    // both end in the program folder.
    QTest::addColumn<int>("chosen");
    QTest::newRow("nothing chosen") << -1;
    QTest::newRow("this computer chosen") << 2;
}

void TDiskSelectDlgTest::HardDiskAfterYes() {
    QFETCH(int, chosen);
    TStorageTarget target;
    TDiskSelectDlg dialog(nullptr, target, Volumes, *Location, Copier);
    TModalScript script({OnDialog([chosen](TDiskSelectDlg* d) {
                             d->DiskBox->setCurrentIndex(chosen);
                             d->OKBtn->click();
                         }),
                         Answer("YesBtn", "in the folder " + Location->Folder() + "?")});
    // The script's steps run as exec opens each modal, and exec returns only after the last one.
    QCOMPARE(dialog.exec(), int(ResultOK));
    QVERIFY(script.Done());
    QVERIFY(target.IsProgramFolder());
    // For the program folder, Root gives back the folder it is passed.
    QCOMPARE(target.Root(Location->Folder()), Location->Folder());
    // Choosing this computer copies nothing.
    QVERIFY(Copier.Copied.isEmpty());
}

void TDiskSelectDlgTest::AnswerOtherThanYesKeepsTheDialogOpen() {
    TStorageTarget target;
    TDiskSelectDlg dialog(nullptr, target, Volumes, *Location, Copier);
    // Order of events: No keeps the dialog open; closing the card question keeps the choice; No on
    // the card question; then Cancel answered Yes ends without a target.
    TModalScript script({
        OnDialog([](TDiskSelectDlg* d) { d->OKBtn->click(); }),
        Answer("NoBtn"),
        OnDialog([](TDiskSelectDlg* d) {
            QVERIFY(d->isVisible());
            d->DiskBox->setCurrentIndex(1);
            d->OKBtn->click();
        }),
        {"TConfirmDlg",
         [](QWidget* modal) {
             modal->close();
         }}, // the question's close box
        OnDialog([](TDiskSelectDlg* d) {
            QCOMPARE(d->DiskBox->currentIndex(), 1); // unchanged
            d->OKBtn->click();
        }),
        Answer("NoBtn", Card),
        OnDialog([](TDiskSelectDlg* d) { d->CancelBtn->click(); }),
        Answer("YesBtn"),
    });
    QCOMPARE(dialog.exec(), int(ResultCancel));
    QVERIFY(script.Done());
    QVERIFY(target.IsNone());
    QVERIFY(Copier.Copied.isEmpty());
    // No answer other than Yes wrote anything to the card.
    QVERIFY(QDir(Card).isEmpty());
}

void TDiskSelectDlgTest::CardIsPreparedAfterYes() {
    TStorageTarget target;
    TDiskSelectDlg dialog(nullptr, target, Volumes, *Location, Copier);
    TModalScript script({OnDialog([](TDiskSelectDlg* d) {
                             d->DiskBox->setCurrentIndex(1);
                             d->OKBtn->click();
                         }),
                         Answer("YesBtn", "in drive " + Card + " for the instrument")});
    QCOMPARE(dialog.exec(), int(ResultOK));
    QVERIFY(script.Done());
    QCOMPARE(target, TStorageTarget::Volume(Card));
    // The copy takes the program, its catalogue and the VORNDATA tree, but not notes.txt.
    QVERIFY(QFile::exists(Card + "Vornix"));
    QVERIFY(QFile::exists(Card + "vornlanguage.xml"));
    QVERIFY(QFile::exists(Card + "VORNDATA/P1/PROJECT.DAT"));
    QVERIFY(!QFile::exists(Card + "notes.txt"));
    // The wait cursor set for the copy is removed afterwards.
    QVERIFY(!QGuiApplication::overrideCursor()); // the hourglass is gone
}

void TDiskSelectDlgTest::ControlsAreLockedDuringTheCopy() {
    TStorageTarget target;
    TWatchingCopier copier;
    TDiskSelectDlg dialog(nullptr, target, Volumes, *Location, copier);
    copier.Dialog = &dialog;
    TModalScript script({OnDialog([](TDiskSelectDlg* d) {
                             d->DiskBox->setCurrentIndex(1);
                             d->OKBtn->click();
                         }),
                         Answer("YesBtn")});
    QCOMPARE(dialog.exec(), int(ResultOK));
    // Three files are copied, so there are three entries, and all controls were disabled for each
    // one.
    QCOMPARE(copier.UsableDuringCopy, QList<bool>({false, false, false}));
    // The controls are enabled again once the copy ends.
    QVERIFY(dialog.OKBtn->isEnabled());
    QCOMPARE(target, TStorageTarget::Volume(Card));
}

void TDiskSelectDlgTest::FailedPreparationIsReportedAndEndsWithoutTarget() {
    // The fake copier fails for this file name, so preparing the card fails partway through.
    Copier.FailNames = {"vornlanguage.xml"};
    TStorageTarget target;
    TDiskSelectDlg dialog(nullptr, target, Volumes, *Location, Copier);
    QString message;
    TModalScript script({OnDialog([](TDiskSelectDlg* d) {
                             d->DiskBox->setCurrentIndex(1);
                             d->OKBtn->click();
                         }),
                         Answer("YesBtn"),
                         {"QMessageBox", [&message](QWidget* modal) {
                              auto* box = ModalAs<QMessageBox>(modal);
                              QVERIFY(box);
                              QCOMPARE(box->windowTitle(), QStringLiteral("Vornix"));
                              message = box->text();
                              box->button(QMessageBox::Ok)->click();
                          }}});
    // exec still returns ResultOK even though the target is left as none.
    QCOMPARE(dialog.exec(), int(ResultOK));
    QVERIFY(script.Done());
    QVERIFY(target.IsNone());
    QCOMPARE(message, "The memory card in drive " + Card + " could not be prepared.");
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TDiskSelectDlgTest::DoubleClickInTheListActsAsOK() {
    TStorageTarget target;
    TDiskSelectDlg dialog(nullptr, target, Volumes, *Location, Copier);
    TModalScript script({OnDialog([](TDiskSelectDlg* d) {
                             const QPoint centre = d->DiskBox->rect().center();
                             // The double click is sent straight to the combo box at its centre.
                             // With no entry chosen, the question names the program folder.
                             QMouseEvent dbl(QEvent::MouseButtonDblClick, centre,
                                             d->DiskBox->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                                             Qt::NoModifier);
                             QCoreApplication::sendEvent(d->DiskBox, &dbl);
                         }),
                         Answer("YesBtn", Location->Folder())});
    QCOMPARE(dialog.exec(), int(ResultOK));
    QVERIFY(script.Done());
    QVERIFY(target.IsProgramFolder());
}

void TDiskSelectDlgTest::CancelAsksBeforeTheProgramEnds_data() {
    // The three ways of leaving: the Cancel button, the Escape key and the window's close.
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << QStringLiteral("cancel");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("close box") << QStringLiteral("close");
}

// Leaving without a choice ends the program: the question says so, and only Yes leaves. No,
// Return or the question's own close keep the window open for a choice.
void TDiskSelectDlgTest::CancelAsksBeforeTheProgramEnds() {
    QFETCH(QString, how);
    const auto leave = [how](TDiskSelectDlg* d) {
        if (how == QLatin1String("escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            d->close();
        else
            d->CancelBtn->click();
    };
    TStorageTarget target;
    TDiskSelectDlg dialog(nullptr, target, Volumes, *Location, Copier);
    TModalScript script({
        OnDialog([leave](TDiskSelectDlg* d) {
            // Choosing the stick first shows that the choice survives each refused question.
            d->DiskBox->setCurrentIndex(0);
            leave(d);
        }),
        Answer("NoBtn", "Vornix needs a place for its data"),
        OnDialog(leave),
        {"TConfirmDlg",
         [](QWidget* modal) {
             // Return in this question does not answer Yes, so the dialog stays open.
             QTest::keyClick(modal, Qt::Key_Return);
         }},
        OnDialog(leave),
        {"TConfirmDlg",
         [](QWidget* modal) {
             // Escape in the question also keeps the dialog open.
             QTest::keyClick(modal, Qt::Key_Escape);
         }},
        OnDialog([leave](TDiskSelectDlg* d) {
            QVERIFY(d->isVisible());
            QCOMPARE(d->DiskBox->currentIndex(), 0);
            leave(d);
        }),
        Answer("YesBtn", "Without one the program ends."),
    });
    QCOMPARE(dialog.exec(), int(ResultCancel));
    QVERIFY(script.Done());
    QVERIFY(target.IsNone());
    QVERIFY(Copier.Copied.isEmpty());
}

void TDiskSelectDlgTest::CaptionsInTwoLanguages() {
    // Longer volume names, so the screenshots show how the list lays them out.
    Volumes.Volumes = {"/media/technician/VORNIX_CARD_2/", "/run/media/technician/3A5F-1C2E/"};
    for (const QString& language : {QStringLiteral("ENG"), QStringLiteral("DEU")}) {
        Catalogue->SetLanguage(language);
        TStorageTarget target;
        TDiskSelectDlg dialog(nullptr, target, Volumes, *Location, Copier);
        // Every caption is compared with the catalogue text for the language currently set.
        QCOMPARE(dialog.windowTitle(), LanguageXml->LookupText("SELECT_SDCARD"));
        QCOMPARE(dialog.DiskLab->text(), LanguageXml->LookupText("SELECT_SDCARD_TEXT"));
        QCOMPARE(dialog.OKBtn->text(), LanguageXml->LookupText("OK"));
        QCOMPARE(dialog.CancelBtn->text(), LanguageXml->LookupText("CANCEL"));
        QCOMPARE(dialog.OKBtn->focusPolicy(), Qt::NoFocus);
        dialog.show();
        // Label and button geometry is only settled once the window has been shown.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Nothing clipped: the explanation gets the lines it needs, the buttons their size.
        QVERIFY(dialog.DiskLab->height() >= dialog.DiskLab->heightForWidth(dialog.DiskLab->width()));
        // The OK button keeps a fixed size of 138 by 25 in both languages.
        QCOMPARE(dialog.OKBtn->size(), QSize(138, 25));
        QVERIFY(dialog.OKBtn->geometry().right() < dialog.CancelBtn->geometry().left());
        QVERIFY(dialog.CancelBtn->geometry().right() <= dialog.width());
        QVERIFY(dialog.CancelBtn->geometry().bottom() < dialog.height());
        dialog.DiskBox->setCurrentIndex(1);
        Screenshot(&dialog, "diskselectdlg-" + language.toLower());
    }
    // The loop ends with DEU, so the catalogue now gives the German caption.
    QCOMPARE(LanguageXml->LookupText("CANCEL"), QStringLiteral("Abbrechen"));
}

void TDiskSelectDlgTest::KeyboardAlone_data() {
    QTest::addColumn<bool>("card");
    // With card set, two Down presses move the list from -1 through 0 to row 1, the card.
    QTest::addColumn<bool>("noCard");
    QTest::newRow("hard disk: Return, Return") << false << false;
    QTest::newRow("card: Down, Return, Return") << true << false;
    QTest::newRow("no card, this computer chosen: Return, Return") << false << true;
}

// The first start can be finished without a mouse: the list has the focus, Return answers OK
// and the question's Return answers Yes, although no button takes the focus.
void TDiskSelectDlgTest::KeyboardAlone() {
    QFETCH(bool, card);
    QFETCH(bool, noCard);
    // Clearing the volumes leaves only "This computer", which is already chosen.
    if (noCard)
        Volumes.Volumes.clear();
    TStorageTarget target;
    TDiskSelectDlg dialog(nullptr, target, Volumes, *Location, Copier);
    TModalScript script({OnDialog([card](TDiskSelectDlg* d) {
                             // Waits until the focus has landed on the list before any key is
                             // sent.
                             QTRY_COMPARE(QApplication::focusWidget(), d->DiskBox);
                             if (card) {
                                 QTest::keyClick(d->DiskBox, Qt::Key_Down);
                                 QTest::keyClick(d->DiskBox, Qt::Key_Down);
                             }
                             QTest::keyClick(d->DiskBox, Qt::Key_Return);
                         }),
                         {"TConfirmDlg", [](QWidget* modal) {
                              // Here Return answers the OK question with Yes, unlike the cancel
                              // question in CancelAsksBeforeTheProgramEnds.
                              QTest::keyClick(modal, Qt::Key_Return);
                          }}});
    QCOMPARE(dialog.exec(), int(ResultOK));
    QVERIFY(script.Done());
    if (card)
        QCOMPARE(target, TStorageTarget::Volume(Card));
    else
        QVERIFY(target.IsProgramFolder());
}

// QTEST_MAIN creates the application and runs every slot, calling init before each one.
QTEST_MAIN(TDiskSelectDlgTest)
#include "tst_diskselectdlg.moc"
