// Benchmark of showing a building: ShowBuilding of the main window (fields, headers, grid rows,
// room names, totals) for a building of 100 rooms x 10 grilles (1,000 rows) and for the largest
// building a card holds, 100 rooms x 100 grilles (10,000 rows), each against the floor any Qt tree
// pays: the same rows and texts filled into a bare QTreeWidget with the same columns.
//
// The room grid's two hot paths are measured the same way: New adding 100 rooms of two grilles,
// and one design flow edit stored (with its totals) in the 10,000-row building; an edit must not
// rebuild the rows of other rooms.
//
// Showing the 10,000-row building with the deviation column and the verdict flags is measured
// against showing it without them, in the same window (the switch is turned between the runs).
//
// Both are timed with the events that follow (layout and painting of the shown window), so that
// work a view defers is counted too. The two take turns and the best run of each counts.
//
// Usage: vornix_bench_bldpanel [REPEATS]   (default 7). Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.

#include "app/mainform.h"
#include "app/roomlistdelegate.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "platform/core/fakefoldercopier.h"
#include "platform/core/fakeprogramlocation.h"
#include "platform/fakeremovablevolumes.h"
#include "platform/fakesettingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <QTreeWidget>
#include <cmath>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double Time(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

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

// The texts of every row as the window shows them, made before the floor is timed.
std::vector<std::vector<QStringList>> RowTexts(TMainForm& form) {
    const auto textsOf = [](const QTreeWidgetItem* row) {
        QStringList texts;
        for (int c = 0; c < RoomListColumnCount; ++c)
            texts << row->text(c);
        return texts;
    };
    std::vector<std::vector<QStringList>> rooms;
    for (int i = 0; i < form.RoomList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* room = form.RoomList->topLevelItem(i);
        std::vector<QStringList> rows{textsOf(room)};
        for (int c = 0; c < room->childCount(); ++c)
            rows.push_back(textsOf(room->child(c)));
        rooms.push_back(rows);
    }
    return rooms;
}

void FillBare(QTreeWidget& tree, const std::vector<std::vector<QStringList>>& rooms) {
    tree.clear();
    for (const auto& rows : rooms) {
        auto* top = new QTreeWidgetItem(&tree, rows.front());
        for (size_t i = 1; i < rows.size(); ++i)
            new QTreeWidgetItem(top, rows[i]);
        top->setExpanded(true);
    }
}

void Measure(int rooms, int grilles, int repeats) {
    TFakeSettingsStore settings;
    TFakeRemovableVolumes volumes;
    TFakeProgramLocation location(QStringLiteral("/tmp/Vornix"), QStringLiteral("/tmp"));
    TFakeFolderCopier copier;
    TMainForm form(settings, volumes, location, copier);
    TVornProject project(QStringLiteral("P"), nullptr);
    FillProject(project, rooms, grilles);
    form.CurrentProject = &project;
    form.CurrentBuilding = static_cast<TVornBuilding*>(project.ChildAt(0));
    form.BldPanel->setVisible(true);
    form.show();
    form.ShowBuilding();

    // The floor: a bare tree with the same columns, as large as the grid, shown alike.
    QTreeWidget bare;
    bare.setColumnCount(RoomListColumnCount);
    bare.resize(form.RoomList->size());
    bare.show();
    const auto texts = RowTexts(form);

    double best = 1e300;
    double bestBare = 1e300;
    for (int i = 0; i < repeats; ++i) {
        best = std::min(best, Time([&] { form.ShowBuilding(); }));
        bestBare = std::min(bestBare, Time([&] { FillBare(bare, texts); }));
    }
    const int rows = rooms * grilles;
    std::printf("ShowBuilding %3d rooms x %3d grilles (%5d rows) %9.2f ms   bare tree %9.2f ms   ratio %.2f"
                "   per row %.2f us\n",
                rooms, grilles, rows, best, bestBare, best / bestBare, best * 1000.0 / rows);
    form.CurrentBuilding = nullptr;
    form.CurrentProject = nullptr;
}

// The room grid's New path: 100 rooms of two grilles added to an empty building (AddRooms, the
// work after the room dialog answered: records, rows, names, totals), against the same 200 rows
// filled into the bare tree.
void MeasureNewRooms(int repeats) {
    TFakeSettingsStore settings;
    TFakeRemovableVolumes volumes;
    TFakeProgramLocation location(QStringLiteral("/tmp/Vornix"), QStringLiteral("/tmp"));
    TFakeFolderCopier copier;
    TMainForm form(settings, volumes, location, copier);
    TVornProject project(QStringLiteral("P"), nullptr);
    FillProject(project, 0, 0);
    form.CurrentProject = &project;
    form.CurrentBuilding = static_cast<TVornBuilding*>(project.ChildAt(0));
    form.BldPanel->setVisible(true);
    form.show();
    form.ShowBuilding();
    const QString type = project.RoomTypes.first();
    const QString grilleType = project.GrilleTypes.value(0);

    form.AddRooms(type, 100, 2, 0, grilleType, grilleType);
    const auto texts = RowTexts(form);
    QTreeWidget bare;
    bare.setColumnCount(RoomListColumnCount);
    bare.resize(form.RoomList->size());
    bare.show();

    double best = 1e300;
    double bestBare = 1e300;
    for (int i = 0; i < repeats; ++i) {
        // Back to an empty building (not timed).
        form.CurrentBuilding->ClearChildren();
        form.ShowBuilding();
        bare.clear();
        QCoreApplication::processEvents();
        best = std::min(best, Time([&] { form.AddRooms(type, 100, 2, 0, grilleType, grilleType); }));
        bestBare = std::min(bestBare, Time([&] { FillBare(bare, texts); }));
    }
    std::printf("New 100 rooms x 2 grilles (200 rows)           %9.2f ms   bare tree %9.2f ms   ratio %.2f\n",
                best, bestBare, best / bestBare);
    form.CurrentBuilding = nullptr;
    form.CurrentProject = nullptr;
}

// One design flow typed into a building of 100 rooms x 100 grilles: the editor's entry stored
// through the grid's delegate into the cell and the grille, with the totals shown again, against
// setting the same cell text in the bare tree of the same 10,000 rows. Neither rebuilds rows.
void MeasureFlowEdit(int repeats) {
    TFakeSettingsStore settings;
    TFakeRemovableVolumes volumes;
    TFakeProgramLocation location(QStringLiteral("/tmp/Vornix"), QStringLiteral("/tmp"));
    TFakeFolderCopier copier;
    TMainForm form(settings, volumes, location, copier);
    TVornProject project(QStringLiteral("P"), nullptr);
    FillProject(project, 100, 100);
    form.CurrentProject = &project;
    form.CurrentBuilding = static_cast<TVornBuilding*>(project.ChildAt(0));
    form.BldPanel->setVisible(true);
    form.show();
    form.ShowBuilding();
    QTreeWidget bare;
    bare.setColumnCount(RoomListColumnCount);
    bare.resize(form.RoomList->size());
    bare.show();
    FillBare(bare, RowTexts(form));
    QCoreApplication::processEvents();

    // A supply grille in the middle of the building, scrolled into view in both trees.
    QTreeWidgetItem* row = form.RoomList->topLevelItem(50)->child(10);
    QTreeWidgetItem* bareRow = bare.topLevelItem(50)->child(10);
    form.RoomList->scrollToItem(row);
    bare.scrollToItem(bareRow);
    const QModelIndex index = form.RoomList->indexFromItem(row, DesignCol);
    QLineEdit editor;
    QTreeWidgetItem* first = form.RoomList->topLevelItem(0);

    double best = 1e300;
    double bestBare = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const QString typed = QString::number(30 + i % 2);
        editor.setText(typed);
        editor.setModified(true);
        best = std::min(
            best, Time([&] { form.RoomListDelegate->setModelData(&editor, form.RoomList->model(), index); }));
        bestBare = std::min(bestBare, Time([&] { bareRow->setText(DesignCol, u'+' + typed); }));
    }
    if (form.RoomList->topLevelItem(0) != first || TMainForm::RowGrille(row)->DesignFlow < 30.0)
        std::printf("flow edit: rows were rebuilt or the flow was not stored\n");
    std::printf(
        "Flow edit in 100 rooms x 100 grilles (10000 rows) %9.3f ms   bare tree %9.3f ms   ratio %.2f\n",
        best, bestBare, best / bestBare);
    form.CurrentBuilding = nullptr;
    form.CurrentProject = nullptr;
}

// ShowBuilding of 100 rooms x 100 grilles with the deviation switch on against the same with it
// off: the flags, the deviations and the room totals of every row.
void MeasureDeviation(int repeats) {
    TFakeSettingsStore settings;
    TFakeRemovableVolumes volumes;
    TFakeProgramLocation location(QStringLiteral("/tmp/Vornix"), QStringLiteral("/tmp"));
    TFakeFolderCopier copier;
    TMainForm form(settings, volumes, location, copier);
    TVornProject project(QStringLiteral("P"), nullptr);
    FillProject(project, 100, 100);
    form.CurrentProject = &project;
    form.CurrentBuilding = static_cast<TVornBuilding*>(project.ChildAt(0));
    form.BldPanel->setVisible(true);
    form.show();
    form.ShowBuilding();

    double bestOff = 1e300;
    double bestOn = 1e300;
    for (int i = 0; i < repeats; ++i) {
        form.ShowDeviationBox->setChecked(false);
        QCoreApplication::processEvents();
        bestOff = std::min(bestOff, Time([&] { form.ShowBuilding(); }));
        form.ShowDeviationBox->setChecked(true);
        QCoreApplication::processEvents();
        bestOn = std::min(bestOn, Time([&] { form.ShowBuilding(); }));
    }
    if (form.RoomList->columnCount() != DeviationCol + 1 ||
        form.RoomList->topLevelItem(0)->text(DeviationCol).isEmpty())
        std::printf("deviation: the column was not filled\n");
    std::printf("ShowBuilding 10000 rows, deviation shown %9.2f ms   hidden %9.2f ms   ratio %.3f\n", bestOn,
                bestOff, bestOn / bestOff);
    form.CurrentBuilding = nullptr;
    form.CurrentProject = nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::printf("best of %d runs\n", repeats);
    // The cost that does not depend on the rows: fields, headers, lists and the window's layout.
    Measure(1, 2, repeats);
    Measure(100, 10, repeats);
    Measure(100, 100, repeats);
    MeasureNewRooms(repeats);
    MeasureFlowEdit(repeats);
    MeasureDeviation(repeats);
    return 0;
}
