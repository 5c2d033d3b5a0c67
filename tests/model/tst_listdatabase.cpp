// The list databases' effect on a project's records: which entries live records use (deleted
// ones do not count), and renames carried into every record, deleted ones included, as one
// mapping per editing run.

#include "model/listdatabase.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"
#include "testcatalogue.h"

#include <QtTest>

namespace {

// Fan positions default to empty, and an empty value matches no entry in use, so buildings made
// without them leave the fan list untouched.
TVornBuilding* AddBuilding(TVornProject& p, const QString& name, const QString& fanIn = {},
                           const QString& fanOut = {}) {
    auto* b = static_cast<TVornBuilding*>(p.CreateChild(name));
    b->FanPositionIn = fanIn;
    b->FanPositionOut = fanOut;
    return b;
}

TVornRoom* AddRoom(TVornBuilding* b, const QString& type) {
    // The name is the type plus the child count before adding plus one, so the first room of
    // building A given "kitchen" is named "kitchen1" and the next one, "BATHROOM", is "BATHROOM2";
    // the name only needs to be distinct, and the matching reads RoomType.
    auto* r = static_cast<TVornRoom*>(b->CreateChild(type + QString::number(b->ChildCount() + 1)));
    r->RoomType = type;
    return r;
}

TVornGrille* AddGrille(TVornRoom* r, const QString& type, const QString& position = {},
                       const QString& situation = {}) {
    // Every grille is named SUPPLY plus its place among the room's children, whatever its type;
    // the tests look at GrilleType, Position and Situation only.
    auto* g = static_cast<TVornGrille*>(r->CreateChild(QStringLiteral("SUPPLY%1").arg(r->ChildCount() + 1)));
    g->GrilleType = type;
    g->Position = position;
    g->Situation = situation;
    return g;
}

// An empty tag is how the scan marks an entry that no live record uses; tags keep the entry's own
// letter case.
QStringList Tags(const TListItems& items) {
    QStringList tags;
    for (const TListItem& item : items)
        tags << item.Tag;
    return tags;
}

// Lists every child room, deleted ones included, because deleted children stay in the tree and
// renames must reach them too.
QStringList RoomTypes(const TVornBuilding* b) {
    QStringList types;
    for (int i = 0; i < b->ChildCount(); ++i)
        types << static_cast<TVornRoom*>(b->ChildAt(i))->RoomType;
    return types;
}

// Renames the items in the run's order: each step sets an item's text, as the editor does.
void Rename(TListItems& items, int index, const QString& text) {
    // Only Text changes and Tag keeps the scanned value, so the run ends as one mapping from tag
    // to final text: renaming item 0 to "C" and then to "B" maps its tag straight to "B".
    items[static_cast<size_t>(index)].Text = text;
}

} // namespace

class TestListDatabase : public QObject {
    Q_OBJECT
    TestCatalogue catalogue;

private slots:
    // Kind 9 lies past the named kinds yet still yields the situations list. A stored length of 0
    // means fan positions are kept whole, while room types keep 12 characters and grille
    // situations keep 14.
    void kindsSelectListsAndStoredLengths() {
        TVornProject p(QStringLiteral("P"), nullptr);
        QCOMPARE(&ProjectList(p, FanPositionsList), &p.FanPositions);
        QCOMPARE(&ProjectList(p, RoomTypesList), &p.RoomTypes);
        QCOMPARE(&ProjectList(p, GrilleTypesList), &p.GrilleTypes);
        QCOMPARE(&ProjectList(p, GrillePositionsList), &p.GrillePositions);
        QCOMPARE(&ProjectList(p, GrilleSituationsList), &p.GrilleSituations);
        QCOMPARE(&ProjectList(p, 9), &p.GrilleSituations);
        QCOMPARE(StoredValueLength(FanPositionsList), 0);
        QCOMPARE(StoredValueLength(RoomTypesList), 12);
        QCOMPARE(StoredValueLength(GrilleSituationsList), 14);
    }

    // Rows give kinds by number. A value matches when it equals the entry cut to the stored
    // length, ignoring case: "livingroomxl" has 12 characters and equals "LIVINGROOMXL_EAST" cut
    // to 12, but 11 characters do not, so a prefix alone never matches.
    void matching_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("match");
        QTest::newRow("same") << 2 << "KITCHEN"
                              << "KITCHEN" << true;
        QTest::newRow("case mix") << 2 << "kitChen"
                                  << "KITCHEN" << true;
        QTest::newRow("prefix only") << 2 << "KITCH"
                                     << "KITCHEN" << false;
        QTest::newRow("longer value") << 2 << "KITCHEN2"
                                      << "KITCHEN" << false;
        QTest::newRow("room type cut to 12") << 2 << "livingroomxl"
                                             << "LIVINGROOMXL_EAST" << true;
        QTest::newRow("room type cut to 11") << 2 << "LIVINGROOMX"
                                             << "LIVINGROOMXL_EAST" << false;
        QTest::newRow("grille value cut to 14") << 3 << "DIFFUSER_ROUND"
                                                << "DIFFUSER_ROUND_600" << true;
        QTest::newRow("grille value cut to 12") << 5 << "DIFFUSER_ROU"
                                                << "DIFFUSER_ROUND_600" << false;
        QTest::newRow("fan positions are stored whole") << 1 << "ROOF_NORTH_SID"
                                                        << "ROOF_NORTH_SIDE" << false;
        // Two empty strings compare equal, so an empty value matches an empty entry.
        QTest::newRow("empty value, empty entry") << 2 << ""
                                                  << "" << true;
    }
    void matching() {
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QString, entry);
        QFETCH(bool, match);
        QCOMPARE(ValueMatchesEntry(value, entry, kind), match);
    }

    // Live records count, deleted ones (or ones inside a deleted parent) do not, whatever the
    // letter case; a long entry counts as used by its cut value.
    void usageScan() {
        TVornProject p(QStringLiteral("P"), nullptr);
        p.RoomTypes = {"KITCHEN", "bathroom", "HALL", "STORE", "LIVINGROOMXL_EAST", "ATTIC"};
        p.GrilleTypes = {"VALVE", "GRID", "LOUVRE"};
        p.FanPositions = {"ROOF", "CELLAR", "ATTIC"};
        TVornBuilding* a = AddBuilding(p, "A", "roof", "Roof");
        TVornBuilding* b = AddBuilding(p, "B", "ATTIC", "ROOF");
        AddGrille(AddRoom(a, "kitchen"), "valve");
        AddRoom(a, "BATHROOM");
        TVornRoom* hall = AddRoom(a, "HALL");
        AddGrille(hall, "GRID");
        a->DeleteChild(hall); // marks the hall and its grille
        AddRoom(b, "LIVINGROOMXL");
        TVornRoom* store = AddRoom(b, "STORE");
        AddGrille(store, "LOUVRE");
        TVornGrille* deletedGrille = AddGrille(store, "GRID");
        store->DeleteChild(deletedGrille);
        TVornBuilding* gone = AddBuilding(p, "C", "CELLAR", "CELLAR");
        AddGrille(AddRoom(gone, "ATTIC"), "GRID");
        p.DeleteChild(gone);

        const TListItems rooms = ScanListUsage(p, RoomTypesList);
        // The scan returns one item per list entry in the list's order, used or not.
        QCOMPARE(rooms.size(), size_t(6));
        QCOMPARE(rooms[1].Text, QStringLiteral("bathroom"));
        // HALL has no tag because its only room was deleted, and ATTIC has none because its only
        // room sits in deleted building C. "LIVINGROOMXL" tags the long entry through its
        // 12-character cut, and "bathroom" keeps the entry's lower case though the record is upper
        // case.
        QCOMPARE(Tags(rooms), (QStringList{"KITCHEN", "bathroom", "", "STORE", "LIVINGROOMXL_EAST", ""}));
        // GRID appears only in the deleted hall, in a deleted grille and in deleted building C, so
        // it gets no tag.
        QCOMPARE(Tags(ScanListUsage(p, GrilleTypesList)), (QStringList{"VALVE", "", "LOUVRE"}));
        // CELLAR is used only by deleted building C; ATTIC counts because building B's inward fan
        // uses it.
        QCOMPARE(Tags(ScanListUsage(p, FanPositionsList)), (QStringList{"ROOF", "", "ATTIC"}));
        // Positions and situations are empty everywhere: nothing is in use.
        QCOMPARE(Tags(ScanListUsage(p, GrillePositionsList)), QStringList{QString()});
    }

    void renameKitchenEverywhere() {
        TVornProject p(QStringLiteral("P"), nullptr);
        p.RoomTypes = {"HALL", "KITCHEN"};
        TVornBuilding* a = AddBuilding(p, "A");
        TVornBuilding* b = AddBuilding(p, "B");
        AddRoom(a, "kitchen");
        AddRoom(a, "HALL");
        TVornRoom* deletedKitchen = AddRoom(a, "Kitchen");
        a->DeleteChild(deletedKitchen);
        AddRoom(b, "KITCHEN");
        AddRoom(b, "KITCHENETTE");
        TVornBuilding* gone = AddBuilding(p, "C");
        AddRoom(gone, "KITCHEN");
        p.DeleteChild(gone);

        TListItems items = ScanListUsage(p, RoomTypesList);
        Rename(items, 1, "KEUKEN");
        // The count is 4: "kitchen" and the deleted "Kitchen" in A, "KITCHEN" in B, and the room
        // inside deleted building C. "KITCHENETTE" is longer than the entry and stays as it is.
        QCOMPARE(RenameListValues(p, RoomTypesList, items), 4);
        // Renaming only touches the records, so this separate step writes the items' texts back
        // into the project's list.
        StoreListItems(p, RoomTypesList, items);
        QCOMPARE(p.RoomTypes, (QStringList{"HALL", "KEUKEN"}));
        QCOMPARE(RoomTypes(a), (QStringList{"KEUKEN", "HALL", "KEUKEN"}));
        QCOMPARE(RoomTypes(b), (QStringList{"KEUKEN", "KITCHENETTE"}));
        QCOMPARE(RoomTypes(gone), QStringList{"KEUKEN"});
    }

    // An entry read in lower case and changed only in case leaves the records as they are.
    void caseOnlyRenameChangesNothing() {
        TVornProject p(QStringLiteral("P"), nullptr);
        p.RoomTypes = {"kitchen"};
        TVornBuilding* a = AddBuilding(p, "A");
        AddRoom(a, "kitchen");
        AddRoom(a, "Kitchen");
        TListItems items = ScanListUsage(p, RoomTypesList);
        Rename(items, 0, "KITCHEN");
        // The new text differs from the tag only in letter case, so no record is rewritten and the
        // count is 0.
        QCOMPARE(RenameListValues(p, RoomTypesList, items), 0);
        QCOMPARE(RoomTypes(a), (QStringList{"kitchen", "Kitchen"}));
    }

    void fanPositionRenameChangesBothFans() {
        TVornProject p(QStringLiteral("P"), nullptr);
        p.FanPositions = {"ROOF", "CELLAR"};
        TVornBuilding* a = AddBuilding(p, "A", "roof", "ROOF");
        TVornBuilding* b = AddBuilding(p, "B", "CELLAR", "Roof");
        TListItems items = ScanListUsage(p, FanPositionsList);
        Rename(items, 0, "DAK");
        // Both fans of a building are checked, so the count is 3: A's inward and outward fans and
        // B's outward "Roof"; B's inward CELLAR stays.
        QCOMPARE(RenameListValues(p, FanPositionsList, items), 3);
        QCOMPARE(QStringList({a->FanPositionIn, a->FanPositionOut, b->FanPositionIn, b->FanPositionOut}),
                 (QStringList{"DAK", "DAK", "CELLAR", "DAK"}));
    }

    // A -> C, B -> A, C -> B in one run: the two entries have exchanged names, and so have their
    // records; no record ends with the other one's name by a chain of renames.
    void exchangeThroughThirdName() {
        TVornProject p(QStringLiteral("P"), nullptr);
        p.GrilleTypes = {"A", "B", "OTHER"};
        TVornRoom* r = AddRoom(AddBuilding(p, "X"), "R");
        TVornGrille* ga = AddGrille(r, "A");
        TVornGrille* gb = AddGrille(r, "b");
        TVornGrille* go = AddGrille(r, "OTHER");
        TVornGrille* deletedA = AddGrille(r, "A");
        r->DeleteChild(deletedA);
        TListItems items = ScanListUsage(p, GrilleTypesList);
        Rename(items, 0, "C");
        Rename(items, 1, "A");
        Rename(items, 0, "B");
        std::swap(items[0], items[1]); // moved as well: the list order does not matter
        // The count is 3: ga and the deleted A grille go from A to B, and gb's lower-case "b" goes
        // to A. Each record is mapped once from its scanned value, so ga does not go on from B to
        // A.
        QCOMPARE(RenameListValues(p, GrilleTypesList, items), 3);
        QCOMPARE(QStringList({ga->GrilleType, gb->GrilleType, go->GrilleType, deletedA->GrilleType}),
                 (QStringList{"B", "A", "OTHER", "B"}));
    }

    // An entry longer than what the records keep is renamed in records holding its cut text;
    // an entry no live record used (no tag) renames nothing, not even deleted records.
    void longEntryAndUntaggedEntries() {
        TVornProject p(QStringLiteral("P"), nullptr);
        p.GrilleSituations = {"CEILING_CORNER_LEFT", "WALL"};
        TVornRoom* r = AddRoom(AddBuilding(p, "X"), "R");
        TVornGrille* g = AddGrille(r, "T", "", "CEILING_CORNER");
        TVornGrille* wall = AddGrille(r, "T", "", "WALL");
        r->DeleteChild(wall);
        TListItems items = ScanListUsage(p, GrilleSituationsList);
        // WALL has no tag because only a deleted grille used it. The live grille holds the
        // 14-character cut, "CEILING_CORNER", which tags the long entry.
        QCOMPARE(Tags(items), (QStringList{"CEILING_CORNER_LEFT", ""}));
        Rename(items, 0, "CORNER");
        Rename(items, 1, "FLOOR");
        // Only g is rewritten. The untagged WALL entry renames nothing, so the deleted grille
        // keeps "WALL" even though its text became FLOOR.
        QCOMPARE(RenameListValues(p, GrilleSituationsList, items), 1);
        QCOMPARE(g->Situation, QStringLiteral("CORNER"));
        QCOMPARE(wall->Situation, QStringLiteral("WALL"));
    }

    // A value that holds one entry whole and another one cut belongs to the first.
    void wholeEntryBeforeCutEntry() {
        TVornProject p(QStringLiteral("P"), nullptr);
        p.GrillePositions = {"CEILING_CORNER_LEFT", "CEILING_CORNER"};
        TVornRoom* r = AddRoom(AddBuilding(p, "X"), "R");
        TVornGrille* left = AddGrille(r, "T", "CEILING_CORNER_LEFT");
        TVornGrille* corner = AddGrille(r, "T", "ceiling_corner");
        TListItems items = ScanListUsage(p, GrillePositionsList);
        // "ceiling_corner" equals the second entry whole and also the first entry cut to 14
        // characters; the whole match wins, so each entry gets its own tag.
        QCOMPARE(Tags(items), (QStringList{"CEILING_CORNER_LEFT", "CEILING_CORNER"}));
        Rename(items, 0, "LEFT");
        Rename(items, 1, "CORNER");
        // Each grille follows its own entry, so the count is 2 and no record takes the other
        // entry's new name.
        QCOMPARE(RenameListValues(p, GrillePositionsList, items), 2);
        QCOMPARE(left->Position, QStringLiteral("LEFT"));
        QCOMPARE(corner->Position, QStringLiteral("CORNER"));
    }
};

// Builds main on a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestListDatabase)
#include "tst_listdatabase.moc"
