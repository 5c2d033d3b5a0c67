/*
 * Holds the open project and the shown building, and keeps the building's kind tally and verdicts
 * in step with them. Opening another project drops the building first, and changing the building
 * discards the tally. SetDesignFlow moves the tally by the edit's difference when it is current,
 * and sums again otherwise. Each change of state ends in a signal.
 */
#include "app/openproject.h"

#include "model/buildingtotals.h"
#include "model/catalogtext.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

TOpenProject::TOpenProject(QObject* parent)
    : QObject(parent) {}

void TOpenProject::SetProject(TVornProject* project) {
    if (project == OpenedProject)
        return;
    // The building is dropped while the old project is still open, so BuildingChanged never pairs
    // the new project with the old building.
    SetBuilding(nullptr);
    OpenedProject = project;
    emit ProjectChanged();
}

void TOpenProject::SetBuilding(TVornBuilding* building) {
    if (building == ShownBuilding)
        return;
    ShownBuilding = building;
    // A null Summed marks the tally as stale, so SetDesignFlow sums again instead of moving old
    // sums.
    Summed = nullptr;
    Tally = TKindTally();
    Kinds = TKindComparisons();
    emit BuildingChanged();
}

void TOpenProject::SetUnsaved(bool on) {
    if (on == UnsavedMark)
        return;
    UnsavedMark = on;
    emit UnsavedChanged(on);
}

TFlowUnit TOpenProject::FlowUnit() const {
    // Without a project, unit id 1 is used.
    return FlowUnitOf(OpenedProject != nullptr ? OpenedProject->FlowUnitId : 1);
}

namespace {

QString UnitName(const std::vector<TVornUnit>& units, int id) {
    for (const TVornUnit& unit : units)
        if (unit.Id == id)
            return CatalogueText(unit.TextId);
    // An id that is not in the list gives an empty name.
    return QString();
}

} // namespace

QString TOpenProject::FlowUnitName() const {
    return OpenedProject != nullptr ? UnitName(TVornProject::FlowUnits, OpenedProject->FlowUnitId)
                                    : QString();
}

QString TOpenProject::TempUnitName() const {
    return OpenedProject != nullptr ? UnitName(TVornProject::TempUnits, OpenedProject->TempUnitId)
                                    : QString();
}

void TOpenProject::SetFlowUnit(int unitId) {
    if (OpenedProject == nullptr || unitId == OpenedProject->FlowUnitId)
        return;
    OpenedProject->SetFlowUnit(unitId);
    SetUnsaved(true);
    emit UnitsChanged();
}

void TOpenProject::SetTempUnit(int unitId) {
    if (OpenedProject == nullptr || unitId == OpenedProject->TempUnitId)
        return;
    OpenedProject->SetTempUnit(unitId);
    SetUnsaved(true);
    emit UnitsChanged();
}

void TOpenProject::SetTolerances(const TTolerances& tolerances) {
    if (tolerances == ShownTolerances)
        return;
    ShownTolerances = tolerances;
    // Verdicts are judged again only from a current tally; without one, the next SumBuilding
    // judges with the new tolerances.
    if (Summed != nullptr)
        Kinds = Tally.Judge(BuildingRule());
    emit TolerancesChanged();
}

void TOpenProject::SumBuilding() {
    Tally = TKindTally();
    Summed = ShownBuilding;
    if (ShownBuilding == nullptr) {
        Kinds = TKindComparisons();
        return;
    }
    // The same sums the reports compute, stored in the building. Totals that differ from what the
    // building held are no edit of the user's by themselves (the instrument's measurements change
    // them): every save writes them as the grilles give them.
    ComputeBuildingTotals(*ShownBuilding, &Tally);
    Kinds = Tally.Judge(BuildingRule());
}

bool TOpenProject::SetDesignFlow(TVornGrille& grille, qint64 tenths) {
    const qint64 from = FlowTenths(grille.DesignFlow);
    // A grille without Supply stores its flow negative: 125 tenths on such a grille become -125,
    // the same signed form in which `from` is read.
    const qint64 to = grille.Supply ? tenths : -tenths;
    if (from == to)
        return false;
    grille.DesignFlow = TenthsFlow(to);
    const auto* room = dynamic_cast<const TVornRoom*>(grille.Parent);
    // Only a grille that is not deleted, in a room that is not deleted, of the shown building
    // touches the totals; any other grille only has its flow stored.
    const bool shown = ShownBuilding != nullptr && room != nullptr && !room->Deleted && !grille.Deleted &&
                       room->Parent == ShownBuilding;
    // The tally is of this building, so the totals and kind sums move from `from` to `to` instead
    // of being summed again.
    if (shown && Summed == ShownBuilding) {
        MoveBuildingDesign(*ShownBuilding, from, to);
        Tally.ChangeDesign(grille, from, to);
        Kinds = Tally.Judge(BuildingRule());
    } else if (shown) {
        SumBuilding();
    }
    SetUnsaved(true);
    emit DesignFlowChanged(&grille);
    return true;
}
