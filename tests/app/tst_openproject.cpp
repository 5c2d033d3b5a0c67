// The open project without a window: a design edit moves the shown building's totals and verdicts
// by its difference alone, and those always equal a full sum of the building.

#include "app/openproject.h"
#include "model/buildingtotals.h"
#include "model/flowverdict.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

TVornGrille* AddGrille(TVornRoom& room, const char* name, bool supply, double design, double measured = 0,
                       bool hasMeasured = false) {
    auto* g = static_cast<TVornGrille*>(room.CreateChild(QLatin1String(name)));
    g->Supply = supply;
    g->DesignFlow = design;
    g->HasMeasuredFlow = hasMeasured;
    g->MeasuredFlow = measured;
    return g;
}

// Totals and kinds of a building summed from scratch, for comparing.
struct TFullSum {
    double Design[3];
    TKindComparisons Kinds;
};

TFullSum FullSum(TVornBuilding& building, const TVerdictRule& rule) {
    const double saved[] = {building.DesignResult, building.DesignIn, building.DesignOut};
    TKindTally tally;
    ComputeBuildingTotals(building, &tally);
    TFullSum sum{{building.DesignResult, building.DesignIn, building.DesignOut}, tally.Judge(rule)};
    building.DesignResult = saved[0];
    building.DesignIn = saved[1];
    building.DesignOut = saved[2];
    return sum;
}

void CompareKind(const TKindComparison& got, const TKindComparison& want) {
    QCOMPARE(got.DesignAllTenths, want.DesignAllTenths);
    QCOMPARE(got.DesignTenths, want.DesignTenths);
    QCOMPARE(got.MeasuredTenths, want.MeasuredTenths);
    QCOMPARE(got.Verdict, want.Verdict);
    QCOMPARE(got.MeasuredGrilles, want.MeasuredGrilles);
}

} // namespace

class TstOpenProject : public QObject {
    Q_OBJECT

private slots:
    void designEditsMoveTotalsAsAFullSum();
    void editOutsideTheShownBuildingLeavesItsTotals();
    void signalsTellEachChangeOnce();
};

// Supply and exhaust, measured and not, a design of 0, a kind judged complete: after each edit the
// kept totals and verdicts are those of a full sum.
void TstOpenProject::designEditsMoveTotalsAsAFullSum() {
    TVornProject project(QStringLiteral("P"), nullptr);
    auto* building = static_cast<TVornBuilding*>(project.CreateChild(QStringLiteral("B")));
    auto* room = static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("R1")));
    auto* other = static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("R2")));
    TVornGrille* s1 = AddGrille(*room, "S1", true, 100.0, 98.7, true);
    TVornGrille* s2 = AddGrille(*other, "S2", true, 50.0, 61.2, true);
    TVornGrille* e1 = AddGrille(*room, "E1", false, -80.0);
    TVornGrille* e2 = AddGrille(*other, "E2", false, -29.7, -30.1, true);
    TOpenProject open;
    TTolerances tolerances;
    tolerances.Room = 15;
    tolerances.Building = 10;
    open.SetTolerances(tolerances);
    open.SetProject(&project);
    open.SetBuilding(building);
    open.SumBuilding();

    const struct {
        TVornGrille* Grille;
        qint64 Tenths;
    } edits[] = {{s1, 1234}, {e1, 0}, {s2, 0}, {e2, 298}, {s2, 505}, {e1, 1}, {s1, 1000}, {e2, 2005}};
    for (const auto& edit : edits) {
        QVERIFY(open.SetDesignFlow(*edit.Grille, edit.Tenths));
        QCOMPARE(FlowTenths(edit.Grille->DesignFlow), edit.Grille->Supply ? edit.Tenths : -edit.Tenths);
        const TFullSum want = FullSum(*building, open.BuildingRule());
        QCOMPARE(building->DesignResult, want.Design[0]);
        QCOMPARE(building->DesignIn, want.Design[1]);
        QCOMPARE(building->DesignOut, want.Design[2]);
        CompareKind(open.BuildingKinds().Supply, want.Kinds.Supply);
        CompareKind(open.BuildingKinds().Exhaust, want.Kinds.Exhaust);
    }
    // Supply is complete and judged: its verdict follows the design typed.
    QVERIFY(open.SetDesignFlow(*s2, 612));
    QVERIFY(open.SetDesignFlow(*s1, 987));
    QCOMPARE(open.BuildingKinds().Supply.Verdict, TFlowVerdict::WithinTolerance);
    QVERIFY(open.SetDesignFlow(*s1, 500));
    QCOMPARE(open.BuildingKinds().Supply.Verdict, TFlowVerdict::TooHigh);
    // The same flow again is no change.
    QVERIFY(!open.SetDesignFlow(*s1, 500));
}

// A deleted grille, or one of another building, changes no total of the shown building; showing
// a building that was never summed sums it first.
void TstOpenProject::editOutsideTheShownBuildingLeavesItsTotals() {
    TVornProject project(QStringLiteral("P"), nullptr);
    auto* shown = static_cast<TVornBuilding*>(project.CreateChild(QStringLiteral("A")));
    auto* away = static_cast<TVornBuilding*>(project.CreateChild(QStringLiteral("B")));
    auto* room = static_cast<TVornRoom*>(shown->CreateChild(QStringLiteral("R")));
    TVornGrille* live = AddGrille(*room, "S1", true, 40.0);
    TVornGrille* gone = AddGrille(*room, "S2", true, 60.0);
    gone->Deleted = true;
    TVornGrille* elsewhere =
        AddGrille(*static_cast<TVornRoom*>(away->CreateChild(QStringLiteral("R"))), "S1", true, 70.0);
    TOpenProject open;
    open.SetProject(&project);
    open.SetBuilding(shown);
    // Not summed yet: the edit sums the building.
    QVERIFY(open.SetDesignFlow(*live, 450));
    QCOMPARE(shown->DesignIn, 45.0);
    QVERIFY(open.SetDesignFlow(*gone, 1000));
    QVERIFY(open.SetDesignFlow(*elsewhere, 1000));
    QCOMPARE(shown->DesignIn, 45.0);
    QCOMPARE(shown->DesignResult, 45.0);
    QCOMPARE(open.BuildingKinds().Supply.DesignAllTenths, 450);
}

void TstOpenProject::signalsTellEachChangeOnce() {
    TVornProject first(QStringLiteral("P"), nullptr);
    auto* building = static_cast<TVornBuilding*>(first.CreateChild(QStringLiteral("A")));
    TVornGrille* grille =
        AddGrille(*static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("R"))), "S1", true, 40.0);
    TOpenProject open;
    QSignalSpy project(&open, &TOpenProject::ProjectChanged);
    QSignalSpy shown(&open, &TOpenProject::BuildingChanged);
    QSignalSpy unsaved(&open, &TOpenProject::UnsavedChanged);
    QSignalSpy units(&open, &TOpenProject::UnitsChanged);
    QSignalSpy design(&open, &TOpenProject::DesignFlowChanged);
    open.SetProject(&first);
    open.SetProject(&first);
    open.SetBuilding(building);
    QCOMPARE(project.count(), 1);
    QCOMPARE(shown.count(), 1);
    open.SetDesignFlow(*grille, 410);
    open.SetDesignFlow(*grille, 420);
    QCOMPARE(design.count(), 2);
    QCOMPARE(unsaved.count(), 1);
    QVERIFY(open.Unsaved());
    open.SetFlowUnit(2);
    open.SetFlowUnit(2);
    QCOMPARE(units.count(), 1);
    QCOMPARE(open.FlowUnit(), TFlowUnit::LitresPerSecond);
    // Closing the project lets go of its building too.
    open.SetProject(nullptr);
    QCOMPARE(open.Building(), nullptr);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(open.FlowUnit(), TFlowUnit::CubicMetresPerHour);
}

QTEST_GUILESS_MAIN(TstOpenProject)
#include "tst_openproject.moc"
