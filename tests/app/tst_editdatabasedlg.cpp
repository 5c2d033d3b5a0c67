// The list editor through its real list and buttons: the state on opening, the enabling rule,
// Edit and New with names already in the list refused, Delete with its question (only for
// entries no live record uses), Up and Down, and that every change stays in the caller's list.

#include "app/editdatabasedlg.h"
#include "app/edititemdlg.h"
#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogwidgets.h"
#include "tests/dialogs/dialogfixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// Drives TEditDatabaseDlg on a TListItems the test owns, and after each action compares that list
// with what the list box shows, so every change must land in the caller's list. Items gives a used
// entry its own text as Tag and a free one an empty Tag. Texts, Tags and Shown flatten the list
// and the box for comparison, Buttons turns the five button states into one string, and ClickRow
// clicks a row. Nested windows are answered by TModalScript steps keyed by class name; TypeName
// and AcceptMessage build the common ones. Tests that change the catalogue language set ENG back
// before they end.
TListItems Items(std::initializer_list<std::pair<const char*, bool>> entries) {
    TListItems items;
    // Tag is the text for a used entry and empty for a free one; the dialog only enables Delete on
    // entries with an empty Tag.
    for (const auto& [text, used] : entries)
        items.push_back({QString::fromUtf8(text), used ? QString::fromUtf8(text) : QString()});
    return items;
}

// Names in list order, compared with Shown to check that the box mirrors the list row for row.
QStringList Texts(const TListItems& items) {
    QStringList texts;
    for (const TListItem& item : items)
        texts << item.Text;
    return texts;
}

// Tags in list order, so a test can see that an entry's tag travels with it through a rename or a
// move.
QStringList Tags(const TListItems& items) {
    QStringList tags;
    for (const TListItem& item : items)
        tags << item.Tag;
    return tags;
}

// Reads the rows as the box holds them, row 0 first.
QStringList Shown(const QListWidget* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->item(i)->text();
    return texts;
}

// Uses a real mouse click on the row's centre rather than setting the current row, because the
// button rule reacts to clicks: right after opening, Delete and Down stay off until the first one.
void ClickRow(TEditDatabaseDlg& dialog, int row) {
    QListWidget* box = ItemBox(dialog);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(row)).center());
}

// The enabled states of Edit, New, Delete, Up and Down as a text such as "EN-U-".
QString Buttons(const TEditDatabaseDlg& dialog) {
    QString s;
    s += EditBtn(dialog)->isEnabled() ? u'E' : u'-';
    s += NewBtn(dialog)->isEnabled() ? u'N' : u'-';
    s += DelBtn(dialog)->isEnabled() ? u'D' : u'-';
    s += UpBtn(dialog)->isEnabled() ? u'U' : u'-';
    // Down shows as W, since D already stands for Delete.
    s += DownBtn(dialog)->isEnabled() ? u'W' : u'-';
    return s;
}

// A step that types a name into the item editor and presses OK.
TModalScript::TStep TypeName(const QString& name, QString* proposed = nullptr) {
    // The step answers the window of class TEditItemDlg. selectAll first makes the typed name
    // replace whatever the field holds, the old name or New's proposal. When proposed is given, it
    // receives that text before typing, which is what the editor offered.
    return {"TEditItemDlg", [name, proposed](QWidget* modal) {
                auto* editor = ModalAs<TEditItemDlg>(modal);
                QVERIFY(editor);
                if (proposed)
                    *proposed = ItemEdit(*editor)->text();
                ItemEdit(*editor)->selectAll();
                QTest::keyClicks(ItemEdit(*editor), name);
                ClickButton(editor, "OKBtn");
            }};
}

// Keeps the message box text for the caller to compare, then accepts the box; in these tests it
// follows TypeName's OK when the name clashes.
TModalScript::TStep AcceptMessage(QString* text) {
    return {"QMessageBox", [text](QWidget* modal) {
                auto* box = ModalAs<QMessageBox>(modal);
                QVERIFY(box);
                *text = box->text();
                box->accept();
            }};
}

} // namespace

class TEditDatabaseDlgTest : public QObject {
    Q_OBJECT
private slots:
    void OpensWithFirstEntrySelectedAndDeleteDisabled();
    void EnablingRule_data();
    void EnablingRule();
    void HundredEntriesDisableNew();
    void EditKeepsTagAndPlace();
    void EditRefusesNameInList();
    void NewAppendsWithoutTag();
    void NewRefusesNameInList();
    void DeleteAsksAndMovesSelection();
    void UpAndDownCarryTags();
    void ClosingGivesCancelAndKeepsChanges();
    void KeysPressTheButtons();
    void CaptionsByKindAndLanguage();

private:
    // Lives as long as the test object, so a language set in one test would carry into the next;
    // each test that sets one resets ENG.
    TCatalogueFixture Catalogue;
};

void TEditDatabaseDlgTest::OpensWithFirstEntrySelectedAndDeleteDisabled() {
    TListItems list = Items({{"HALL", false}, {"KITCHEN", true}});
    // Kind 2 with HALL free and KITCHEN in use.
    TEditDatabaseDlg dialog(nullptr, 2, list);
    dialog.show();
    QCOMPARE(Shown(ItemBox(dialog)), (QStringList{"HALL", "KITCHEN"}));
    QCOMPARE(ItemBox(dialog)->currentRow(), 0);
    QVERIFY(ItemBox(dialog)->item(0)->isSelected());
    // The first entry is not in use, yet Delete (and Down) wait for the first click.
    QCOMPARE(Buttons(dialog), QStringLiteral("EN---"));
    // After the click: Edit, New, Delete because HALL is free, no Up on the first row, and Down
    // because a row follows.
    ClickRow(dialog, 0);
    QCOMPARE(Buttons(dialog), QStringLiteral("END-W"));

    TListItems empty;
    // An empty list: there is no current row, yet Edit stays enabled, so its handler must cope
    // without a selection.
    TEditDatabaseDlg none(nullptr, 3, empty);
    QCOMPARE(ItemBox(none)->currentRow(), -1);
    QCOMPARE(Buttons(none), QStringLiteral("EN---"));
    // Edit without a selection does nothing.
    TModalScript script({});
    none.EditBtnClick();
    QVERIFY(empty.empty());
}

// Columns: the row clicked, the button string after the click, the key sent to the list, and the
// string after the key. The list is A in use, B free, C in use.
void TEditDatabaseDlgTest::EnablingRule_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("afterKey");
    // Row 0 (A, in use, first) gives EN--W. Down moves to B, free and in the middle, so every
    // button is on: ENDUW. From B, Down reaches C, in use and last: EN-U-. From C, Up returns to
    // B: ENDUW.
    QTest::newRow("first, in use") << 0 << "EN--W" << int(Qt::Key_Down) << "ENDUW";
    QTest::newRow("middle, free") << 1 << "ENDUW" << int(Qt::Key_Down) << "EN-U-";
    QTest::newRow("last, in use") << 2 << "EN-U-" << int(Qt::Key_Up) << "ENDUW";
}

void TEditDatabaseDlgTest::EnablingRule() {
    QFETCH(int, row);
    QFETCH(QString, buttons);
    QFETCH(int, key);
    QFETCH(QString, afterKey);
    TListItems list = Items({{"A", true}, {"B", false}, {"C", true}});
    TEditDatabaseDlg dialog(nullptr, 3, list);
    dialog.show();
    ClickRow(dialog, row);
    QCOMPARE(Buttons(dialog), buttons);
    // The keyboard moves the selection and the rule follows it.
    QTest::keyClick(ItemBox(dialog), Qt::Key(key));
    QCOMPARE(Buttons(dialog), afterKey);
}

void TEditDatabaseDlgTest::HundredEntriesDisableNew() {
    TListItems list;
    // Exactly 100 free entries, E1 to E100.
    for (int i = 1; i <= 100; ++i)
        list.push_back({QStringLiteral("E%1").arg(i), QString()});
    TEditDatabaseDlg dialog(nullptr, 4, list);
    dialog.show();
    // Before the first click New is still on; the rule only runs once a row is clicked.
    QVERIFY(NewBtn(dialog)->isEnabled());
    ClickRow(dialog, 0);
    // With 100 entries the rule turns New off.
    QVERIFY(!NewBtn(dialog)->isEnabled());
    // Deleting one makes room again.
    TModalScript script({{"TConfirmDlg", [](QWidget* modal) {
                              ClickButton(modal, "YesBtn");
                          }}});
    // Row 0 is E1, which is free, so Delete is on and the question is answered with Yes.
    ClickButton(&dialog, "DelBtn");
    QVERIFY(script.Done());
    // 99 entries are left, and New is on again, so the limit sits at 100.
    QCOMPARE(list.size(), size_t(99));
    QVERIFY(NewBtn(dialog)->isEnabled());
}

void TEditDatabaseDlgTest::EditKeepsTagAndPlace() {
    TListItems list = Items({{"HALL", false}, {"KITCHEN", true}, {"STORE", false}});
    TEditDatabaseDlg dialog(nullptr, 2, list);
    dialog.show();
    ClickRow(dialog, 1);
    QString shownToEdit;
    TModalScript script({TypeName("keuken", &shownToEdit)});
    // A double click on row 1 opens the editor just as Edit does. QTRY_VERIFY keeps polling until
    // the script has run, instead of checking once.
    QTest::mouseDClick(ItemBox(dialog)->viewport(), Qt::LeftButton, {},
                       ItemBox(dialog)->visualItemRect(ItemBox(dialog)->item(1)).center());
    QTRY_VERIFY(script.Done());
    // The editor is offered the current name. The typed keuken comes back upper-cased, as KEUKEN.
    QCOMPARE(shownToEdit, QStringLiteral("KITCHEN"));
    QCOMPARE(Texts(list), (QStringList{"HALL", "KEUKEN", "STORE"}));
    // The tag stays KITCHEN, the old name, even though the text is now KEUKEN.
    QCOMPARE(Tags(list), (QStringList{"", "KITCHEN", ""}));
    QCOMPARE(Shown(ItemBox(dialog)), Texts(list));
    QCOMPARE(ItemBox(dialog)->currentRow(), 1);
    // Row 1 of 3 and in use, so there is no Delete: EN-UW.
    QCOMPARE(Buttons(dialog), QStringLiteral("EN-UW"));

    // The entry's own name in another case is not a clash.
    TModalScript again({TypeName("Keuken")});
    ClickButton(&dialog, "EditBtn");
    QVERIFY(again.Done());
    QCOMPARE(Texts(list), (QStringList{"HALL", "KEUKEN", "STORE"}));

    // Cancel changes nothing.
    TModalScript cancel({{"TEditItemDlg", [](QWidget* modal) {
                              ClickButton(modal, "CancelBtn");
                          }}});
    ClickButton(&dialog, "EditBtn");
    QVERIFY(cancel.Done());
    QCOMPARE(Texts(list), (QStringList{"HALL", "KEUKEN", "STORE"}));
}

void TEditDatabaseDlgTest::EditRefusesNameInList() {
    // The list holds hall in lower case, and the typed HALL still clashes, so the check ignores
    // case.
    TListItems list = Items({{"hall", false}, {"KITCHEN", true}});
    TEditDatabaseDlg dialog(nullptr, 2, list);
    dialog.show();
    ClickRow(dialog, 1);
    QString message;
    // Two steps in order: first the editor, then the message about the clash.
    TModalScript script({TypeName("HALL"), AcceptMessage(&message)});
    ClickButton(&dialog, "EditBtn");
    QVERIFY(script.Done());
    QCOMPARE(message, QStringLiteral("The entry HALL is already in this list."));
    // After the refusal, both the names and the tags are as before.
    QCOMPARE(Texts(list), (QStringList{"hall", "KITCHEN"}));
    QCOMPARE(Tags(list), (QStringList{"", "KITCHEN"}));
}

void TEditDatabaseDlgTest::NewAppendsWithoutTag() {
    TListItems list = Items({{"KITCHEN", true}});
    TEditDatabaseDlg dialog(nullptr, 2, list);
    dialog.show();
    QString proposed;
    TModalScript script({TypeName("bathroom", &proposed)});
    ClickButton(&dialog, "NewBtn");
    QVERIFY(script.Done());
    // The editor for New starts with NEW, the English catalogue word.
    QCOMPARE(proposed, QStringLiteral("NEW"));
    QCOMPARE(Texts(list), (QStringList{"KITCHEN", "BATHROOM"}));
    // The appended entry has an empty tag, so it counts as free.
    QCOMPARE(Tags(list), (QStringList{"KITCHEN", ""}));
    QCOMPARE(ItemBox(dialog)->currentRow(), 1);
    // The selection moves to the new last row. It is free, so the string is ENDU-.
    QCOMPARE(Buttons(dialog), QStringLiteral("ENDU-"));

    // The proposal is the catalogue word in the active language, filtered.
    Catalogue.SetLanguage("FRA");
    TModalScript french({{"TEditItemDlg", [&proposed](QWidget* modal) {
                              proposed = ItemEdit(*ModalAs<TEditItemDlg>(modal))->text();
                              ClickButton(modal, "CancelBtn");
                          }}});
    ClickButton(&dialog, "NewBtn");
    QVERIFY(french.Done());
    // ENG is set back before the comparison, so a failed QCOMPARE cannot leave FRA active for
    // later tests.
    Catalogue.SetLanguage("ENG");
    QCOMPARE(proposed, QStringLiteral("NOUVEAU"));
    // Cancel on New adds nothing.
    QCOMPARE(list.size(), size_t(2));
}

void TEditDatabaseDlgTest::NewRefusesNameInList() {
    // Kitchen in mixed case clashes with the typed KITCHEN, and the list keeps its own spelling.
    TListItems list = Items({{"Kitchen", true}, {"HALL", false}});
    TEditDatabaseDlg dialog(nullptr, 2, list);
    dialog.show();
    QString message;
    TModalScript script({TypeName("KITCHEN"), AcceptMessage(&message)});
    ClickButton(&dialog, "NewBtn");
    QVERIFY(script.Done());
    QCOMPARE(message, QStringLiteral("The entry KITCHEN is already in this list."));
    QCOMPARE(Texts(list), (QStringList{"Kitchen", "HALL"}));
}

void TEditDatabaseDlgTest::DeleteAsksAndMovesSelection() {
    TListItems list = Items({{"A", false}, {"B", false}, {"C", true}, {"D", false}});
    TEditDatabaseDlg dialog(nullptr, 5, list);
    dialog.show();
    // Row 1 is B, which is free.
    ClickRow(dialog, 1);

    // No, Escape and Return keep the entry: Yes deletes, so it is never the default.
    QString question;
    // Three questions, answered by No, Escape and Return in turn. Each must leave B in the list,
    // and the first one's wording is kept.
    TModalScript refused({{"TConfirmDlg",
                           [&question](QWidget* modal) {
                               question = ModalAs<TConfirmDlg>(modal)->Question();
                               ClickButton(modal, "NoBtn");
                           }},
                          {"TConfirmDlg",
                           [](QWidget* modal) {
                               QTest::keyClick(modal, Qt::Key_Escape);
                           }},
                          {"TConfirmDlg", [](QWidget* modal) {
                               QTest::keyClick(modal, Qt::Key_Return);
                           }}});
    // Three presses, each opening one question.
    for (int i = 0; i < 3; ++i)
        ClickButton(&dialog, "DelBtn");
    QVERIFY(refused.Done());
    QCOMPARE(question, QStringLiteral("Do you really want to delete the entry B from this list?"));
    QCOMPARE(Texts(list), (QStringList{"A", "B", "C", "D"}));

    // Two Yes answers: the first for B at row 1, the second for A, which is selected after B goes.
    TModalScript yes({{"TConfirmDlg",
                       [](QWidget* modal) {
                           ClickButton(modal, "YesBtn");
                       }},
                      {"TConfirmDlg", [](QWidget* modal) {
                           ClickButton(modal, "YesBtn");
                       }}});
    ClickButton(&dialog, "DelBtn");
    QCOMPARE(Texts(list), (QStringList{"A", "C", "D"}));
    QCOMPARE(Shown(ItemBox(dialog)), Texts(list));
    QCOMPARE(ItemBox(dialog)->currentRow(), 0); // the entry before it
    // A is free and at row 0, so the string is END-W.
    QCOMPARE(Buttons(dialog), QStringLiteral("END-W"));
    ClickButton(&dialog, "DelBtn"); // the first entry: the new first one is selected
    QVERIFY(yes.Done());
    QCOMPARE(Texts(list), (QStringList{"C", "D"}));
    QCOMPARE(ItemBox(dialog)->currentRow(), 0);
    // C is in use: Delete stays disabled, and a call of the handler changes nothing.
    QCOMPARE(Buttons(dialog), QStringLiteral("EN--W"));
    TModalScript none({});
    // The handler is called directly, past the disabled button. The script is empty because no
    // question should open.
    dialog.DelBtnClick();
    QCOMPARE(Texts(list), (QStringList{"C", "D"}));
}

void TEditDatabaseDlgTest::UpAndDownCarryTags() {
    TListItems list = Items({{"A", true}, {"B", false}, {"C", false}});
    // Moving also works for an entry in use: A carries a tag here.
    TEditDatabaseDlg dialog(nullptr, 1, list);
    dialog.show();
    // Row 2 is C, which is free; two presses of Up carry it to the top.
    ClickRow(dialog, 2);
    ClickButton(&dialog, "UpBtn");
    ClickButton(&dialog, "UpBtn");
    QCOMPARE(Texts(list), (QStringList{"C", "A", "B"}));
    // A's tag moves with A to row 1.
    QCOMPARE(Tags(list), (QStringList{"", "A", ""}));
    QCOMPARE(ItemBox(dialog)->currentRow(), 0);
    QCOMPARE(Buttons(dialog), QStringLiteral("END-W"));
    ClickRow(dialog, 1);
    // Row 1 is A, in use; Down swaps it with B, and the selection follows A to row 2.
    ClickButton(&dialog, "DownBtn");
    QCOMPARE(Texts(list), (QStringList{"C", "B", "A"}));
    QCOMPARE(Tags(list), (QStringList{"", "", "A"}));
    QCOMPARE(Shown(ItemBox(dialog)), Texts(list));
    QCOMPARE(ItemBox(dialog)->currentRow(), 2);
    // A is last and in use: EN-U-.
    QCOMPARE(Buttons(dialog), QStringLiteral("EN-U-"));
}

// The buttons take no focus; keys press them from the list: F2 edits, Ctrl+N adds, Delete
// deletes, Ctrl+Up and Ctrl+Down move. A disabled button's key does nothing. A key presses its
// button as a click that shows, so its action follows a moment later.
void TEditDatabaseDlgTest::KeysPressTheButtons() {
    TListItems list = Items({{"A", false}, {"B", false}});
    TEditDatabaseDlg dialog(nullptr, 3, list);
    dialog.show();
    // Keys go to the active window, so the test waits until the dialog is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QListWidget* box = ItemBox(dialog);
    QTest::keyClick(box, Qt::Key_Delete); // disabled until the first click or action
    // The test waits long enough for a delayed click to land, and checks that no question opens.
    QTest::qWait(300);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    ClickRow(dialog, 0);
    // Each opened window is rejected, so the list stays A, B through the three keys.
    const auto cancel = [](QWidget* modal) {
        QMetaObject::invokeMethod(modal, "reject");
    };
    for (const auto& [key, window] : {std::pair{QKeySequence(Qt::Key_F2), "TEditItemDlg"},
                                      std::pair{QKeySequence(Qt::CTRL | Qt::Key_N), "TEditItemDlg"},
                                      std::pair{QKeySequence(Qt::Key_Delete), "TConfirmDlg"}}) {
        TModalScript asked({{window, cancel}});
        QTest::keySequence(box, key);
        QTRY_VERIFY(asked.Done());
        // The offscreen platform does not give the focus back when a nested window closes.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    // Ctrl+Down on row 0 moves A below B, and Ctrl+Up moves it back. QTRY polls because the action
    // follows the visible click.
    QTest::keyClick(box, Qt::Key_Down, Qt::ControlModifier);
    QTRY_COMPARE(Texts(list), (QStringList{"B", "A"}));
    QTest::keyClick(box, Qt::Key_Up, Qt::ControlModifier);
    QTRY_COMPARE(Texts(list), (QStringList{"A", "B"}));
}

void TEditDatabaseDlgTest::ClosingGivesCancelAndKeepsChanges() {
    QWidget owner;
    owner.show();
    for (int way = 0; way < 3; ++way) {
        TListItems list = Items({{"A", false}, {"B", false}});
        TEditDatabaseDlg dialog(&owner, 3, list);
        // The script acts inside exec: it moves B up, then closes the dialog by Close, by Escape
        // or by close().
        TModalScript script({{"TEditDatabaseDlg", [way](QWidget* modal) {
                                  auto* d = ModalAs<TEditDatabaseDlg>(modal);
                                  ClickRow(*d, 1);
                                  ClickButton(d, "UpBtn");
                                  if (way == 0)
                                      ClickButton(d, "CloseBtn");
                                  else if (way == 1)
                                      QTest::keyClick(d, Qt::Key_Escape);
                                  else
                                      d->close();
                              }}});
        // Each of the three ways returns ResultCancel, yet the move stays in the list.
        QCOMPARE(dialog.exec(), int(ResultCancel));
        QCOMPARE(Texts(list), (QStringList{"B", "A"}));
    }
}

void TEditDatabaseDlgTest::CaptionsByKindAndLanguage() {
    // Kinds 1 to 6; kinds 5 and 6 share a caption.
    const char* const captions[] = {"Fan positions",    "Room types",        "Grille types",
                                    "Grille positions", "Grille situations", "Grille situations"};
    // LIVINGROOM_EAST_WING has 20 characters, more than the 12 the editor lets one type for room
    // types.
    TListItems list = Items({{"POSITION1", false}, {"LIVINGROOM_EAST_WING", true}, {"HALL", false}});
    for (int kind = 1; kind <= 6; ++kind) {
        TEditDatabaseDlg dialog(nullptr, kind, list);
        QCOMPARE(dialog.windowTitle(), QString::fromLatin1(captions[kind - 1]));
    }
    TEditDatabaseDlg dialog(nullptr, 2, list);
    QCOMPARE(EditBtn(dialog)->text(), QStringLiteral("Edit"));
    QCOMPARE(NewBtn(dialog)->text(), QStringLiteral("New"));
    QCOMPARE(DelBtn(dialog)->text(), QStringLiteral("Delete"));
    QCOMPARE(CloseBtn(dialog)->text(), QStringLiteral("Close"));
    // All six buttons take no focus, so the list keeps the keyboard.
    for (QPushButton* b :
         {EditBtn(dialog), NewBtn(dialog), DelBtn(dialog), CloseBtn(dialog), UpBtn(dialog), DownBtn(dialog)})
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QCOMPARE(UpBtn(dialog)->accessibleName(), QStringLiteral("Move up"));
    QCOMPARE(UpBtn(dialog)->toolTip(), QStringLiteral("Move up"));
    QCOMPARE(DownBtn(dialog)->accessibleName(), QStringLiteral("Move down"));
    TListItems shortList = Items({{"HALL", false}});
    TEditDatabaseDlg plain(nullptr, 2, shortList);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    // The size that fits when only short entries are present.
    QCOMPARE(plain.size(), QSize(307, 252));
    // An entry longer than what can be typed opens the window wide enough to show it whole.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The window grows past that size for the long entry, and the long entry fits in the viewport
    // with no horizontal scroll bar.
    QVERIFY(dialog.width() > 307);
    QVERIFY(!ItemBox(dialog)->horizontalScrollBar()->isVisible());
    QVERIFY(ItemBox(dialog)->fontMetrics().horizontalAdvance(list[1].Text) <
            ItemBox(dialog)->viewport()->width());
    QCOMPARE(EditBtn(dialog)->size(), QSize(138, 25));
    QCOMPARE(UpBtn(dialog)->size(), QSize(25, 25));
    QVERIFY(UpBtn(dialog)->geometry().right() < DownBtn(dialog)->geometry().left());
    QVERIFY(ItemBox(dialog)->geometry().right() < EditBtn(dialog)->geometry().left());
    // The bottom of Close lines up with the bottom of the arrow buttons.
    QCOMPARE(CloseBtn(dialog)->geometry().bottom(), UpBtn(dialog)->geometry().bottom());
    ClickRow(dialog, 1);
    Screenshot(&dialog, "editdatabasedlg-eng");
    // The list follows the window's size.
    const int width = ItemBox(dialog)->width();
    // The height goes to 352 and the width grows by 100; the list must widen by exactly the same
    // 100.
    dialog.resize(dialog.width() + 100, 352);
    QTRY_COMPARE(ItemBox(dialog)->width(), width + 100);

    for (const char* language : {"DEU", "FRA"}) {
        Catalogue.SetLanguage(language);
        TEditDatabaseDlg other(nullptr, 5, list);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // Each caption, plus 24 pixels of margin, must fit the button in German and French.
        for (QPushButton* b : {EditBtn(other), NewBtn(other), DelBtn(other), CloseBtn(other)})
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 24 <= b->width(), qPrintable(b->text()));
        ClickRow(other, 1);
        Screenshot(&other, QStringLiteral("editdatabasedlg-%1").arg(QString::fromLatin1(language).toLower()));
    }
    Catalogue.SetLanguage("ENG");
}

QTEST_MAIN(TEditDatabaseDlgTest)
#include "tst_editdatabasedlg.moc"
