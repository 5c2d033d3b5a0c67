// The item editor of a list entry, through its real field and buttons: the name filter with the
// caret rule, the typing limits by kind, names that cannot be confirmed, a long entry kept
// whole, and the keyboard (Return gives OK, Escape gives Cancel).

#include "app/edititemdlg.h"
#include "dialogs/dialogresult.h"
#include "model/listdatabase.h"
#include "tests/dialogs/dialogfixture.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TEditItemDlgTest : public QObject {
    Q_OBJECT
private slots:
    void FilterKeepsNameCharacters();
    void CaretRule_data();
    void CaretRule();
    void TypingLimitByKind_data();
    void TypingLimitByKind();
    void LongEntryShownAndKeptWhole();
    void ResultNamesCannotBeConfirmed_data();
    void ResultNamesCannotBeConfirmed();
    void ProposalIsFiltered();
    void KeyboardAndResults();
    void CaptionsAndLabel();

private:
    TCatalogueFixture Catalogue;
};

void TEditItemDlgTest::FilterKeepsNameCharacters() {
    QString text;
    TEditItemDlg dialog(nullptr, GrilleTypesList, text);
    dialog.show();
    QVERIFY(!dialog.OKBtn->isEnabled());
    QTest::keyClicks(dialog.ItemEdit, "a b-c");
    QCOMPARE(dialog.ItemEdit->text(), QStringLiteral("ABC"));
    QCOMPARE(dialog.ItemEdit->cursorPosition(), 3);
    QVERIFY(dialog.OKBtn->isEnabled());
    // A letter outside A to Z, as a keyboard with accents types it.
    QTest::sendKeyEvent(QTest::Click, dialog.ItemEdit, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
    QCOMPARE(dialog.ItemEdit->text(), QStringLiteral("ABCE"));
    QTest::keyClicks(dialog.ItemEdit, "_9!");
    QCOMPARE(dialog.ItemEdit->text(), QStringLiteral("ABCE_9"));
}

// A refused character puts the caret back where it was after the keystroke, when that is
// inside the new text and not at its start; otherwise at the end.
void TEditItemDlgTest::CaretRule_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("after");
    QTest::newRow("hyphen inside") << "ABCD" << 2 << "-"
                                   << "ABCD" << 3;
    QTest::newRow("blank at the end") << "ABCD" << 4 << " "
                                      << "ABCD" << 4;
    QTest::newRow("hyphen at the start") << "ABCD" << 0 << "-"
                                         << "ABCD" << 1;
    QTest::newRow("letter inside") << "ABCD" << 2 << "x"
                                   << "ABXCD" << 3;
}

void TEditItemDlgTest::CaretRule() {
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, after);
    QString value = start;
    TEditItemDlg dialog(nullptr, RoomTypesList, value);
    dialog.show();
    dialog.ItemEdit->setCursorPosition(caret);
    QTest::keyClicks(dialog.ItemEdit, typed);
    QCOMPARE(dialog.ItemEdit->text(), text);
    QCOMPARE(dialog.ItemEdit->cursorPosition(), after);
}

void TEditItemDlgTest::TypingLimitByKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("limit");
    QTest::newRow("fan positions") << int(FanPositionsList) << 10;
    QTest::newRow("room types") << int(RoomTypesList) << 12;
    QTest::newRow("grille types") << int(GrilleTypesList) << 10;
    QTest::newRow("grille positions") << int(GrillePositionsList) << 10;
    QTest::newRow("grille situations") << int(GrilleSituationsList) << 10;
}

void TEditItemDlgTest::TypingLimitByKind() {
    QFETCH(int, kind);
    QFETCH(int, limit);
    QString text;
    TEditItemDlg dialog(nullptr, kind, text);
    dialog.show();
    QTest::keyClicks(dialog.ItemEdit, "abcdefghijklmnop");
    QCOMPARE(dialog.ItemEdit->text(), QStringLiteral("ABCDEFGHIJKLMNOP").left(limit));
    // Characters the filter removes do not use up the limit.
    dialog.ItemEdit->clear();
    QTest::keyClicks(dialog.ItemEdit, "a-b c-d e-f g-h i-j k-l m");
    QCOMPARE(dialog.ItemEdit->text(), QStringLiteral("ABCDEFGHIJKLM").left(limit));
}

// An entry read from a list file may be longer than what can be typed: it is shown whole, takes
// no further characters, and OK keeps it whole.
void TEditItemDlgTest::LongEntryShownAndKeptWhole() {
    QString text = QStringLiteral("DIFFUSER_ROUND_600");
    TEditItemDlg dialog(nullptr, GrilleTypesList, text);
    dialog.show();
    QCOMPARE(dialog.ItemEdit->text(), text);
    dialog.ItemEdit->end(false);
    QTest::keyClicks(dialog.ItemEdit, "X");
    QCOMPARE(dialog.ItemEdit->text(), QStringLiteral("DIFFUSER_ROUND_600"));
    QVERIFY(dialog.ItemEdit->width() >= dialog.ItemEdit->fontMetrics().horizontalAdvance(text));
    ClickButton(&dialog, "OKBtn");
    QCOMPARE(dialog.result(), int(ResultOK));
    QCOMPARE(text, QStringLiteral("DIFFUSER_ROUND_600"));
}

void TEditItemDlgTest::ResultNamesCannotBeConfirmed_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirmable");
    QTest::newRow("RESULT") << "RESULT" << false;
    QTest::newRow("results") << "results" << false;
    QTest::newRow("Result1") << "Result1" << false;
    QTest::newRow("blank before") << " result" << false;
    QTest::newRow("MYRESULT") << "MYRESULT" << true;
    QTest::newRow("RESUL") << "RESUL" << true;
    QTest::newRow("RESULT after a character removed") << "re-sult" << false;
    QTest::newRow("nothing left") << "- -" << false;
}

void TEditItemDlgTest::ResultNamesCannotBeConfirmed() {
    QFETCH(QString, typed);
    QFETCH(bool, confirmable);
    QString text = QStringLiteral("KEEP");
    TEditItemDlg dialog(nullptr, RoomTypesList, text);
    dialog.show();
    dialog.ItemEdit->clear();
    QTest::keyClicks(dialog.ItemEdit, typed);
    QCOMPARE(dialog.OKBtn->isEnabled(), confirmable);
    // Return cannot confirm what OK refuses.
    QTest::keyClick(dialog.ItemEdit, Qt::Key_Return);
    QCOMPARE(dialog.isVisible(), !confirmable);
    QCOMPARE(text, confirmable ? typed.toUpper() : QStringLiteral("KEEP"));
}

// The proposal of New is a catalogue word: it passes the filter like typed text, and when
// nothing of it is left OK starts disabled.
void TEditItemDlgTest::ProposalIsFiltered() {
    QString word = QStringLiteral("Pièce 2");
    TEditItemDlg dialog(nullptr, GrilleTypesList, word);
    QCOMPARE(dialog.ItemEdit->text(), QStringLiteral("PIECE2"));
    QVERIFY(dialog.OKBtn->isEnabled());
    QString nothing = QStringLiteral("€·");
    TEditItemDlg empty(nullptr, GrilleTypesList, nothing);
    QCOMPARE(empty.ItemEdit->text(), QString());
    QVERIFY(!empty.OKBtn->isEnabled());
    QString blank;
    TEditItemDlg fresh(nullptr, GrilleTypesList, blank);
    QVERIFY(!fresh.OKBtn->isEnabled());
}

void TEditItemDlgTest::KeyboardAndResults() {
    QWidget owner;
    owner.show();
    {
        QString text = QStringLiteral("KITCHEN");
        TEditItemDlg dialog(&owner, RoomTypesList, text);
        TModalScript script({{"TEditItemDlg", [](QWidget* modal) {
                                  auto* d = ModalAs<TEditItemDlg>(modal);
                                  QVERIFY(d);
                                  QCOMPARE(QApplication::focusWidget(), d->ItemEdit);
                                  d->ItemEdit->selectAll();
                                  QTest::keyClicks(d->ItemEdit, "keuken");
                                  QTest::keyClick(d->ItemEdit, Qt::Key_Return);
                              }}});
        QCOMPARE(dialog.exec(), int(ResultOK));
        QCOMPARE(text, QStringLiteral("KEUKEN"));
    }
    for (int way = 0; way < 3; ++way) {
        QString text = QStringLiteral("KITCHEN");
        TEditItemDlg dialog(&owner, RoomTypesList, text);
        TModalScript script({{"TEditItemDlg", [way](QWidget* modal) {
                                  auto* d = ModalAs<TEditItemDlg>(modal);
                                  QVERIFY(d);
                                  QTest::keyClicks(d->ItemEdit, "X");
                                  if (way == 0)
                                      QTest::keyClick(d->ItemEdit, Qt::Key_Escape);
                                  else if (way == 1)
                                      ClickButton(d, "CancelBtn");
                                  else
                                      d->close();
                              }}});
        QCOMPARE(dialog.exec(), int(ResultCancel));
        QCOMPARE(text, QStringLiteral("KITCHEN"));
    }
}

void TEditItemDlgTest::CaptionsAndLabel() {
    const char* const captions[] = {"Edit fan position", "Edit room type", "Edit grille type",
                                    "Edit grille position", "Edit grille situation"};
    for (int kind = 1; kind <= 5; ++kind) {
        QString text;
        TEditItemDlg dialog(nullptr, kind, text);
        QCOMPARE(dialog.windowTitle(), QString::fromLatin1(captions[kind - 1]));
    }
    QString text = QStringLiteral("LIVINGROOMXL");
    TEditItemDlg dialog(nullptr, RoomTypesList, text);
    QCOMPARE(dialog.OKBtn->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.CancelBtn->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.OKBtn->focusPolicy(), Qt::NoFocus);
    QCOMPARE(dialog.CancelBtn->focusPolicy(), Qt::NoFocus);
    QCOMPARE(dialog.ItemLab->buddy(), dialog.ItemEdit);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(310, 73));
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog.ItemEdit)->text(QAccessible::Name),
             QStringLiteral("Name"));
    Screenshot(&dialog, "edititemdlg-eng");

    Catalogue.SetLanguage("DEU");
    TEditItemDlg german(nullptr, RoomTypesList, text);
    QCOMPARE(german.windowTitle(), QStringLiteral("Raumtyp bearbeiten"));
    german.show();
    QVERIFY(QTest::qWaitForWindowExposed(&german));
    Screenshot(&german, "edititemdlg-deu");
    Catalogue.SetLanguage("FRA");
    TEditItemDlg french(nullptr, FanPositionsList, text);
    french.show();
    QVERIFY(QTest::qWaitForWindowExposed(&french));
    // The buttons' captions fit their fixed width.
    for (QPushButton* b : {french.OKBtn, french.CancelBtn})
        QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) + 24 <= b->width());
    Screenshot(&french, "edititemdlg-fra");
    Catalogue.SetLanguage("ENG");
}

QTEST_MAIN(TEditItemDlgTest)
#include "tst_edititemdlg.moc"
