/*
 * Tests the confirmation dialog against the real catalogue. It checks how the question gets its
 * closing question mark and which result code each way of answering gives, including a Return key
 * whose answer depends on whether Yes deletes something. It also checks the captions and layout in
 * two languages, and that a long question makes the dialog taller but not wider. The catalogue
 * fixture is a member of the test object, so it is loaded before any TConfirmDlg is built.
 */
#include "dialogfixture.h"
#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TConfirmDlgTest : public QObject {
    Q_OBJECT
private slots:
    void QuestionEndsWithOneQuestionMark_data();
    void QuestionEndsWithOneQuestionMark();
    void AnswersGiveTheStandardCodes_data();
    void AnswersGiveTheStandardCodes();
    void CaptionsComeFromTheCatalogue();
    void LongQuestionIsShownWhole();

private:
    // This is built with the test object, so every test reads the English catalogue unless it
    // switches language itself.
    TCatalogueFixture Catalogue;
};

void TConfirmDlgTest::QuestionEndsWithOneQuestionMark_data() {
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("shown");
    // Only a missing trailing '?' is added: another mark or a trailing space still gets one, and
    // an empty question becomes just '?'.
    QTest::newRow("without") << "Delete project P1"
                             << "Delete project P1?";
    QTest::newRow("with") << "Delete project P1?"
                          << "Delete project P1?";
    QTest::newRow("other mark") << "Really!"
                                << "Really!?";
    QTest::newRow("mark then space") << "Sure? "
                                     << "Sure? ?";
    QTest::newRow("empty") << ""
                           << "?";
    // The '%' must come through unchanged, in both the stored question and the label.
    QTest::newRow("percent kept") << "Delete 100% of it"
                                  << "Delete 100% of it?";
}

void TConfirmDlgTest::QuestionEndsWithOneQuestionMark() {
    QFETCH(QString, question);
    QFETCH(QString, shown);
    TConfirmDlg dialog(nullptr, question);
    QCOMPARE(dialog.Question(), shown);
    // The stored question and the label text must agree.
    QCOMPARE(dialog.QuestionLab->text(), shown);
}

void TConfirmDlgTest::AnswersGiveTheStandardCodes_data() {
    QTest::addColumn<int>("answer");   // 0 Yes, 1 No, 2 close box, 3 Escape, 4 Return
    QTest::addColumn<bool>("deletes"); // a question whose Yes deletes something
    QTest::addColumn<int>("result");
    // Return follows the dialog's TReturnAnswer: it gives Yes normally and No when the question
    // deletes. Escape and the close box give Cancel.
    QTest::newRow("yes") << 0 << false << int(ResultYes);
    QTest::newRow("no") << 1 << false << int(ResultNo);
    QTest::newRow("close box") << 2 << false << int(ResultCancel);
    QTest::newRow("escape") << 3 << false << int(ResultCancel);
    QTest::newRow("return") << 4 << false << int(ResultYes);
    QTest::newRow("return, deleting") << 4 << true << int(ResultNo);
    QTest::newRow("escape, deleting") << 3 << true << int(ResultCancel);
    QTest::newRow("yes, deleting") << 0 << true << int(ResultYes);
}

void TConfirmDlgTest::AnswersGiveTheStandardCodes() {
    QFETCH(int, answer);
    QFETCH(bool, deletes);
    QFETCH(int, result);
    QWidget owner;
    owner.show();
    // When deletes is set, this picks TReturnAnswer::No, which the 'return, deleting' row expects
    // as ResultNo.
    TConfirmDlg dialog(&owner, "Proceed", deletes ? TReturnAnswer::No : TReturnAnswer::Yes);
    // The step waits for a TConfirmDlg, so the answer runs only after exec() has shown it; Done()
    // then shows that the step actually ran.
    TModalScript script({{"TConfirmDlg", [answer](QWidget* modal) {
                              QVERIFY(ModalAs<TConfirmDlg>(modal));
                              switch (answer) {
                              case 0:
                                  ClickButton(modal, "YesBtn");
                                  break;
                              case 1:
                                  ClickButton(modal, "NoBtn");
                                  break;
                              case 2:
                                  modal->close();
                                  break;
                              case 3:
                                  QTest::keyClick(modal, Qt::Key_Escape);
                                  break;
                              default:
                                  QTest::keyClick(modal, Qt::Key_Return);
                                  break;
                              }
                          }}});
    QCOMPARE(dialog.exec(), result);
    QVERIFY(script.Done());
}

void TConfirmDlgTest::CaptionsComeFromTheCatalogue() {
    TConfirmDlg english(nullptr, "Delete the building B1");
    QCOMPARE(english.windowTitle(), QStringLiteral("Confirm"));
    QCOMPARE(english.YesBtn->text(), QStringLiteral("Yes"));
    QCOMPARE(english.NoBtn->text(), QStringLiteral("No"));
    QCOMPARE(english.YesBtn->objectName(), QStringLiteral("YesBtn"));
    QCOMPARE(english.NoBtn->objectName(), QStringLiteral("NoBtn"));
    QCOMPARE(english.QuestionLab->objectName(), QStringLiteral("QuestionLab"));
    QVERIFY(english.QuestionLab->font().bold());
    QVERIFY(english.QuestionLab->wordWrap());
    QCOMPARE(english.YesBtn->focusPolicy(), Qt::NoFocus);
    QCOMPARE(english.NoBtn->focusPolicy(), Qt::NoFocus);
    // Fixed sizes are checked: 584 by 75 before showing, and 138 by 25 buttons once shown. Yes
    // stands above No, and the label lies left of the buttons.
    QCOMPARE(english.size(), QSize(584, 75));
    english.show();
    // Geometry is read only after the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&english));
    QCOMPARE(english.YesBtn->geometry().size(), QSize(138, 25));
    QVERIFY(english.YesBtn->geometry().bottom() < english.NoBtn->geometry().top());
    QVERIFY(english.QuestionLab->geometry().right() < english.YesBtn->geometry().left());
    Screenshot(&english, "confirmdlg-eng");

    // SetLanguage reloads the catalogue, so a dialog built afterwards takes German captions. The
    // language is set back to ENG at the end so the other tests keep English texts.
    Catalogue.SetLanguage("DEU");
    TConfirmDlg german(nullptr, "Gebäude B1 löschen");
    QCOMPARE(german.windowTitle(), QStringLiteral("Bestätigen"));
    QCOMPARE(german.YesBtn->text(), QStringLiteral("Ja"));
    QCOMPARE(german.NoBtn->text(), QStringLiteral("Nein"));
    german.show();
    QVERIFY(QTest::qWaitForWindowExposed(&german));
    Screenshot(&german, "confirmdlg-deu");
    Catalogue.SetLanguage("ENG");
}

void TConfirmDlgTest::LongQuestionIsShownWhole() {
    // Three copies of a long sentence with a long path force the label to wrap over several lines.
    const QString question =
        QString("Do you want to keep the measurement data on the hard disk, in the folder "
                "/home/technician/vornix/build/bin/? ")
            .repeated(3);
    TConfirmDlg dialog(nullptr, question);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The width stays at 584 while the height grows past 75. The label is at least as tall as its
    // text needs at its width, and it ends inside the dialog.
    QCOMPARE(dialog.width(), 584);
    QVERIFY(dialog.height() > 75);
    const QLabel* label = dialog.QuestionLab;
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    QVERIFY(label->geometry().bottom() < dialog.height());
    Screenshot(&dialog, "confirmdlg-long");
}

QTEST_MAIN(TConfirmDlgTest)
#include "tst_confirmdlg.moc"
