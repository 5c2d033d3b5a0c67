// The figures of the proportional balancing method: ratios, the index grille, targets,
// adjustments, the system ratio, spread and fan step, per building and per room.

#include "model/balancing.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornroom.h"

#include <QtTest>

namespace {

// Grilles as "design/measured" separated by spaces, in m3/h; "-" for an unmeasured flow.
void AddGrilles(TVorn& room, const QString& grilles) {
    int n = 0;
    for (const QString& item : grilles.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'/');
        const double design = parts[0].toDouble();
        auto* g = static_cast<TVornGrille*>(room.CreateChild(
            (design < 0 ? QStringLiteral("EXHAUST") : QStringLiteral("SUPPLY")) + QString::number(++n)));
        g->DesignFlow = design;
        g->Supply = TVornGrille::SupplyByFlow(design, g->Supply);
        if (parts[1] != u'-') {
            g->HasMeasuredFlow = true;
            g->MeasuredFlow = parts[1].toDouble();
        }
    }
}

QString Percent(bool has, qint64 tenths) {
    return has ? TenthsDigits(tenths) : QStringLiteral("-");
}

QString Flow(bool has, qint64 tenths) {
    return has ? SignedTenths(tenths) : QStringLiteral("-");
}

} // namespace

class TestBalancing : public QObject {
    Q_OBJECT
private slots:
    void system_data();
    void system();
    void perRoomSystems();
    void throttleOrderLargestRatioFirst();
};

void TestBalancing::system_data() {
    QTest::addColumn<QString>("grilles");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("ratios");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("targets");
    QTest::addColumn<QString>("adjusts");
    QTest::addColumn<QString>("sums"); // design, measured, system ratio
    QTest::addColumn<QString>("spread");
    QTest::addColumn<QString>("fanStep");
    QTest::addColumn<QString>("verdict");

    // 80, 90, 100 and 120 %, an unmeasured and a reversed grille: the 80 % grille is the index;
    // every grille gets a target, the reversed one an adjustment that turns it round.
    QTest::newRow("mixed supply") << "200/160 100/90 150/150 50/60 80/- 60/-20" << 1
                                  << "80.0 90.0 100.0 120.0 - -" << 0
                                  << "+160.0 +80.0 +120.0 +40.0 +64.0 +48.0"
                                  << "+0.0 -10.0 -30.0 -20.0 - +68.0"
                                  << "+560.0 +440.0 78.6"
                                  << "50.0"
                                  << "25.0"
                                  << "not-proportional";
    QTest::newRow("exhaust within 10 %") << "-100/-95 -100/-100" << 1 << "95.0 100.0" << 0 << "-95.0 -95.0"
                                         << "+0.0 +5.0"
                                         << "-200.0 -195.0 97.5"
                                         << "5.3"
                                         << "5.3"
                                         << "proportional";
    // Equal ratios: the first in the grid's order is the index.
    QTest::newRow("tie") << "100/90 200/180 50/95" << 1 << "90.0 90.0 190.0" << 0 << "+90.0 +180.0 +45.0"
                         << "+0.0 +0.0 -50.0"
                         << "+350.0 +365.0 104.3"
                         << "111.1"
                         << "11.1"
                         << "not-proportional";
    // Shown alike (90.3 %), but 271/300 is below 903.4/1000: the exact ratio decides.
    QTest::newRow("tie only as shown") << "1000/903.4 300/271" << 1 << "90.3 90.3" << 1 << "+903.3 +271.0"
                                       << "-0.1 +0.0"
                                       << "+1300.0 +1174.4 90.3"
                                       << "0.0"
                                       << "10.7"
                                       << "proportional";
    QTest::newRow("nothing measured") << "100/- 50/-" << 1 << "- -" << -1 << "- -"
                                      << "- -"
                                      << "+0.0 +0.0 -"
                                      << "-"
                                      << "-"
                                      << "";
    // A grille that reads 0 is blocked: it has a ratio of 0 % but is not the index.
    QTest::newRow("blocked grille") << "100/0 100/80 100/88" << 1 << "0.0 80.0 88.0" << 1
                                    << "+80.0 +80.0 +80.0"
                                    << "+80.0 +0.0 -8.0"
                                    << "+300.0 +168.0 56.0"
                                    << "10.0"
                                    << "25.0"
                                    << "proportional";
    // A design of 0 has no ratio and a target of 0.
    QTest::newRow("design 0") << "0/5 100/50" << 1 << "- 50.0" << 1 << "+0.0 +50.0"
                              << "-5.0 +0.0"
                              << "+100.0 +55.0 55.0"
                              << "0.0"
                              << "100.0"
                              << "proportional";
    // l/s: 29.7 m3/h is 8.25 l/s, shown 8.3; the target is rounded once from the exact quotient.
    QTest::newRow("litres per second") << "36/29.7 72/72" << 2 << "82.5 100.0" << 0 << "+8.3 +16.5"
                                       << "+0.0 -3.5"
                                       << "+30.0 +28.3 94.2"
                                       << "21.2"
                                       << "21.2"
                                       << "not-proportional";
}

void TestBalancing::system() {
    QFETCH(QString, grilles);
    QFETCH(int, unit);
    TVornBuilding building(QStringLiteral("MAIN"), nullptr);
    AddGrilles(*building.CreateChild(QStringLiteral("A")), grilles);
    const std::vector<TBalanceSystem> systems = BalanceBuilding(building, false, FlowUnitOf(unit));
    QCOMPARE(systems.size(), size_t(1));
    const TBalanceSystem& s = systems[0];
    QStringList ratios, targets, adjusts;
    int index = -1;
    for (size_t i = 0; i < s.Grilles.size(); ++i) {
        const TBalanceGrille& g = s.Grilles[i];
        ratios << Percent(g.HasRatio, g.Ratio);
        targets << Flow(g.HasTarget, g.Target);
        adjusts << Flow(g.HasAdjust, g.Adjust);
        if (g.Index) {
            QCOMPARE(index, -1);
            index = int(i);
        }
    }
    QTEST(ratios.join(u' '), "ratios");
    QTEST(index, "index");
    QCOMPARE(s.IndexGrille, index);
    QTEST(targets.join(u' '), "targets");
    QTEST(adjusts.join(u' '), "adjusts");
    QTEST(QStringList({SignedTenths(s.DesignSum), SignedTenths(s.MeasuredSum),
                       Percent(s.HasSystemRatio, s.SystemRatio)})
              .join(u' '),
          "sums");
    QTEST(Percent(s.HasSpread, s.Spread), "spread");
    QTEST(Percent(s.HasFanStep, s.FanStep), "fanStep");
    QTEST(ProportionalKey(s), "verdict");
}

void TestBalancing::perRoomSystems() {
    TVornBuilding building(QStringLiteral("MAIN"), nullptr);
    AddGrilles(*building.CreateChild(QStringLiteral("A")), QStringLiteral("100/90 100/95 -50/-50"));
    AddGrilles(*building.CreateChild(QStringLiteral("B")), QStringLiteral("100/85 100/100"));
    auto* gone = building.CreateChild(QStringLiteral("GONE"));
    AddGrilles(*gone, QStringLiteral("100/10"));
    gone->Deleted = true;

    // The building: one supply system over both rooms, its index in room B.
    const std::vector<TBalanceSystem> whole = BalanceBuilding(building, false, TFlowUnit::CubicMetresPerHour);
    QCOMPARE(whole.size(), size_t(2));
    QCOMPARE(whole[0].Kind, TFlowKind::Supply);
    QCOMPARE(whole[0].Room, nullptr);
    QCOMPARE(whole[0].Grilles.size(), size_t(4));
    QCOMPARE(whole[0].IndexGrille, 2);
    QCOMPARE(whole[0].Grilles[0].Target, 850);
    QCOMPARE(whole[1].Kind, TFlowKind::Exhaust);
    QCOMPARE(whole[1].Grilles.size(), size_t(1));

    // Per room: each room's kinds in the rooms' order, each with its own index and targets.
    const std::vector<TBalanceSystem> rooms = BalanceBuilding(building, true, TFlowUnit::CubicMetresPerHour);
    QCOMPARE(rooms.size(), size_t(3));
    QCOMPARE(rooms[0].Room->Name, QStringLiteral("A"));
    QCOMPARE(rooms[0].Kind, TFlowKind::Supply);
    QCOMPARE(rooms[0].IndexGrille, 0);
    QCOMPARE(rooms[0].Grilles[1].Target, 900);
    QCOMPARE(rooms[0].FanStep, 111);
    QCOMPARE(rooms[1].Kind, TFlowKind::Exhaust);
    QCOMPARE(rooms[1].Grilles[0].Ratio, 1000);
    QCOMPARE(rooms[2].Room->Name, QStringLiteral("B"));
    QCOMPARE(rooms[2].IndexGrille, 0);
    QCOMPARE(rooms[2].Spread, 176);
    QVERIFY(!rooms[2].Proportional);
}

void TestBalancing::throttleOrderLargestRatioFirst() {
    TVornBuilding building(QStringLiteral("MAIN"), nullptr);
    // 80 %, 120 %, 90 %, 120 %, 100 %, unmeasured, blocked, and the index's equal.
    AddGrilles(*building.CreateChild(QStringLiteral("A")),
               QStringLiteral("100/80 100/120 100/90 50/60 100/100 100/- 100/0 50/40"));
    const std::vector<TBalanceSystem> systems =
        BalanceBuilding(building, false, TFlowUnit::CubicMetresPerHour);
    QCOMPARE(systems[0].ThrottleOrder(), std::vector<int>({1, 3, 4, 2}));
}

QTEST_APPLESS_MAIN(TestBalancing)
#include "tst_balancing.moc"
