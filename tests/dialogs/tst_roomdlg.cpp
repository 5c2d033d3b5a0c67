// The room dialog through its real widgets: both modes, the answers written back only on OK, the
// check of the grille counts, the empty lists, the limits of rooms and grilles a record keeps on
// the card, and the keyboard.

#include "dialogfixture.h"

#include "dialogs/dialogresult.h"
#include "dialogs/roomdlg.h"
#include "model/vornproject.h"
#include "xml/languagexml.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// The caller's variables, with values that show whether the dialog wrote them.
struct TAnswers {
    QString RoomType = QStringLiteral("UNCHANGED");
    int RoomCount = 0;
    int Supply = -1;
    int Exhaust = -1;
    QString SupplyType = QStringLiteral("UNCHANGED_IN");
    QString ExhaustType = QStringLiteral("UNCHANGED_OUT");
};

struct TRoomDlgFixture {
    explicit TRoomDlgFixture(int roomCount = 0, int supply = -1, int exhaust = -1,
                             int freeRooms = TRoomDlg::MaxRooms)
        : Project(QStringLiteral("P1"), nullptr) {
        Project.RoomTypes =
            QStringList{QStringLiteral("KITCHEN"), QStringLiteral("Office"), QStringLiteral("HALL")};
        Project.GrilleTypes = QStringList{QStringLiteral("DISC"), QStringLiteral("SLOT")};
        A.RoomCount = roomCount;
        A.Supply = supply;
        A.Exhaust = exhaust;
        FreeRooms = freeRooms;
    }
    TRoomDlg& Open() {
        Dlg = std::make_unique<TRoomDlg>(nullptr, A.RoomType, A.RoomCount, A.Supply, A.Exhaust, A.SupplyType,
                                         A.ExhaustType, Project, FreeRooms);
        Dlg->show();
        return *Dlg;
    }
    // Types a value into a spin box as a user does.
    static void Type(QSpinBox* spin, int value) {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
        spin->interpretText();
    }

    TVornProject Project;
    TAnswers A;
    int FreeRooms;
    std::unique_ptr<TRoomDlg> Dlg;
};

} // namespace

class TRoomDlgTest : public QObject {
    Q_OBJECT

private slots:
    void newRoomModeReturnsTheAnswers() {
        TRoomDlgFixture f;
        TRoomDlg& d = f.Open();
        QVERIFY(!d.EditMode());
        QCOMPARE(d.windowTitle(), LanguageXml->LookupText("ROOM"));
        QVERIFY(d.RoomsSpin->isVisible() && d.TypeInBox->isVisible() && d.TypeOutBox->isVisible());
        QCOMPARE(d.size(), QSize(480, 259));
        // Nothing passed in: the first entries are chosen and every spin edit starts at 1.
        QCOMPARE(d.TypeBox->currentText(), QStringLiteral("KITCHEN"));
        QCOMPARE(d.TypeInBox->currentText(), QStringLiteral("DISC"));
        QCOMPARE(d.RoomsSpin->value(), 1);
        QCOMPARE(d.GrillesInSpin->value(), 1);
        QCOMPARE(d.GrillesOutSpin->value(), 1);
        QCOMPARE(d.GrillesInSpin->maximum(), 50);

        d.TypeBox->setCurrentIndex(1);
        d.TypeOutBox->setCurrentIndex(1);
        TRoomDlgFixture::Type(d.RoomsSpin, 3);
        TRoomDlgFixture::Type(d.GrillesInSpin, 2);
        TRoomDlgFixture::Type(d.GrillesOutSpin, 0);
        d.OKBtn->click();
        QCOMPARE(d.result(), int(ResultOK));
        QCOMPARE(f.A.RoomType, QStringLiteral("Office"));
        QCOMPARE(f.A.RoomCount, 3);
        QCOMPARE(f.A.Supply, 2);
        QCOMPARE(f.A.Exhaust, 0);
        QCOMPARE(f.A.SupplyType, QStringLiteral("DISC"));
        QCOMPARE(f.A.ExhaustType, QStringLiteral("SLOT"));
    }

    void bothCountsZeroTurnRedAndKeepTheDialogOpen() {
        TRoomDlgFixture f;
        TRoomDlg& d = f.Open();
        TRoomDlgFixture::Type(d.GrillesInSpin, 0);
        TRoomDlgFixture::Type(d.GrillesOutSpin, 0);
        QVERIFY(!TRoomDlg::IsMarkedRed(d.GrillesInSpin));
        d.OKBtn->click();
        QVERIFY(d.isVisible());
        QVERIFY(TRoomDlg::IsMarkedRed(d.GrillesInSpin));
        QVERIFY(TRoomDlg::IsMarkedRed(d.GrillesOutSpin));
        QCOMPARE(f.A.RoomType, QStringLiteral("UNCHANGED"));
        // The red mark stays until the dialog closes; one grille is enough to close it.
        TRoomDlgFixture::Type(d.GrillesOutSpin, 1);
        QVERIFY(TRoomDlg::IsMarkedRed(d.GrillesOutSpin));
        d.OKBtn->click();
        QCOMPARE(d.result(), int(ResultOK));
        QCOMPARE(f.A.Supply, 0);
        QCOMPARE(f.A.Exhaust, 1);
    }

    // A project with an empty room-type or grille-type list: OK does nothing, in both modes, and
    // only Cancel closes the dialog.
    void emptyListsKeepTheDialogOpen_data() {
        QTest::addColumn<bool>("noRoomTypes");
        QTest::addColumn<int>("roomCount");
        QTest::newRow("no grille types, new rooms") << false << 0;
        QTest::newRow("no grille types, edit") << false << 1;
        QTest::newRow("no room types, new rooms") << true << 0;
        QTest::newRow("no room types, edit") << true << 1;
    }
    void emptyListsKeepTheDialogOpen() {
        QFETCH(bool, noRoomTypes);
        QFETCH(int, roomCount);
        TRoomDlgFixture f(roomCount, 1, 1);
        if (noRoomTypes)
            f.Project.RoomTypes.clear();
        else
            f.Project.GrilleTypes.clear();
        TRoomDlg& d = f.Open();
        d.OKBtn->click();
        QVERIFY(d.isVisible());
        QVERIFY(!TRoomDlg::IsMarkedRed(d.GrillesInSpin));
        d.CancelBtn->click();
        QCOMPARE(d.result(), int(ResultCancel));
        QCOMPARE(f.A.RoomType, QStringLiteral("UNCHANGED"));
        QCOMPARE(f.A.RoomCount, roomCount);
    }

    void editModePresetsTheRoom() {
        TRoomDlgFixture f(1, 3, 2);
        f.A.RoomType = QStringLiteral("HALL");
        f.A.SupplyType.clear();
        f.A.ExhaustType.clear();
        TRoomDlg& d = f.Open();
        QVERIFY(d.EditMode());
        QCOMPARE(d.size(), QSize(320, 211));
        for (QWidget* w : std::initializer_list<QWidget*>{d.RoomsLab, d.RoomsSpin, d.GrilleTypeLab,
                                                          d.TypeInBox, d.TypeOutBox})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(d.TypeBox->currentText(), QStringLiteral("HALL"));
        QCOMPARE(d.GrillesInSpin->value(), 3);
        QCOMPARE(d.GrillesOutSpin->value(), 2);
        TRoomDlgFixture::Type(d.GrillesOutSpin, 4);
        d.OKBtn->click();
        QCOMPARE(d.result(), int(ResultOK));
        QCOMPARE(f.A.RoomType, QStringLiteral("HALL"));
        QCOMPARE(f.A.RoomCount, 1);
        QCOMPARE(f.A.Supply, 3);
        QCOMPARE(f.A.Exhaust, 4);
        // The hidden default lists keep their first entry.
        QCOMPARE(f.A.SupplyType, QStringLiteral("DISC"));
        QCOMPARE(f.A.ExhaustType, QStringLiteral("DISC"));
    }

    void typeNoLongerListedPreselectsTheFirst() {
        TRoomDlgFixture f(1, 1, 0);
        f.A.RoomType = QStringLiteral("GONE");
        TRoomDlg& d = f.Open();
        QCOMPARE(d.TypeBox->currentText(), QStringLiteral("KITCHEN"));
        d.OKBtn->click();
        QCOMPARE(f.A.RoomType, QStringLiteral("KITCHEN"));
    }

    // The card keeps a room's type upper-cased and cut to 12: the stored type preselects the
    // entry it stands for, and OK without a change keeps the room's type.
    void storedTypePreselectsItsEntry_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entry");
        QTest::newRow("upper-cased") << "OFFICE"
                                     << "Office";
        QTest::newRow("cut to 12") << "REPROGRAPHIC"
                                   << "ReprographicsRoom";
        QTest::newRow("as listed") << "HALL"
                                   << "HALL";
    }
    void storedTypePreselectsItsEntry() {
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        TRoomDlgFixture f(1, 1, 0);
        f.Project.RoomTypes.append(QStringLiteral("ReprographicsRoom"));
        f.A.RoomType = stored;
        TRoomDlg& d = f.Open();
        QCOMPARE(d.TypeBox->currentText(), entry);
        d.OKBtn->click();
        QCOMPARE(f.A.RoomType, entry);
    }

    // Tab walks the fields row by row: type, rooms, supply count and type, exhaust count and type.
    void tabFollowsTheRows() {
        TRoomDlgFixture f;
        TRoomDlg& d = f.Open();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.TypeBox->setFocus();
        const QList<QWidget*> order{d.RoomsSpin, d.GrillesInSpin, d.TypeInBox, d.GrillesOutSpin,
                                    d.TypeOutBox};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // A spin box hands its focus to its text field.
            QVERIFY2(focused == next || next->isAncestorOf(focused), qPrintable(next->objectName()));
        }
    }

    void cancelAndEscapeWriteNothing_data() {
        QTest::addColumn<int>("roomCount");
        QTest::addColumn<bool>("escape");
        QTest::newRow("new, Cancel") << 0 << false;
        QTest::newRow("new, Escape") << 0 << true;
        QTest::newRow("edit, Cancel") << 1 << false;
        QTest::newRow("edit, Escape") << 1 << true;
    }
    void cancelAndEscapeWriteNothing() {
        QFETCH(int, roomCount);
        QFETCH(bool, escape);
        TRoomDlgFixture f(roomCount, 2, 2);
        const TAnswers before = f.A;
        TRoomDlg& d = f.Open();
        TRoomDlgFixture::Type(d.GrillesInSpin, 5);
        d.TypeBox->setCurrentIndex(2);
        if (escape)
            QTest::keyClick(d.GrillesInSpin, Qt::Key_Escape);
        else
            d.CancelBtn->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(ResultCancel));
        QCOMPARE(f.A.RoomType, before.RoomType);
        QCOMPARE(f.A.RoomCount, before.RoomCount);
        QCOMPARE(f.A.Supply, before.Supply);
        QCOMPARE(f.A.Exhaust, before.Exhaust);
        QCOMPARE(f.A.SupplyType, before.SupplyType);
        QCOMPARE(f.A.ExhaustType, before.ExhaustType);
    }

    // Return in any field presses OK; the buttons never take the focus; each label is the buddy
    // of its field.
    void keyboard() {
        TRoomDlgFixture f;
        TRoomDlg& d = f.Open();
        QCOMPARE(d.OKBtn->focusPolicy(), Qt::NoFocus);
        QCOMPARE(d.CancelBtn->focusPolicy(), Qt::NoFocus);
        QCOMPARE(d.TypeLab->buddy(), d.TypeBox);
        QCOMPARE(d.RoomsLab->buddy(), d.RoomsSpin);
        QCOMPARE(d.GrillesInLab->buddy(), d.GrillesInSpin);
        QCOMPARE(d.GrillesOutLab->buddy(), d.GrillesOutSpin);
        d.RoomsSpin->setFocus();
        d.RoomsSpin->selectAll();
        QTest::keyClicks(d.RoomsSpin, QStringLiteral("4"));
        QTest::keyClick(d.RoomsSpin, Qt::Key_Return);
        QCOMPARE(d.result(), int(ResultOK));
        QCOMPARE(f.A.RoomCount, 4);
        QCOMPARE(f.A.Supply, 1);

        TRoomDlgFixture g;
        TRoomDlg& e = g.Open();
        QTest::keyClick(e.TypeBox, Qt::Key_Enter);
        QCOMPARE(e.result(), int(ResultOK));
        QCOMPARE(g.A.RoomType, QStringLiteral("KITCHEN"));
    }

    // A building keeps at most 100 live rooms on the card: the room count goes no higher than
    // what the building can still take.
    void roomCountStopsAtTheFreeRooms() {
        TRoomDlgFixture f(0, -1, -1, 3); // a building with 97 live rooms
        TRoomDlg& d = f.Open();
        QCOMPARE(d.RoomsSpin->minimum(), 1);
        QCOMPARE(d.RoomsSpin->maximum(), 3);
        TRoomDlgFixture::Type(d.RoomsSpin, 100);
        d.OKBtn->click();
        QVERIFY(f.A.RoomCount <= 3);
    }

    // A room that holds more than 50 grilles of a kind (read from the card or an exchange file)
    // keeps them: OK without changes returns its counts, never the clamped ones. Together the
    // counts stay within the 100 grilles a room keeps on the card.
    void editNeverDropsGrillesOnItsOwn() {
        TRoomDlgFixture f(1, 70, 30);
        TRoomDlg& d = f.Open();
        QCOMPARE(d.GrillesInSpin->maximum(), 70);
        QCOMPARE(d.GrillesOutSpin->maximum(), 50);
        QCOMPARE(d.GrillesInSpin->value(), 70);
        d.OKBtn->click();
        QCOMPARE(d.result(), int(ResultOK));
        QCOMPARE(f.A.Supply, 70);
        QCOMPARE(f.A.Exhaust, 30);

        TRoomDlgFixture g(1, 70, 30);
        TRoomDlg& e = g.Open();
        TRoomDlgFixture::Type(e.GrillesOutSpin, 31);
        e.OKBtn->click();
        QVERIFY(e.isVisible());
        QVERIFY(TRoomDlg::IsMarkedRed(e.GrillesInSpin));
        QVERIFY(TRoomDlg::IsMarkedRed(e.GrillesOutSpin));
        QCOMPARE(g.A.Exhaust, 30);
        TRoomDlgFixture::Type(e.GrillesOutSpin, 30);
        e.OKBtn->click();
        QCOMPARE(e.result(), int(ResultOK));
    }

    void captionsFollowTheLanguage() {
        Catalogue.SetLanguage(QStringLiteral("FRA"));
        TRoomDlgFixture f;
        TRoomDlg& d = f.Open();
        QCOMPARE(d.GrillesOutLab->text(), LanguageXml->LookupText("NUMBER_OF_GRILLES_OUT"));
        QCOMPARE(d.CancelBtn->text(), LanguageXml->LookupText("CANCEL"));
        Screenshot(&d, QStringLiteral("roomdlg-new-fra"));
        TRoomDlgFixture g(1, 2, 1);
        Screenshot(&g.Open(), QStringLiteral("roomdlg-edit-fra"));
        Catalogue.SetLanguage(QStringLiteral("ENG"));
        Screenshot(&f.Open(), QStringLiteral("roomdlg-new-eng"));
        Screenshot(&g.Open(), QStringLiteral("roomdlg-edit-eng"));
    }

private:
    TCatalogueFixture Catalogue;
};

QTEST_MAIN(TRoomDlgTest)
#include "tst_roomdlg.moc"
