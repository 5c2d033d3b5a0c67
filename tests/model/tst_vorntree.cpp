// The record tree in memory: deleting by mark, looking up, renaming, reordering, copying,
// progress steps, paths, names.

#include "model/vorngrille.h"
#include "model/vornroom.h"
#include "testtree.h"

#include <QtTest>

namespace {

TVornRoom* AddRoom(TVorn& building, const QString& name, const QStringList& grilles) {
    auto* room = static_cast<TVornRoom*>(building.CreateChild(name));
    for (const QString& g : grilles)
        room->CreateChild(g);
    return room;
}

TVornGrille* Grille(TVorn* room, int i) {
    return static_cast<TVornGrille*>(room->ChildAt(i));
}

} // namespace

class TestVornTree : public QObject {
    Q_OBJECT

private slots:
    // Deleting only marks: the room stays in the child list with its Deleted flag set, every
    // grille under it is marked too, and its entry text gains a leading hyphen. FindChild then no
    // longer returns it.
    void deleteMarksWholeSubtree() {
        TVornBuilding b("B1", nullptr);
        TVornRoom* r1 = AddRoom(b, "KITCHEN1", {"SUPPLY1", "EXHAUST1"});
        TVornRoom* r2 = AddRoom(b, "HALL1", {"SUPPLY1"});

        b.DeleteChild(r1);
        QVERIFY(r1->Deleted);
        QVERIFY(Grille(r1, 0)->Deleted && Grille(r1, 1)->Deleted);
        QCOMPARE(EntryTexts(b), (QStringList{"-KITCHEN1", "HALL1"}));
        QCOMPARE(EntryTexts(*r1), (QStringList{"-SUPPLY1", "-EXHAUST1"}));
        QCOMPARE(b.FindChild("KITCHEN1"), nullptr);
        QVERIFY(!r2->Deleted);

        // Deleting again, or deleting what is not a child, changes nothing.
        b.DeleteChild(r1);
        // The marked entry text "-KITCHEN1" does not select the deleted room for a second
        // deletion, so the list stays as it is.
        b.DeleteChildNamed("-KITCHEN1");
        // A grille of HALL1 is a grandchild, not a direct child of the building, so the building
        // leaves it unmarked.
        b.DeleteChild(Grille(r2, 0));
        b.DeleteChild(nullptr);
        b.DeleteChildNamed("NOSUCHROOM");
        QCOMPARE(EntryTexts(b), (QStringList{"-KITCHEN1", "HALL1"}));
        QVERIFY(!Grille(r2, 0)->Deleted);

        // By entry text, ignoring case.
        b.DeleteChildNamed("hall1");
        QVERIFY(r2->Deleted && Grille(r2, 0)->Deleted);
        QCOMPARE(EntryTexts(b), (QStringList{"-KITCHEN1", "-HALL1"}));

        // A new child may take a deleted child's name.
        TVorn* again = b.CreateChild("KITCHEN1");
        // The lookup returns the new child and ignores the marked one with the same name, matching
        // "kitchen1" regardless of case.
        QCOMPARE(b.FindChild("kitchen1"), again);
    }

    // FindChild matches entry texts, not Name. Typing into Name leaves the lookup on the old text
    // until RenameChild updates the entry.
    void findChildUsesEntryTexts() {
        TVornBuilding b("B1", nullptr);
        TVorn* r = b.CreateChild("ROOM1");
        r->Name = "ROOM9";
        QCOMPARE(b.FindChild("ROOM9"), nullptr);
        QCOMPARE(b.FindChild("room1"), r);

        // The new name comes first and the child second. RenameChild sets Name and the entry text,
        // while StoredName keeps the saved "ROOM1".
        b.RenameChild("ROOM2", r);
        QCOMPARE(r->Name, QString("ROOM2"));
        QCOMPARE(r->StoredName, QString("ROOM1"));
        QCOMPARE(b.FindChild("ROOM2"), r);
        QCOMPARE(b.FindChild("ROOM1"), nullptr);

        // Not a child: nothing happens.
        TVornBuilding other("B2", nullptr);
        TVorn* stranger = other.CreateChild("X");
        // A child of another building is refused: its Name and its own building's entry stay
        // unchanged.
        b.RenameChild("Y", stranger);
        QCOMPARE(stranger->Name, QString("X"));
        QCOMPARE(EntryTexts(other), QStringList{"X"});
    }

    void exchangeChildren() {
        TVornBuilding b("B1", nullptr);
        TVorn* a = b.CreateChild("A");
        TVorn* m = b.CreateChild("M");
        TVorn* c = b.CreateChild("C");
        c->Name = "C2"; // typed, not yet saved
        b.ExchangeChildren(a, c);
        QCOMPARE(b.ChildAt(0), c);
        QCOMPARE(b.ChildAt(2), a);
        // After the swap the entry texts show each child's current Name, so C's unsaved "C2"
        // appears. A bare Name change, as in findChildUsesEntryTexts, does not do this.
        QCOMPARE(EntryTexts(b), (QStringList{"C2", "M", "A"}));
        QCOMPARE(b.IndexOfChild(m), 1);

        TVornBuilding other("B2", nullptr);
        // Each call here is refused because one side is not a child of b: Z belongs to another
        // building, and nullptr is no child. Order and texts stay unchanged.
        b.ExchangeChildren(a, other.CreateChild("Z"));
        b.ExchangeChildren(nullptr, a);
        QCOMPARE(EntryTexts(b), (QStringList{"C2", "M", "A"}));
        QCOMPARE(b.ChildAt(2), a);
    }

    // Runs copyTo twice, once copying everything and once copying only design values.
    void copyTo_data() {
        QTest::addColumn<bool>("designOnly");
        QTest::newRow("full") << false;
        QTest::newRow("design only") << true;
    }
    // Design fields and remarks are copied in both rows. With designOnly the measured flags become
    // false and the measured values become zero. Deleted children such as GONE are left out of the
    // copy.
    void copyTo() {
        QFETCH(bool, designOnly);
        TVornBuilding src("B1", nullptr);
        src.FanPositionIn = "ROOF";
        src.FanPositionOut = "CELLAR";
        src.FanType = "EC 400";
        src.DesignIn = 100;
        src.DesignOut = -80;
        src.DesignResult = 20;
        src.Remarks = "north wing";
        src.Measured = true;
        src.MeasuredIn = 95;
        src.MeasuredOut = -70;
        src.MeasuredResult = 25;
        TVornRoom* kitchen = AddRoom(src, "KITCHEN1", {"SUPPLY1", "EXHAUST1"});
        kitchen->RoomType = "KITCHEN";
        TVornGrille* s = Grille(kitchen, 0);
        s->GrilleType = "DISC";
        s->Position = "CEILING";
        s->Situation = "FREE";
        s->DesignFlow = 50;
        s->HasMeasuredFlow = true;
        s->MeasuredFlow = 48.5;
        s->HasMeasuredTemp = true;
        s->MeasuredTemp = 21.5;
        s->Name = "SUPPLY7"; // renamed, entry text still SUPPLY1
        AddRoom(src, "GONE", {"SUPPLY1"});
        src.DeleteChildNamed("GONE");
        TVorn* hall = src.CreateChild("HALL1");
        hall->Name = "HALL2";

        TVornBuilding dst("COPY", nullptr);
        src.CopyTo(&dst, designOnly);
        QCOMPARE(EntryTexts(dst), (QStringList{"KITCHEN1", "HALL1"}));
        // The copied hall takes the source entry text "HALL1" as its Name, not the typed "HALL2".
        QCOMPARE(dst.ChildAt(1)->Name, QString("HALL1"));
        // The destination keeps its own name; only contents and fields are copied.
        QCOMPARE(dst.Name, QString("COPY"));
        QCOMPARE(dst.FanPositionIn, QString("ROOF"));
        QCOMPARE(dst.FanPositionOut, QString("CELLAR"));
        QCOMPARE(dst.FanType, QString("EC 400"));
        QCOMPARE(dst.DesignIn, 100.0);
        QCOMPARE(dst.DesignOut, -80.0);
        QCOMPARE(dst.DesignResult, 20.0);
        QCOMPARE(dst.Remarks, QString("north wing"));
        QCOMPARE(dst.Measured, !designOnly);
        QCOMPARE(dst.MeasuredIn, designOnly ? 0.0 : 95.0);
        QCOMPARE(dst.MeasuredOut, designOnly ? 0.0 : -70.0);
        QCOMPARE(dst.MeasuredResult, designOnly ? 0.0 : 25.0);

        auto* room = static_cast<TVornRoom*>(dst.ChildAt(0));
        QCOMPARE(room->RoomType, QString("KITCHEN"));
        QCOMPARE(EntryTexts(*room), (QStringList{"SUPPLY1", "EXHAUST1"}));
        TVornGrille* g = Grille(room, 0);
        // The copied grille keeps the typed Name "SUPPLY7", while its entry text stays "SUPPLY1".
        QCOMPARE(g->Name, QString("SUPPLY7"));
        QVERIFY(g->Supply);
        QCOMPARE(g->GrilleType, QString("DISC"));
        QCOMPARE(g->Position, QString("CEILING"));
        QCOMPARE(g->Situation, QString("FREE"));
        QCOMPARE(g->DesignFlow, 50.0);
        QCOMPARE(g->HasMeasuredFlow, !designOnly);
        QCOMPARE(g->MeasuredFlow, designOnly ? 0.0 : 48.5);
        QCOMPARE(g->HasMeasuredTemp, !designOnly);
        QCOMPARE(g->MeasuredTemp, designOnly ? 0.0 : 21.5);
        QVERIFY(!Grille(room, 1)->Supply);
        // The source is untouched.
        QCOMPARE(src.ChildCount(), 3);
        QVERIFY(s->HasMeasuredFlow);
    }

    // A copied grille takes its kind after it is added: the copy keeps the room's order.
    void copyKeepsTheGrilleOrder() {
        // CreateChild sorts by the kind read from the name, giving SUPPLY11, SUPPLY1, EXHAUST1.
        // The kinds are then flipped by hand, and the restore puts EXHAUST1 first. If the copy
        // read each kind from its name while adding grilles, it would sort them back to SUPPLY11,
        // SUPPLY1, EXHAUST1.
        TVornRoom room("R1", nullptr);
        for (const char* name : {"EXHAUST1", "SUPPLY11", "SUPPLY1"})
            room.CreateChild(name);
        Grille(&room, 0)->Supply = false; // SUPPLY11
        Grille(&room, 1)->Supply = false; // SUPPLY1
        Grille(&room, 2)->Supply = true;  // EXHAUST1
        room.RestoreGrilleOrder();
        const QStringList order{"EXHAUST1", "SUPPLY11", "SUPPLY1"};
        QCOMPARE(EntryTexts(room), order);
        TVornRoom copy("R2", nullptr);
        room.CopyTo(&copy, false);
        QCOMPARE(EntryTexts(copy), order);
    }

    // A copy into a record of another level, here a room, or into nullptr adds nothing.
    void copyToAnotherLevelDoesNothing() {
        TVornBuilding b("B1", nullptr);
        AddRoom(b, "R1", {"SUPPLY1"});
        TVornRoom room("R", nullptr);
        b.CopyTo(&room, false);
        b.CopyTo(nullptr, false);
        QCOMPARE(room.ChildCount(), 0);
    }

    void grilleKindAndOrder() {
        // The kind comes from the name: "SUPPLY3" and lower-case "supply" give a supply grille,
        // and "EXHAUST1" does not.
        QVERIFY(TVornGrille("SUPPLY3", nullptr).Supply);
        QVERIFY(TVornGrille("supply", nullptr).Supply);
        QVERIFY(!TVornGrille("EXHAUST1", nullptr).Supply);
        // A grille is a leaf, so CreateChild returns nullptr.
        QCOMPARE(TVornGrille("G", nullptr).CreateChild("X"), nullptr);

        TVornRoom room("R1", nullptr);
        room.CreateChild("EXHAUST1");
        room.CreateChild("EXHAUST2");
        room.CreateChild("EXHAUST3");
        TVorn* supply = room.CreateChild("SUPPLY1");
        // A new supply grille goes in after the last supply and before the first exhaust, here at
        // index 0.
        QCOMPARE(room.ChildAt(0), supply);
        QCOMPARE(EntryTexts(room), (QStringList{"SUPPLY1", "EXHAUST1", "EXHAUST2", "EXHAUST3"}));
        room.CreateChild("SUPPLY2");
        room.CreateChild("EXHAUST4");
        QCOMPARE(EntryTexts(room),
                 (QStringList{"SUPPLY1", "SUPPLY2", "EXHAUST1", "EXHAUST2", "EXHAUST3", "EXHAUST4"}));
        // A kind changed later is sorted in by the next restore, each kind keeping its order.
        Grille(&room, 3)->Supply = true;
        // Index 3 is EXHAUST2 in the list SUPPLY1, SUPPLY2, EXHAUST1, EXHAUST2, EXHAUST3,
        // EXHAUST4. Once it is a supply, the restore moves it behind SUPPLY2. The exhausts keep
        // their relative order: EXHAUST1, EXHAUST3, EXHAUST4.
        room.RestoreGrilleOrder();
        QCOMPARE(EntryTexts(room),
                 (QStringList{"SUPPLY1", "SUPPLY2", "EXHAUST2", "EXHAUST1", "EXHAUST3", "EXHAUST4"}));
    }

    void progressSteps() {
        QCOMPARE(TVornGrille("SUPPLY1", nullptr).ProgressSteps(), 2);
        TestProject project("P1", nullptr);
        TVorn* b = project.CreateChild("B1");
        AddRoom(*b, "R1", {"SUPPLY1", "EXHAUST1"});
        QCOMPARE(project.ProgressSteps(), 10);
        // Deleted records count too.
        b->DeleteChildNamed("R1");
        // The count stays 10 because deletion only marks the room, so its subtree is still walked.
        QCOMPARE(project.ProgressSteps(), 10);
    }

    void paths() {
        TestRoot root("/media/card/VORNDATA", nullptr);
        TVorn* project = root.CreateChild("P1");
        TVorn* building = project->CreateChild("B1");
        // The root folder path ends in a slash. Each level's data file sits inside its own folder
        // and is named after that folder with ".DAT".
        QCOMPARE(root.FolderPath(), QString("/media/card/VORNDATA/"));
        QCOMPARE(root.DataFilePath(), QString("/media/card/VORNDATA/VORNDATA.DAT"));
        QCOMPARE(project->FolderPath(), QString("/media/card/VORNDATA/P1/"));
        QCOMPARE(project->DataFilePath(), QString("/media/card/VORNDATA/P1/P1.DAT"));
        QCOMPARE(building->DataFilePath(), QString("/media/card/VORNDATA/P1/B1/B1.DAT"));
        project->Name = "P2";
        // Current paths follow Names up the tree, so renaming the project moves the building's
        // folder under P2. The Stored paths keep the saved names, so they still point at where the
        // data lies on disk.
        QCOMPARE(building->FolderPath(), QString("/media/card/VORNDATA/P2/B1/"));
        QCOMPARE(building->StoredFolderPath(), QString("/media/card/VORNDATA/P1/B1/"));
        QCOMPARE(project->StoredDataFilePath(), QString("/media/card/VORNDATA/P1/P1.DAT"));
        QCOMPARE(project->DataFilePath(), QString("/media/card/VORNDATA/P2/P2.DAT"));
    }

    void dataLine() {
        TVornGrille g("SUPPLY1", nullptr);
        g.Lines = QStringList{"A", ""};
        QCOMPARE(g.DataLine(0), QString("A"));
        // An empty line inside the range is returned as it is; the default is not used for it.
        QCOMPARE(g.DataLine(1, "x"), QString(""));
        // Indices past the end or below zero give the default, and the default itself defaults to
        // an empty string.
        QCOMPARE(g.DataLine(2, "x"), QString("x"));
        QCOMPARE(g.DataLine(-1, "x"), QString("x"));
        QVERIFY(g.DataLine(5).isEmpty());
    }

    // Cleaning upper-cases the text and keeps only letters, digits and underscores. Umlauts and
    // sharp s are spelled out, other accents are reduced to the base letter, and characters with
    // no Latin base are dropped.
    void cleanName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("hyphens") << "---"
                                 << "";
        QTest::newRow("kept") << "ab12_"
                              << "AB12_";
        QTest::newRow("space") << "Kitchen 2"
                               << "KITCHEN2";
        QTest::newRow("punctuation") << "a-b_c"
                                     << "AB_C";
        QTest::newRow("path") << "../x/..\\y"
                              << "XY";
        QTest::newRow("accents dropped") << QString::fromUtf16(u"caf\u00E9 \u00C9") << "CAFEE";
        QTest::newRow("sharp s spelled out") << QString::fromUtf16(u"stra\u00DFe") << "STRASSE";
        QTest::newRow("umlauts spelled out")
            << QString::fromUtf16(u"M\u00FCller Geb\u00E4ude \u00D6l") << "MUELLERGEBAEUDEOEL";
        QTest::newRow("nordic") << QString::fromUtf16(u"\u00C6r\u00F8 \u00E5") << "AEROA";
        QTest::newRow("no latin base") << QString::fromUtf16(u"\u03A9\u4E2D1") << "1";
    }
    void cleanName() {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QCOMPARE(CleanName(text), clean);
    }

    // The base WriteXml walks the live children in order, depth first, and stops at the first
    // child that fails. Deleted children are skipped, and children after a failure are not
    // written.
    void writeXmlWalksLiveChildren() {
        // A level that writes one line per record, failing for records named FAIL.
        struct Writer : TVorn {
            using TVorn::TVorn;
            TVorn* CreateChild(const QString& name) override {
                // AppendChild is used so that every child is a Writer too and writes its own line.
                return AppendChild(name, std::make_unique<Writer>(name, this));
            }
            bool ReadXml(const DomNode&) override { return false; }
            bool WriteXml(QStringList& lines) override {
                lines << Name;
                // A record named FAIL still writes its line before the short-circuit returns
                // false, so its children are never visited.
                return Name != "FAIL" && TVorn::WriteXml(lines);
            }
        };
        Writer top("TOP", nullptr);
        QStringList lines;
        // Calling the base version directly skips Writer's override, so TOP writes no line of its
        // own. A tree with no children succeeds with nothing written.
        QVERIFY(top.TVorn::WriteXml(lines));
        QVERIFY(lines.isEmpty());
        top.CreateChild("A")->CreateChild("A1");
        top.CreateChild("GONE");
        top.DeleteChildNamed("GONE");
        top.CreateChild("B");
        QVERIFY(top.TVorn::WriteXml(lines));
        QCOMPARE(lines, (QStringList{"A", "A1", "B"}));
        top.CreateChild("FAIL");
        top.CreateChild("C");
        lines.clear();
        QVERIFY(!top.TVorn::WriteXml(lines));
        QCOMPARE(lines, (QStringList{"A", "A1", "B", "FAIL"}));
    }

    void clearChildren() {
        TVornBuilding b("B1", nullptr);
        AddRoom(b, "R1", {"SUPPLY1"});
        // Unlike deletion, ClearChildren removes the children outright. The count drops to zero,
        // and the progress steps fall to the 2 of an empty building.
        b.ClearChildren();
        QCOMPARE(b.ChildCount(), 0);
        QCOMPARE(b.ProgressSteps(), 2);
    }
};

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestVornTree)
#include "tst_vorntree.moc"
