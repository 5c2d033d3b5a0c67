// The item editor of a list entry, through its real field and buttons: the name filter with the
// caret rule, the typing limits by kind, names that cannot be confirmed, a long entry kept
// whole, and the keyboard (Return gives OK, Escape gives Cancel).

#include "app/edititemdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogwidgets.h"
#include "model/listdatabase.h"
#include "tests/dialogs/dialogfixture.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Checks TEditItemDlg, which edits one entry name in a QString the caller passes in. The field
// filters both what is typed and the starting text: letters become capitals A to Z, with accented
// letters turned into their base letter, and digits and underscores are kept. Blanks, hyphens and
// the other signs tried here are dropped. The caller's string changes only on OK. Each test builds
// the dialog with a list kind and a string, types into the field through QTest, and reads back the
// field, the caret, the OK button's state and the string. TModalScript acts while exec runs, and
// Catalogue switches the caption language and is set back to ENG.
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
    // An empty start leaves OK off until some character survives the filter.
    TEditItemDlg dialog(nullptr, GrilleTypesList, text);
    dialog.show();
    QVERIFY(!OKBtn(dialog)->isEnabled());
    QTest::keyClicks(ItemEdit(dialog), "a b-c");
    // The blank and the hyphen vanish, the letters come out upper-case, and the caret stays at the
    // end.
    QCOMPARE(ItemEdit(dialog)->text(), QStringLiteral("ABC"));
    QCOMPARE(ItemEdit(dialog)->cursorPosition(), 3);
    QVERIFY(OKBtn(dialog)->isEnabled());
    // A letter outside A to Z, as a keyboard with accents types it.
    QTest::sendKeyEvent(QTest::Click, ItemEdit(dialog), Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
    QCOMPARE(ItemEdit(dialog)->text(), QStringLiteral("ABCE"));
    // The underscore and the 9 pass; the ! does not.
    QTest::keyClicks(ItemEdit(dialog), "_9!");
    QCOMPARE(ItemEdit(dialog)->text(), QStringLiteral("ABCE_9"));
}

// A refused character puts the caret back where it was after the keystroke, when that is
// inside the new text and not at its start; otherwise at the end.
void TEditItemDlgTest::CaretRule_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("after");
    // The keystroke would leave the caret at 3, which is inside the kept ABCD and not at its
    // start, so it goes to 3.
    QTest::newRow("hyphen inside") << "ABCD" << 2 << "-"
                                   << "ABCD" << 3;
    // The caret would be at 5, past the four letters, so it goes to the end, 4.
    QTest::newRow("blank at the end") << "ABCD" << 4 << " "
                                      << "ABCD" << 4;
    // After the keystroke the caret is at 1, inside the text and not 0, so it stays at 1.
    QTest::newRow("hyphen at the start") << "ABCD" << 0 << "-"
                                         << "ABCD" << 1;
    // An accepted letter is inserted as usual, and the caret moves past it.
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
    // The caret is placed before typing. The start is already upper-case, so the filter keeps it
    // as it is.
    ItemEdit(dialog)->setCursorPosition(caret);
    QTest::keyClicks(ItemEdit(dialog), typed);
    QCOMPARE(ItemEdit(dialog)->text(), text);
    QCOMPARE(ItemEdit(dialog)->cursorPosition(), after);
}

void TEditItemDlgTest::TypingLimitByKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("limit");
    // Room types allow 12 characters, the other kinds 10.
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
    // 16 letters, more than any kind's limit.
    QTest::keyClicks(ItemEdit(dialog), "abcdefghijklmnop");
    QCOMPARE(ItemEdit(dialog)->text(), QStringLiteral("ABCDEFGHIJKLMNOP").left(limit));
    // Characters the filter removes do not use up the limit.
    ItemEdit(dialog)->clear();
    // The filter drops the blanks and hyphens before the limit counts: 13 letters remain, then are
    // cut to the limit.
    QTest::keyClicks(ItemEdit(dialog), "a-b c-d e-f g-h i-j k-l m");
    QCOMPARE(ItemEdit(dialog)->text(), QStringLiteral("ABCDEFGHIJKLM").left(limit));
}

// An entry read from a list file may be longer than what can be typed: it is shown whole, takes
// no further characters, and OK keeps it whole.
void TEditItemDlgTest::LongEntryShownAndKeptWhole() {
    QString text = QStringLiteral("DIFFUSER_ROUND_600");
    TEditItemDlg dialog(nullptr, GrilleTypesList, text);
    dialog.show();
    QCOMPARE(ItemEdit(dialog)->text(), text);
    // Moves the caret to the end without selecting; the X must be refused because the text is
    // already 18 characters, past the limit of 10.
    ItemEdit(dialog)->end(false);
    QTest::keyClicks(ItemEdit(dialog), "X");
    QCOMPARE(ItemEdit(dialog)->text(), QStringLiteral("DIFFUSER_ROUND_600"));
    // The field is wide enough to show all 18 characters.
    QVERIFY(ItemEdit(dialog)->width() >= ItemEdit(dialog)->fontMetrics().horizontalAdvance(text));
    ClickButton(&dialog, "OKBtn");
    QCOMPARE(dialog.result(), int(ResultOK));
    QCOMPARE(text, QStringLiteral("DIFFUSER_ROUND_600"));
}

void TEditItemDlgTest::ResultNamesCannotBeConfirmed_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirmable");
    // RESULT in any case is refused, and so is RESULT followed by letters or digits, or left over
    // after blanks and hyphens are filtered. A name that only contains RESULT or falls short of it
    // can be confirmed, and an empty field cannot.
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
    // The starting KEEP is cleared, so only the typed text counts.
    ItemEdit(dialog)->clear();
    QTest::keyClicks(ItemEdit(dialog), typed);
    QCOMPARE(OKBtn(dialog)->isEnabled(), confirmable);
    // Return cannot confirm what OK refuses.
    QTest::keyClick(ItemEdit(dialog), Qt::Key_Return);
    QCOMPARE(dialog.isVisible(), !confirmable);
    // A name that can be confirmed is written upper-cased on Return. Otherwise the dialog stays
    // open and the string keeps KEEP.
    QCOMPARE(text, confirmable ? typed.toUpper() : QStringLiteral("KEEP"));
}

// The proposal of New is a catalogue word: it passes the filter like typed text, and when
// nothing of it is left OK starts disabled.
void TEditItemDlgTest::ProposalIsFiltered() {
    QString word = QStringLiteral("Pièce 2");
    TEditItemDlg dialog(nullptr, GrilleTypesList, word);
    // The è becomes E and the blank goes, which gives PIECE2.
    QCOMPARE(ItemEdit(dialog)->text(), QStringLiteral("PIECE2"));
    QVERIFY(OKBtn(dialog)->isEnabled());
    // Neither character survives the filter, so the field is empty and OK is off.
    QString nothing = QStringLiteral("€·");
    TEditItemDlg empty(nullptr, GrilleTypesList, nothing);
    QCOMPARE(ItemEdit(empty)->text(), QString());
    QVERIFY(!OKBtn(empty)->isEnabled());
    QString blank;
    TEditItemDlg fresh(nullptr, GrilleTypesList, blank);
    QVERIFY(!OKBtn(fresh)->isEnabled());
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
                                  // The field has the focus on opening, since neither button takes
                                  // it.
                                  QCOMPARE(QApplication::focusWidget(), ItemEdit(*d));
                                  ItemEdit(*d)->selectAll();
                                  QTest::keyClicks(ItemEdit(*d), "keuken");
                                  QTest::keyClick(ItemEdit(*d), Qt::Key_Return);
                              }}});
        // Return gives ResultOK and writes the filtered KEUKEN.
        QCOMPARE(dialog.exec(), int(ResultOK));
        QCOMPARE(text, QStringLiteral("KEUKEN"));
    }
    // After typing X, the editor is closed by Escape, by Cancel or by close(). Each gives
    // ResultCancel and leaves KITCHEN.
    for (int way = 0; way < 3; ++way) {
        QString text = QStringLiteral("KITCHEN");
        TEditItemDlg dialog(&owner, RoomTypesList, text);
        TModalScript script({{"TEditItemDlg", [way](QWidget* modal) {
                                  auto* d = ModalAs<TEditItemDlg>(modal);
                                  QVERIFY(d);
                                  QTest::keyClicks(ItemEdit(*d), "X");
                                  if (way == 0)
                                      QTest::keyClick(ItemEdit(*d), Qt::Key_Escape);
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
    // Kinds 1 to 5 each have their own caption.
    for (int kind = 1; kind <= 5; ++kind) {
        QString text;
        TEditItemDlg dialog(nullptr, kind, text);
        QCOMPARE(dialog.windowTitle(), QString::fromLatin1(captions[kind - 1]));
    }
    // 12 characters, the full room type limit.
    QString text = QStringLiteral("LIVINGROOMXL");
    TEditItemDlg dialog(nullptr, RoomTypesList, text);
    QCOMPARE(OKBtn(dialog)->text(), QStringLiteral("OK"));
    QCOMPARE(CancelBtn(dialog)->text(), QStringLiteral("Cancel"));
    QCOMPARE(OKBtn(dialog)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(CancelBtn(dialog)->focusPolicy(), Qt::NoFocus);
    // The label's buddy is the field, and the field's accessible name reads Name.
    QCOMPARE(ItemLab(dialog)->buddy(), ItemEdit(dialog));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The window opens at a fixed size.
    QCOMPARE(dialog.size(), QSize(310, 73));
    QCOMPARE(QAccessible::queryAccessibleInterface(ItemEdit(dialog))->text(QAccessible::Name),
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
    for (QPushButton* b : {OKBtn(french), CancelBtn(french)})
        QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) + 24 <= b->width());
    Screenshot(&french, "edititemdlg-fra");
    // ENG is restored so that later tests see English captions.
    Catalogue.SetLanguage("ENG");
}

QTEST_MAIN(TEditItemDlgTest)
#include "tst_edititemdlg.moc"
