// The rules of the room grid that need no window: the names of a building's rooms, which list
// entry a stored value stands for, and the design flow entry with its number texts.

#include "model/flowentry.h"
#include "model/listchoice.h"
#include "model/roomnames.h"
#include "model/vorn.h"

#include <QSet>
#include <QtTest>

#include <limits>

namespace {

using TRooms = std::vector<TRoomNameInput>;

// Builds one room's input; an empty or omitted name stands for a room named after its type, so
// presentNames.value(i) past the end of an empty list gives the type as the present name.
TRoomNameInput Room(const QString& type, const QString& name = QString(), bool shown = true) {
    return TRoomNameInput{type, name.isEmpty() ? type : name, shown};
}

QStringList Names(const std::vector<TRoomName>& names) {
    QStringList list;
    for (const TRoomName& n : names)
        list << n.Name;
    return list;
}

// A null Shown means the room's cell keeps its present text. It is printed as "<kept>" so that the
// expected lists can name that case; an empty but non-null text would still appear as empty.
QStringList Shown(const std::vector<TRoomName>& names) {
    QStringList list;
    for (const TRoomName& n : names)
        list << (n.Shown.isNull() ? QStringLiteral("<kept>") : n.Shown);
    return list;
}

// Every name a folder name that the card reads back, none equal to another ignoring case.
void VerifyStorableAndUnique(const std::vector<TRoomName>& names) {
    // Uniqueness is checked on upper-cased names, so "STORE" and "store" count as a clash, as they
    // would on the card.
    QSet<QString> seen;
    for (const TRoomName& n : names) {
        QVERIFY2(IsStorableName(n.Name), qPrintable(n.Name));
        QVERIFY2(n.Name.size() <= MaxRoomNameLength, qPrintable(n.Name));
        QVERIFY2(!seen.contains(n.Name.toUpper()), qPrintable(n.Name));
        seen.insert(n.Name.toUpper());
    }
}

} // namespace

class TRoomGridRulesTest : public QObject {
    Q_OBJECT

private slots:
    void roomNames_data() {
        QTest::addColumn<QStringList>("types");
        // Rows of roomTypes, presentNames and the expected lists line up by index: entry i of each
        // belongs to the same room.
        QTest::addColumn<QStringList>("roomTypes");    // one room per entry, in grid order
        QTest::addColumn<QStringList>("presentNames"); // empty: each room named after its type
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("shown");
        const QStringList none;
        QTest::newRow("one room per type")
            << QStringList{"KITCHEN", "HALL"} << QStringList{"HALL", "KITCHEN"} << none
            << QStringList{"HALL", "KITCHEN"} << QStringList{"HALL", "KITCHEN"};
        // The stored name appends the number directly (KITCHEN1), while the cell text puts a blank
        // before it (KITCHEN 1); HALL appears once and so gets no number.
        QTest::newRow("numbered in grid order")
            << QStringList{"KITCHEN", "HALL"} << QStringList{"KITCHEN", "HALL", "KITCHEN", "KITCHEN"} << none
            << QStringList{"KITCHEN1", "HALL", "KITCHEN2", "KITCHEN3"}
            << QStringList{"KITCHEN 1", "HALL", "KITCHEN 2", "KITCHEN 3"};
        // GONE is not among the types, so its room keeps both its stored name STORE7 and its cell;
        // the KITCHEN room, present as X, is renamed to its type.
        QTest::newRow("type not listed keeps name and cell")
            << QStringList{"KITCHEN"} << QStringList{"GONE", "KITCHEN"} << QStringList{"STORE7", "X"}
            << QStringList{"STORE7", "KITCHEN"} << QStringList{"<kept>", "KITCHEN"};
        // OFFICE numbered OFFICE1 next to a room of type OFFICE1: the numbered rooms take the
        // next free numbers, the cells keep the numbers of their type.
        QTest::newRow("numbering meets a type")
            << QStringList{"OFFICE", "OFFICE1"} << QStringList{"OFFICE", "OFFICE", "OFFICE1"} << none
            << QStringList{"OFFICE2", "OFFICE3", "OFFICE1"} << QStringList{"OFFICE 1", "OFFICE 2", "OFFICE1"};
        // The kept name office1 equals OFFICE1 ignoring case, so the two OFFICE rooms are stored
        // as OFFICE2 and OFFICE3, while their cells still count 1 and 2.
        QTest::newRow("numbering meets a kept name")
            << QStringList{"OFFICE"} << QStringList{"OLD", "OFFICE", "OFFICE"}
            << QStringList{"office1", "A", "B"} << QStringList{"office1", "OFFICE2", "OFFICE3"}
            << QStringList{"<kept>", "OFFICE 1", "OFFICE 2"};
        // HALL is held by the room of unlisted type OLD, so the only HALL room is stored as HALL1
        // but still shows plain HALL.
        QTest::newRow("single room meets a kept name")
            << QStringList{"HALL"} << QStringList{"OLD", "HALL"} << QStringList{"HALL", "X"}
            << QStringList{"HALL", "HALL1"} << QStringList{"<kept>", "HALL"};
        // OFFICE stands for the first entry it equals ignoring case, as the card keeps it.
        QTest::newRow("types that clean to one name")
            << QStringList{"Office", "OFFICE", "off ice"} << QStringList{"Office", "OFFICE", "off ice"}
            << none << QStringList{"OFFICE1", "OFFICE2", "OFFICE"}
            << QStringList{"Office 1", "Office 2", "off ice"};
        // Types read back from the card: upper-cased and cut to 12.
        QTest::newRow("stored types stand for their entries")
            << QStringList{"Meeting", "REPROGRAPHICSROOM"}
            << QStringList{"MEETING", "REPROGRAPHIC", "MEETING"} << none
            << QStringList{"MEETING1", "REPROGRAPHICSR", "MEETING2"}
            << QStringList{"Meeting 1", "REPROGRAPHICSROOM", "Meeting 2"};
        // The stored name drops the blank and the full stop and upper-cases the rest, giving
        // LIVINGROOM2; appending room number 1 then gives LIVINGROOM21.
        QTest::newRow("type from a list file")
            << QStringList{"Living room.2", "Bad"} << QStringList{"Living room.2", "Living room.2", "Bad"}
            << none << QStringList{"LIVINGROOM21", "LIVINGROOM22", "BAD"}
            << QStringList{"Living room.2 1", "Living room.2 2", "Bad"};
        // Each expected name has 14 characters: the type is cut to 13 letters to leave room for
        // the one-digit number.
        QTest::newRow("long type cut to fit")
            << QStringList{"ABCDEFGHIJKLMNOPQ"} << QStringList{"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ"}
            << none << QStringList{"ABCDEFGHIJKLM1", "ABCDEFGHIJKLM2"}
            << QStringList{"ABCDEFGHIJKLMNOPQ 1", "ABCDEFGHIJKLMNOPQ 2"};
        // With no number to append, all 14 characters go to the type.
        QTest::newRow("long single type")
            << QStringList{"ABCDEFGHIJKLMNOPQ"} << QStringList{"ABCDEFGHIJKLMNOPQ"} << none
            << QStringList{"ABCDEFGHIJKLMN"} << QStringList{"ABCDEFGHIJKLMNOPQ"};
        // A type with no storable characters falls back to ROOM for the stored name, while the
        // cell keeps the raw type.
        QTest::newRow("type with nothing to keep")
            << QStringList{"..."} << QStringList{"...", "..."} << none << QStringList{"ROOM1", "ROOM2"}
            << QStringList{"... 1", "... 2"};
        // With no types listed, every room keeps its cell, yet its stored name is still made
        // storable and unique: "store" clashes with STORE and becomes STORE1, "a.b" loses its full
        // stop, and the long name is cut to 14.
        QTest::newRow("kept names that clash or cannot be stored")
            << QStringList{} << QStringList{"A", "B", "C", "D"}
            << QStringList{"STORE", "store", "a.b", "VERYLONGROOMNAME"}
            << QStringList{"STORE", "STORE1", "AB", "VERYLONGROOMNA"}
            << QStringList{"<kept>", "<kept>", "<kept>", "<kept>"};
    }

    void roomNames() {
        QFETCH(QStringList, types);
        QFETCH(QStringList, roomTypes);
        QFETCH(QStringList, presentNames);
        QFETCH(QStringList, names);
        QFETCH(QStringList, shown);
        TRooms rooms;
        for (int i = 0; i < roomTypes.size(); ++i)
            rooms.push_back(Room(roomTypes[i], presentNames.value(i)));
        // The result holds one entry per input room, in input order, so it compares index by index
        // with the expected lists.
        const std::vector<TRoomName> result = RoomNames(rooms, types);
        QCOMPARE(Names(result), names);
        QCOMPARE(Shown(result), shown);
        VerifyStorableAndUnique(result);
    }

    // A room the grid does not show (no grilles) is never renamed, and the shown ones avoid it.
    void roomWithoutRowKeepsItsName() {
        // The first room is not shown. It keeps KITCHEN, and the two shown rooms are numbered from
        // 1 again.
        const TRooms rooms{Room("KITCHEN", "KITCHEN", false), Room("KITCHEN", "X"), Room("KITCHEN", "Y")};
        const std::vector<TRoomName> result = RoomNames(rooms, {"KITCHEN"});
        QCOMPARE(Names(result), (QStringList{"KITCHEN", "KITCHEN1", "KITCHEN2"}));
        QCOMPARE(Shown(result), (QStringList{"<kept>", "KITCHEN 1", "KITCHEN 2"}));
    }

    // A hundred rooms of one type next to rooms of types that look like its numbers stay unique.
    void manyRoomsStayUnique() {
        TRooms rooms;
        // ROOM1 and ROOM10 are types, and they collide with the numbers the hundred ROOM rooms
        // would otherwise take.
        QStringList types{"ROOM", "ROOM1", "ROOM10"};
        for (int i = 0; i < 100; ++i)
            rooms.push_back(Room("ROOM", "R"));
        rooms.push_back(Room("ROOM1"));
        rooms.push_back(Room("ROOM10"));
        for (int i = 0; i < 3; ++i)
            rooms.push_back(Room("ROOM10"));
        const std::vector<TRoomName> result = RoomNames(rooms, types);
        VerifyStorableAndUnique(result);
        // Index 100 is the room of type ROOM1, which keeps that name; the first ROOM room
        // therefore moves on to ROOM2 while its cell shows "ROOM 1".
        QCOMPARE(result[100].Name, QStringLiteral("ROOM1"));
        QCOMPARE(result[0].Name, QStringLiteral("ROOM2"));
        QCOMPARE(result[0].Shown, QStringLiteral("ROOM 1"));
    }

    void findChoice_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("index");
        // The match ignores case, so "Slot" and "SLOT" both find index 1.
        QTest::newRow("exact") << "Slot" << 1;
        QTest::newRow("stored upper case") << "SLOT" << 1;
        QTest::newRow("lower case") << "wall grille" << 2;
        // "CEILING DIFFUS" has 14 characters and equals the first 14 characters of entry 3
        // ignoring case. "CEILING DIFFU", one character shorter, finds nothing, so only a value of
        // exactly the cut length matches a prefix.
        QTest::newRow("cut to 14 on the card") << "CEILING DIFFUS" << 3;
        QTest::newRow("whole long entry") << "ceiling diffuser 600" << 3;
        QTest::newRow("shorter than the cut") << "CEILING DIFFU" << -1;
        QTest::newRow("missing") << "GONE" << -1;
        QTest::newRow("empty") << "" << -1;
        // The card's upper case of an accented letter still matches Tür, so the comparison goes
        // beyond ASCII.
        QTest::newRow("card upper case of an accent") << QString::fromUtf8("TÜR") << 4;
    }
    void findChoice() {
        QFETCH(QString, value);
        QFETCH(int, index);
        const QStringList choices{"DISC", "Slot", "Wall grille", "Ceiling diffuser 600",
                                  QString::fromUtf8("Tür")};
        QCOMPARE(int(FindChoice(choices, value)), index);
        // An empty list finds nothing for any value, the empty one included.
        QCOMPARE(int(FindChoice({}, value)), -1);
    }

    void flowEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("supply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text"); // with "," as the decimal separator
        // Statuses are compared as int, so a failing row prints a number rather than needing an
        // enum formatter.
        const int ok = int(TFlowEntryStatus::Accepted);
        const int nan = int(TFlowEntryStatus::NotANumber);
        const int large = int(TFlowEntryStatus::TooLarge);
        QTest::newRow("supply") << "25" << true << ok << "+25";
        QTest::newRow("exhaust") << "25" << false << ok << "-25";
        QTest::newRow("comma") << "12,5" << true << ok << "+12,5";
        QTest::newRow("full stop") << "12.5" << true << ok << "+12,5";
        // A typed sign is ignored: the sign always comes from the supply flag, '+' for supply and
        // '-' for exhaust.
        QTest::newRow("typed minus dropped") << "-20" << true << ok << "+20";
        QTest::newRow("typed plus on exhaust") << "+20" << false << ok << "-20";
        QTest::newRow("zero") << "0" << true << ok << "+0";
        QTest::newRow("five digits") << "99999" << true << ok << "+99999";
        QTest::newRow("blanks") << " 7 " << true << ok << "+7";
        QTest::newRow("small") << "0,001" << true << ok << "+0,001";
        // 1e4 is accepted and written out in full as +10000; 99999 passes and 1e5 is refused, so
        // the limit lies between them.
        QTest::newRow("exponent within") << "1e4" << true << ok << "+10000";
        QTest::newRow("exponent too large") << "1e308" << true << large << "";
        QTest::newRow("above the limit") << "1e5" << true << large << "";
        QTest::newRow("inf") << "inf" << true << nan << "";
        QTest::newRow("minus inf") << "-inf" << false << nan << "";
        QTest::newRow("nan") << "nan" << true << nan << "";
        QTest::newRow("letters") << "abc" << true << nan << "";
        QTest::newRow("empty") << "" << true << nan << "";
        // Mixing a comma and a full stop in one entry is not read as a number.
        QTest::newRow("two marks") << "1,2.3" << true << nan << "";
        QTest::newRow("sign only") << "-" << true << nan << "";
    }
    void flowEntry() {
        QFETCH(QString, typed);
        QFETCH(bool, supply);
        QFETCH(int, status);
        QFETCH(QString, text);
        const TFlowEntry entry = CheckFlowEntry(typed, supply, u',');
        QCOMPARE(int(entry.Status), status);
        QCOMPARE(entry.Text, text);
        // The same entry with the other decimal separator.
        QString dotted = text;
        // The expected text with ',' swapped for '.' is what the full-stop separator must give.
        // Empty texts of refused entries stay empty either way.
        dotted.replace(u',', u'.');
        QCOMPARE(CheckFlowEntry(typed, supply, u'.').Text, dotted);
    }

    void numberTexts() {
        // Fixed text keeps one decimal, so 12.34 becomes 12,3, and it never inserts a group
        // separator.
        QCOMPARE(FixedNumberText(12.34, u','), QStringLiteral("12,3"));
        QCOMPARE(FixedNumberText(123456.0, u'.'), QStringLiteral("123456.0")); // no group separator
        QCOMPARE(SignedNumberText(0.0, u','), QStringLiteral("+0,0"));
        // -0.04 rounds to zero at one decimal and is written with '+', not as "-0.0".
        QCOMPARE(SignedNumberText(-0.04, u'.'), QStringLiteral("+0.0")); // never "-0.0"
        QCOMPARE(SignedNumberText(-90.0, u'.'), QStringLiteral("-90.0"));
        // General text drops trailing zeros: 12.5 stays 12,5 rather than 12,50.
        QCOMPARE(GeneralNumberText(12.5, u','), QStringLiteral("12,5"));
        double value = 0.0;
        // Reading accepts a leading sign and either decimal separator, so "-12,5" and "+90.0" both
        // parse.
        QVERIFY(ReadFlowText(QStringLiteral("-12,5"), value));
        QCOMPARE(value, -12.5);
        QVERIFY(ReadFlowText(QStringLiteral("+90.0"), value));
        QCOMPARE(value, 90.0);
        QVERIFY(!ReadFlowText(QStringLiteral("x"), value));
        // QString::number of infinity gives "inf", which the reader must refuse, as it refuses
        // "x".
        QVERIFY(!ReadFlowText(QString::number(std::numeric_limits<double>::infinity()), value));
    }
};

// The test runs without a GUI application, since none of these rules needs a window.
QTEST_GUILESS_MAIN(TRoomGridRulesTest)
#include "tst_roomgridrules.moc"
