#include "model/reportverdicts.h"

#include "model/balancing.h"
#include "model/flowfigures.h"
#include "model/flowverdict.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <unordered_map>

namespace {

QString Attribute(QLatin1String name, const QString& value) {
    return u' ' + name + QLatin1String("=\"") + value.toHtmlEscaped() + u'"';
}

QString Signed(double value) {
    return TVorn::FormatFlow(value);
}

QString KindName(TFlowKind kind) {
    return kind == TFlowKind::Supply ? QStringLiteral("supply") : QStringLiteral("exhaust");
}

// The project's units: every shown figure of the document is decided here, once.
struct TShownUnits {
    TFlowUnit Flow = TFlowUnit::CubicMetresPerHour;
    bool Fahrenheit = false;

    QString Shown(qint64 tenths) const { return SignedTenths(UnitTenths(tenths, Flow)); }
};

QString Common(TFlowKind kind, const TFlowComparison& c) {
    return Attribute(QLatin1String("kind"), KindName(kind)) +
           Attribute(QLatin1String("result"), VerdictKey(c.Verdict));
}

QString Figures(const TFlowComparison& c) {
    return Attribute(QLatin1String("deviation"), c.HasDeviation ? Signed(c.Deviation) : QString()) +
           Attribute(QLatin1String("difference"), c.HasMeasured ? Signed(c.Difference()) : QString());
}

// The figures as the sheets print them, in the project's flow unit with "." and a sign: design,
// measured flow, difference (measured minus design, as amounts), deviation (per cent) and the
// adjustment still to make (design minus measured, signed as the flows are: supply +, exhaust -).
// Empty where the comparison has none.
QString ShownFigures(const TFlowComparison& c, const TShownUnits& units) {
    const QString none;
    return Attribute(QLatin1String("shown-design"), units.Shown(c.DesignTenths)) +
           Attribute(QLatin1String("shown-flow"), c.HasMeasured ? units.Shown(c.MeasuredTenths) : none) +
           Attribute(QLatin1String("shown-difference"),
                     c.HasMeasured ? units.Shown(c.DifferenceTenths()) : none) +
           Attribute(QLatin1String("shown-deviation"),
                     c.HasDeviation ? SignedTenths(c.DeviationTenths) : none) +
           Attribute(QLatin1String("shown-adjustment"),
                     c.HasMeasured ? units.Shown(c.DesignTenths - c.MeasuredTenths) : none) +
           // Only with an instrument's accuracy: a document judged without one is as before.
           (c.Uncertainty > 0 ? Attribute(QLatin1String("shown-uncertainty"),
                                          TenthsDigits(UnitTenthsOfQuotient(c.Uncertainty, 1000, units.Flow)))
                              : QString());
}

QString GrilleLine(const TVornGrille& grille, const TVerdictRule& rule, const TShownUnits& units) {
    const TFlowComparison c = CompareGrille(grille, rule);
    return QLatin1String("<VERDICT") + Common(GrilleKind(grille), c) + Figures(c) + ShownFigures(c, units) +
           Attribute(QLatin1String("shown-temp"),
                     grille.HasMeasuredTemp ? ShownTemperature(grille.MeasuredTemp, units.Fahrenheit, u'.')
                                            : QString()) +
           QLatin1String("/>");
}

QStringList KindLines(const TKindComparisons& comparisons, const TShownUnits& units) {
    QStringList lines;
    for (const TFlowKind kind : {TFlowKind::Supply, TFlowKind::Exhaust}) {
        const TKindComparison& c = comparisons.Of(kind);
        if (!c.Compared())
            continue;
        lines << QLatin1String("<VERDICT") + Common(kind, c) +
                     Attribute(QLatin1String("grilles"), QString::number(c.Grilles)) +
                     Attribute(QLatin1String("measured-grilles"), QString::number(c.MeasuredGrilles)) +
                     Attribute(QLatin1String("design-all"), Signed(c.DesignAll)) +
                     Attribute(QLatin1String("design"), Signed(c.Design)) +
                     Attribute(QLatin1String("flow"), c.HasMeasured ? Signed(c.Measured) : QString()) +
                     Figures(c) +
                     Attribute(QLatin1String("shown-design-all"), units.Shown(c.DesignAllTenths)) +
                     ShownFigures(c, units) + QLatin1String("/>");
    }
    return lines;
}

// The building's six totals as the panel and the building file have them (model/buildingtotals.h),
// in the project's flow unit; the measured ones empty while nothing is measured.
QString TotalsLine(const TVornBuilding& building, const TShownUnits& units) {
    const auto shown = [&units](double flow, bool present) {
        return present ? units.Shown(FlowTenths(flow)) : QString();
    };
    const bool measured = building.Measured;
    return QLatin1String("<TOTALS") +
           Attribute(QLatin1String("design-result"), shown(building.DesignResult, true)) +
           Attribute(QLatin1String("design-supply"), shown(building.DesignIn, true)) +
           Attribute(QLatin1String("design-exhaust"), shown(building.DesignOut, true)) +
           Attribute(QLatin1String("measured-result"), shown(building.MeasuredResult, measured)) +
           Attribute(QLatin1String("measured-supply"), shown(building.MeasuredIn, measured)) +
           Attribute(QLatin1String("measured-exhaust"), shown(building.MeasuredOut, measured)) +
           QLatin1String("/>");
}

// The balancing figures (model/balancing.h) of a grille within its kind's system of the building:
// <BALANCE ratio=".." index="yes|" target=".." adjust=".."/>, empty where there is no figure.
QString BalanceLine(const TBalanceGrille& g) {
    return QLatin1String("<BALANCE") +
           Attribute(QLatin1String("ratio"), g.HasRatio ? TenthsDigits(g.Ratio) : QString()) +
           Attribute(QLatin1String("index"), g.Index ? QStringLiteral("yes") : QString()) +
           Attribute(QLatin1String("target"), g.HasTarget ? SignedTenths(g.Target) : QString()) +
           Attribute(QLatin1String("adjust"), g.HasAdjust ? SignedTenths(g.Adjust) : QString()) +
           QLatin1String("/>");
}

// A system of the building: <BALANCING kind=".." grilles=".." measured-grilles=".." design=".."
// flow=".." ratio=".." spread=".." fan-step=".." result="proportional|not-proportional|"/>.
QString BalancingLine(const TBalanceSystem& system) {
    const bool measured = system.MeasuredGrilles > 0;
    return QLatin1String("<BALANCING") + Attribute(QLatin1String("kind"), KindName(system.Kind)) +
           Attribute(QLatin1String("grilles"), QString::number(system.Grilles.size())) +
           Attribute(QLatin1String("measured-grilles"), QString::number(system.MeasuredGrilles)) +
           Attribute(QLatin1String("design"), measured ? SignedTenths(system.DesignSum) : QString()) +
           Attribute(QLatin1String("flow"), measured ? SignedTenths(system.MeasuredSum) : QString()) +
           Attribute(QLatin1String("ratio"),
                     system.HasSystemRatio ? TenthsDigits(system.SystemRatio) : QString()) +
           Attribute(QLatin1String("spread"), system.HasSpread ? TenthsDigits(system.Spread) : QString()) +
           Attribute(QLatin1String("fan-step"),
                     system.HasFanStep ? SignedTenths(system.FanStep) : QString()) +
           Attribute(QLatin1String("result"), ProportionalKey(system)) + QLatin1String("/>");
}

struct Insertion {
    QString Opening; // the record's opening line
    QStringList Lines;
};

// Per level in document order, the order in which that level's elements open and close.
struct Pending {
    std::vector<Insertion> Buildings, Rooms, Grilles;
};

QString OpeningLine(const char* tag, const QString& name) {
    return u'<' + QLatin1String(tag) + Attribute(QLatin1String("name"), name) + u'>';
}

Pending Collect(const TVornProject& report, const TVerdictRule& roomRule, const TVerdictRule& buildingRule) {
    Pending pending;
    const TShownUnits units{FlowUnitOf(report.FlowUnitId), report.TempUnitId == 2};
    for (int b = 0; b < report.ChildCount(); ++b) {
        const auto* building = dynamic_cast<const TVornBuilding*>(report.ChildAt(b));
        if (!building || building->Deleted)
            continue;
        const std::vector<TBalanceSystem> systems = BalanceBuilding(*building, false, units.Flow);
        std::unordered_map<const TVornGrille*, const TBalanceGrille*> balanced;
        QStringList balancing;
        for (const TBalanceSystem& system : systems) {
            balancing << BalancingLine(system);
            for (const TBalanceGrille& g : system.Grilles)
                balanced[g.Grille] = &g;
        }
        pending.Buildings.push_back({OpeningLine("BUILDING", building->Name),
                                     QStringList{TotalsLine(*building, units)} +
                                         KindLines(CompareBuilding(*building, buildingRule), units) +
                                         balancing});
        for (int r = 0; r < building->ChildCount(); ++r) {
            const auto* room = dynamic_cast<const TVornRoom*>(building->ChildAt(r));
            if (!room || room->Deleted)
                continue;
            pending.Rooms.push_back(
                {OpeningLine("ROOM", room->Name), KindLines(CompareRoom(*room, roomRule), units)});
            for (int g = 0; g < room->ChildCount(); ++g) {
                const auto* grille = dynamic_cast<const TVornGrille*>(room->ChildAt(g));
                if (!grille || grille->Deleted)
                    continue;
                QStringList grilleLines{GrilleLine(*grille, roomRule, units)};
                const auto found = balanced.find(grille);
                if (found != balanced.end())
                    grilleLines << BalanceLine(*found->second);
                pending.Grilles.push_back({OpeningLine("GRILLE", grille->Name), grilleLines});
            }
        }
    }
    return pending;
}

} // namespace

void AddVerdictElements(const TVornProject& report, QStringList& lines, const TVerdictRule& roomRule,
                        const TVerdictRule& buildingRule) {
    const Pending pending = Collect(report, roomRule, buildingRule);
    struct Level {
        QLatin1String Open, Close;
        const std::vector<Insertion>* Queue;
        size_t Next = 0;
        QString LastOpening;
    };
    Level levels[] = {
        {QLatin1String("<BUILDING "), QLatin1String("</BUILDING>"), &pending.Buildings},
        {QLatin1String("<ROOM "), QLatin1String("</ROOM>"), &pending.Rooms},
        {QLatin1String("<GRILLE "), QLatin1String("</GRILLE>"), &pending.Grilles},
    };
    QStringList out;
    out.reserve(lines.size() +
                int(pending.Grilles.size() + 2 * pending.Rooms.size() + 2 * pending.Buildings.size()));
    for (QString& line : lines) {
        for (Level& level : levels) {
            if (line.startsWith(level.Open)) {
                level.LastOpening = line;
            } else if (line == level.Close && level.Next < level.Queue->size()) {
                const Insertion& insertion = (*level.Queue)[level.Next++];
                if (insertion.Opening == level.LastOpening)
                    out += insertion.Lines;
            }
        }
        out.append(std::move(line));
    }
    lines = std::move(out);
}
