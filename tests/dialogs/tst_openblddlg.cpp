// The building chooser through its real widgets: the list in the project's order, the enabling
// rule after clicks, the limit of 100, generated names that count deleted buildings, and Open,
// New, Clone, Delete (with the question answered as a user would), Up and Down with their effect
// on the project's list and the changed flag; and the keys Return and Escape.

#include "dialogfixture.h"

#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogs/openblddlg.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/languagexml.h"

#include <QAccessible>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// A project in memory with buildings, and the caller's two variables.
struct TBldFixture {
    explicit TBldFixture(const QStringList& names = {}) {
        for (const QString& name : names)
            Add(name);
    }
    TVornBuilding* Add(const QString& name) { return static_cast<TVornBuilding*>(Project.CreateChild(name)); }
    TVornBuilding* Building(int index) const { return static_cast<TVornBuilding*>(Project.ChildAt(index)); }
    // The project's list: entry texts in order.
    QStringList Entries() const {
        QStringList texts;
        for (int i = 0; i < Project.ChildCount(); ++i)
            texts << Project.EntryText(i);
        return texts;
    }
    std::unique_ptr<TOpenBldDlg> Chooser() {
        auto dlg = std::make_unique<TOpenBldDlg>(nullptr, Changed, Current, Project);
        dlg->show();
        return dlg;
    }

    TVornProject Project{QStringLiteral("P"), nullptr};
    bool Changed = false;
    TVornBuilding* Current = nullptr;
};

QStringList Listed(const TOpenBldDlg& dlg) {
    QStringList texts;
    for (int i = 0; i < dlg.BldBox->count(); ++i)
        texts << dlg.BldBox->item(i)->text();
    return texts;
}

// Clicks the entry as a user would.
void ClickRow(TOpenBldDlg& dlg, int row) {
    QListWidgetItem* item = dlg.BldBox->item(row);
    QVERIFY(item);
    const QRect rect = dlg.BldBox->visualItemRect(item);
    QTest::mouseClick(dlg.BldBox->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(dlg.BldBox->selectedItems().value(0), item);
}

// Which of Open, New, Clone, Delete, Up and Down are enabled, as "1" and "0".
QString Buttons(const TOpenBldDlg& dlg) {
    QString s;
    for (const QPushButton* b : {dlg.OpenBtn, dlg.NewBtn, dlg.CloneBtn, dlg.DelBtn, dlg.UpBtn, dlg.DownBtn})
        s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Answers the delete question: "yes", "no", "close" (the close box) or "return" (the key).
TModalScript::TStep Answer(const QString& how, QString* question = nullptr) {
    return {"TConfirmDlg", [how, question](QWidget* modal) {
                auto* dlg = qobject_cast<TConfirmDlg*>(modal);
                QVERIFY(dlg);
                if (question)
                    *question = dlg->Question();
                if (how == "yes")
                    dlg->YesBtn->click();
                else if (how == "no")
                    dlg->NoBtn->click();
                else if (how == "return")
                    QTest::keyClick(dlg, Qt::Key_Return);
                else
                    dlg->close();
            }};
}

QString Stem() {
    return LanguageXml->LookupText(QStringLiteral("BUILDING")).toUpper();
}

} // namespace

class TstOpenBldDlg : public QObject {
    Q_OBJECT

private slots:
    void init() { Catalogue = std::make_unique<TCatalogueFixture>(); }
    void cleanup() { Catalogue.reset(); }

    void listsLiveBuildingsInProjectOrder() {
        TBldFixture f({"ZETA", "ALPHA", "GONE", "MID"});
        f.Project.DeleteChild(f.Building(2));
        auto dlg = f.Chooser();
        QCOMPARE(dlg->windowTitle(), LanguageXml->LookupText(QStringLiteral("SELECT_BUIDLING")));
        QCOMPARE(dlg->DelBtn->text(), LanguageXml->LookupText(QStringLiteral("DELETE")));
        QCOMPARE(Listed(*dlg), QStringList({"ZETA", "ALPHA", "MID"}));
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        // The arrows show no text; they carry names and tips in the active language.
        QCOMPARE(dlg->UpBtn->toolTip(), LanguageXml->LookupText(QStringLiteral("MOVE_UP")));
        QCOMPARE(QAccessible::queryAccessibleInterface(dlg->DownBtn)->text(QAccessible::Name),
                 LanguageXml->LookupText(QStringLiteral("MOVE_DOWN")));
        QVERIFY(!dlg->UpBtn->toolTip().isEmpty());
    }

    // The rule runs on every click; until the first one the buttons keep their opening states.
    void enablingRuleAfterClicks() {
        TBldFixture f({"A", "B", "C"});
        f.Current = f.Building(1); // not the case from the main window, which clears it first
        auto dlg = f.Chooser();
        QCOMPARE(Buttons(*dlg), QStringLiteral("010000"));
        ClickRow(*dlg, 0);
        QCOMPARE(Buttons(*dlg), QStringLiteral("111101"));
        ClickRow(*dlg, 1);
        QCOMPARE(Buttons(*dlg), QStringLiteral("111011"));
        ClickRow(*dlg, 2);
        QCOMPARE(Buttons(*dlg), QStringLiteral("111110"));
    }

    void limitOfOneHundred() {
        TBldFixture f;
        for (int i = 0; i < 100; ++i)
            f.Add(QStringLiteral("B%1").arg(i));
        auto dlg = f.Chooser();
        // Held to the limit from the start: a 101st building would not reach the card.
        QVERIFY(!dlg->NewBtn->isEnabled());
        ClickRow(*dlg, 5);
        QCOMPARE(Buttons(*dlg), QStringLiteral("100111"));
        dlg->NewBtnClick();
        dlg->CloneBtnClick();
        QCOMPARE(f.Project.ChildCount(), 100);
        QCOMPARE(f.Current, nullptr);
        QVERIFY(dlg->isVisible());
    }

    // A and B, B deleted: the next name counts B too. New and Clone leave the flag alone.
    void newAndCloneNameAfterEveryEntry_data() {
        QTest::addColumn<bool>("clone");
        QTest::newRow("new") << false;
        QTest::newRow("clone") << true;
    }
    void newAndCloneNameAfterEveryEntry() {
        QFETCH(bool, clone);
        TBldFixture f({"A", "B"});
        f.Project.DeleteChild(f.Building(1));
        auto dlg = f.Chooser();
        ClickRow(*dlg, 0);
        (clone ? dlg->CloneBtn : dlg->NewBtn)->click();
        QCOMPARE(dlg->result(), int(ResultOK));
        QVERIFY(!dlg->isVisible());
        QVERIFY(f.Current);
        QCOMPARE(f.Current->Name, Stem() + QStringLiteral("_3"));
        QCOMPARE(f.Entries(), QStringList({"A", "-B", Stem() + QStringLiteral("_3")}));
        QVERIFY(!f.Changed);
    }

    void cloneCopiesTheDesignOnly() {
        TBldFixture f({"SRC"});
        TVornBuilding* source = f.Building(0);
        source->FanPositionIn = QStringLiteral("ROOF");
        source->FanPositionOut = QStringLiteral("CELLAR");
        source->FanType = QStringLiteral("Box fan 2");
        source->Remarks = QStringLiteral("east wing");
        source->DesignIn = 120;
        source->Measured = true;
        source->MeasuredIn = 118;
        auto* room = source->CreateChild(QStringLiteral("OFFICE"));
        auto* grille = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY1")));
        grille->DesignFlow = 120;
        grille->HasMeasuredFlow = true;
        grille->MeasuredFlow = 118;
        auto dlg = f.Chooser();
        ClickRow(*dlg, 0);
        dlg->CloneBtn->click();
        TVornBuilding* clone = f.Current;
        QVERIFY(clone && clone != source);
        QCOMPARE(clone->FanPositionIn, QStringLiteral("ROOF"));
        QCOMPARE(clone->FanPositionOut, QStringLiteral("CELLAR"));
        QCOMPARE(clone->FanType, QStringLiteral("Box fan 2"));
        QCOMPARE(clone->Remarks, QStringLiteral("east wing"));
        QCOMPARE(clone->DesignIn, 120.0);
        QVERIFY(!clone->Measured);
        QCOMPARE(clone->ChildCount(), 1);
        auto* copied = static_cast<TVornGrille*>(clone->ChildAt(0)->ChildAt(0));
        QCOMPARE(copied->DesignFlow, 120.0);
        QVERIFY(!copied->HasMeasuredFlow);
        QVERIFY(source->Measured && grille->HasMeasuredFlow);
    }

    void openTakesTheSelectedBuilding() {
        TBldFixture f({"A", "B"});
        auto dlg = f.Chooser();
        dlg->BldBoxDblClick(); // nothing selected: nothing happens
        QVERIFY(dlg->isVisible());
        ClickRow(*dlg, 1);
        QTest::mouseDClick(dlg->BldBox->viewport(), Qt::LeftButton, {},
                           dlg->BldBox->visualItemRect(dlg->BldBox->item(1)).center());
        QCOMPARE(dlg->result(), int(ResultOK));
        QCOMPARE(f.Current, f.Building(1));
        QVERIFY(!f.Changed);
    }

    // Return opens the selected building; Escape cancels. Taking the focus, the list chooses the
    // entry it marks, so Return opens a single building at once.
    void focusedBuildingOpensWithReturn() {
        TBldFixture f({"A"});
        auto dlg = f.Chooser();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        QVERIFY(dlg->BldBox->hasFocus());
        QVERIFY(dlg->SelectedBuilding() != nullptr);
        QTest::keyClick(dlg->BldBox, Qt::Key_Return);
        QCOMPARE(dlg->result(), int(ResultOK));
        QCOMPARE(f.Current, dlg->SelectedBuilding());
    }

    // The buttons take no focus; keys press them from the list: Ctrl+Up and Ctrl+Down move,
    // Delete asks, Ctrl+D copies, Ctrl+N adds. A key presses its button as a click that shows,
    // so its action follows a moment later.
    void keysPressTheButtons() {
        TBldFixture f({"A", "B"});
        {
            auto dlg = f.Chooser();
            QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
            // The first entry is chosen as the list takes the focus.
            QTest::keyClick(dlg->BldBox, Qt::Key_Down, Qt::ControlModifier);
            QTRY_COMPARE(f.Entries(), (QStringList{"B", "A"}));
            QTest::keyClick(dlg->BldBox, Qt::Key_Up, Qt::ControlModifier);
            QTRY_COMPARE(f.Entries(), (QStringList{"A", "B"}));
            TModalScript no({Answer("no")});
            QTest::keyClick(dlg->BldBox, Qt::Key_Delete);
            QTRY_VERIFY(no.Done());
            QCOMPARE(f.Entries(), (QStringList{"A", "B"}));
            // The offscreen platform does not give the focus back when a nested window closes.
            dlg->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
            QTest::keyClick(dlg->BldBox, Qt::Key_D, Qt::ControlModifier);
            QTRY_VERIFY(!dlg->isVisible());
            QCOMPARE(dlg->result(), int(ResultOK));
            QCOMPARE(f.Project.ChildCount(), 3);
        }
        auto dlg = f.Chooser();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        QTest::keyClick(dlg->BldBox, Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(ResultOK));
        QCOMPARE(f.Project.ChildCount(), 4);
    }

    void keyboardFinishesTheChooser() {
        TBldFixture f({"A", "B"});
        {
            auto dlg = f.Chooser();
            dlg->BldBox->setFocus();
            QTest::keyClick(dlg->BldBox, Qt::Key_Return);
            QVERIFY(dlg->isVisible());
            QTest::keyClick(dlg->BldBox, Qt::Key_Down);
            QVERIFY(dlg->SelectedBuilding() != nullptr);
            const TVornBuilding* selected = dlg->SelectedBuilding();
            QTest::keyClick(dlg->BldBox, Qt::Key_Return);
            QVERIFY(!dlg->isVisible());
            QCOMPARE(dlg->result(), int(ResultOK));
            QCOMPARE(f.Current, selected);
        }
        f.Current = nullptr;
        auto dlg = f.Chooser();
        QTest::keyClick(dlg->BldBox, Qt::Key_Down);
        QTest::keyClick(dlg->BldBox, Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(ResultCancel));
        QCOMPARE(f.Current, nullptr);
    }

    // Only Yes deletes; Return in the question answers No.
    void deleteAsksFirst_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("no") << "no";
        QTest::newRow("close box") << "close";
        QTest::newRow("return key") << "return";
    }
    void deleteAsksFirst() {
        QFETCH(QString, how);
        TBldFixture f({"A", "B"});
        auto dlg = f.Chooser();
        ClickRow(*dlg, 1);
        QString question;
        TModalScript script({Answer(how, &question)});
        dlg->DelBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 5000);
        QVERIFY(question.contains(u'B'));
        QCOMPARE(f.Entries(), QStringList({"A", "B"}));
        QVERIFY(!f.Building(1)->Deleted);
        QCOMPARE(Listed(*dlg), QStringList({"A", "B"}));
        QVERIFY(!f.Changed);
    }

    // The selection moves to the entry before; the first entry's deletion selects the new first.
    // A Cancel afterwards still reports the change.
    void deleteMarksAndReportsTheChange() {
        TBldFixture f({"A", "B", "C"});
        auto dlg = f.Chooser();
        ClickRow(*dlg, 1);
        {
            TModalScript script({Answer("yes")});
            dlg->DelBtn->click();
            QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 5000);
        }
        QVERIFY(dlg->isVisible());
        QCOMPARE(Listed(*dlg), QStringList({"A", "C"}));
        QCOMPARE(f.Entries(), QStringList({"A", "-B", "C"}));
        QVERIFY(f.Building(1)->Deleted);
        QCOMPARE(dlg->SelectedRow(), 0);
        QCOMPARE(Buttons(*dlg), QStringLiteral("111101"));
        QVERIFY(f.Changed);
        {
            TModalScript script({Answer("yes")});
            dlg->DelBtn->click();
            QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 5000);
        }
        QCOMPARE(Listed(*dlg), QStringList({"C"}));
        QCOMPARE(dlg->SelectedRow(), 0);
        QCOMPARE(Buttons(*dlg), QStringLiteral("111100"));
        {
            TModalScript script({Answer("yes")});
            dlg->DelBtn->click();
            QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 5000);
        }
        QVERIFY(Listed(*dlg).isEmpty());
        QCOMPARE(Buttons(*dlg), QStringLiteral("010000"));
        dlg->CancelBtn->click();
        QCOMPARE(dlg->result(), int(ResultCancel));
        QVERIFY(f.Changed);
        QCOMPARE(f.Entries(), QStringList({"-A", "-B", "-C"}));
        QCOMPARE(f.Current, nullptr);
    }

    // Down then Up restores list and project; buildings exchange places in the project even
    // with a deleted one between them.
    void upAndDownMoveInBothLists() {
        TBldFixture f({"A", "GONE", "B", "C"});
        f.Project.DeleteChild(f.Building(1));
        auto dlg = f.Chooser();
        ClickRow(*dlg, 0);
        dlg->DownBtn->click();
        QCOMPARE(Listed(*dlg), QStringList({"B", "A", "C"}));
        QCOMPARE(f.Entries(), QStringList({"B", "-GONE", "A", "C"}));
        QCOMPARE(dlg->SelectedRow(), 1);
        QCOMPARE(Buttons(*dlg), QStringLiteral("111111"));
        QVERIFY(f.Changed);
        dlg->DownBtn->click();
        QCOMPARE(Listed(*dlg), QStringList({"B", "C", "A"}));
        QCOMPARE(Buttons(*dlg), QStringLiteral("111110"));
        dlg->UpBtn->click();
        dlg->UpBtn->click();
        QCOMPARE(Listed(*dlg), QStringList({"A", "B", "C"}));
        QCOMPARE(f.Entries(), QStringList({"A", "-GONE", "B", "C"}));
        QCOMPARE(Buttons(*dlg), QStringLiteral("111101"));
        QVERIFY(f.Changed);
        QVERIFY(dlg->isVisible());
        // The moved entries still stand for their buildings.
        ClickRow(*dlg, 1);
        QCOMPARE(dlg->SelectedBuilding(), f.Building(2));
    }

private:
    std::unique_ptr<TCatalogueFixture> Catalogue;
};

QTEST_MAIN(TstOpenBldDlg)
#include "tst_openblddlg.moc"
