// The room and grille grid through the real widgets of a started main window: rooms added with
// the room dialog, their rows and names, the cell editors and the design flow entry, Edit, Delete,
// Up and Down, and a save whose card files the instrument reads back.

#include "formwidgets.h"
#include "gridrows.h"
#include "prjfixture.h"

#include "app/roomlistdelegate.h"
#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogs/roomdlg.h"
#include "model/cardtext.h"
#include "model/cardtimes.h"
#include "model/exchange.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "xml/languagexml.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>

#include <cmath>

namespace {

QString Text(const char* id) {
    return LanguageXml->LookupText(QString::fromLatin1(id));
}

QString Supply(int n) {
    return Text("SUPPLY").toUpper() + u' ' + QString::number(n);
}

QString Exhaust(int n) {
    return Text("EXHAUST").toUpper() + u' ' + QString::number(n);
}

// A room for a stored building: its grilles as (supply, design flow) pairs.
struct TStoredRoom {
    QString Type;
    QList<QPair<bool, double>> Grilles;
};

// A started window with project P1 open and its building B1 shown.
struct TGridFixture : TPrjFixture {
    // The sample project of the program folder, stored as SAMPLE; started, nothing opened.
    struct TSample {};
    explicit TGridFixture(TSample) {
        TVornApp root(Storage);
        root.Load();
        auto* project = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("SAMPLE")));
        QVERIFY(ImportProject(project, QStringLiteral(VORNIX_PROGRAM_DIR "/vornsample.vorn")));
        QVERIFY(project->Save(NowDateTime()));
    }

    explicit TGridFixture(const QList<TStoredRoom>& rooms = {}, int flowUnit = 1) {
        TVornApp root(Storage);
        root.Load();
        auto* project = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
        project->ProjectNumber = QStringLiteral("NR1");
        project->Client = QStringLiteral("CLIENT");
        project->Executer = QStringLiteral("EXECUTER");
        project->VornNumber = QStringLiteral("V1");
        project->SetFlowUnit(flowUnit);
        project->FanPositions = QStringList{QStringLiteral("ROOF")};
        project->RoomTypes =
            QStringList{QStringLiteral("KITCHEN"), QStringLiteral("OFFICE"), QStringLiteral("HALL")};
        project->GrilleTypes = QStringList{QStringLiteral("DISC"), QStringLiteral("Slot grille"),
                                           QStringLiteral("Ceiling diffuser 600")};
        project->GrillePositions = QStringList{QStringLiteral("CEILING"), QStringLiteral("WALL")};
        project->GrilleSituations = QStringList{QStringLiteral("FREE"), QStringLiteral("DUCT")};
        auto* building = static_cast<TVornBuilding*>(project->CreateChild(QStringLiteral("B1")));
        building->FanPositionIn = building->FanPositionOut = QStringLiteral("ROOF");
        building->FanType = QStringLiteral("FAN");
        int number = 0;
        for (const TStoredRoom& stored : rooms) {
            auto* room =
                static_cast<TVornRoom*>(building->CreateChild(stored.Type + QString::number(++number)));
            room->RoomType = stored.Type;
            int s = 0;
            int e = 0;
            for (const auto& [supply, flow] : stored.Grilles) {
                auto* grille = static_cast<TVornGrille*>(room->CreateChild(
                    supply ? QStringLiteral("SUPPLY%1").arg(++s) : QStringLiteral("EXHAUST%1").arg(++e)));
                grille->DesignFlow = flow;
                grille->GrilleType = QStringLiteral("DISC");
                grille->Position = QStringLiteral("WALL");
                grille->Situation = QStringLiteral("FREE");
            }
        }
        project->Save(NowDateTime());
        Start();
        Open(QStringLiteral("P1"));
        ShowB1();
    }

    void ShowB1() {
        Form->OpenProject().SetBuilding(
            static_cast<TVornBuilding*>(Project()->FindChild(QStringLiteral("B1"))));
        QVERIFY(Form->OpenProject().Building());
        Form->ShowBuilding();
    }

    TVornBuilding* Building() const { return Form->OpenProject().Building(); }
    QTreeView* Grid() const { return RoomList(*Form); }
    TGridRow RoomRow(int i) const { return TopRow(Grid(), i); }

    // The ROOM cells of the room rows, top to bottom.
    QStringList RoomCells() const {
        QStringList cells;
        for (int i = 0; i < TopRowCount(Grid()); ++i)
            cells << RoomRow(i)->text(RoomCol);
        return cells;
    }
    // The names of the live rooms in the building's list order.
    QStringList RoomNames() const {
        QStringList names;
        for (int i = 0; i < Building()->ChildCount(); ++i) {
            if (!Building()->ChildAt(i)->Deleted)
                names << Building()->ChildAt(i)->Name;
        }
        return names;
    }
    // The GRILLE cells of a room row and its child rows.
    static QStringList GrilleCells(const TGridRow& row) {
        QStringList cells{row->text(GrilleCol)};
        for (int i = 0; i < row->childCount(); ++i)
            cells << row->child(i)->text(GrilleCol);
        return cells;
    }
    static QStringList LiveGrilleNames(const TVorn* room) {
        QStringList names;
        for (int i = 0; i < room->ChildCount(); ++i) {
            if (!room->ChildAt(i)->Deleted)
                names << room->ChildAt(i)->Name;
        }
        return names;
    }

    // New with the room dialog answered.
    void NewRooms(const QString& type, int rooms, int supply, int exhaust, int typeIn = 0, int typeOut = 0) {
        TModalAnswers answers;
        answers.On<TRoomDlg>([=](TRoomDlg* dlg) {
            dlg->TypeBox->setCurrentIndex(dlg->TypeBox->findText(type));
            dlg->RoomsSpin->setValue(rooms);
            dlg->GrillesInSpin->setValue(supply);
            dlg->GrillesOutSpin->setValue(exhaust);
            dlg->TypeInBox->setCurrentIndex(typeIn);
            dlg->TypeOutBox->setCurrentIndex(typeOut);
            dlg->OKBtn->click();
        });
        NewRoomBtn(*Form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(answers.Unexpected, 0);
    }

    // The offscreen platform has no window manager to give the window back its activation when
    // a modal window closed.
    void Activate() {
        if (QApplication::activeWindow() != Form.get()) {
            Form->activateWindow();
            [&] {
                QVERIFY(QTest::qWaitForWindowActive(Form.get()));
            }();
        }
    }
    // Makes the cell current, which opens its editor.
    QWidget* OpenEditor(TGridRow row, int column) {
        Activate();
        SetCurrentCell(Grid(), row, column);
        QWidget* editor = GridDelegate(*Form)->OpenEditor();
        [&] {
            QVERIFY2(editor, "no editor");
            QVERIFY2(
                editor->hasFocus(),
                qPrintable(QStringLiteral("editor without focus; focus on %1, active %2")
                               .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                : QStringLiteral("none"),
                                    QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                                 : QStringLiteral("none"))));
        }();
        return editor;
    }
    // Types into the design flow cell and leaves it with the key.
    QLineEdit* TypeFlow(TGridRow row, const QString& typed, Qt::Key key = Qt::Key_Tab) {
        auto* edit = qobject_cast<QLineEdit*>(OpenEditor(row, DesignCol));
        if (edit == nullptr)
            return nullptr;
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, key);
        return edit;
    }
    // Chooses an entry in a list cell with the arrow key, as a user does.
    void ChooseDown(TGridRow row, int column) {
        auto* box = qobject_cast<QComboBox*>(OpenEditor(row, column));
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Down);
    }
    TVornGrille* Grille(const TGridRow& row) const { return row.Grille(); }
    // A number text as the window shows it, with the locale's decimal separator.
    QString Shown(const char* text) const {
        return QString::fromLatin1(text).replace(u'.', Form->OpenProject().DecimalMark());
    }
};

// How many pixels of the cell's picture stand out from its background: the ink of its text.
int InkPixels(QTreeView* grid, const QModelIndex& index) {
    const QRect rect = grid->visualRect(index).adjusted(2, 2, -2, -2);
    const QImage image = grid->viewport()->grab(rect).toImage();
    if (image.isNull())
        return 0;
    const int background = qGray(image.pixel(1, 1));
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (std::abs(qGray(image.pixel(x, y)) - background) > 96)
                ++ink;
        }
    }
    return ink;
}

QStringList CardLines(const QString& path) {
    QStringList lines;
    [&] {
        QVERIFY2(ReadCardLines(path, lines) == CardRead::Read, qPrintable(path));
    }();
    return lines;
}

} // namespace

class TstRoomGrid : public QObject {
    Q_OBJECT

private slots:
    // New: three KITCHEN rooms of two supply and one exhaust grille each.
    void newRoomsWithTheirGrilles() {
        TGridFixture f;
        QVERIFY(NewRoomBtn(*f.Form)->isEnabled());
        f.NewRooms(QStringLiteral("KITCHEN"), 3, 2, 1, 0, 1);
        QCOMPARE(f.RoomCells(), (QStringList{"KITCHEN 1", "KITCHEN 2", "KITCHEN 3"}));
        QCOMPARE(f.RoomNames(), (QStringList{"KITCHEN1", "KITCHEN2", "KITCHEN3"}));
        QVERIFY(f.Form->OpenProject().Unsaved());
        for (int i = 0; i < 3; ++i) {
            TGridRow row = f.RoomRow(i);
            QCOMPARE(TGridFixture::GrilleCells(row), (QStringList{Supply(1), Supply(2), Exhaust(1)}));
            QCOMPARE(TGridFixture::LiveGrilleNames(row.Room()),
                     (QStringList{"SUPPLY1", "SUPPLY2", "EXHAUST1"}));
            QCOMPARE(row->text(TypeCol), QStringLiteral("DISC"));
            QCOMPARE(row->child(1)->text(TypeCol), QStringLiteral("Slot grille"));
            QCOMPARE(row->text(DesignCol), f.Shown("+0.0"));
            QCOMPARE(row->child(1)->text(DesignCol), f.Shown("+0.0"));
            QCOMPARE(row->child(1)->text(MeasuredCol), QStringLiteral("x"));
            QCOMPARE(row->text(RoomTypeCol), QStringLiteral("KITCHEN"));
        }
        // A second batch of another type, and one more kitchen: the numbers follow the rows.
        f.NewRooms(QStringLiteral("HALL"), 1, 1, 0);
        f.NewRooms(QStringLiteral("KITCHEN"), 1, 0, 1);
        QCOMPARE(f.RoomCells(), (QStringList{"KITCHEN 1", "KITCHEN 2", "KITCHEN 3", "HALL", "KITCHEN 4"}));
        QCOMPARE(TGridFixture::GrilleCells(f.RoomRow(4)), QStringList{Exhaust(1)});
    }

    void cancelAddsNothing() {
        TGridFixture f;
        f.Form->OpenProject().SetUnsaved(false);
        TModalAnswers answers;
        answers.On<TRoomDlg>([](TRoomDlg* dlg) { dlg->CancelBtn->click(); });
        NewRoomBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(TopRowCount(f.Grid()), 0);
        QCOMPARE(f.Building()->ChildCount(), 0);
        QVERIFY(!f.Form->OpenProject().Unsaved());
    }

    // Two kitchens are KITCHEN1 and KITCHEN2; moving the lower one up swaps their numbers;
    // after one is deleted the other is KITCHEN.
    void namesFollowMovesAndDeletions() {
        TGridFixture f;
        f.NewRooms(QStringLiteral("KITCHEN"), 2, 1, 0);
        f.NewRooms(QStringLiteral("HALL"), 1, 1, 0);
        TVorn* second = f.RoomRow(1).Room();
        SetCurrentCell(f.Grid(), f.RoomRow(1), 0);
        QVERIFY(UpRoomBtn(*f.Form)->isEnabled() && DownRoomBtn(*f.Form)->isEnabled());
        f.Form->OpenProject().SetUnsaved(false);
        UpRoomBtn(*f.Form)->click();
        QVERIFY(f.Form->OpenProject().Unsaved());
        QCOMPARE(f.RoomRow(0).Room(), second);
        QCOMPARE(CurrentGridRow(f.Grid()), f.RoomRow(0));
        QVERIFY(!UpRoomBtn(*f.Form)->isEnabled());
        QCOMPARE(second->Name, QStringLiteral("KITCHEN1"));
        QCOMPARE(f.RoomNames(), (QStringList{"KITCHEN1", "KITCHEN2", "HALL"}));
        QCOMPARE(f.Building()->ChildAt(0), second);

        DownRoomBtn(*f.Form)->click();
        DownRoomBtn(*f.Form)->click();
        QCOMPARE(f.RoomCells(), (QStringList{"KITCHEN 1", "HALL", "KITCHEN 2"}));
        QCOMPARE(f.RoomRow(2).Room(), second);
        QVERIFY(!DownRoomBtn(*f.Form)->isEnabled());

        // Delete the first kitchen (room row: the question names the room).
        SetCurrentCell(f.Grid(), f.RoomRow(0), 0);
        TModalAnswers answers;
        QString question;
        answers.On<TConfirmDlg>([&](TConfirmDlg* dlg) {
            question = dlg->Question();
            dlg->YesBtn->click();
        });
        DelRoomBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QVERIFY(question.contains(QStringLiteral("KITCHEN 1")));
        QCOMPARE(f.RoomCells(), (QStringList{"HALL", "KITCHEN"}));
        QCOMPARE(f.RoomNames(), (QStringList{"HALL", "KITCHEN"}));
        // The focus went to the room row that is first now.
        QCOMPARE(CurrentGridRow(f.Grid()), f.RoomRow(0));
    }

    // Any answer but Yes keeps everything; Return answers No.
    void deletionNeedsYes() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 10.0}, {false, -5.0}}}});
        SetCurrentCell(f.Grid(), f.RoomRow(0)->child(0), 0);
        TModalAnswers answers;
        answers.On<TConfirmDlg>([](TConfirmDlg* dlg) { QTest::keyClick(dlg, Qt::Key_Return); })
            .On<TConfirmDlg>([](TConfirmDlg* dlg) { dlg->close(); });
        DelRoomBtn(*f.Form)->click();
        DelRoomBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(TGridFixture::LiveGrilleNames(f.Building()->ChildAt(0)),
                 (QStringList{"SUPPLY1", "EXHAUST1"}));
        QCOMPARE(TopRow(f.Grid(), 0)->childCount(), 1);
    }

    // Deleting a grille renumbers the others and focuses the room row; a room whose grilles are
    // all gone gets SUPPLY1 the next time it is filled.
    void grilleDeletion() {
        TGridFixture f(
            {{QStringLiteral("KITCHEN"), {{true, 10.0}, {true, 20.0}, {true, 30.0}, {false, -5.0}}},
             {QStringLiteral("HALL"), {{true, 1.0}}}});
        TGridRow room = f.RoomRow(0);
        SetCurrentCell(f.Grid(), room->child(0), TypeCol); // SUPPLY 2
        TModalAnswers answers;
        QString question;
        answers.On<TConfirmDlg>([&](TConfirmDlg* dlg) {
            question = dlg->Question();
            dlg->YesBtn->click();
        });
        DelRoomBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QVERIFY(question.contains(Supply(2)));
        QCOMPARE(TGridFixture::GrilleCells(room), (QStringList{Supply(1), Supply(2), Exhaust(1)}));
        QCOMPARE(TGridFixture::LiveGrilleNames(room.Room()), (QStringList{"SUPPLY1", "SUPPLY2", "EXHAUST1"}));
        QCOMPARE(room->child(0)->text(DesignCol), f.Shown("+30.0"));
        QCOMPARE(CurrentGridRow(f.Grid()), room);
        QCOMPARE(DesignSupplyEdit(*f.Form)->text(), f.Shown("+41.0"));
        QVERIFY(EditRoomBtn(*f.Form)->isEnabled());

        // The HALL's only grille is deleted in the records: the next filling adds SUPPLY1.
        auto* hall = f.RoomRow(1).Room();
        hall->DeleteChild(hall->ChildAt(0));
        f.ShowB1();
        QCOMPARE(TGridFixture::LiveGrilleNames(hall), QStringList{"SUPPLY1"});
        QCOMPARE(TGridFixture::GrilleCells(f.RoomRow(1)), QStringList{Supply(1)});
    }

    void focusAfterDeletingRooms() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 1.0}}},
                        {QStringLiteral("OFFICE"), {{true, 1.0}}},
                        {QStringLiteral("HALL"), {{true, 1.0}}}});
        TModalAnswers answers;
        answers.Yes().Yes().Yes();
        // The middle one: the focus goes to the row above it.
        SetCurrentCell(f.Grid(), f.RoomRow(1), DesignCol);
        DelRoomBtn(*f.Form)->click();
        QCOMPARE(f.RoomCells(), (QStringList{"KITCHEN", "HALL"}));
        QCOMPARE(CurrentGridRow(f.Grid()), f.RoomRow(0));
        QVERIFY(GridDelegate(*f.Form)->OpenEditor() == nullptr);
        DelRoomBtn(*f.Form)->click();
        QCOMPARE(CurrentGridRow(f.Grid()), f.RoomRow(0));
        QCOMPARE(f.RoomCells(), QStringList{"HALL"});
        // The only one: no focus, only New enabled.
        DelRoomBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(TopRowCount(f.Grid()), 0);
        QVERIFY(CurrentGridRow(f.Grid()) == nullptr);
        QVERIFY(NewRoomBtn(*f.Form)->isEnabled());
        for (QPushButton* b :
             {EditRoomBtn(*f.Form), DelRoomBtn(*f.Form), UpRoomBtn(*f.Form), DownRoomBtn(*f.Form)})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QCOMPARE(DesignResultEdit(*f.Form)->text(), f.Shown("+0.0"));
    }

    // Edit changes the type and the counts: the last grilles of a kind go, new ones follow the
    // numbering with the first grille type.
    void editChangesCounts() {
        TGridFixture f(
            {{QStringLiteral("KITCHEN"), {{true, 10.0}, {true, 20.0}, {false, -5.0}, {false, -6.0}}}});
        SetCurrentCell(f.Grid(), f.RoomRow(0), 0);
        TModalAnswers answers;
        answers.On<TRoomDlg>([](TRoomDlg* dlg) {
            QVERIFY(dlg->EditMode());
            QCOMPARE(dlg->TypeBox->currentText(), QStringLiteral("KITCHEN"));
            QCOMPARE(dlg->GrillesInSpin->value(), 2);
            QCOMPARE(dlg->GrillesOutSpin->value(), 2);
            dlg->TypeBox->setCurrentIndex(1);
            dlg->GrillesInSpin->setValue(3);
            dlg->GrillesOutSpin->setValue(1);
            dlg->OKBtn->click();
        });
        f.Form->OpenProject().SetUnsaved(false);
        EditRoomBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QVERIFY(f.Form->OpenProject().Unsaved());
        auto* room = static_cast<TVornRoom*>(f.Building()->ChildAt(0));
        QCOMPARE(room->RoomType, QStringLiteral("OFFICE"));
        QCOMPARE(room->Name, QStringLiteral("OFFICE"));
        QCOMPARE(f.RoomCells(), QStringList{"OFFICE"});
        QCOMPARE(TGridFixture::GrilleCells(f.RoomRow(0)),
                 (QStringList{Supply(1), Supply(2), Supply(3), Exhaust(1)}));
        QCOMPARE(TGridFixture::LiveGrilleNames(room),
                 (QStringList{"SUPPLY1", "SUPPLY2", "SUPPLY3", "EXHAUST1"}));
        QCOMPARE(f.RoomRow(0)->child(2)->text(DesignCol), f.Shown("-5.0"));
        QCOMPARE(DesignExhaustEdit(*f.Form)->text(), f.Shown("-5.0"));
        QCOMPARE(f.RoomRow(0)->child(1)->text(TypeCol), QStringLiteral("DISC"));
    }

    // The dialog shows the type the room holds (a rename in the list editor changed it there);
    // Cancel changes nothing.
    void editTakesTheTypeFromTheRoom() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 10.0}}}});
        auto* room = static_cast<TVornRoom*>(f.Building()->ChildAt(0));
        room->RoomType = QStringLiteral("HALL");
        SetCurrentCell(f.Grid(), f.RoomRow(0), 0);
        TModalAnswers answers;
        answers.On<TRoomDlg>([](TRoomDlg* dlg) {
            QCOMPARE(dlg->TypeBox->currentText(), QStringLiteral("HALL"));
            dlg->CancelBtn->click();
        });
        EditRoomBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(room->RoomType, QStringLiteral("HALL"));
        // The grid shows the record: its hidden type column holds the type the dialog showed.
        QCOMPARE(f.RoomRow(0)->text(RoomTypeCol), QStringLiteral("HALL"));
    }

    // A room with more than 50 grilles of a kind keeps them all when Edit ends with OK.
    void editKeepsLargeRooms() {
        QList<QPair<bool, double>> grilles;
        for (int i = 0; i < 60; ++i)
            grilles.append({true, 1.0});
        grilles.append({false, -1.0});
        TGridFixture f({{QStringLiteral("KITCHEN"), grilles}});
        SetCurrentCell(f.Grid(), f.RoomRow(0), 0);
        TModalAnswers answers;
        answers.On<TRoomDlg>([](TRoomDlg* dlg) {
            QCOMPARE(dlg->GrillesInSpin->value(), 60);
            dlg->OKBtn->click();
        });
        EditRoomBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(TGridFixture::LiveGrilleNames(f.Building()->ChildAt(0)).size(), 61);
        QCOMPARE(DesignSupplyEdit(*f.Form)->text(), f.Shown("+60.0"));
    }

    // A building keeps at most 100 live rooms: New offers only what is left and is disabled at 100.
    void hundredRoomsAtMost() {
        TGridFixture f;
        f.NewRooms(QStringLiteral("OFFICE"), 98, 1, 0);
        QCOMPARE(TopRowCount(f.Grid()), 98);
        TModalAnswers answers;
        answers.On<TRoomDlg>([](TRoomDlg* dlg) {
            QCOMPARE(dlg->RoomsSpin->maximum(), 2);
            dlg->TypeBox->setCurrentIndex(1);
            dlg->RoomsSpin->setValue(100);
            dlg->OKBtn->click();
        });
        NewRoomBtn(*f.Form)->click();
        QVERIFY(answers.Done());
        QCOMPARE(f.RoomNames().size(), 100);
        QVERIFY(!NewRoomBtn(*f.Form)->isEnabled());
        QCOMPARE(f.RoomCells().last(), QStringLiteral("OFFICE 100"));
        // A deletion frees a place again.
        TModalAnswers yes;
        yes.Yes();
        SetCurrentCell(f.Grid(), f.RoomRow(5), 0);
        DelRoomBtn(*f.Form)->click();
        QVERIFY(NewRoomBtn(*f.Form)->isEnabled());
    }

    // Room types from a list file with blanks and lower case, and a type that looks like the
    // numbered name of another: every room gets a unique folder name the card reads back.
    void roomNamesAreStorableAndUnique() {
        TGridFixture f;
        f.Project()->RoomTypes =
            QStringList{QStringLiteral("Living room"), QStringLiteral("OFFICE"), QStringLiteral("OFFICE1")};
        f.NewRooms(QStringLiteral("OFFICE1"), 1, 1, 0);
        f.NewRooms(QStringLiteral("OFFICE"), 2, 1, 0);
        f.NewRooms(QStringLiteral("Living room"), 1, 1, 0);
        QCOMPARE(f.RoomCells(), (QStringList{"OFFICE1", "OFFICE 1", "OFFICE 2", "Living room"}));
        QCOMPARE(f.RoomNames(), (QStringList{"OFFICE1", "OFFICE2", "OFFICE3", "LIVINGROOM"}));
    }

    // In l/s, 25 typed for a supply grille shows +25.0 and stores 90 m3/h; for an exhaust grille
    // -25.0 and -90; the typed sign is dropped; the totals follow at once.
    void designFlowInLitresPerSecond() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 0.0}, {false, 0.0}}}}, 2);
        TGridRow supply = f.RoomRow(0);
        TGridRow exhaust = supply->child(0);
        f.Form->OpenProject().SetUnsaved(false);
        f.TypeFlow(supply, QStringLiteral("25"));
        QCOMPARE(supply->text(DesignCol), f.Shown("+25.0"));
        QCOMPARE(f.Grille(supply)->DesignFlow, 90.0);
        QVERIFY(f.Form->OpenProject().Unsaved());
        QCOMPARE(DesignSupplyEdit(*f.Form)->text(), f.Shown("+25.0"));
        f.TypeFlow(exhaust, QStringLiteral("+25"));
        QCOMPARE(exhaust->text(DesignCol), f.Shown("-25.0"));
        QCOMPARE(f.Grille(exhaust)->DesignFlow, -90.0);
        QCOMPARE(DesignResultEdit(*f.Form)->text(), f.Shown("+0.0"));
        f.TypeFlow(supply, QStringLiteral("-20"));
        QCOMPARE(supply->text(DesignCol), f.Shown("+20.0"));
        QCOMPARE(f.Grille(supply)->DesignFlow, 72.0);
        f.TypeFlow(supply, QStringLiteral("0"));
        QCOMPARE(f.Grille(supply)->DesignFlow, 0.0);
        QCOMPARE(DesignExhaustEdit(*f.Form)->text(), f.Shown("-25.0"));
    }

    // One rounding from the cell to the card: a typed flow is read exactly in the shown unit and
    // stored as the card keeps it (m3/h, one decimal, a half away from zero), and the cell, the
    // totals, the grille file, the building file and the project read again show the same figure,
    // converted back exactly and rounded once (8,25 l/s is 29.7 m3/h and shows 8,3).
    void oneRoundingFromCellToCard_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("supply");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("line");
        QTest::newRow("m3/h half away from zero") << 1 << true << "90.25"
                                                  << "+90.3" << 90.3 << "+90.3";
        QTest::newRow("m3/h comma half") << 1 << true << "7,25"
                                         << "+7.3" << 7.3 << "+7.3";
        QTest::newRow("m3/h 0.05") << 1 << true << "0.05"
                                   << "+0.1" << 0.1 << "+0.1";
        QTest::newRow("m3/h exhaust -0.05") << 1 << false << "-0.05"
                                            << "-0.1" << -0.1 << "-0.1";
        QTest::newRow("l/s 1.1") << 2 << true << "1.1"
                                 << "+1.1" << 4.0 << "+4.0";
        QTest::newRow("l/s exhaust 7,25") << 2 << false << "7,25"
                                          << "-7.3" << -26.1 << "-26.1";
        QTest::newRow("l/s 8,25") << 2 << true << "8,25"
                                  << "+8.3" << 29.7 << "+29.7";
        QTest::newRow("l/s 12,25") << 2 << true << "12,25"
                                   << "+12.3" << 44.1 << "+44.1";
        QTest::newRow("CFM 1.1") << 3 << true << "1.1"
                                 << "+1.1" << 1.9 << "+1.9";
        QTest::newRow("CFM 37500: a half in m3/h") << 3 << true << "37500"
                                                   << "+37500.0" << 63713.3 << "+63713.3";
    }
    void oneRoundingFromCellToCard() {
        QFETCH(int, unit);
        QFETCH(bool, supply);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(double, stored);
        QFETCH(QString, line);
        TGridFixture f({{QStringLiteral("KITCHEN"), {{supply, 0.0}}}}, unit);
        TGridRow row = f.RoomRow(0);
        f.TypeFlow(row, typed);
        const QString shown = f.Shown(qPrintable(cell));
        QCOMPARE(row->text(DesignCol), shown);
        QCOMPARE(f.Grille(row)->DesignFlow, stored);
        QCOMPARE(DesignResultEdit(*f.Form)->text(), shown);

        TModalAnswers save;
        save.Yes();
        PrjSaveBtn(*f.Form)->click();
        QVERIFY(save.Done());
        const QString b1 = f.Storage + QStringLiteral("/P1/B1/");
        const QString grille = supply ? QStringLiteral("SUPPLY1") : QStringLiteral("EXHAUST1");
        QCOMPARE(CardLines(b1 + QStringLiteral("KITCHEN/%1/%1.DAT").arg(grille)).value(3), line);
        const QString zero = QStringLiteral("+0.0");
        QCOMPARE(CardLines(b1 + QStringLiteral("B1.DAT")).mid(4, 3),
                 (QStringList{supply ? line : zero, supply ? zero : line, line}));

        f.Open(QStringLiteral("P1"));
        f.ShowB1();
        QCOMPARE(f.RoomRow(0)->text(DesignCol), shown);
        QCOMPARE(DesignResultEdit(*f.Form)->text(), shown);
    }

    // Totals are sums of the stored flows: five grilles of 1.1 l/s are five times 4.0 m3/h on the
    // card, and the building file and the panel say 20.0 m3/h (5.6 l/s), before and after reopening.
    void totalsAreSumsOfStoredFlows() {
        TGridFixture f(
            {{QStringLiteral("KITCHEN"), {{true, 0.0}, {true, 0.0}, {true, 0.0}, {true, 0.0}, {true, 0.0}}}},
            2);
        for (TGridRow row : {f.RoomRow(0), f.RoomRow(0)->child(0), f.RoomRow(0)->child(1),
                             f.RoomRow(0)->child(2), f.RoomRow(0)->child(3)})
            f.TypeFlow(row, QStringLiteral("1.1"));
        QCOMPARE(DesignSupplyEdit(*f.Form)->text(), f.Shown("+5.6"));
        TModalAnswers save;
        save.Yes();
        PrjSaveBtn(*f.Form)->click();
        QVERIFY(save.Done());
        QCOMPARE(CardLines(f.Storage + QStringLiteral("/P1/B1/B1.DAT")).mid(4, 3),
                 (QStringList{"+20.0", "+0.0", "+20.0"}));
        f.Open(QStringLiteral("P1"));
        f.ShowB1();
        QCOMPARE(DesignSupplyEdit(*f.Form)->text(), f.Shown("+5.6"));
    }

    // A value still in a cell's editor when the window is closed through its frame (no focus
    // moves) is stored and asked about; a refused one stops the close. Switching the unit stores
    // the typed value in the unit it was typed in.
    void pendingEditIsStoredFirst() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 10.0}, {true, 20.0}}}});
        f.Form->OpenProject().SetUnsaved(false);
        QTest::keyClicks(f.OpenEditor(f.RoomRow(0), DesignCol), QStringLiteral("36"));
        FlowUnitBox(*f.Form)->setCurrentIndex(FlowUnitBox(*f.Form)->findData(2));
        emit FlowUnitBox(*f.Form)->activated(FlowUnitBox(*f.Form)->currentIndex());
        QCOMPARE(f.Grille(f.RoomRow(0))->DesignFlow, 36.0);
        QCOMPARE(f.RoomRow(0)->text(DesignCol), f.Shown("+10.0"));

        f.Form->OpenProject().SetUnsaved(false);
        QTest::keyClicks(f.OpenEditor(f.RoomRow(0)->child(0), DesignCol), QStringLiteral("abc"));
        TModalAnswers refused;
        refused.Ok();
        QVERIFY(!f.Form->close());
        QVERIFY(refused.Done());
        QCOMPARE(refused.Unexpected, 0);
        QVERIFY(f.Form->isVisible());

        auto* edit = qobject_cast<QLineEdit*>(GridDelegate(*f.Form)->OpenEditor());
        QVERIFY(edit);
        edit->setText(QString());
        QTest::keyClicks(edit, QStringLiteral("55"));
        TModalAnswers save;
        save.Yes();
        QVERIFY(f.Form->close());
        QVERIFY(save.Done());
        QCOMPARE(save.Unexpected, 0);
        QCOMPARE(f.Grille(f.RoomRow(0)->child(0))->DesignFlow, 198.0);
        QCOMPARE(CardLines(f.Storage + QStringLiteral("/P1/B1/KITCHEN/SUPPLY2/SUPPLY2.DAT")).value(3),
                 QStringLiteral("+198.0"));
    }

    // A save writes every building's totals as its grilles give them, also of a building that
    // was not shown since the instrument wrote its measurements.
    void saveRecomputesTheTotalsOfEveryBuilding() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 10.0}}}});
        auto* other = static_cast<TVornBuilding*>(f.Project()->CreateChild(QStringLiteral("B2")));
        other->FanPositionIn = other->FanPositionOut = QStringLiteral("ROOF");
        auto* room = static_cast<TVornRoom*>(other->CreateChild(QStringLiteral("HALL")));
        room->RoomType = QStringLiteral("HALL");
        auto* grille = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY1")));
        grille->DesignFlow = 5.0;
        grille->HasMeasuredFlow = true;
        grille->MeasuredFlow = 12.3;
        TModalAnswers save;
        save.Yes();
        PrjSaveBtn(*f.Form)->click();
        QVERIFY(save.Done());
        QCOMPARE(CardLines(f.Storage + QStringLiteral("/P1/B2/B2.DAT")).mid(4, 6),
                 (QStringList{"+5.0", "+0.0", "+5.0", "+12.3", "+0.0", "+12.3"}));
    }

    // Showing a building, switching the language or choosing the unit already chosen changes no
    // record and leaves the mark off; a fan position filled in by showing, or another unit, is
    // a change.
    void lookingIsNotChanging() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 10.0}, {false, -4.0}}},
                        {QStringLiteral("KITCHEN"), {{true, 2.0}}}});
        // Stored as shown: the rooms as the window names them, the totals as the grilles give them.
        f.Form->OpenProject().SetUnsaved(true);
        TModalAnswers save;
        save.Yes();
        PrjSaveBtn(*f.Form)->click();
        QVERIFY(save.Done());
        f.Open(QStringLiteral("P1"));
        QVERIFY(!f.Form->OpenProject().Unsaved());
        f.ShowB1();
        QVERIFY(!f.Form->OpenProject().Unsaved());
        LanguageCB(*f.Form)->setCurrentIndex(LanguageCB(*f.Form)->findData(QStringLiteral("DEU")));
        f.Form->LanguageCBChange();
        QVERIFY(!f.Form->OpenProject().Unsaved());
        emit FlowUnitBox(*f.Form)->activated(FlowUnitBox(*f.Form)->currentIndex());
        QVERIFY(!f.Form->OpenProject().Unsaved());
        FlowUnitBox(*f.Form)->setCurrentIndex(FlowUnitBox(*f.Form)->findData(3));
        emit FlowUnitBox(*f.Form)->activated(FlowUnitBox(*f.Form)->currentIndex());
        QVERIFY(f.Form->OpenProject().Unsaved());

        f.Form->OpenProject().SetUnsaved(false);
        f.Building()->FanPositionOut.clear();
        f.ShowB1();
        QCOMPARE(f.Building()->FanPositionOut, QStringLiteral("ROOF"));
        QVERIFY(f.Form->OpenProject().Unsaved());
        LanguageCB(*f.Form)->setCurrentIndex(LanguageCB(*f.Form)->findData(QStringLiteral("ENG")));
        f.Form->LanguageCBChange();
    }

    // The current cell shows its text in every state: focused, after Escape, and with the focus
    // in another field. The GRILLE and MEASURED FLOW cells pass the focus on.
    void currentCellIsReadable() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 10.0}, {true, 20.0}}}});
        QTest::keyClick(f.OpenEditor(f.RoomRow(0), DesignCol), Qt::Key_Escape);
        QVERIFY(GridDelegate(*f.Form)->OpenEditor() == nullptr);
        QCOMPARE(f.Grid()->currentIndex().column(), int(DesignCol));
        QVERIFY(f.Grid()->hasFocus());
        QVERIFY2(InkPixels(f.Grid(), f.Grid()->currentIndex()) > 20, "focused cell blank");
        SetCurrentCell(f.Grid(), f.RoomRow(0), DesignCol);
        GridDelegate(*f.Form)->End();
        PrjNrEdit(*f.Form)->setFocus();
        QVERIFY(!f.Grid()->hasFocus());
        QVERIFY2(InkPixels(f.Grid(), f.Grid()->currentIndex()) > 20, "unfocused cell blank");

        f.Activate();
        QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {},
                          QPoint(f.Grid()->columnViewportPosition(GrilleCol) + 5,
                                 f.Grid()->visualRect((f.RoomRow(0)->child(0)).Cell(0)).top() + 5));
        // From the right the focus passes on to the left.
        QCOMPARE(CurrentGridRow(f.Grid()), f.RoomRow(0)->child(0));
        QCOMPARE(f.Grid()->currentIndex().column(), int(RoomCol));
        SetCurrentCell(f.Grid(), f.RoomRow(0), GrilleCol);
        QCOMPARE(f.Grid()->currentIndex().column(), int(TypeCol));
        SetCurrentCell(f.Grid(), f.RoomRow(0), DesignCol);
        SetCurrentCell(f.Grid(), f.RoomRow(0), MeasuredCol);
        QCOMPARE(f.Grid()->currentIndex().column(), int(DesignCol));
    }

    // Escape in a list cell brings back the value it had when the editing began, in the cell and
    // in the grille, however many choices the arrow keys stored meanwhile.
    void escapeRestoresTheChoice() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 10.0}}}});
        TGridRow row = f.RoomRow(0);
        QCOMPARE(row->text(TypeCol), QStringLiteral("DISC"));
        f.ChooseDown(row, TypeCol);
        QWidget* box = GridDelegate(*f.Form)->OpenEditor();
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(f.Grille(row)->GrilleType, QStringLiteral("Ceiling diffuser 600"));
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(row->text(TypeCol), QStringLiteral("DISC"));
        QCOMPARE(f.Grille(row)->GrilleType, QStringLiteral("DISC"));
        QVERIFY(GridDelegate(*f.Form)->OpenEditor() == nullptr);
    }

    // Showing a building starts the grid at its first row.
    void showingStartsAtTheFirstRow() {
        QList<TStoredRoom> rooms;
        for (int i = 0; i < 60; ++i)
            rooms.append({QStringLiteral("HALL"), {{true, 1.0}}});
        TGridFixture f(rooms);
        QScrollBar* bar = f.Grid()->verticalScrollBar();
        QTest::qWait(10);
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        f.ShowB1();
        QCOMPARE(bar->value(), 0);
    }

    // 12,5 and 12.5 are the same flow whatever the locale's decimal separator.
    void commaAndFullStop_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const auto& [language, separator] : {std::pair{int(QLocale::English), QStringLiteral(".")},
                                                  {int(QLocale::German), QStringLiteral(",")}}) {
            const QString name = QLocale(QLocale::Language(language)).name();
            const QString shown = QStringLiteral("+12") + separator + QStringLiteral("5");
            QTest::addRow("%s comma", qPrintable(name)) << language << QStringLiteral("12,5") << shown;
            QTest::addRow("%s full stop", qPrintable(name)) << language << QStringLiteral("12.5") << shown;
        }
    }
    void commaAndFullStop() {
        QFETCH(int, language);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        struct TLocaleGuard {
            QLocale Before;
            ~TLocaleGuard() { QLocale::setDefault(Before); }
        } guard;
        QLocale::setDefault(QLocale(QLocale::Language(language)));
        {
            TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 0.0}}}});
            f.TypeFlow(f.RoomRow(0), typed, Qt::Key_Return);
            QCOMPARE(f.RoomRow(0)->text(DesignCol), shown);
            QCOMPARE(f.Grille(f.RoomRow(0))->DesignFlow, 12.5);
            QCOMPARE(DesignSupplyEdit(*f.Form)->text(), shown);
        }
    }

    // Refused entries: not a number, not finite, above 99999. The message names the entry, the
    // editor stays open with it, and the stored flow stays.
    void refusedEntryKeepsTheEditor_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("inf") << "inf";
        QTest::newRow("nan") << "nan";
        QTest::newRow("exponent") << "1e308";
        QTest::newRow("above 99999") << "1e5";
    }
    void refusedEntryKeepsTheEditor() {
        QFETCH(QString, typed);
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 10.0}, {true, 20.0}}}});
        TGridRow row = f.RoomRow(0);
        TModalAnswers answers;
        answers.Ok().Ok();
        QLineEdit* edit = f.TypeFlow(row, typed);
        QVERIFY(answers.Messages.size() == 1);
        QCOMPARE(answers.Messages.first(), TRoomListDelegate::RefusalText(typed));
        QVERIFY(answers.Messages.first().startsWith(typed));
        QCOMPARE(GridDelegate(*f.Form)->OpenEditor(), edit);
        QCOMPARE(f.Grid()->currentIndex().column(), int(DesignCol));
        QCOMPARE(edit->text(), typed);
        f.Activate();
        QVERIFY(edit->hasFocus());
        QCOMPARE(f.Grille(row)->DesignFlow, 10.0);
        QCOMPARE(row->text(DesignCol), f.Shown("+10.0"));

        // A click on another row does not take the cell away either.
        TGridRow other = row->child(0);
        const QRect rect = f.Grid()->visualRect((other).Cell(0));
        QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(answers.Messages.size(), 2);
        QCOMPARE(GridDelegate(*f.Form)->OpenEditor(), edit);
        QCOMPARE(CurrentGridRow(f.Grid()), row);
        QVERIFY(answers.Done());

        // Saving cannot pass the open refused entry either: it is refused before the question;
        // a valid entry then goes through.
        TModalAnswers save;
        save.Ok();
        PrjSaveBtn(*f.Form)->click();
        QVERIFY(save.Done());
        QVERIFY(f.Form->OpenProject().Unsaved());
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("99999"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(f.Grille(row)->DesignFlow, 99999.0);
        QCOMPARE(row->text(DesignCol), f.Shown("+99999.0"));
    }

    // Passing through a design cell without typing stores nothing: the one decimal the cell shows
    // in l/s would otherwise change the stored flow.
    void passingThroughKeepsTheStoredFlow() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 100.0}}}}, 2);
        TGridRow row = f.RoomRow(0);
        QCOMPARE(row->text(DesignCol), f.Shown("+27.8"));
        f.Form->OpenProject().SetUnsaved(false);
        f.OpenEditor(row, DesignCol);
        QTest::keyClick(GridDelegate(*f.Form)->OpenEditor(), Qt::Key_Tab);
        QCOMPARE(f.Grille(row)->DesignFlow, 100.0);
        QVERIFY(!f.Form->OpenProject().Unsaved());
    }

    // Tab walks type, position, situation and design flow, then the next row; Return goes down
    // the same column.
    void keyboardWalksTheEditableCells() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 1.0}, {false, -1.0}}},
                        {QStringLiteral("HALL"), {{true, 1.0}}}});
        QWidget* editor = f.OpenEditor(f.RoomRow(0), TypeCol);
        QVERIFY(qobject_cast<QComboBox*>(editor));
        const QList<QPair<TGridRow, int>> walk = {{f.RoomRow(0), PosCol},
                                                  {f.RoomRow(0), SituationCol},
                                                  {f.RoomRow(0), DesignCol},
                                                  {f.RoomRow(0)->child(0), TypeCol}};
        for (const auto& [row, column] : walk) {
            QTest::keyClick(GridDelegate(*f.Form)->OpenEditor(), Qt::Key_Tab);
            QCOMPARE(CurrentGridRow(f.Grid()), row);
            QCOMPARE(f.Grid()->currentIndex().column(), column);
            QVERIFY(GridDelegate(*f.Form)->OpenEditor() != nullptr);
            QVERIFY(GridDelegate(*f.Form)->OpenEditor()->hasFocus());
        }
        QTest::keyClick(GridDelegate(*f.Form)->OpenEditor(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(CurrentGridRow(f.Grid()), f.RoomRow(0));
        QCOMPARE(f.Grid()->currentIndex().column(), int(DesignCol));
        QTest::keyClicks(GridDelegate(*f.Form)->OpenEditor(), QStringLiteral("7"));
        QTest::keyClick(GridDelegate(*f.Form)->OpenEditor(), Qt::Key_Return);
        QCOMPARE(CurrentGridRow(f.Grid()), f.RoomRow(0)->child(0));
        QCOMPARE(f.Grid()->currentIndex().column(), int(DesignCol));
        QCOMPARE(f.Grille(f.RoomRow(0))->DesignFlow, 7.0);
        QTest::keyClick(GridDelegate(*f.Form)->OpenEditor(), Qt::Key_Enter);
        QCOMPARE(CurrentGridRow(f.Grid()), f.RoomRow(1));
        // The grid shows its cells with their headers to assistive tools: a plain tree view.
        QVERIFY(f.Grid()->inherits("QTreeView"));
        QCOMPARE(UpRoomBtn(*f.Form)->accessibleName(), Text("MOVE_ROOM_UP"));
        QCOMPARE(DownRoomBtn(*f.Form)->toolTip(), Text("MOVE_ROOM_DOWN"));
    }

    // Types, positions and situations come from the lists; a value the card stored upper-cased
    // or cut to 14 characters stands for its entry and is kept; only a value missing from a
    // non-empty list takes the first entry.
    void choicesKeepStoredSpellings() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 1.0}, {true, 2.0}, {true, 3.0}}}});
        TGridRow room = f.RoomRow(0);
        f.Grille(room)->GrilleType = QStringLiteral("SLOT GRILLE");
        f.Grille(room->child(0))->GrilleType = QStringLiteral("CEILING DIFFUS");
        f.Grille(room->child(1))->GrilleType = QStringLiteral("GONE");
        f.Project()->GrilleSituations.clear();
        f.Grille(room)->Situation = QStringLiteral("ANYWHERE");
        f.ShowB1();
        room = f.RoomRow(0);
        QCOMPARE(f.Grille(room)->GrilleType, QStringLiteral("SLOT GRILLE"));
        QCOMPARE(f.Grille(room->child(0))->GrilleType, QStringLiteral("CEILING DIFFUS"));
        QCOMPARE(f.Grille(room->child(1))->GrilleType, QStringLiteral("DISC"));
        QCOMPARE(room->text(SituationCol), QStringLiteral("ANYWHERE"));
        QCOMPARE(f.Grille(room)->Situation, QStringLiteral("ANYWHERE"));
        // The editor opens on the entry the value stands for.
        auto* box = qobject_cast<QComboBox*>(f.OpenEditor(room->child(0), TypeCol));
        QVERIFY(box);
        QCOMPARE(box->currentText(), QStringLiteral("Ceiling diffuser 600"));

        // Choosing stores the entry; a choice differing only in case marks nothing.
        f.Form->OpenProject().SetUnsaved(false);
        f.ChooseDown(room, PosCol); // WALL -> (last entry, stays) ; then up
        QTest::keyClick(GridDelegate(*f.Form)->OpenEditor(), Qt::Key_Up);
        QCOMPARE(f.Grille(room)->Position, QStringLiteral("CEILING"));
        QCOMPARE(room->text(PosCol), QStringLiteral("CEILING"));
        QVERIFY(f.Form->OpenProject().Unsaved());
    }

    // Rebuilding the grid (a unit or list change, a rename in the list editor) with an editor
    // open stores an accepted entry and never touches a row that went.
    void showBuildingWithAnOpenEditor() {
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 1.0}}}, {QStringLiteral("HALL"), {{true, 2.0}}}});
        auto* edit = qobject_cast<QLineEdit*>(f.OpenEditor(f.RoomRow(1), DesignCol));
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("30"));
        TVornGrille* hall = f.Grille(f.RoomRow(1));
        f.ShowB1();
        QCOMPARE(hall->DesignFlow, 30.0);
        QCOMPARE(f.RoomRow(1)->text(DesignCol), f.Shown("+30.0"));
        RoomsPanel(*f.Form)->NameRooms();
        QCOMPARE(f.RoomCells(), (QStringList{"KITCHEN", "HALL"}));
        // A refused entry is dropped by a rebuild.
        edit = qobject_cast<QLineEdit*>(f.OpenEditor(f.RoomRow(0), DesignCol));
        QTest::keyClicks(edit, QStringLiteral("x"));
        f.ShowB1();
        QCOMPARE(f.Grille(f.RoomRow(0))->DesignFlow, 1.0);
        QVERIFY(GridDelegate(*f.Form)->OpenEditor() == nullptr);
    }

    // The whole road: rooms, choices, flows in l/s, a deletion, a move; save; the card's files
    // hold what the instrument reads; reopening shows every value.
    void saveAndReopen() {
        TGridFixture f({}, 2);
        f.NewRooms(QStringLiteral("KITCHEN"), 2, 2, 1);
        f.NewRooms(QStringLiteral("OFFICE"), 1, 1, 0);
        TGridRow k1 = f.RoomRow(0);
        f.ChooseDown(k1, TypeCol);
        f.ChooseDown(k1, PosCol);
        f.ChooseDown(k1->child(1), SituationCol);
        f.TypeFlow(k1, QStringLiteral("25"));
        f.TypeFlow(k1->child(0), QStringLiteral("12,5"));
        f.TypeFlow(k1->child(1), QStringLiteral("30.5"));
        f.TypeFlow(f.RoomRow(2), QStringLiteral("1"));
        // Delete KITCHEN 2, move OFFICE up.
        TModalAnswers yes;
        yes.Yes();
        SetCurrentCell(f.Grid(), f.RoomRow(1), 0);
        DelRoomBtn(*f.Form)->click();
        QVERIFY(yes.Done());
        SetCurrentCell(f.Grid(), f.RoomRow(1), 0);
        UpRoomBtn(*f.Form)->click();
        QCOMPARE(f.RoomCells(), (QStringList{"OFFICE", "KITCHEN"}));
        QCOMPARE(DesignResultEdit(*f.Form)->text(), f.Shown("+8.0"));

        TModalAnswers save;
        save.Yes();
        PrjSaveBtn(*f.Form)->click();
        QVERIFY(save.Done());
        QCOMPARE(save.Unexpected, 0);
        QVERIFY(!f.Form->OpenProject().Unsaved());

        const QString b1 = f.Storage + QStringLiteral("/P1/B1/");
        QCOMPARE(CardLines(b1 + QStringLiteral("KITCHEN/KITCHEN.DAT")), (QStringList{"KITCHEN", "KITCHEN"}));
        QCOMPARE(CardLines(b1 + QStringLiteral("KITCHEN/SUPPLY1/SUPPLY1.DAT")),
                 (QStringList{"SLOT GRILLE", "WALL", "FREE", "+90.0", "", ""}));
        QCOMPARE(CardLines(b1 + QStringLiteral("KITCHEN/SUPPLY2/SUPPLY2.DAT")),
                 (QStringList{"DISC", "CEILING", "FREE", "+45.0", "", ""}));
        QCOMPARE(CardLines(b1 + QStringLiteral("KITCHEN/EXHAUST1/EXHAUST1.DAT")),
                 (QStringList{"DISC", "CEILING", "DUCT", "-109.8", "", ""}));
        QVERIFY(!QFile::exists(b1 + QStringLiteral("KITCHEN1")));
        QVERIFY(!QFile::exists(b1 + QStringLiteral("KITCHEN2")));
        QCOMPARE(CardLines(b1 + QStringLiteral("OFFICE/OFFICE.DAT")), (QStringList{"OFFICE", "OFFICE"}));
        const QStringList building = CardLines(b1 + QStringLiteral("B1.DAT"));
        QCOMPARE(building.mid(4, 3), (QStringList{"+138.6", "-109.8", "+28.8"}));

        // Read again from the card: the rooms in their order, every value in its cell.
        f.Open(QStringLiteral("P1"));
        f.ShowB1();
        QCOMPARE(f.RoomCells(), (QStringList{"OFFICE", "KITCHEN"}));
        TGridRow kitchen = f.RoomRow(1);
        QCOMPARE(kitchen->text(TypeCol), QStringLiteral("SLOT GRILLE"));
        QCOMPARE(kitchen->text(PosCol), QStringLiteral("WALL"));
        QCOMPARE(kitchen->text(DesignCol), f.Shown("+25.0"));
        QCOMPARE(kitchen->child(0)->text(DesignCol), f.Shown("+12.5"));
        QCOMPARE(kitchen->child(1)->text(SituationCol), QStringLiteral("DUCT"));
        QCOMPARE(kitchen->child(1)->text(DesignCol), f.Shown("-30.5"));
        QCOMPARE(f.RoomRow(0)->text(DesignCol), f.Shown("+1.0"));
        QCOMPARE(DesignResultEdit(*f.Form)->text(), f.Shown("+8.0"));
    }

    // The instrument writes its measurements into the grille files after the save, which makes
    // those files the latest: each grille keeps its name, its row and its values through
    // reading, showing, saving and reading again. Measurements as "GRILLE flow", in the order
    // the instrument writes them.
    void measurementsStayWithTheirGrilles_data() {
        QTest::addColumn<QStringList>("measured");
        QTest::newRow("SUPPLY1 measured") << QStringList{"SUPPLY1 +11.0"};
        QTest::newRow("SUPPLY2 before SUPPLY1") << QStringList{"SUPPLY2 +22.0", "SUPPLY1 +11.0"};
        QTest::newRow("all in reverse") << QStringList{"EXHAUST1 -33.0", "SUPPLY2 +22.0", "SUPPLY1 +11.0"};
    }
    void measurementsStayWithTheirGrilles() {
        QFETCH(QStringList, measured);
        TGridFixture f({{QStringLiteral("KITCHEN"), {{true, 100.0}, {true, 50.0}, {false, -80.0}}}});
        const QString room = f.Storage + QStringLiteral("/P1/B1/KITCHEN1/");
        qint64 written = QDateTime::currentMSecsSinceEpoch();
        QMap<QString, QString> flows{{"SUPPLY1", "x"}, {"SUPPLY2", "x"}, {"EXHAUST1", "x"}};
        for (const QString& m : measured) {
            const QString grille = m.section(u' ', 0, 0);
            const QString file = room + grille + u'/' + grille + QStringLiteral(".DAT");
            QStringList lines = CardLines(file);
            lines[4] = m.section(u' ', 1, 1);
            lines[5] = QStringLiteral("+21.5");
            QVERIFY(WriteCardLines(file, lines));
            written += 10000;
            QVERIFY(CardFileTimes().SetLastWriteInstant(file, written));
            flows[grille] = m.section(u' ', 1, 1);
        }

        // The rows: names, design flows, measured flows; the records keep their names.
        const auto check = [&](const char* when) {
            TGridRow row = f.RoomRow(0);
            QVERIFY2(row && row->childCount() == 2, when);
            const QList<TGridRow> rows{row, row->child(0), row->child(1)};
            QCOMPARE(TGridFixture::GrilleCells(row), (QStringList{Supply(1), Supply(2), Exhaust(1)}));
            QCOMPARE(TGridFixture::LiveGrilleNames(row.Room()),
                     (QStringList{"SUPPLY1", "SUPPLY2", "EXHAUST1"}));
            const QStringList designs{"+100.0", "+50.0", "-80.0"};
            const QStringList names{"SUPPLY1", "SUPPLY2", "EXHAUST1"};
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(rows[i]->text(DesignCol), f.Shown(qPrintable(designs[i])));
                QCOMPARE(rows[i]->text(MeasuredCol), f.Shown(qPrintable(flows[names[i]])));
            }
        };
        // Opened again: what the card now holds, whatever the window held.
        const auto reopen = [&] {
            TModalAnswers answers;
            if (f.Form->OpenProject().Unsaved())
                answers.No();
            f.Open(QStringLiteral("P1"), answers);
            QCOMPARE(answers.Unexpected, 0);
            f.ShowB1();
        };
        reopen();
        check("read");

        QVERIFY(f.Project()->SaveAtInstant(written + 10000));
        const QString saved = f.Storage + QStringLiteral("/P1/B1/KITCHEN/");
        QCOMPARE(CardLines(saved + QStringLiteral("SUPPLY1/SUPPLY1.DAT")).mid(3, 2),
                 (QStringList{"+100.0", flows["SUPPLY1"] == "x" ? QString() : flows["SUPPLY1"]}));
        QCOMPARE(CardLines(saved + QStringLiteral("SUPPLY2/SUPPLY2.DAT")).mid(3, 2),
                 (QStringList{"+50.0", flows["SUPPLY2"] == "x" ? QString() : flows["SUPPLY2"]}));
        reopen();
        check("read again");
    }

    // Pictures for a look (VORNIX_SCREENSHOTS names their folder): the sample's first building in
    // English and French with the temperature column on and off, the current cell focused and
    // unfocused in English and German, and a refused entry.
    void screenshots() {
        const QString folder = qEnvironmentVariable("VORNIX_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("VORNIX_SCREENSHOTS is not set");
        QDir().mkpath(folder);
        TGridFixture f{TGridFixture::TSample{}};
        f.Start();
        f.Open(QStringLiteral("SAMPLE"));
        f.Form->OpenProject().SetBuilding(static_cast<TVornBuilding*>(f.Project()->ChildAt(0)));
        f.Form->ShowBuilding();
        const auto shot = [&](const QString& name) {
            QTest::qWait(200);
            f.Form->grab().save(folder + u'/' + name + QStringLiteral(".png"));
        };
        for (const QString language : {QStringLiteral("ENG"), QStringLiteral("FRA")}) {
            LanguageCB(*f.Form)->setCurrentIndex(LanguageCB(*f.Form)->findData(language));
            f.Form->LanguageCBChange();
            for (const bool temp : {true, false}) {
                ShowTempBox(*f.Form)->setChecked(temp);
                f.Form->ShowTempBoxClick();
                RoomList(*f.Form)->setCurrentIndex(QModelIndex());
                shot(QStringLiteral("roomgrid-%1-%2")
                         .arg(language.toLower(), temp ? QStringLiteral("temp") : QStringLiteral("notemp")));
            }
        }
        // The current cell, focused (after Escape closed its editor) and with the focus in
        // another field, in English and German.
        for (const QString language : {QStringLiteral("ENG"), QStringLiteral("DEU")}) {
            LanguageCB(*f.Form)->setCurrentIndex(LanguageCB(*f.Form)->findData(language));
            f.Form->LanguageCBChange();
            QTest::keyClick(f.OpenEditor(f.RoomRow(1), DesignCol), Qt::Key_Escape);
            shot(QStringLiteral("roomgrid-current-focused-%1").arg(language.toLower()));
            PrjNrEdit(*f.Form)->setFocus();
            shot(QStringLiteral("roomgrid-current-unfocused-%1").arg(language.toLower()));
        }
        LanguageCB(*f.Form)->setCurrentIndex(LanguageCB(*f.Form)->findData(QStringLiteral("ENG")));
        f.Form->LanguageCBChange();
        TModalAnswers answers;
        answers.On<QMessageBox>([&](QMessageBox* box) {
            QTest::qWait(200);
            box->grab().save(folder + QStringLiteral("/roomgrid-refused-message.png"));
            shot(QStringLiteral("roomgrid-refused"));
            box->accept();
        });
        f.TypeFlow(f.RoomRow(1), QStringLiteral("1e308"));
        QVERIFY(answers.Done());
    }
};

QTEST_MAIN(TstRoomGrid)
#include "tst_roomgrid.moc"
