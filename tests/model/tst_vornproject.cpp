// The project record: defaults, units, the project data file and the five list files, copying,
// and that a project never stored removes nothing from storage.

#include "model/cardtext.h"
#include "model/generatednames.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"
#include "testcatalogue.h"
#include "testtree.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Every entry below a folder with its size and last-write time: equal snapshots mean that
// nothing was written or removed.
QStringList Snapshot(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath().mid(folder.size()))
                       .arg(info.isDir() ? -1 : info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

// Runs the function as a user without privileges (in a child process when this one runs as
// root, whom no folder mode keeps out) and returns its result; 99 when that cannot be done.
int AsUnprivileged(const std::function<int()>& run) {
    if (::geteuid() != 0)
        return run();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        ::_exit(run());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 99;
    return WEXITSTATUS(status);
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

    // PROJECT_1 and PROJECT_2 are stored; PROJECT_1 is deleted; a new project is created as
    // PROJECT_2 again; the user renames it HOUSE and saves. The stored PROJECT_2 must survive that save.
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

        // New now passes over the live PROJECT_2; a project named so all the same (typed into
        // the chooser's rename, or made by an older program) must still remove nothing.
        QCOMPARE(GeneratedProjectName(root), QStringLiteral("PROJECT_3"));
        const QString generated = QStringLiteral("PROJECT_2");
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
        // A line break would also shift every later line of the data file the name is written to.
        QTest::newRow("line feed") << "A\nB";
        QTest::newRow("carriage return") << "A\rB";
        QTest::newRow("tab") << "A\tB";
        QTest::newRow("escape") << "A\x1b";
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

    // A project that holds less than its stored folder (a record with more children than a
    // record stores, a folder whose name is no UTF-8) refuses to be saved with a message naming
    // the record, before anything in storage is removed.
    void saveRefusesToReplaceWhatItCannotWriteBack_data() {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<QByteArray>("foreignFolder");
        QTest::addColumn<QString>("named");
        QTest::newRow("101 rooms in one building") << 101 << QByteArray() << "P1/B1 (101)";
        QTest::newRow("Latin-1 folder name") << 3
                                             << QByteArray("K\xDC"
                                                           "CHE")
                                             << QString::fromUtf16(u"P1/B1/K\uFFFDCHE");
    }
    void saveRefusesToReplaceWhatItCannotWriteBack() {
        QFETCH(int, rooms);
        QFETCH(QByteArray, foreignFolder);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        const QString pf = storage + QLatin1String("/P1/");
        WriteDataFile(pf + "P1.DAT", {"P1", "NR"}, T);
        WriteDataFile(pf + "B1/B1.DAT", {"B1"}, T - 0.001);
        for (int i = 0; i < rooms; ++i) {
            const QString room = QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
            WriteDataFile(pf + "B1/" + room + "/" + room + ".DAT", {"OFFICE", room}, T - 0.002 + i / 86400.0);
        }
        if (!foreignFolder.isEmpty()) {
            const QByteArray path = QFile::encodeName(pf + "B1/") + foreignFolder;
            QVERIFY(::mkdir(path.constData(), 0777) == 0);
            QVERIFY(::close(::open((path + "/MEASURED.DAT").constData(), O_CREAT | O_WRONLY, 0666)) == 0);
        }
        const QStringList before = Snapshot(storage);

        TVornApp root(storage);
        QVERIFY(root.Load());
        auto* p = static_cast<TVornProject*>(root.FindChild(QStringLiteral("P1")));
        QVERIFY(p);
        QVERIFY(!p->Save(T + 1.0));
        QVERIFY2(p->ErrorText.contains(named), qPrintable(p->ErrorText));
        QCOMPARE(Snapshot(storage), before);
        QCOMPARE(p->ChildAt(0)->ChildCount(), rooms); // what was read stays in memory
    }

    // A data or list file larger than any the program writes (a damaged card) is not read: its
    // record loads as one whose file cannot be read, and the save refuses to replace the stored
    // project. A sparse file stands for the giant one; a file of exactly the limit still reads.
    void giantFilesAreNotRead_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("named");
        QTest::newRow("grille data file")
            << "B1/R1/SUPPLY1/SUPPLY1.DAT" << MaxCardFileBytes + 1 << "P1/B1/R1/SUPPLY1";
        QTest::newRow("list file") << "ROOMTYPE.DAT" << qint64(512) * 1024 * 1024 << "P1";
        QTest::newRow("at the limit") << "B1/R1/SUPPLY1/SUPPLY1.DAT" << MaxCardFileBytes << "";
    }
    void giantFilesAreNotRead() {
        QFETCH(QString, file);
        QFETCH(qint64, size);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        {
            TVornApp root(storage);
            auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
            p->CreateChild(QStringLiteral("B1"))
                ->CreateChild(QStringLiteral("R1"))
                ->CreateChild(QStringLiteral("SUPPLY1"));
            QVERIFY(p->Save(T));
        }
        QVERIFY(QFile::resize(storage + QLatin1String("/P1/") + file, size));
        const QStringList before = Snapshot(storage);

        TVornApp root(storage);
        root.Load();
        auto* p = static_cast<TVornProject*>(root.FindChild(QStringLiteral("P1")));
        QVERIFY(p);
        if (named.isEmpty()) {
            QVERIFY(p->SaveRefusal().isEmpty());
            return;
        }
        QCOMPARE(p->SaveRefusal(), QStringLiteral("Not saved: %1 was not read.").arg(named));
        QVERIFY(!p->Save(T + 1.0));
        QCOMPARE(Snapshot(storage), before);
    }

    // A name the tree reads but cannot write as a folder again (a folder holding "\", a name
    // from an exchange file longer than a card's file names) refuses the save with a message
    // naming the record and the reason, before anything in storage changes.
    void unstorableNamesAreNamedBeforeTheSave_data() {
        QTest::addColumn<QString>("folder"); // a building folder on the card, or empty
        QTest::addColumn<QString>("name");   // the name a building then takes in memory, or empty
        QTest::addColumn<QString>("message");
        const QString longName(MaxNameBytes + 1, u'L');
        QTest::newRow("backslash in a folder") << "A\\B"
                                               << ""
                                               << "Not saved: P1/A\\B cannot name a folder.";
        QTest::newRow("control character in a folder") << "A\x01"
                                                       << ""
                                                       << "Not saved: P1/A\x01 cannot name a folder.";
        QTest::newRow("long name") << "" << longName << "Not saved: P1/" + longName + " is too long.";
        QTest::newRow("longest name") << "" << QString(MaxNameBytes, u'L') << "";
        QTest::newRow("long project name") << ""
                                           << ""
                                           << "Not saved: " + longName + " is too long.";
    }
    void unstorableNamesAreNamedBeforeTheSave() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        {
            TVornApp root(storage);
            auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
            p->CreateChild(QStringLiteral("B1"));
            QVERIFY(p->Save(T));
        }
        if (!folder.isEmpty())
            WriteDataFile(storage + "/P1/" + folder + "/" + folder + ".DAT", {folder}, T - 0.01);
        const QStringList before = Snapshot(storage);

        TVornApp root(storage);
        QVERIFY(root.Load());
        auto* p = static_cast<TVornProject*>(root.FindChild(QStringLiteral("P1")));
        if (!name.isEmpty())
            p->ChildAt(0)->Name = name;
        if (QTest::currentDataTag() == QLatin1String("long project name"))
            p->Name = QString(MaxNameBytes + 1, u'L');
        QCOMPARE(p->Save(T + 1.0), message.isEmpty());
        QCOMPARE(p->ErrorText, message);
        if (!message.isEmpty())
            QCOMPARE(Snapshot(storage), before);
    }

    // A project whose folder could not be read whole is never saved over it: the save refuses
    // with a message naming the folder, and the stored project stays as it is.
    void saveRefusesAfterAnIncompleteLoad() {
        QTemporaryDir dir;
        const QString storage = dir.path() + QLatin1String("/VORNDATA");
        {
            TVornApp root(storage);
            auto* p = static_cast<TVornProject*>(root.CreateChild(QStringLiteral("P1")));
            p->CreateChild(QStringLiteral("B1"))->CreateChild(QStringLiteral("R1"));
            p->CreateChild(QStringLiteral("B2"))->CreateChild(QStringLiteral("R2"));
            QVERIFY(p->Save(T));
        }
        // The folders belong to the user that runs the load; B2 cannot be read by it.
        QCOMPARE(QProcess::execute(QStringLiteral("chown"), {"-R", "65534:65534", dir.path()}), 0);
        const QString b2 = storage + QLatin1String("/P1/B2");
        QVERIFY(::chmod(QFile::encodeName(b2).constData(), 0) == 0);
        const QStringList before = Snapshot(storage);

        const int result = AsUnprivileged([&storage] {
            TVornApp root(storage);
            root.Load();
            auto* p = static_cast<TVornProject*>(root.FindChild(QStringLiteral("P1")));
            if (!p || p->ChildCount() != 2)
                return 10;
            if (p->Save(T + 1.0))
                return 11;
            return p->ErrorText.contains(QLatin1String("P1/B2")) ? 0 : 12;
        });
        const QStringList after = Snapshot(storage);
        QVERIFY(::chmod(QFile::encodeName(b2).constData(), 0755) == 0);
        QCOMPARE(result, 0);
        QCOMPARE(after, before);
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
