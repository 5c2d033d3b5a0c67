// Each panel made on its own over an open project, without the window: what it shows comes from
// the open project, and what is typed into it reaches the records and the unsaved mark through it.

#include "app/bldpanel.h"
#include "app/openproject.h"
#include "app/roomspanel.h"
#include "formwidgets.h"

#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// A project with one building of one room: a supply grille of 30 measured 27.5, an exhaust of
// -20 not measured.
struct TOneRoom {
    TOneRoom() {
        Building = static_cast<TVornBuilding*>(Project.CreateChild(QStringLiteral("B1")));
        Building->FanPositionIn = Building->FanPositionOut = QStringLiteral("ROOF");
        Building->FanType = QStringLiteral("EC");
        Project.FanPositions = QStringList{QStringLiteral("ROOF")};
        auto* room = static_cast<TVornRoom*>(Building->CreateChild(QStringLiteral("HALL")));
        room->RoomType = QStringLiteral("HALL");
        Project.RoomTypes = QStringList{QStringLiteral("HALL")};
        Supply = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("SUPPLY1")));
        Supply->DesignFlow = 30.0;
        Supply->HasMeasuredFlow = true;
        Supply->MeasuredFlow = 27.5;
        Exhaust = static_cast<TVornGrille*>(room->CreateChild(QStringLiteral("EXHAUST1")));
        Exhaust->Supply = false;
        Exhaust->DesignFlow = -20.0;
        Open.SetProject(&Project);
        Open.SetBuilding(Building);
    }
    TVornProject Project{QStringLiteral("P"), nullptr};
    TVornBuilding* Building = nullptr;
    TVornGrille* Supply = nullptr;
    TVornGrille* Exhaust = nullptr;
    TOpenProject Open;
};

} // namespace

class TstPanels : public QObject {
    Q_OBJECT

private slots:
    void buildingPanelShowsAndStores();
    void roomPanelEditsThroughTheOpenProject();
};

void TstPanels::buildingPanelShowsAndStores() {
    TOneRoom job;
    TBldPanel panel(job.Open, nullptr);
    job.Open.SumBuilding();
    panel.ShowBuilding();
    panel.ShowTotals();
    QCOMPARE(BldEdit(panel)->text(), QStringLiteral("B1"));
    QCOMPARE(DesignSupplyEdit(panel)->text(), QStringLiteral("+30.0"));
    QCOMPARE(DesignExhaustEdit(panel)->text(), QStringLiteral("-20.0"));
    QCOMPARE(MeasuredSupplyEdit(panel)->text(), QStringLiteral("+27.5"));
    QVERIFY(panel.Expanded());

    QSignalSpy unsaved(&job.Open, &TOpenProject::UnsavedChanged);
    FanTypeEdit(panel)->setText(QStringLiteral("AC"));
    QCOMPARE(job.Building->FanType, QStringLiteral("AC"));
    QVERIFY(job.Open.Unsaved());
    QCOMPARE(unsaved.count(), 1);
    // A name taken by another building of the project fails the check, and the field is red.
    static_cast<TVornBuilding*>(job.Project.CreateChild(QStringLiteral("B2")))->Name = QStringLiteral("B2");
    BldEdit(panel)->setText(QStringLiteral("B2"));
    bool answered = false;
    QTimer::singleShot(0, [&answered] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            answered = true;
            box->close();
        }
    });
    QVERIFY(!panel.CheckFields());
    QVERIFY(answered);
}

void TstPanels::roomPanelEditsThroughTheOpenProject() {
    TOneRoom job;
    TRoomsPanel panel(job.Open, nullptr);
    QSignalSpy grilles(&panel, &TRoomsPanel::GrillesChanged);
    job.Open.SumBuilding();
    panel.ShowBuilding();
    QCOMPARE(grilles.count(), 1); // the room names: the window sums the totals again
    TRoomListModel* model = GridModel(panel);
    QCOMPARE(model->RoomCount(), 1);
    const QModelIndex design = model->IndexOf(job.Supply, DesignCol);
    QCOMPARE(design.data().toString(), QStringLiteral("+30.0"));

    QSignalSpy cells(model, &QAbstractItemModel::dataChanged);
    panel.RoomListEdited(design, QStringLiteral("45"));
    QCOMPARE(job.Supply->DesignFlow, 45.0);
    QCOMPARE(design.data().toString(), QStringLiteral("+45.0"));
    QCOMPARE(cells.count(), 1);
    // The open project moved the building's totals by the difference.
    QCOMPARE(job.Building->DesignIn, 45.0);
    QCOMPARE(job.Building->DesignResult, 25.0);
    QVERIFY(job.Open.Unsaved());
    panel.Release();
}

QTEST_MAIN(TstPanels)
#include "tst_panels.moc"
