// Benchmark of the room grid as model and view, each figure against the floor any Qt tree view
// pays: a bare QTreeView over a trivial two-level model with the same rooms, rows and columns,
// whose cells return one fixed text.
//
//   ShowBuilding of 100 rooms x 100 grilles (10,000 rows): fields, headers, rows, room names and
//     totals, against resetting the trivial model and expanding its rooms (target <= 1.2 x);
//   one design flow edit in those 10,000 rows, stored through the grid's delegate with the totals
//     shown again (target below 0.2 ms), against one dataChanged of the trivial model;
//   New: 100 rooms of two grilles added to an empty building, against inserting and expanding
//     100 rooms in the trivial model;
//   and ShowBuilding of the 10,000 rows with the deviation switch on against off.
//
// Each is timed with the events that follow (layout and painting of the shown window), so that
// work a view defers is counted too. The two take turns and the best run of each counts.
//
// Usage: vornix_bench_grid [REPEATS]   (default 7). Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.

#include "app/mainform.h"
#include "app/roomlistdelegate.h"
#include "app/roomlistmodel.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "platform/core/fakefoldercopier.h"
#include "platform/core/fakeprogramlocation.h"
#include "platform/fakeremovablevolumes.h"
#include "platform/fakesettingsstore.h"
#include "tests/app/formwidgets.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

double Time(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Rooms of `children + 1` rows each; every cell shows the same text. The internal id of a
// child row is its room's row + 1, of a room row 0.
class TTrivialModel : public QAbstractItemModel {
public:
    int Rooms = 0;
    int Children = 0;

    void Reset(int rooms, int children) {
        beginResetModel();
        Rooms = rooms;
        Children = children;
        endResetModel();
    }
    void AddRooms(int rooms) {
        beginInsertRows(QModelIndex(), Rooms, Rooms + rooms - 1);
        Rooms += rooms;
        endInsertRows();
    }
    void Touch(const QModelIndex& index) { emit dataChanged(index, index); }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override {
        if (!parent.isValid())
            return row < Rooms ? createIndex(row, column, quintptr(0)) : QModelIndex();
        return row < Children ? createIndex(row, column, quintptr(parent.row() + 1)) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex& child) const override {
        return child.internalId() == 0 ? QModelIndex()
                                       : createIndex(int(child.internalId()) - 1, 0, quintptr(0));
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        if (!parent.isValid())
            return Rooms;
        return parent.internalId() == 0 && parent.column() == 0 ? Children : 0;
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return RoomListColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("+25.0")) : QVariant();
    }
};

// A project with ten room types and one building whose rooms take them in turn; half the
// grilles of a room supply, half exhaust, every other one measured.
void FillProject(TVornProject& project, int rooms, int grilles) {
    project.RoomTypes.clear();
    for (int t = 0; t < 10; ++t)
        project.RoomTypes << QStringLiteral("TYPE%1").arg(t);
    project.FanPositions = QStringList{QStringLiteral("ROOF")};
    auto* building = static_cast<TVornBuilding*>(project.CreateChild(QStringLiteral("B")));
    building->FanType = QStringLiteral("EC");
    for (int r = 0; r < rooms; ++r) {
        auto* room = static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("R%1").arg(r)));
        room->RoomType = project.RoomTypes.at(r % 10);
        for (int g = 0; g < grilles; ++g) {
            const bool supply = g < grilles / 2;
            auto* grille = static_cast<TVornGrille*>(room->CreateChild(
                (supply ? QStringLiteral("SUPPLY%1") : QStringLiteral("EXHAUST%1")).arg(g + 1)));
            grille->Supply = supply;
            grille->DesignFlow = supply ? 25.0 + g : -20.0 - g;
            grille->GrilleType = project.GrilleTypes.value(0);
            grille->Position = project.GrillePositions.value(0);
            grille->Situation = project.GrilleSituations.value(0);
            if (g % 2 == 0) {
                grille->HasMeasuredFlow = true;
                // A card holds tenths: the hood's reading of 97 % of design, as read from its line.
                grille->MeasuredFlow = std::round(grille->DesignFlow * 9.7) / 10.0;
            }
        }
    }
}

// The window over a project of its own, shown, and the bare view beside it at the grid's size.
struct TBench {
    TFakeSettingsStore Settings;
    TFakeRemovableVolumes Volumes;
    TFakeProgramLocation Location{QStringLiteral("/tmp/Vornix"), QStringLiteral("/tmp")};
    TFakeFolderCopier Copier;
    std::unique_ptr<TMainForm> Form;
    TVornProject Project{QStringLiteral("P"), nullptr};
    TTrivialModel Trivial;
    QTreeView Bare;

    TBench(int rooms, int grilles) {
        Form = std::make_unique<TMainForm>(Settings, Volumes, Location, Copier);
        FillProject(Project, rooms, grilles);
        Form->OpenProject().SetProject(&Project);
        Form->OpenProject().SetBuilding(static_cast<TVornBuilding*>(Project.ChildAt(0)));
        BldPanel(*Form)->setVisible(true);
        Form->show();
        Form->ShowBuilding();
        Bare.setModel(&Trivial);
        Bare.resize(Grid()->size());
        Bare.show();
        QCoreApplication::processEvents();
    }
    ~TBench() {
        Form->OpenProject().SetBuilding(nullptr);
        Form->OpenProject().SetProject(nullptr);
        Form.reset();
    }
    QTreeView* Grid() const { return RoomList(*Form); }
    TRoomListModel* Model() const { return GridModel(*Form); }
};

void MeasureShow(int rooms, int grilles, int repeats) {
    TBench bench(rooms, grilles);
    double best = 1e300;
    double bestBare = 1e300;
    for (int i = 0; i < repeats; ++i) {
        best = std::min(best, Time([&] { bench.Form->ShowBuilding(); }));
        bestBare = std::min(bestBare, Time([&] {
                                bench.Trivial.Reset(rooms, grilles - 1);
                                bench.Bare.expandAll();
                            }));
    }
    std::printf(
        "ShowBuilding %3d rooms x %3d grilles (%5d rows) %9.2f ms   bare view %9.2f ms   ratio %.2f\n", rooms,
        grilles, rooms * grilles, best, bestBare, best / bestBare);
}

void MeasureFlowEdit(int repeats) {
    TBench bench(100, 100);
    bench.Trivial.Reset(100, 99);
    bench.Bare.expandAll();
    QCoreApplication::processEvents();
    // A supply grille in the middle of the building, scrolled into view in both views.
    const QModelIndex room = bench.Model()->RoomIndex(50);
    const QModelIndex index = bench.Model()->index(10, DesignCol, room);
    const QModelIndex bareIndex = bench.Trivial.index(10, DesignCol, bench.Trivial.index(50, 0));
    bench.Grid()->scrollTo(index);
    bench.Bare.scrollTo(bareIndex);
    QCoreApplication::processEvents();
    QLineEdit editor;
    // Found once: the lookups by name stay out of the timed edit.
    TRoomListDelegate* delegate = GridDelegate(*bench.Form);
    TRoomListModel* model = bench.Model();
    double best = 1e300;
    double bestBare = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const QString typed = QString::number(30 + i % 2);
        editor.setText(typed);
        editor.setModified(true);
        best = std::min(best, Time([&] { delegate->setModelData(&editor, model, index); }));
        bestBare = std::min(bestBare, Time([&] { bench.Trivial.Touch(bareIndex); }));
    }
    if (bench.Model()->Grille(index)->DesignFlow < 30.0)
        std::printf("flow edit: the flow was not stored\n");
    std::printf(
        "Flow edit in 100 rooms x 100 grilles (10000 rows) %9.3f ms   bare view %9.3f ms   ratio %.2f\n",
        best, bestBare, best / bestBare);
}

void MeasureNewRooms(int repeats) {
    TBench bench(0, 0);
    const QString type = bench.Project.RoomTypes.first();
    const QString grilleType = bench.Project.GrilleTypes.value(0);
    double best = 1e300;
    double bestBare = 1e300;
    for (int i = 0; i < repeats; ++i) {
        // Back to an empty building (not timed).
        bench.Form->OpenProject().Building()->ClearChildren();
        bench.Form->ShowBuilding();
        bench.Trivial.Reset(0, 1);
        QCoreApplication::processEvents();
        best = std::min(
            best, Time([&] { RoomsPanel(*bench.Form)->AddRooms(type, 100, 2, 0, grilleType, grilleType); }));
        bestBare = std::min(bestBare, Time([&] {
                                bench.Trivial.AddRooms(100);
                                bench.Bare.expandAll();
                            }));
    }
    if (bench.Model()->RoomCount() != 100)
        std::printf("new rooms: %d rooms shown\n", bench.Model()->RoomCount());
    std::printf("New 100 rooms x 2 grilles (200 rows)           %9.2f ms   bare view %9.2f ms   ratio %.2f\n",
                best, bestBare, best / bestBare);
}

// ShowBuilding of 100 rooms x 100 grilles with the deviation switch on against the same with it
// off: the flags, the deviations and the room totals of the rows in sight.
void MeasureDeviation(int repeats) {
    TBench bench(100, 100);
    QCheckBox* box = ShowDeviationBox(*bench.Form);
    double bestOff = 1e300;
    double bestOn = 1e300;
    for (int i = 0; i < repeats; ++i) {
        box->setChecked(false);
        QCoreApplication::processEvents();
        bestOff = std::min(bestOff, Time([&] { bench.Form->ShowBuilding(); }));
        box->setChecked(true);
        QCoreApplication::processEvents();
        bestOn = std::min(bestOn, Time([&] { bench.Form->ShowBuilding(); }));
    }
    if (bench.Model()->columnCount() != DeviationCol + 1 ||
        bench.Model()->RoomIndex(0, DeviationCol).data().toString().isEmpty())
        std::printf("deviation: the column was not filled\n");
    std::printf("ShowBuilding 10000 rows, deviation shown %9.2f ms   hidden %9.2f ms   ratio %.3f\n", bestOn,
                bestOff, bestOn / bestOff);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::printf("best of %d runs\n", repeats);
    MeasureShow(100, 100, repeats);
    MeasureFlowEdit(repeats);
    MeasureNewRooms(repeats);
    MeasureDeviation(repeats);
    return 0;
}
