// The project record: defaults, units, the project data file and the five list files, copying,
// and that a project never stored removes nothing from storage.

#include "model/generatednames.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"
#include "testcatalogue.h"
#include "testtree.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const double T = DateNumber(2021, 3, 14) + 10.0 / 24.0;

QString Crlf(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

QStringList Lists(const TVornProject& p) {
    return {p.FanPositions.join(u'|'), p.RoomTypes.join(u'|'), p.GrilleTypes.join(u'|'),
            p.GrillePositions.join(u'|'), p.GrilleSituations.join(u'|')};
}

} // namespace

class TestVornProject : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;

private slots:
    void newProjectDefaults() {
        TVornProject p(QStringLiteral("P1"), nullptr);
        QVERIFY(p.NotStored);
        QCOMPARE(p.Date, TodayDate());
        QCOMPARE(p.FlowUnitId, 1);
        QCOMPARE(p.FlowFactor, 1.0);
        QCOMPARE(p.TempUnitId, 1);
        QCOMPARE(p.TempFactor, 1.0);
        QCOMPARE(p.TempOffset, 0.0);
        QCOMPARE(Lists(p), (QStringList{"POSITION1", "TYPE1", "TYPE1", "POSITION1", "SITUATION1"}));
    }

    void units_data() {
        QTest::addColumn<int>("flowId");
        QTest::addColumn<int>("flowIdSet");
        QTest::addColumn<double>("flowFactor");
        QTest::addColumn<QString>("flowText");
        QTest::addColumn<int>("tempId");
        QTest::addColumn<int>("tempIdSet");
        QTest::addColumn<double>("tempFactor");
        QTest::addColumn<double>("tempOffset");
        QTest::addColumn<QString>("tempText");
        QTest::newRow("m3/h, C") << 1 << 1 << 1.0 << "M3H" << 1 << 1 << 1.0 << 0.0 << "C";
        QTest::newRow("l/s, F") << 2 << 2 << 0.2777777777777778 << "LPS" << 2 << 2 << 1.8 << 32.0 << "F";
        QTest::newRow("CFM") << 3 << 3 << 0.588574590057798 << "CFM" << 1 << 1 << 1.0 << 0.0 << "C";
        QTest::newRow("unlisted ids") << 7 << 1 << 1.0 << "M3H" << 3 << 1 << 1.0 << 0.0 << "C";
        QTest::newRow("zero and negative") << 0 << 1 << 1.0 << "M3H" << -2 << 1 << 1.0 << 0.0 << "C";
    }
    void units() {
        QFETCH(int, flowId);
        QFETCH(int, tempId);
        TVornProject p(QStringLiteral("P1"), nullptr);
        p.SetFlowUnit(2); // something else first, so every field is seen to change
        p.SetTempUnit(2);
        p.SetFlowUnit(flowId);
        p.SetTempUnit(tempId);
        QTEST(p.FlowUnitId, "flowIdSet");
        QTEST(p.FlowFactor, "flowFactor");
        QTEST(p.FlowUnitTextId(), "flowText");
        QTEST(p.TempUnitId, "tempIdSet");
        QTEST(p.TempFactor, "tempFactor");
        QTEST(p.TempOffset, "tempOffset");
        QTEST(p.TempUnitTextId(), "tempText");
    }

    void saveWritesDataFileAndLists() {
        QTemporaryDir dir;
        TVornApp root(dir.path() + QLatin1String("/VORNDATA"));
        auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("Riverside_Offices_2")));
        p->ProjectNumber = QStringLiteral("2021-114");
        p->Client = QStringLiteral("Hoogveld Vastgoed");
        p->Executer = QStringLiteral("J. de Wit");
        p->VornNumber = QStringLiteral("VX-0042");
        p->Date = DateNumber(2009, 12, 5);
        p->SetFlowUnit(3);
        p->SetTempUnit(2);
        p->Remarks = QStringLiteral("Café annex");
        p->RoomTypes = QStringList{QStringLiteral("OFFICE"), QStringLiteral("KITCHEN")};
        p->GrilleSituations.clear();
        p->CreateChild(QStringLiteral("B1"));

        int steps = 0;
        QVERIFY(p->Save(T, [&steps] { ++steps; }));
        QVERIFY(!p->NotStored);
        QCOMPARE(steps, 2); // two records written, no folder removed: it had none

        const QString folder = dir.path() + QLatin1String("/VORNDATA/Riverside_Offices_2/");
        const QByteArray data = ReadBytes(folder + QLatin1String("Riverside_Offices_2.DAT"));
        QCOMPARE(DecodeCardText(data), Crlf({"RIVERSIDE_OFF", "2021-114", "Hoogveld Vastgoed", "J. de Wit",
                                             "VX-0042", "05122009", "3", "2", "Café annex"}));
        QVERIFY(data.contains("Caf\xE9")); // Windows-1252 on the card
        QCOMPARE(FileStamp(folder + QLatin1String("Riverside_Offices_2.DAT")), T);
        QCOMPARE(ReadBytes(folder + QLatin1String("ROOMTYPE.DAT")), QByteArray("OFFICE\r\nKITCHEN\r\n"));
        QCOMPARE(ReadBytes(folder + QLatin1String("FANPOSITION.DAT")), QByteArray("POSITION1\r\n"));
        QCOMPARE(ReadBytes(folder + QLatin1String("GRILLETYPE.DAT")), QByteArray("TYPE1\r\n"));
        QCOMPARE(ReadBytes(folder + QLatin1String("GRILLEPOSITION.DAT")), QByteArray("POSITION1\r\n"));
        // An empty list gives an empty file.
        QVERIFY(QFileInfo::exists(folder + QLatin1String("GRILLESITUATION.DAT")));
        QCOMPARE(ReadBytes(folder + QLatin1String("GRILLESITUATION.DAT")), QByteArray());

        // Read back by a fresh tree.
        TVornApp again(dir.path() + QLatin1String("/VORNDATA"));
        QVERIFY(again.Load());
        QCOMPARE(again.ChildCount(), 1);
        auto* q = static_cast<TVornProject*>(again.ChildAt(0));
        QVERIFY(!q->NotStored);
        QCOMPARE(q->Client, p->Client);
        QCOMPARE(q->Date, p->Date);
        QCOMPARE(q->FlowFactor, 0.588574590057798);
        QCOMPARE(q->TempOffset, 32.0);
        QCOMPARE(q->Remarks, p->Remarks);
        QCOMPARE(q->ChildCount(), 1);
        // The empty list file gives the default entry in the catalogue's letter case.
        QCOMPARE(Lists(*q), (QStringList{"POSITION1", "OFFICE|KITCHEN", "TYPE1", "POSITION1", "Situation1"}));
    }

    void loadReadsWhatTheFileHolds_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("date");
        QTest::addColumn<int>("flowId");
        QTest::addColumn<double>("flowFactor");
        QTest::addColumn<int>("tempId");
        QTest::addColumn<QString>("remarks");
        const double before = DateNumber(2000, 1, 1);
        QTest::newRow("full") << QStringList{"P", "n", "c", "e", "v", "15122009", "3", "2", "r"}
                              << DateNumber(2009, 12, 15) << 3 << 0.588574590057798 << 2 << "r";
        QTest::newRow("five lines") << QStringList{"P", "n", "c", "e", "v"} << before << 1 << 1.0 << 1
                                    << "old";
        QTest::newRow("bad date, unit 7") << QStringList{"P", "n", "c", "e", "v", "31022009", "7", "x", ""}
                                          << before << 1 << 1.0 << 1 << "";
        QTest::newRow("padded unit") << QStringList{"P", "n", "c", "e", "v", "01012010", " 2abc", "+2"}
                                     << DateNumber(2010, 1, 1) << 2 << 0.2777777777777778 << 2 << "old";
    }
    void loadReadsWhatTheFileHolds() {
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        WriteDataFile(dir.path() + QLatin1String("/VORNDATA/P/P.DAT"), lines, T);
        TVornApp root(dir.path() + QLatin1String("/VORNDATA"));
        auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P")));
        p->Date = DateNumber(2000, 1, 1);
        p->SetFlowUnit(2); // a missing unit line keeps the id, and the factor follows it
        p->SetFlowUnit(1);
        p->Remarks = QStringLiteral("old");
        QVERIFY(p->Load());
        QVERIFY(!p->NotStored);
        QCOMPARE(p->ProjectNumber, QStringLiteral("n"));
        QTEST(p->Date, "date");
        QTEST(p->FlowUnitId, "flowId");
        QTEST(p->FlowFactor, "flowFactor");
        QTEST(p->TempUnitId, "tempId");
        QTEST(p->Remarks, "remarks");
        // No list files: the upper-cased entries given at construction stay.
        QCOMPARE(Lists(*p), (QStringList{"POSITION1", "TYPE1", "TYPE1", "POSITION1", "SITUATION1"}));
    }

    void copyToCopiesFieldsListsAndLiveBuildings() {
        TVornProject source(QStringLiteral("SRC"), nullptr);
        source.ProjectNumber = QStringLiteral("7");
        source.Client = QStringLiteral("Client");
        source.Executer = QStringLiteral("Executer");
        source.VornNumber = QStringLiteral("V1");
        source.Date = DateNumber(2015, 6, 1);
        source.SetFlowUnit(2);
        source.SetTempUnit(2);
        source.Remarks = QStringLiteral("R");
        source.GrilleTypes = QStringList{QStringLiteral("DISC"), QStringLiteral("SLOT")};
        auto* b1 = static_cast<TVornBuilding*>(source.CreateChild(QStringLiteral("B1")));
        b1->Measured = true;
        b1->MeasuredIn = 10.0;
        source.CreateChild(QStringLiteral("B2"));
        source.DeleteChildNamed(QStringLiteral("B2"));
        source.CreateChild(QStringLiteral("B3"))->Name = QStringLiteral("B3NEW");

        TVornProject target(QStringLiteral("TGT"), nullptr);
        target.NotStored = true;
        source.NotStored = false;
        source.CopyTo(&target, true);
        QCOMPARE(target.Name, QStringLiteral("TGT"));
        QVERIFY(target.NotStored);
        QCOMPARE(target.ProjectNumber, source.ProjectNumber);
        QCOMPARE(target.Client, source.Client);
        QCOMPARE(target.Executer, source.Executer);
        QCOMPARE(target.VornNumber, source.VornNumber);
        QCOMPARE(target.Date, source.Date);
        QCOMPARE(target.FlowFactor, 0.2777777777777778);
        QCOMPARE(target.TempOffset, 32.0);
        QCOMPARE(target.Remarks, source.Remarks);
        QCOMPARE(Lists(target), Lists(source));
        QCOMPARE(EntryTexts(target), (QStringList{"B1", "B3"}));            // named after the source entries
        QVERIFY(!static_cast<TVornBuilding*>(target.ChildAt(0))->Measured); // design only
    }

    // PROJECT_1 and PROJECT_2 are stored; PROJECT_1 is deleted; New generates PROJECT_2 again;
    // the user renames it HOUSE and saves. The stored PROJECT_2 must survive that save.
    void neverStoredProjectRemovesNothing() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        {
            TVornApp root(storage);
            for (const char* name : {"PROJECT_1", "PROJECT_2"}) {
                auto* p = static_cast<TVornProject*>(root.CreateChild(QLatin1String(name)));
                p->Client = QLatin1String(name);
                p->CreateChild(QStringLiteral("B1"));
                QVERIFY(p->Save(T));
            }
        }
        TVornApp root(storage);
        QVERIFY(root.Load());
        QCOMPARE(EntryTexts(root), (QStringList{"PROJECT_1", "PROJECT_2"}));
        root.DeleteChild(root.FindChild(QStringLiteral("PROJECT_1")));
        QVERIFY(!QFileInfo::exists(storage + QLatin1String("/PROJECT_1")));

        const QString generated = GeneratedProjectName(root);
        QCOMPARE(generated, QStringLiteral("PROJECT_2"));
        auto* fresh = static_cast<TVornProject*>(root.CreateChild(generated));
        fresh->Name = QStringLiteral("HOUSE");
        int steps = 0;
        QVERIFY(fresh->Save(T + 1.0, [&steps] { ++steps; }));
        QCOMPARE(steps, 1); // the project written, nothing removed

        QVERIFY(QFileInfo::exists(storage + QLatin1String("/PROJECT_2/PROJECT_2.DAT")));
        QVERIFY(QFileInfo::exists(storage + QLatin1String("/PROJECT_2/B1/B1.DAT")));
        QVERIFY(QFileInfo::exists(storage + QLatin1String("/HOUSE/HOUSE.DAT")));
        TVornApp again(storage);
        QVERIFY(again.Load());
        QCOMPARE(EntryTexts(again), (QStringList{"PROJECT_2", "HOUSE"}));
        QCOMPARE(static_cast<TVornProject*>(again.ChildAt(0))->Client, QStringLiteral("PROJECT_2"));
    }

    // A stored project given a name that cannot be a folder: the save fails and the stored
    // folder is left whole rather than removed with nothing written in its place.
    void unstorableNameKeepsStoredProject_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << "A.B";
        QTest::newRow("parent") << "..";
        QTest::newRow("path") << "X/Y";
    }
    void unstorableNameKeepsStoredProject() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        TVornApp root(storage);
        auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("KEEP")));
        p->CreateChild(QStringLiteral("B1"));
        QVERIFY(p->Save(T));
        p->Name = name;
        QVERIFY(!p->Save(T + 1.0));
        QVERIFY(QFileInfo::exists(storage + QLatin1String("/KEEP/KEEP.DAT")));
        QVERIFY(QFileInfo::exists(storage + QLatin1String("/KEEP/B1/B1.DAT")));
        QCOMPARE(p->StoredName, QStringLiteral("KEEP"));
    }

    // Once stored, a save removes the folder under the stored name: a renamed project moves.
    void savedProjectMovesToItsNewName() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        TVornApp root(storage);
        auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("OLD")));
        p->CreateChild(QStringLiteral("B1"));
        QVERIFY(p->Save(T));
        p->Name = QStringLiteral("NEW");
        QVERIFY(root.FindChild(QStringLiteral("OLD")) == p); // the entry keeps the former name
        int steps = 0;
        QVERIFY(p->Save(T + 1.0, [&steps] { ++steps; }));
        QCOMPARE(steps, p->ProgressSteps()); // two folders removed, two records written
        QVERIFY(!QFileInfo::exists(storage + QLatin1String("/OLD")));
        QVERIFY(QFileInfo::exists(storage + QLatin1String("/NEW/B1/B1.DAT")));
        QCOMPARE(EntryTexts(root), QStringList{"NEW"});
        QCOMPARE(p->StoredName, QStringLiteral("NEW"));
        QVERIFY(p->Load());
        QCOMPARE(p->ChildCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestVornProject)
#include "tst_vornproject.moc"
