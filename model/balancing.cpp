/*
 * Sorts a building's live grilles into supply and exhaust systems, either per room or for the
 * whole building, and works out each system's balancing figures: each grille's measured-to-design
 * ratio in thousandths, the index grille with the lowest ratio, the spread up to the highest
 * ratio, the fan step and each grille's target and adjustment. BalanceBuilding gathers the
 * grilles, AddSystem drops empty groups and Balance does the arithmetic. ThrottleOrder and
 * ProportionalKey only read a finished system.
 */
#include "model/balancing.h"

#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <algorithm>

namespace {

qint64 Amount(qint64 value) {
    return value < 0 ? -value : value;
}

// a / b < c / d for ratios with positive denominators.
bool RatioBelow(const TBalanceGrille& a, const TBalanceGrille& b) {
    // Cross-multiplying compares the exact ratios without dividing, and 128 bits keep the products
    // from overflowing; 90/100 against 120/150 compares 13500 with 12000, so 0.9 is not below 0.8.
    return __int128(a.RatioMeasured) * b.RatioDesign < __int128(b.RatioMeasured) * a.RatioDesign;
}

struct TRawGrille {
    const TVornRoom* Room;
    const TVornGrille* Grille;
};

TBalanceSystem Balance(TFlowKind kind, const TVornRoom* room, const std::vector<TRawGrille>& raw,
                       TFlowUnit unit) {
    TBalanceSystem system;
    system.Kind = kind;
    system.Room = room;
    qint64 designSum = 0; // tenths of m3/h
    qint64 measuredSum = 0;
    std::vector<qint64> designTenths;
    for (const TRawGrille& r : raw) {
        const TFlowComparison c = CompareGrille(*r.Grille, 0);
        TBalanceGrille g;
        g.Room = r.Room;
        g.Grille = r.Grille;
        g.Design = UnitTenths(c.DesignTenths, unit);
        designTenths.push_back(c.DesignTenths);
        if (c.HasMeasured) {
            g.HasMeasured = true;
            g.Measured = UnitTenths(c.MeasuredTenths, unit);
            g.Reversed = c.Reversed;
            ++system.MeasuredGrilles;
            // Both sums take only measured grilles, so the system ratio compares design and
            // measured flow over the same grilles.
            designSum += c.DesignTenths;
            measuredSum += c.MeasuredTenths;
            // A reversed grille, or one with no design flow, gets no ratio, so it can never become
            // the index or be throttled.
            if (!c.Reversed && c.DesignTenths != 0) {
                g.HasRatio = true;
                g.RatioMeasured = Amount(c.MeasuredTenths);
                g.RatioDesign = Amount(c.DesignTenths);
                // Thousandths rounded once: 90 measured on 100 design gives 900.
                g.Ratio = RoundedQuotient(__int128(g.RatioMeasured) * 1000, g.RatioDesign);
            }
        }
        system.Grilles.push_back(g);
    }
    system.DesignSum = UnitTenths(designSum, unit);
    system.MeasuredSum = UnitTenths(measuredSum, unit);
    if (designSum != 0) {
        system.HasSystemRatio = true;
        system.SystemRatio = RoundedQuotient(__int128(measuredSum) * 1000, designSum);
    }

    int lowest = -1;
    int highest = -1;
    for (int i = 0; i < int(system.Grilles.size()); ++i) {
        const TBalanceGrille& g = system.Grilles[size_t(i)];
        // A grille that reads 0 is blocked or broken: it needs mending, not balancing, and as the
        // index it would set every target to 0. It keeps its ratio of 0 % but is left out here.
        if (!g.HasRatio || g.RatioMeasured == 0)
            continue;
        // Strict comparisons keep the first grille met among equal ratios.
        if (lowest < 0 || RatioBelow(g, system.Grilles[size_t(lowest)]))
            lowest = i;
        if (highest < 0 || RatioBelow(system.Grilles[size_t(highest)], g))
            highest = i;
    }
    // With no grille fit to be the index, the system has no spread, fan step or targets.
    if (lowest < 0)
        return system;
    system.IndexGrille = lowest;
    TBalanceGrille& index = system.Grilles[size_t(lowest)];
    index.Index = true;
    const qint64 im = index.RatioMeasured;
    const qint64 id = index.RatioDesign;
    const TBalanceGrille& top = system.Grilles[size_t(highest)];
    system.HasSpread = true;
    // The highest ratio over the index's, less one, in thousandths: an index at 80/100 and a top
    // at 120/100 give (12000 - 8000) x 1000 / 8000 = 500.
    system.Spread =
        RoundedQuotient((__int128(top.RatioMeasured) * id - __int128(top.RatioDesign) * im) * 1000,
                        __int128(top.RatioDesign) * im);
    system.HasFanStep = true;
    // How far the index falls short of design, over what it measures: id 100 and im 80 give 20000
    // / 80 = 250.
    system.FanStep = RoundedQuotient((__int128(id) - im) * 1000, im);
    system.Proportional = system.Spread <= MaxProportionalSpread;
    // The target in the unit straight from the exact quotient design x im / id, rounded once; the
    // adjustment is the target less the measured flow as both are shown, so the columns add up.
    for (size_t i = 0; i < system.Grilles.size(); ++i) {
        TBalanceGrille& g = system.Grilles[i];
        g.HasTarget = true;
        // Each grille's target is its design flow scaled by the index's ratio: 200 design tenths
        // with im 80 and id 100 give 160 tenths.
        g.Target = UnitTenthsOfQuotient(__int128(designTenths[i]) * im, id, unit);
        if (g.HasMeasured) {
            g.HasAdjust = true;
            g.Adjust = g.Target - g.Measured;
        }
    }
    return system;
}

void AddSystem(std::vector<TBalanceSystem>& systems, TFlowKind kind, const TVornRoom* room,
               const std::vector<TRawGrille>& raw, TFlowUnit unit) {
    if (!raw.empty())
        systems.push_back(Balance(kind, room, raw, unit));
}

} // namespace

// Grilles whose ratio is strictly above the index's, highest ratio first; the index itself and
// zero readings are left out, and equal ratios keep their list order through the stable sort.
std::vector<int> TBalanceSystem::ThrottleOrder() const {
    std::vector<int> order;
    if (IndexGrille < 0)
        return order;
    const TBalanceGrille& index = Grilles[size_t(IndexGrille)];
    for (int i = 0; i < int(Grilles.size()); ++i)
        if (Grilles[size_t(i)].HasRatio && Grilles[size_t(i)].RatioMeasured != 0 &&
            RatioBelow(index, Grilles[size_t(i)]))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return RatioBelow(Grilles[size_t(b)], Grilles[size_t(a)]); });
    return order;
}

std::vector<TBalanceSystem> BalanceBuilding(const TVornBuilding& building, bool byRoom, TFlowUnit unit) {
    std::vector<TBalanceSystem> systems;
    std::vector<TRawGrille> supply;
    std::vector<TRawGrille> exhaust;
    // Deleted records stay in their lists until the project is written: skip them.
    for (int r = 0; r < building.ChildCount(); ++r) {
        const TVornRoom* room = building.RoomAt(r);
        if (!room || room->Deleted)
            continue;
        for (int g = 0; g < room->ChildCount(); ++g) {
            const TVornGrille* grille = room->GrilleAt(g);
            if (grille && !grille->Deleted)
                (GrilleKind(*grille) == TFlowKind::Supply ? supply : exhaust).push_back({room, grille});
        }
        // Clearing after each room gives every room its own systems, and the building-wide calls
        // below then add nothing; without byRoom the lists run on across all rooms and end in
        // systems with no room.
        if (byRoom) {
            AddSystem(systems, TFlowKind::Supply, room, supply, unit);
            AddSystem(systems, TFlowKind::Exhaust, room, exhaust, unit);
            supply.clear();
            exhaust.clear();
        }
    }
    AddSystem(systems, TFlowKind::Supply, nullptr, supply, unit);
    AddSystem(systems, TFlowKind::Exhaust, nullptr, exhaust, unit);
    return systems;
}

// Empty for a system without an index grille, as it has no spread to judge.
QString ProportionalKey(const TBalanceSystem& system) {
    if (system.IndexGrille < 0)
        return QString();
    return system.Proportional ? QStringLiteral("proportional") : QStringLiteral("not-proportional");
}
