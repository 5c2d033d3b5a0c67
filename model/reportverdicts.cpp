/*
 * Adds verdict, totals and balancing elements to the lines the report's XML was written as.
 * Collect walks the report's live buildings, rooms and grilles in child order and queues, per
 * level, each record's opening line with the lines to add. AddVerdictElements then scans the
 * written lines. At each closing BUILDING, ROOM or GRILLE line it takes the next entry of that
 * level's queue and inserts its lines only if the entry's opening matches the last opening seen at
 * that level. So both walks must meet the records in the same order. Every shown figure is
 * formatted through TShownUnits in the project's units.
 */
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

// An element's line is written attribute by attribute into one string: a report holds thousands of
// them, and joining temporaries would copy each line many times over.
class TLine {
public:
    explicit TLine(QLatin1String tag) {
        Text.reserve(512);
        Text += u'<';
        Text += tag;
    }
    // name="value", the value escaped where it holds a character XML reserves.
    TLine& Add(QLatin1String name, const QString& value) {
        Text += u' ';
        Text += name;
        Text += QLatin1String("=\"");
        if (NeedsEscape(value))
            Text += value.toHtmlEscaped();
        else
            Text += value;
        Text += u'"';
        return *this;
    }
    // Close and Open move the text out, so the line must not be used after either.
    QString Close() {
        Text += QLatin1String("/>");
        return std::move(Text);
    }
    QString Open() {
        Text += u'>';
        return std::move(Text);
    }

private:
    static bool NeedsEscape(const QString& value) {
        for (const QChar c : value)
            if (c == u'<' || c == u'>' || c == u'&' || c == u'"')
                return true;
        return false;
    }
    QString Text;
};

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

    // The tenths are converted into the project's flow unit first, then written with a sign.
    QString Shown(qint64 tenths) const { return SignedTenths(UnitTenths(tenths, Flow)); }
};

void Common(TLine& line, TFlowKind kind, const TFlowComparison& c) {
    line.Add(QLatin1String("kind"), KindName(kind)).Add(QLatin1String("result"), VerdictKey(c.Verdict));
}

// deviation is empty without a deviation, and difference is empty while nothing is measured.
void Figures(TLine& line, const TFlowComparison& c) {
    line.Add(QLatin1String("deviation"), c.HasDeviation ? Signed(c.Deviation) : QString())
        .Add(QLatin1String("difference"), c.HasMeasured ? Signed(c.Difference()) : QString());
}

// The figures as the sheets print them, in the project's flow unit with "." and a sign: design,
// measured flow, difference (measured minus design, as amounts), deviation (per cent) and the
// adjustment still to make (design minus measured, signed as the flows are: supply +, exhaust -).
// Empty where the comparison has none.
void ShownFigures(TLine& line, const TFlowComparison& c, const TShownUnits& units) {
    const QString none;
    // For design +120.0 and measured +100.0 the adjustment is +20.0; for exhaust, design -120.0
    // and measured -100.0 give -20.0.
    line.Add(QLatin1String("shown-design"), units.Shown(c.DesignTenths))
        .Add(QLatin1String("shown-flow"), c.HasMeasured ? units.Shown(c.MeasuredTenths) : none)
        .Add(QLatin1String("shown-difference"), c.HasMeasured ? units.Shown(c.DifferenceTenths()) : none)
        .Add(QLatin1String("shown-deviation"), c.HasDeviation ? SignedTenths(c.DeviationTenths) : none)
        .Add(QLatin1String("shown-adjustment"),
             c.HasMeasured ? units.Shown(c.DesignTenths - c.MeasuredTenths) : none);
    // Only with an instrument's accuracy: a document judged without one is as before.
    if (c.Uncertainty > 0)
        line.Add(QLatin1String("shown-uncertainty"),
                 TenthsDigits(UnitTenthsOfQuotient(c.Uncertainty, 1000, units.Flow)));
}

QString GrilleLine(const TVornGrille& grille, const TVerdictRule& rule, const TShownUnits& units) {
    const TFlowComparison c = CompareGrille(grille, rule);
    TLine line(QLatin1String("VERDICT"));
    Common(line, GrilleKind(grille), c);
    Figures(line, c);
    ShownFigures(line, c, units);
    // The temperature always uses "." as its decimal separator, in Fahrenheit when the project
    // asks for it.
    line.Add(QLatin1String("shown-temp"), grille.HasMeasuredTemp
                                              ? ShownTemperature(grille.MeasuredTemp, units.Fahrenheit, u'.')
                                              : QString());
    return line.Close();
}

QStringList KindLines(const TKindComparisons& comparisons, const TShownUnits& units) {
    QStringList lines;
    // Supply comes before exhaust, and a kind whose Compared() is false writes no line, so zero,
    // one or two lines come back.
    for (const TFlowKind kind : {TFlowKind::Supply, TFlowKind::Exhaust}) {
        const TKindComparison& c = comparisons.Of(kind);
        if (!c.Compared())
            continue;
        TLine line(QLatin1String("VERDICT"));
        Common(line, kind, c);
        line.Add(QLatin1String("grilles"), QString::number(c.Grilles))
            .Add(QLatin1String("measured-grilles"), QString::number(c.MeasuredGrilles))
            .Add(QLatin1String("design-all"), Signed(c.DesignAll))
            .Add(QLatin1String("design"), Signed(c.Design))
            .Add(QLatin1String("flow"), c.HasMeasured ? Signed(c.Measured) : QString());
        Figures(line, c);
        line.Add(QLatin1String("shown-design-all"), units.Shown(c.DesignAllTenths));
        ShownFigures(line, c, units);
        lines << line.Close();
    }
    return lines;
}

// The building's six totals as the panel and the building file have them (model/buildingtotals.h),
// in the project's flow unit; the measured ones empty while nothing is measured.
QString TotalsLine(const TVornBuilding& building, const TShownUnits& units) {
    // Design totals are always written; the three measured ones only once building.Measured is
    // set.
    const auto shown = [&units](double flow, bool present) {
        return present ? units.Shown(FlowTenths(flow)) : QString();
    };
    const bool measured = building.Measured;
    return TLine(QLatin1String("TOTALS"))
        .Add(QLatin1String("design-result"), shown(building.DesignResult, true))
        .Add(QLatin1String("design-supply"), shown(building.DesignIn, true))
        .Add(QLatin1String("design-exhaust"), shown(building.DesignOut, true))
        .Add(QLatin1String("measured-result"), shown(building.MeasuredResult, measured))
        .Add(QLatin1String("measured-supply"), shown(building.MeasuredIn, measured))
        .Add(QLatin1String("measured-exhaust"), shown(building.MeasuredOut, measured))
        .Close();
}

// The balancing figures (model/balancing.h) of a grille within its kind's system of the building:
// <BALANCE ratio=".." index="yes|" target=".." adjust=".."/>, empty where there is no figure.
QString BalanceLine(const TBalanceGrille& g) {
    return TLine(QLatin1String("BALANCE"))
        .Add(QLatin1String("ratio"), g.HasRatio ? TenthsDigits(g.Ratio) : QString())
        .Add(QLatin1String("index"), g.Index ? QStringLiteral("yes") : QString())
        .Add(QLatin1String("target"), g.HasTarget ? SignedTenths(g.Target) : QString())
        .Add(QLatin1String("adjust"), g.HasAdjust ? SignedTenths(g.Adjust) : QString())
        .Close();
}

// A system of the building: <BALANCING kind=".." grilles=".." measured-grilles=".." design=".."
// flow=".." ratio=".." spread=".." fan-step=".." result="proportional|not-proportional|"/>.
QString BalancingLine(const TBalanceSystem& system) {
    // design and flow stay empty while no grille of the system is measured.
    const bool measured = system.MeasuredGrilles > 0;
    return TLine(QLatin1String("BALANCING"))
        .Add(QLatin1String("kind"), KindName(system.Kind))
        .Add(QLatin1String("grilles"), QString::number(system.Grilles.size()))
        .Add(QLatin1String("measured-grilles"), QString::number(system.MeasuredGrilles))
        .Add(QLatin1String("design"), measured ? SignedTenths(system.DesignSum) : QString())
        .Add(QLatin1String("flow"), measured ? SignedTenths(system.MeasuredSum) : QString())
        .Add(QLatin1String("ratio"), system.HasSystemRatio ? TenthsDigits(system.SystemRatio) : QString())
        .Add(QLatin1String("spread"), system.HasSpread ? TenthsDigits(system.Spread) : QString())
        .Add(QLatin1String("fan-step"), system.HasFanStep ? SignedTenths(system.FanStep) : QString())
        .Add(QLatin1String("result"), ProportionalKey(system))
        .Close();
}

struct Insertion {
    // Kept so the scan can tell that a closing line belongs to this record.
    QString Opening; // the record's opening line
    QStringList Lines;
};

// Per level in document order, the order in which that level's elements open and close.
struct Pending {
    std::vector<Insertion> Buildings, Rooms, Grilles;
};

QString OpeningLine(const char* tag, const QString& name) {
    return TLine(QLatin1String(tag)).Add(QLatin1String("name"), name).Open();
}

Pending Collect(const TVornProject& report, const TVerdictRule& roomRule, const TVerdictRule& buildingRule) {
    Pending pending;
    // A temperature unit id of 2 selects Fahrenheit; any other id shows the stored temperature.
    const TShownUnits units{FlowUnitOf(report.FlowUnitId), report.TempUnitId == 2};
    for (int b = 0; b < report.ChildCount(); ++b) {
        const auto* building = dynamic_cast<const TVornBuilding*>(report.ChildAt(b));
        // A skipped record gets no queue entry. Entries pair with closing lines by count, so any
        // element written for a skipped record would take another record's entry.
        if (!building || building->Deleted)
            continue;
        const std::vector<TBalanceSystem> systems = BalanceBuilding(*building, false, units.Flow);
        // The pointers point into systems, so this map is used only within this building's pass.
        std::unordered_map<const TVornGrille*, const TBalanceGrille*> balanced;
        QStringList balancing;
        for (const TBalanceSystem& system : systems) {
            balancing << BalancingLine(system);
            for (const TBalanceGrille& g : system.Grilles)
                balanced[g.Grille] = &g;
        }
        // A building's lines: its totals, then its kind verdicts under the building rule, then one
        // BALANCING line per system.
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
                // Only a grille found in one of the building's systems gets a BALANCE line.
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
        // The index of the level's next queue entry; it advances at each matching closing line
        // until the queue runs out.
        size_t Next = 0;
        QString LastOpening;
    };
    Level levels[] = {
        {QLatin1String("<BUILDING "), QLatin1String("</BUILDING>"), &pending.Buildings},
        {QLatin1String("<ROOM "), QLatin1String("</ROOM>"), &pending.Rooms},
        {QLatin1String("<GRILLE "), QLatin1String("</GRILLE>"), &pending.Grilles},
    };
    QStringList out;
    // An estimate of the final size; lines beyond it only make the list grow.
    out.reserve(lines.size() +
                int(pending.Grilles.size() + 2 * pending.Rooms.size() + 2 * pending.Buildings.size()));
    for (QString& line : lines) {
        for (Level& level : levels) {
            // The prefixes end in a blank and must start the line, so "<BUILDINGS" never matches
            // and an indented opening is not seen.
            if (line.startsWith(level.Open)) {
                level.LastOpening = line;
            } else if (line == level.Close && level.Next < level.Queue->size()) {
                const Insertion& insertion = (*level.Queue)[level.Next++];
                // On a mismatch the entry is still used up, and its lines are dropped rather than
                // put into the wrong element.
                if (insertion.Opening == level.LastOpening)
                    out += insertion.Lines;
            }
        }
        // The closing line is appended after the inserted lines, so they land just inside the
        // element.
        out.append(std::move(line));
    }
    lines = std::move(out);
}
