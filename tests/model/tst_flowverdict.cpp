// Verdicts of measured against design (per grille, per kind of a room or building) and the
// report settings as the user's settings store keeps them.

#include "model/buildingtotals.h"
#include "model/flowfigures.h"
#include "model/flowverdict.h"
#include "model/report.h"
#include "model/reportsettings.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "platform/core/qtsettingsstore.h"
#include "platform/fakesettingsstore.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Checks how measured air flows are judged against design flows. This covers single grilles and,
// per kind (supply or exhaust), rooms and buildings, with deviations in tenths of a percent
// decided on exact quotients. It also covers how typed flows in other units become stored tenths
// and are shown again, and how report settings and tolerance profiles are read, checked and
// written through a settings store. AddGrille builds every grille under test. CompareGrille,
// CompareRoom and CompareBuilding take the tolerance in whole percent. NoFlow, a NaN, marks a
// grille that has no measured flow.
const double NoFlow = std::nan("");

// Creates a child of the room under the given name and treats it as a grille. Supply is derived by
// SupplyByFlow from the design and the grille's current Supply. A NaN measured value leaves
// HasMeasuredFlow and MeasuredFlow untouched. Any other value, zero included, marks the grille as
// measured.
TVornGrille* AddGrille(TVorn& room, const char* name, double design, double measured = NoFlow) {
    auto* g = static_cast<TVornGrille*>(room.CreateChild(QLatin1String(name)));
    g->DesignFlow = design;
    g->Supply = TVornGrille::SupplyByFlow(design, g->Supply);
    if (!std::isnan(measured)) {
        g->HasMeasuredFlow = true;
        g->MeasuredFlow = measured;
    }
    return g;
}

} // namespace

// Registers both types so they can serve as columns of data-driven rows and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(TFlowVerdict)
Q_DECLARE_METATYPE(TTolerances)

class TestFlowVerdict : public QObject {
    Q_OBJECT
private slots:
    void grille_data();
    void grille();
    void exactTies_data();
    void exactTies();
    void unitFigures_data();
    void unitFigures();
    void exactConversions();
    void roomPerKind();
    void buildingSkipsDeletedAndCountsByDesignKind();
    void verdictIdsAndKeys();
    void settingsDefaultsAndProfiles();
    void settingsRoundTripThroughTheUserStore();
    void settingsRefused_data();
    void settingsRefused();
};

// Difference is taken in the grille's own direction, and deviation is that difference over the
// design's size, in percent to one decimal. For an exhaust with design -60 and measured -50, the
// difference is 50 - 60 = -10 and the deviation -16.7 %. That lies past 15 %, so the verdict is
// TooLow.
void TestFlowVerdict::grille_data() {
    QTest::addColumn<bool>("supply");
    QTest::addColumn<double>("design");
    QTest::addColumn<double>("measured");
    QTest::addColumn<bool>("hasDeviation");
    QTest::addColumn<double>("deviation");
    QTest::addColumn<TFlowVerdict>("verdict");
    QTest::addColumn<double>("difference");
    using V = TFlowVerdict;
    QTest::newRow("within") << true << 100.0 << 105.0 << true << 5.0 << V::WithinTolerance << 5.0;
    // 23 against 20 is exactly +15 %, and the row expects it inside a 15 % tolerance, so the bound
    // is inclusive.
    QTest::newRow("edge +15 is within") << true << 20.0 << 23.0 << true << 15.0 << V::WithinTolerance << 3.0;
    QTest::newRow("+15.1 too high") << true << 100.0 << 115.1 << true << 15.1 << V::TooHigh << 15.1;
    QTest::newRow("edge -15 within") << false << -20.0 << -17.0 << true << -15.0 << V::WithinTolerance
                                     << -3.0;
    QTest::newRow("exhaust -16.7 too low") << false << -60.0 << -50.0 << true << -16.7 << V::TooLow << -10.0;
    QTest::newRow("exhaust +50 too high") << false << -80.0 << -120.0 << true << 50.0 << V::TooHigh << 40.0;
    // Measured against the exhaust direction: the difference is -5 - 60 = -65 and the deviation
    // -65 / 60 = -108.3 %.
    QTest::newRow("reversed exhaust") << false << -60.0 << 5.0 << true << -108.3 << V::Reversed << -65.0;
    QTest::newRow("reversed supply") << true << 50.0 << -50.0 << true << -200.0 << V::Reversed << -100.0;
    // Zero measured is -100 % and only TooLow. Reversed needs a flow that actually runs the other
    // way.
    QTest::newRow("measured 0 is -100, not reversed")
        << true << 50.0 << 0.0 << true << -100.0 << V::TooLow << -50.0;
    QTest::newRow("not measured") << true << 40.0 << NoFlow << false << 0.0 << V::NotMeasured << -40.0;
    // With design 0 there is no percentage, so no deviation. The verdict follows the measured flow
    // alone: zero is within, along the kind is TooHigh, against it is Reversed.
    QTest::newRow("design 0 measured 0") << false << 0.0 << 0.0 << false << 0.0 << V::WithinTolerance << 0.0;
    QTest::newRow("design 0 blows its kind") << false << 0.0 << -5.0 << false << 0.0 << V::TooHigh << 5.0;
    QTest::newRow("design 0 blows the other kind")
        << false << 0.0 << 5.0 << false << 0.0 << V::Reversed << -5.0;
    // Flows as the card keeps them: -0.04 is kept as -0.0, a measured 0.
    QTest::newRow("kept flows") << true << 100.04 << 115.04 << true << 15.0 << V::WithinTolerance << 15.0;
}

// Builds one grille named by the row's kind and checks that GrilleKind reads that kind back. It
// then compares at 15 %. Difference is checked only when a flow was measured, and the Reversed
// flag must agree with the Reversed verdict.
void TestFlowVerdict::grille() {
    QFETCH(bool, supply);
    QFETCH(double, design);
    QFETCH(double, measured);
    QFETCH(bool, hasDeviation);
    QFETCH(double, deviation);
    QFETCH(TFlowVerdict, verdict);
    QFETCH(double, difference);
    TVornRoom room(QStringLiteral("R"), nullptr);
    TVornGrille* g = AddGrille(room, supply ? "SUPPLY1" : "EXHAUST1", design, measured);
    QCOMPARE(GrilleKind(*g), supply ? TFlowKind::Supply : TFlowKind::Exhaust);
    const TFlowComparison c = CompareGrille(*g, 15);
    QCOMPARE(c.Verdict, verdict);
    QCOMPARE(c.HasDeviation, hasDeviation);
    QCOMPARE(c.Deviation, deviation);
    QCOMPARE(c.HasMeasured, !std::isnan(measured));
    if (c.HasMeasured)
        QCOMPARE(c.Difference(), difference);
    QCOMPARE(c.Reversed, verdict == TFlowVerdict::Reversed);
}

// Deviations on the tie between two tenths, decided on the exact quotient and rounded half away
// from zero: binary floating point put 230.1 / 200 a hair below +15.05 % and let it pass. A
// grille, a room's total and a building's total each, in both kinds.
void TestFlowVerdict::exactTies_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<QList<double>>("designs");
    QTest::addColumn<QList<double>>("measured");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("deviation");
    QTest::addColumn<TFlowVerdict>("verdict");
    using V = TFlowVerdict;
    using L = QList<double>;
    // 230.1 / 200 is exactly 1.1505, a +15.05 % tie. Rounded half away from zero it is +15.1, past
    // 15. 1150.5 / 1000 is the same tie with other figures.
    QTest::newRow("grille 200/230.1") << "grille" << L{200.0} << L{230.1} << 15 << "+15.1" << V::TooHigh;
    QTest::newRow("grille 1000/1150.5") << "grille" << L{1000.0} << L{1150.5} << 15 << "+15.1" << V::TooHigh;
    QTest::newRow("grille 200/169.9") << "grille" << L{200.0} << L{169.9} << 15 << "-15.1" << V::TooLow;
    // An exhaust tie at a 10 % tolerance: 179.9 / 200 is a -10.05 % deviation, which rounds to
    // -10.1.
    QTest::newRow("grille -200/-179.9") << "grille" << L{-200.0} << L{-179.9} << 10 << "-10.1" << V::TooLow;
    // The same -15.1 passes once the tolerance is 16 %.
    QTest::newRow("grille 200/169.9 at 16 %")
        << "grille" << L{200.0} << L{169.9} << 16 << "-15.1" << V::WithinTolerance;
    // The room total reaches the same 230.1 against 200 as a sum of two grilles.
    QTest::newRow("room 100+100/115+115.1")
        << "room" << L{100.0, 100.0} << L{115.0, 115.1} << 15 << "+15.1" << V::TooHigh;
    QTest::newRow("room -150-50/-127.4-42.5")
        << "room" << L{-150.0, -50.0} << L{-127.4, -42.5} << 15 << "-15.1" << V::TooLow;
    QTest::newRow("building -100-100/-90-89.9")
        << "building" << L{-100.0, -100.0} << L{-90.0, -89.9} << 10 << "-10.1" << V::TooLow;
    // Supply and exhaust in one room. The first design is supply, so the building's supply total
    // is judged: +15.1 against 10 %.
    QTest::newRow("building, both kinds")
        << "building" << L{200.0, -200.0} << L{230.1, -179.9} << 10 << "+15.1" << V::TooHigh;
}

// Builds one room inside a building, with a grille per design named by the design's sign. It takes
// the comparison at the level the row names, for the kind of the first design. The signed text of
// DeviationTenths must equal the row's text, and Deviation must equal that text read as a double,
// so the integer and floating forms agree.
void TestFlowVerdict::exactTies() {
    QFETCH(QString, level);
    QFETCH(QList<double>, designs);
    QFETCH(QList<double>, measured);
    QFETCH(int, tolerance);
    QFETCH(QString, deviation);
    QFETCH(TFlowVerdict, verdict);
    TVornBuilding building(QStringLiteral("B"), nullptr);
    auto* room = static_cast<TVornRoom*>(building.CreateChild(QStringLiteral("R")));
    for (int i = 0; i < designs.size(); ++i)
        AddGrille(*room, designs[i] > 0 ? "SUPPLY" : "EXHAUST", designs[i], measured[i]);
    const TFlowKind kind = designs[0] > 0 ? TFlowKind::Supply : TFlowKind::Exhaust;
    TFlowComparison c;
    if (level == QLatin1String("grille"))
        c = CompareGrille(*room->GrilleAt(0), tolerance);
    else if (level == QLatin1String("room"))
        c = CompareRoom(*room, tolerance).Of(kind);
    else
        c = CompareBuilding(building, tolerance).Of(kind);
    QCOMPARE(SignedTenths(c.DeviationTenths), deviation);
    QCOMPARE(c.Verdict, verdict);
    QCOMPARE(c.Deviation, deviation.toDouble());
}

// A design typed in l/s or CFM is read exactly and kept as the card keeps it; every place that
// shows it again shows the same tenth, rounded once half away from zero: the card line, the
// grid and panel text and the report document's figure.
void TestFlowVerdict::unitFigures_data() {
    // Columns: the unit code given to both FlowUnitOf and SetFlowUnit, the text typed, the card
    // line in m3/h, and the figure shown again in the chosen unit. For 8,25 l/s the card keeps
    // 8.25 × 3.6 = 29.7 m3/h. Shown back, 29.7 / 3.6 = 8.25 is a tie, which rounds to 8.3.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cardLine");
    QTest::addColumn<QString>("shown");
    QTest::newRow("8,25 l/s") << 2 << "8,25"
                              << "+29.7"
                              << "+8.3";
    QTest::newRow("12,25 l/s") << 2 << "12,25"
                               << "+44.1"
                               << "+12.3";
    QTest::newRow("8.25 l/s") << 2 << "8.25"
                              << "+29.7"
                              << "+8.3";
    // 0.025 l/s is 0.09 m3/h, kept as the tenth 0.1. Shown back in l/s, 0.1 / 3.6 is about 0.028,
    // which prints as +0.0.
    QTest::newRow("0,025 l/s is a tenth") << 2 << "0,025"
                                          << "+0.1"
                                          << "+0.0";
    QTest::newRow("37500 CFM: a half in m3/h") << 3 << "37500"
                                               << "+63713.3"
                                               << "+37500.0";
    QTest::newRow("1 CFM") << 3 << "1"
                           << "+1.7"
                           << "+1.0";
    // 0,25 m3/h is 2.5 tenths, kept as 3 by rounding half away from zero.
    QTest::newRow("0,25 m3/h: a half") << 1 << "0,25"
                                       << "+0.3"
                                       << "+0.3";
    QTest::newRow("1e3 m3/h") << 1 << "1e3"
                              << "+1000.0"
                              << "+1000.0";
}

// The tenths used below come from the second read. The typed minus must therefore leave the value
// positive, or the card line could not start with a plus. The tenths become the design and
// measured flow of one supply grille. The card line, the grid cell with a comma decimal, the
// building total and the report attributes must then all carry the same tenth.
void TestFlowVerdict::unitFigures() {
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(QString, cardLine);
    QFETCH(QString, shown);
    const TFlowUnit u = FlowUnitOf(unit);
    qint64 tenths = -1;
    QVERIFY(ReadFlowEntryTenths(typed, u, tenths));
    QVERIFY(ReadFlowEntryTenths(u'-' + typed, u, tenths)); // the sign is the grille's, not typed

    TVornProject project(QStringLiteral("P"), nullptr);
    project.SetFlowUnit(unit);
    auto* building = static_cast<TVornBuilding*>(project.CreateChild(QStringLiteral("B")));
    auto* room = static_cast<TVornRoom*>(building->CreateChild(QStringLiteral("R")));
    TVornGrille* grille = AddGrille(*room, "SUPPLY1", TenthsFlow(tenths), TenthsFlow(tenths));
    QCOMPARE(TVorn::FormatFlow(grille->DesignFlow), cardLine);
    // The grid's cell and the panel's totals.
    QCOMPARE(ShownFlowWithSign(false, grille->DesignFlow, u, u','), QString(shown).replace(u'.', u','));
    // Fills the building's totals, which DesignIn is read from on the next line.
    ComputeBuildingTotals(*building);
    QCOMPARE(ShownFlowWithSign(false, building->DesignIn, u, u'.'), shown);
    // The report document carries the figure as shown.
    const QString document = ReportDocument(project, false);
    QVERIFY(document.contains(QStringLiteral("shown-design=\"%1\" shown-flow=\"%1\"").arg(shown)));
    QVERIFY(document.contains(QStringLiteral("design-supply=\"%1\"").arg(shown)));
}

// The conversions against the exact fractions on every tenth up to 1000 m3/h, in both
// directions: what is shown, typed back, is kept as it was.
void TestFlowVerdict::exactConversions() {
    // Goes over every tenth t of m3/h from -1000.0 to 1000.0. Converting to tenths of l/s must
    // give the integer nearest to 10t / 36.
    for (qint64 t = -10000; t <= 10000; ++t) {
        const qint64 ls = UnitTenths(t, TFlowUnit::LitresPerSecond);
        // ls / 10 l/s = t / 36 ... exactly: |36 ls - 10 t| <= 18.
        QVERIFY(std::abs(36 * ls - 10 * t) <= 18);
        // On an exact tie the result must lie away from zero. For example, t = 9 (0.9 m3/h = 0.25
        // l/s) gives 36 × 3 - 90 = 18, and 108 > 90, so the result is 3.
        if (std::abs(36 * ls - 10 * t) == 18)
            QCOMPARE(std::abs(ls) * 36 > std::abs(t) * 10, true); // half away from zero
        // A tenth stored as a flow double and read back as tenths must give the same integer.
        QCOMPARE(FlowTenths(TenthsFlow(t)), t);
    }
    // The quick path agrees with the exact one on values that are no tenths: random values of
    // every size a card stores, and the doubles on and around each half of a tenth.
    QRandomGenerator random(20261214);
    // The fixed seed keeps each run the same. The scale runs from 10^-2 up to 10^13, because
    // bounded excludes its upper end.
    for (int i = 0; i < 200000; ++i) {
        const double scale = std::pow(10.0, random.bounded(-2, 14));
        const double value = (random.generateDouble() * 2.0 - 1.0) * scale;
        QCOMPARE(FlowTenths(value), FlowTenthsExactly(value));
    }
    // Every seventh half-tenth from -2000.0 to 2000.0, plus its neighbouring doubles toward zero
    // and in each direction. This is where a rounding shortcut and the exact rounding can part.
    for (qint64 t = -20000; t <= 20000; t += 7) {
        const double half = (double(t) + 0.5) / 10.0;
        for (double v :
             {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300), std::nextafter(half, -1e300)})
            QCOMPARE(FlowTenths(v), FlowTenthsExactly(v));
    }
    // 0,05 m3/h is half a tenth and reads as 1. Spaces around the number are accepted.
    qint64 back = 0;
    QVERIFY(ReadFlowEntryTenths(QStringLiteral("0,05"), TFlowUnit::CubicMetresPerHour, back));
    QCOMPARE(back, 1);
    QVERIFY(ReadFlowEntryTenths(QStringLiteral(" 12,5 "), TFlowUnit::CubicMetresPerHour, back));
    QCOMPARE(back, 125);
    // Empty text, letters, two separators, a bare exponent, trailing letters, inf, nan and a lone
    // comma must all be refused.
    for (const char* bad : {"", "x", "1,2,3", "1e", "12a", "inf", "nan", ","})
        QVERIFY2(!ReadFlowEntryTenths(QLatin1String(bad), TFlowUnit::LitresPerSecond, back), bad);
    // Zero prints with a plus sign. Small negatives that round to zero also print +0.0, never
    // -0.0.
    QCOMPARE(SignedTenths(0), QStringLiteral("+0.0"));
    QCOMPARE(SignedTenths(-5), QStringLiteral("-0.5"));
    QCOMPARE(ShownFlowWithSign(true, -0.01, TFlowUnit::CubicFeetPerMinute, u'.'), QStringLiteral("+0.0"));
    QCOMPARE(ShownFlow(-0.04, TFlowUnit::CubicMetresPerHour), QStringLiteral("+0.0"));
}

// A room part measured: the measured flows against the design of the same grilles, "incomplete"
// while one is missing, counts of each kind; a kind without grilles has no comparison.
void TestFlowVerdict::roomPerKind() {
    // DesignAll counts every supply grille (250), but the comparison uses only measured ones. 155
    // against 150 is +3.3 %, inside 15 %, yet the verdict is Incomplete because SUPPLY2 has no
    // measurement.
    TVornRoom room(QStringLiteral("CLASSROOM1"), nullptr);
    AddGrille(room, "SUPPLY1", 100.0, 104.0);
    AddGrille(room, "SUPPLY2", 100.0); // not measured
    AddGrille(room, "SUPPLY3", 50.0, 51.0);
    TKindComparisons c = CompareRoom(room, 15);
    QCOMPARE(c.Supply.Grilles, 3);
    QCOMPARE(c.Supply.MeasuredGrilles, 2);
    QCOMPARE(c.Supply.DesignAll, 250.0);
    QCOMPARE(c.Supply.Design, 150.0);
    QCOMPARE(c.Supply.Measured, 155.0);
    QCOMPARE(c.Supply.Deviation, 3.3);
    QCOMPARE(c.Supply.Verdict, TFlowVerdict::Incomplete);
    QVERIFY(!c.Exhaust.Compared());
    QVERIFY(c.Supply.Compared());

    room.ChildAt(1)->Deleted = true; // the unmeasured grille goes: the rest is judged
    // Once SUPPLY2 is deleted, Grilles counts only the two live grilles, and with every live
    // grille measured the verdict is WithinTolerance.
    c = CompareRoom(room, 15);
    QCOMPARE(c.Supply.Grilles, 2);
    QCOMPARE(c.Supply.Verdict, TFlowVerdict::WithinTolerance);

    // A kind with no grille measured at all is NotMeasured, not Incomplete, and carries no
    // deviation.
    TVornRoom none(QStringLiteral("STORE"), nullptr);
    AddGrille(none, "EXHAUST1", -40.0);
    c = CompareRoom(none, 15);
    QCOMPARE(c.Exhaust.Verdict, TFlowVerdict::NotMeasured);
    QCOMPARE(c.Exhaust.MeasuredGrilles, 0);
    QVERIFY(!c.Exhaust.HasDeviation);
}

// A reversed exhaust counts in exhaust, where its +5 pulls the total down; the building's sums
// are the sums of its rooms', per kind of design.
void TestFlowVerdict::buildingSkipsDeletedAndCountsByDesignKind() {
    // Room A holds a supply at design and an exhaust with design -60 and measured +5. Room B holds
    // an exhaust at design. GONE is deleted, so its 500 design and poor measurement never count.
    TVornBuilding building(QStringLiteral("MAIN"), nullptr);
    auto* a = building.CreateChild(QStringLiteral("A"));
    AddGrille(*a, "SUPPLY1", 100.0, 100.0);
    AddGrille(*a, "EXHAUST1", -60.0, 5.0);
    auto* b = building.CreateChild(QStringLiteral("B"));
    AddGrille(*b, "EXHAUST1", -40.0, -40.0);
    auto* gone = building.CreateChild(QStringLiteral("GONE"));
    AddGrille(*gone, "SUPPLY1", 500.0, 1.0);
    gone->Deleted = true;
    // Exhaust design is -60 - 40 = -100 and measured +5 - 40 = -35. In the exhaust direction that
    // is 35 against 100, -65 %, so TooLow at 10 %. The building total is TooLow even though A's
    // grille alone is Reversed.
    const TKindComparisons c = CompareBuilding(building, 10);
    QCOMPARE(c.Supply.Grilles, 1);
    QCOMPARE(c.Supply.Verdict, TFlowVerdict::WithinTolerance);
    QCOMPARE(c.Exhaust.Grilles, 2);
    QCOMPARE(c.Exhaust.Design, -100.0);
    QCOMPARE(c.Exhaust.Measured, -35.0);
    QCOMPARE(c.Exhaust.Deviation, -65.0);
    QCOMPARE(c.Exhaust.Verdict, TFlowVerdict::TooLow);
    const TKindComparisons ra = CompareRoom(*static_cast<TVornRoom*>(a), 10);
    const TKindComparisons rb = CompareRoom(*static_cast<TVornRoom*>(b), 10);
    // Per kind, the measured sums of the two live rooms must equal the building's, so GONE adds
    // nothing.
    QCOMPARE(ra.Exhaust.Measured + rb.Exhaust.Measured, c.Exhaust.Measured);
    QCOMPARE(ra.Supply.Measured + rb.Supply.Measured, c.Supply.Measured);
    QCOMPARE(ra.Exhaust.Verdict, TFlowVerdict::Reversed);
}

// Each case gives a verdict's text id, short key, whether it is out of tolerance, and whether it
// needs measuring again. WithinTolerance is the only one needing neither. NotMeasured and
// Incomplete need measuring without being out of tolerance.
void TestFlowVerdict::verdictIdsAndKeys() {
    const QList<std::tuple<TFlowVerdict, const char*, const char*, bool, bool>> cases = {
        {TFlowVerdict::WithinTolerance, "WITHIN_TOLERANCE", "ok", false, false},
        {TFlowVerdict::TooHigh, "TOO_HIGH", "high", true, true},
        {TFlowVerdict::TooLow, "TOO_LOW", "low", true, true},
        {TFlowVerdict::Reversed, "REVERSED", "reversed", true, true},
        {TFlowVerdict::NotMeasured, "NOT_MEASURED", "none", false, true},
        {TFlowVerdict::Incomplete, "INCOMPLETE", "incomplete", false, true},
    };
    for (const auto& [verdict, id, key, out, again] : cases) {
        QCOMPARE(VerdictTextId(verdict), QLatin1String(id));
        QCOMPARE(VerdictKey(verdict), QLatin1String(key));
        QCOMPARE(OutOfTolerance(verdict), out);
        QCOMPARE(NeedsMeasuring(verdict), again);
    }
}

// An empty store refuses nothing and gives default settings: no letterhead, room tolerance 15 and
// building tolerance 10. Tight gives 10 and 10, and Custom returns the stored custom pair.
// ProfileFromName trims spaces and matches whatever the case; an unknown name returns false.
void TestFlowVerdict::settingsDefaultsAndProfiles() {
    TFakeSettingsStore empty;
    const TReadReportSettings read = ReadReportSettings(empty);
    QVERIFY(read.Refused.isEmpty());
    QCOMPARE(read.Settings, TReportSettings());
    QVERIFY(!read.Settings.HasLetterhead());
    QCOMPARE(read.Settings.Tolerances(), (TTolerances{15, 10}));

    TReportSettings s;
    s.Profile = TToleranceProfile::Tight;
    QCOMPARE(s.Tolerances(), (TTolerances{10, 10}));
    s.Profile = TToleranceProfile::Custom;
    s.Custom = {7, 3};
    QCOMPARE(s.Tolerances(), (TTolerances{7, 3}));

    TToleranceProfile p = TToleranceProfile::EN12599;
    QVERIFY(ProfileFromName(QStringLiteral(" tight "), p));
    QCOMPARE(p, TToleranceProfile::Tight);
    QVERIFY(!ProfileFromName(QStringLiteral("DIN"), p));
}

// Written and read through the user's store (an INI file here): texts with markup characters,
// lines and non-ASCII come back whole; the values lie in the group Report.
void TestFlowVerdict::settingsRoundTripThroughTheUserStore() {
    // The settings go to an INI file in a temporary directory. A second store opened on the same
    // path reads them back, so the check passes through the file.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Vornix.ini"));
    TQtSettingsStore store(ini);
    TReportSettings s;
    s.Company = QStringLiteral("Müller & Söhne <Lüftung>");
    s.Address = QStringLiteral("Hauptstraße 1\n12345 Köln");
    s.Logo = QStringLiteral("/home/user/logo.svg");
    s.Technician = QStringLiteral("J. Vos");
    s.Instrument = QStringLiteral("FlowHood 2 / SN 0042");
    s.CalibrationDate = QStringLiteral("01-03-2026");
    s.Profile = TToleranceProfile::Custom;
    s.Custom = {12, 8};
    QVERIFY(WriteReportSettings(store, s));
    const TReadReportSettings read = ReadReportSettings(TQtSettingsStore(ini));
    QVERIFY(read.Refused.isEmpty());
    QCOMPARE(read.Settings, s);
    QCOMPARE(read.Settings.Tolerances(), (TTolerances{12, 8}));
    // Raw QSettings shows the stored layout: the profile name in upper case and the room tolerance
    // as an integer, under the Report group.
    QSettings raw(ini, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("Report/Profile")).toString(), QStringLiteral("CUSTOM"));
    QCOMPARE(raw.value(QStringLiteral("Report/RoomTolerance")).toInt(), 12);
}

// Rows give the stored room tolerance and profile, whether that room value may be written, the
// keys refused on reading, and the tolerances read. 1 and 50 are the edges and pass, and a
// lower-case profile name is accepted. An unknown profile is refused and the defaults 15 and 10
// apply in place of the stored values.
void TestFlowVerdict::settingsRefused_data() {
    QTest::addColumn<QVariant>("room");
    QTest::addColumn<QVariant>("profile");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<TTolerances>("tolerances");
    const QStringList room{QStringLiteral("Report/RoomTolerance")};
    const QStringList profile{QStringLiteral("Report/Profile")};
    // A refused room tolerance drops only itself: the building's stored 20 % stands.
    QTest::newRow("0") << QVariant(0) << QVariant(QStringLiteral("CUSTOM")) << false << room
                       << TTolerances{15, 20};
    QTest::newRow("80") << QVariant(80) << QVariant(QStringLiteral("CUSTOM")) << false << room
                        << TTolerances{15, 20};
    QTest::newRow("1") << QVariant(1) << QVariant(QStringLiteral("CUSTOM")) << true << QStringList()
                       << TTolerances{1, 20};
    QTest::newRow("50") << QVariant(50) << QVariant(QStringLiteral("custom")) << true << QStringList()
                        << TTolerances{50, 20};
    QTest::newRow("text") << QVariant(QStringLiteral("ten")) << QVariant(QStringLiteral("CUSTOM")) << false
                          << room << TTolerances{15, 20};
    QTest::newRow("unknown profile") << QVariant(12) << QVariant(QStringLiteral("DIN")) << true << profile
                                     << TTolerances{15, 10};
}

// A stored value outside 1-50 reads as refused and as the standard's figure, the other tolerance
// as stored; the same value cannot be written.
void TestFlowVerdict::settingsRefused() {
    // Fills a fake store with the row's values and a building tolerance of 20, reads it, and
    // checks the refusals and tolerances. Rows with a number then build Custom settings from that
    // room value. CheckReportSettings, WriteReportSettings and the store's write count must all
    // agree on whether it may be written.
    QFETCH(QVariant, room);
    QFETCH(QVariant, profile);
    QFETCH(bool, writable);
    QFETCH(QStringList, refused);
    QFETCH(TTolerances, tolerances);
    TFakeSettingsStore store;
    store.Values[QStringLiteral("Report/Profile")] = profile;
    store.Values[QStringLiteral("Report/RoomTolerance")] = room;
    store.Values[QStringLiteral("Report/BuildingTolerance")] = 20;
    const TReadReportSettings read = ReadReportSettings(store);
    QCOMPARE(read.Refused, refused);
    QCOMPARE(read.Settings.Tolerances(), tolerances);

    // Only an integer can go into the custom pair, so the text row ends after reading.
    if (room.typeId() != QMetaType::Int)
        return;
    TReportSettings s;
    s.Profile = TToleranceProfile::Custom;
    s.Custom = {room.toInt(), 20};
    QCOMPARE(CheckReportSettings(s).isEmpty(), writable);
    TFakeSettingsStore target;
    QCOMPARE(WriteReportSettings(target, s), writable);
    QCOMPARE(target.Writes > 0, writable);
}

QTEST_GUILESS_MAIN(TestFlowVerdict)
#include "tst_flowverdict.moc"
