// The room grid's model on its own, over records made here: the two levels and their indexes as
// Qt's model checker wants them through every change of rows, the cells read from the records,
// and a changed record told as one index. Then in the window: a design flow typed into a cell and
// a measurement taken from the card each change one row's cells, not the grid.

#include "formwidgets.h"
#include "prjfixture.h"

#include "gridrows.h"

#include "app/roomlistdelegate.h"
#include "app/roomlistmodel.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <vector>

namespace {

// A building of rooms whose grilles are given as design flows (+ supply, - exhaust).
struct TRecords {
    TVornProject Project{QStringLiteral("P"), nullptr};
    TVornBuilding* Building = nullptr;

    explicit TRecords(const std::vector<std::vector<double>>& rooms) {
        Building = static_cast<TVornBuilding*>(Project.CreateChild(QStringLiteral("B")));
        for (size_t r = 0; r < rooms.size(); ++r) {
            auto* room = static_cast<TVornRoom*>(Building->CreateChild(QStringLiteral("R%1").arg(r + 1)));
            int supply = 0;
            int exhaust = 0;
            for (const double flow : rooms[r]) {
                auto* grille = static_cast<TVornGrille*>(
                    room->CreateChild(flow >= 0 ? QStringLiteral("SUPPLY%1").arg(++supply)
                                                : QStringLiteral("EXHAUST%1").arg(++exhaust)));
                grille->Supply = flow >= 0;
                grille->DesignFlow = flow;
            }
        }
    }
    TVornRoom* Room(int r) const { return static_cast<TVornRoom*>(Building->ChildAt(r)); }
    TVornGrille* Grille(int r, int g) const { return static_cast<TVornGrille*>(Room(r)->ChildAt(g)); }
    TRoomListModel::TShownRoom Shown(int r) const {
        TRoomListModel::TShownRoom shown;
        shown.Room = Room(r);
        for (int g = 0; g < Room(r)->ChildCount(); ++g) {
            shown.Grilles.push_back(Grille(r, g));
            shown.Supply += Grille(r, g)->Supply ? 1 : 0;
        }
        shown.Shown = QStringLiteral("ROOM %1").arg(r + 1);
        return shown;
    }
};

} // namespace

class TestRoomListModel : public QObject {
    Q_OBJECT

private slots:
    // Every change of rows keeps the indexes consistent (parents, counts, persistent indexes),
    // and the cells show what the records hold.
    void levelsAndChangesPassTheModelChecker() {
        TRecords records({{100, 50, -80}, {30}, {-20, -10}});
        TGridVerdicts verdicts;
        TRoomListModel model(verdicts);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetProject(&records.Project);
        model.SetRooms({records.Shown(0), records.Shown(1), records.Shown(2)});

        QCOMPARE(model.rowCount(), 3);
        const QModelIndex first = model.RoomIndex(0);
        QCOMPARE(model.rowCount(first), 2);
        QCOMPARE(model.rowCount(model.RoomIndex(1)), 0);
        QCOMPARE(model.Grille(first), records.Grille(0, 0));
        QCOMPARE(TRoomListModel::Room(model.index(1, 0, first)), records.Room(0));
        QVERIFY(TRoomListModel::IsRoomRow(first) && !TRoomListModel::IsRoomRow(model.index(0, 0, first)));
        QCOMPARE(model.IndexOf(records.Grille(0, 2), DesignCol), model.index(1, DesignCol, first));
        QCOMPARE(model.index(1, DesignCol, first).parent(), first);
        // The cells come from the records: the room's name in its own row only, the grille's
        // number within its kind, the design flow signed by its kind.
        QCOMPARE(first.data().toString(), QStringLiteral("ROOM 1"));
        QCOMPARE(model.index(0, RoomCol, first).data().toString(), QString());
        QVERIFY(model.index(1, GrilleCol, first).data().toString().endsWith(QStringLiteral(" 1")));
        QCOMPARE(model.index(1, DesignCol, first).data().toString(), QStringLiteral("-80.0"));
        QCOMPARE(model.IndexOf(records.Grille(2, 1), MeasuredCol).data().toString(), QStringLiteral("x"));
        records.Grille(0, 1)->DesignFlow = 55;
        QCOMPARE(model.index(0, DesignCol, first).data().toString(), QStringLiteral("+55.0"));

        // A room's grilles anew, rooms moved, inserted and removed: a persistent index follows
        // its record.
        const QPersistentModelIndex exhaustRoom = model.RoomIndex(2, TypeCol);
        model.SetGrilles(0, {records.Grille(0, 0)}, 1);
        QCOMPARE(model.rowCount(model.RoomIndex(0)), 0);
        model.SetGrilles(0, {records.Grille(0, 0), records.Grille(0, 1), records.Grille(0, 2)}, 2);
        QCOMPARE(model.rowCount(model.RoomIndex(0)), 2);
        model.SwapWithNext(1);
        QCOMPARE(exhaustRoom.row(), 1);
        QCOMPARE(model.RoomAt(1).Room, records.Room(2));
        QCOMPARE(model.RowOf(records.Room(1)), 2);
        model.RemoveRoom(0);
        QCOMPARE(exhaustRoom.row(), 0);
        QCOMPARE(model.RowOf(records.Room(0)), -1);
        QVERIFY(!model.IndexOf(records.Grille(0, 0), DesignCol).isValid());
        auto extra = records.Shown(0);
        model.InsertRooms(0, {extra});
        QCOMPARE(exhaustRoom.row(), 1);
        QCOMPARE(model.RowsInOrder().size(), size_t(3 + 1 + 2));
        model.SetColumnCount(BalancingColumnCount);
        model.SetColumnCount(RoomListColumnCount);
        model.Clear();
        QCOMPARE(model.rowCount(), 0);
    }

    // A changed grille is one dataChanged over its own cells, wherever it lies.
    void aChangedGrilleIsOneIndex() {
        TRecords records({{100, -80, -70}});
        TGridVerdicts verdicts;
        TRoomListModel model(verdicts);
        model.SetProject(&records.Project);
        model.SetRooms({records.Shown(0)});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        for (const int g : {0, 2}) {
            changed.clear();
            model.GrilleChanged(records.Grille(0, g), DesignCol, DesignCol);
            QCOMPARE(changed.count(), 1);
            const QModelIndex cell = model.IndexOf(records.Grille(0, g), DesignCol);
            QCOMPARE(changed.first().at(0).toModelIndex(), cell);
            QCOMPARE(changed.first().at(1).toModelIndex(), cell);
        }
    }

    // In the window: a design flow typed into a cell and a measurement taken from the card each
    // tell the grid of one row's cells (the switches off); the grid's rows stay the same.
    void editAndMeasurementChangeOneRow() {
        TPrjFixture f;
        f.StoreProject(QStringLiteral("P1"));
        f.Start();
        f.Open(QStringLiteral("P1"));
        TMainForm& form = *f.Form;
        auto* building = static_cast<TVornBuilding*>(f.Project()->CreateChild(QStringLiteral("B1")));
        form.OpenProject().SetBuilding(building);
        form.ShowBuilding();
        RoomsPanel(form)->AddRooms(QStringLiteral("OFFICE"), 3, 2, 1, QString(), QString());
        QTreeView* grid = RoomList(form);
        TRoomListModel* model = GridModel(form);
        QCOMPARE(model->RoomCount(), 3);
        const QPersistentModelIndex second = model->RoomIndex(1);
        const QModelIndex cell = model->index(0, DesignCol, model->RoomIndex(1));
        TVornGrille* grille = model->Grille(cell);

        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QLineEdit editor;
        editor.setText(QStringLiteral("42"));
        editor.setModified(true);
        GridDelegate(form)->setModelData(&editor, model, cell);
        QCOMPARE(grille->DesignFlow, 42.0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), cell);
        QCOMPARE(changed.first().at(1).toModelIndex(), cell);
        // Shown with the decimal mark of the user's locale, as the window shows every flow.
        const auto local = [&form](QString text) {
            return text.replace(u'.', form.OpenProject().DecimalMark());
        };
        QCOMPARE(cell.data().toString(), local(QStringLiteral("+42.0")));

        changed.clear();
        grille->HasMeasuredFlow = true;
        grille->MeasuredFlow = 40.0;
        form.ShowTakenMeasurements({grille});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), cell.siblingAtColumn(TempCol));
        QCOMPARE(changed.first().at(1).toModelIndex(), cell.siblingAtColumn(MeasuredCol));
        QCOMPARE(cell.siblingAtColumn(MeasuredCol).data().toString(), local(QStringLiteral("+40.0")));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(second.row(), 1);
        form.OpenProject().SetBuilding(nullptr);
    }
};

QTEST_MAIN(TestRoomListModel)
#include "tst_roomlistmodel.moc"
