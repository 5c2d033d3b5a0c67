#pragma once

// TOpenProject: the project the window has open, and the building it shows, with the state the
// panels share about them: the unsaved mark, the units, the tolerances the window judges with and
// the shown building's totals and verdicts. It holds no widget. The panels read and change the
// project through it; each change is told by a signal, so that every panel that shows it follows.

#include "model/flowfigures.h"
#include "model/flowverdict.h"
#include "model/reportsettings.h"
#include "model/vorngrille.h"

#include <QObject>

class TVornBuilding;
class TVornProject;

class TOpenProject : public QObject {
    Q_OBJECT

public:
    explicit TOpenProject(QObject* parent = nullptr);

    // The open project (owned by the storage tree), nullptr without one.
    TVornProject* Project() const { return OpenedProject; }
    // Opens another project (nullptr closes it); the shown building goes with the old one.
    void SetProject(TVornProject* project);
    // The shown building of the open project, nullptr without one.
    TVornBuilding* Building() const { return ShownBuilding; }
    void SetBuilding(TVornBuilding* building);

    // The unsaved mark: on after every change of the user's, off once the project is stored.
    bool Unsaved() const { return UnsavedMark; }
    void SetUnsaved(bool on);

    // The open project's units (m3/h and degrees Celsius without a project). A change of the
    // user's is stored in the project and turns the unsaved mark on.
    TFlowUnit FlowUnit() const;
    // The units' names in the active language, as the unit boxes show them (empty without a project).
    QString FlowUnitName() const;
    QString TempUnitName() const;
    void SetFlowUnit(int unitId);
    void SetTempUnit(int unitId);

    // The decimal mark every shown figure is written with (the desktop's).
    QChar DecimalMark() const { return Decimal; }
    void SetDecimalMark(QChar mark) { Decimal = mark; }

    // The tolerances the window judges with (those of the report settings) and the rules made of
    // them for a grille or room, and for a building.
    const TTolerances& Tolerances() const { return ShownTolerances; }
    void SetTolerances(const TTolerances& tolerances);
    TVerdictRule RoomRule() const { return TVerdictRule(ShownTolerances.Room, ShownTolerances.Minimum); }
    TVerdictRule BuildingRule() const {
        return TVerdictRule(ShownTolerances.Building, ShownTolerances.Minimum);
    }

    // Sums the shown building's totals from its grilles, stores them in the building (the sums the
    // reports print) and judges its kinds against the building tolerance.
    void SumBuilding();
    // The shown building's kinds as last summed or changed (empty without a building).
    const TKindComparisons& BuildingKinds() const { return Kinds; }
    // Stores a grille's design flow, given in whole tenths of m3/h without sign (the grille's kind
    // gives the sign), as the card keeps it. A grille of the shown building moves its totals and
    // verdicts by the difference alone. True when the flow changed (the unsaved mark goes on).
    bool SetDesignFlow(TVornGrille& grille, qint64 tenths);

signals:
    void ProjectChanged();
    void BuildingChanged();
    void UnsavedChanged(bool unsaved);
    void UnitsChanged();
    void TolerancesChanged();
    // A grille's design flow changed; the building's totals and kinds are up to date.
    void DesignFlowChanged(TVornGrille* grille);

private:
    TVornProject* OpenedProject = nullptr;
    TVornBuilding* ShownBuilding = nullptr;
    bool UnsavedMark = false;
    QChar Decimal = QLatin1Char('.');
    TTolerances ShownTolerances;
    // The sums per kind of the shown building, kept so that a design edit changes them by its
    // difference; Summed says which building they are of.
    TKindTally Tally;
    const TVornBuilding* Summed = nullptr;
    TKindComparisons Kinds;
};
