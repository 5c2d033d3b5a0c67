/*
 * Turns a project tree into a snapshot by a depth-first walk that adds one QStringList per record
 * that is not deleted. Field 0 holds the depth and kind, and the fields after it are formatted as
 * text. AfterCardRoundTrip rewrites a snapshot the way the card format hands it back, and
 * MatchesAfterCardRoundTrip compares a loaded snapshot against that with one allowance for room
 * names. PrintDifference prints both snapshots and marks the first entry where they differ.
 */
#include "recordsnapshot.h"

#include "model/cardtext.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <algorithm>
#include <cstdio>

namespace {

QString Flow(double value) {
    return TVorn::FormatFlow(value);
}

// An absent measurement reads "none", so it never equals any formatted value, zero included.
QString Measurement(bool present, double value) {
    return present ? Flow(value) : QStringLiteral("none");
}

// The count prefix keeps joined lists apart: ["a\nb"] gives "1:a\nb" but ["a","b"] gives "2:a\nb".
QString List(const QStringList& entries) {
    return QString::number(entries.size()) + u':' + entries.join(u'\n');
}

// Field 0 is "<depth> <KIND>", for example "2 ROOM" for a room under a building under the project;
// the round-trip functions read the kind back from it.
void AddRecord(RecordSnapshot& out, const TVorn& record, int depth) {
    const QString level = QString::number(depth);
    if (const auto* p = dynamic_cast<const TVornProject*>(&record)) {
        out.push_back({level + QLatin1String(" PROJECT"), p->Name, p->ProjectNumber, p->Client, p->Executer,
                       p->VornNumber, FormatDdMmYyyy(p->Date), QString::number(p->FlowUnitId),
                       QString::number(p->TempUnitId), p->Remarks, List(p->FanPositions), List(p->RoomTypes),
                       List(p->GrilleTypes), List(p->GrillePositions), List(p->GrilleSituations)});
    } else if (const auto* b = dynamic_cast<const TVornBuilding*>(&record)) {
        out.push_back(
            {level + QLatin1String(" BUILDING"), b->Name, b->FanPositionIn, b->FanPositionOut, b->FanType,
             Flow(b->DesignIn), Flow(b->DesignOut), Flow(b->DesignResult),
             b->Measured ? Flow(b->MeasuredIn) + u' ' + Flow(b->MeasuredOut) + u' ' + Flow(b->MeasuredResult)
                         : QStringLiteral("none"),
             b->Remarks});
    } else if (const auto* r = dynamic_cast<const TVornRoom*>(&record)) {
        out.push_back({level + QLatin1String(" ROOM"), r->Name, r->RoomType});
    } else if (const auto* g = dynamic_cast<const TVornGrille*>(&record)) {
        out.push_back({level + QLatin1String(" GRILLE"), g->Name,
                       g->Supply ? QStringLiteral("supply") : QStringLiteral("exhaust"), g->GrilleType,
                       g->Position, g->Situation, Flow(g->DesignFlow),
                       Measurement(g->HasMeasuredFlow, g->MeasuredFlow),
                       Measurement(g->HasMeasuredTemp, g->MeasuredTemp)});
    } else {
        // A record of none of the four known types still gets an entry, with its name only.
        out.push_back({level + QLatin1String(" OTHER"), record.Name});
    }
    for (int i = 0; i < record.ChildCount(); ++i) {
        const TVorn* child = record.ChildAt(i);
        // A deleted or null child is skipped together with its whole subtree.
        if (child && !child->Deleted)
            AddRecord(out, *child, depth + 1);
    }
}

QString Label(const QString& text, int length) {
    // Upper-cases first and cuts afterwards, so the length counts the upper-cased characters.
    return CardUpper(text).left(length);
}

// Control characters shown as \xNN, so the lines stay readable.
QString Visible(const QString& text) {
    QString out;
    for (QChar c : text) {
        // A tab, for example, prints as "\x09"; DEL is shown the same way.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QByteArray Printable(const QStringList& record) {
    QStringList fields;
    for (const QString& field : record)
        fields << Visible(field);
    return fields.join(QLatin1String(" | ")).toUtf8();
}

void Print(const char* title, const RecordSnapshot& snapshot, size_t mark) {
    std::fprintf(stderr, "%s:\n", title);
    for (size_t i = 0; i < snapshot.size(); ++i)
        std::fprintf(stderr, "%s %s\n", i == mark ? ">>" : "  ", Printable(snapshot[i]).constData());
}

} // namespace

RecordSnapshot ProjectSnapshot(const TVornProject& project) {
    RecordSnapshot out;
    AddRecord(out, project, 0);
    return out;
}

RecordSnapshot AfterCardRoundTrip(const RecordSnapshot& snapshot) {
    RecordSnapshot out = snapshot;
    for (QStringList& record : out) {
        // "2 ROOM" gives "ROOM"; the depth does not matter here.
        const QString kind = record[0].section(u' ', 1);
        if (kind == QLatin1String("ROOM")) {
            // ROOM.DAT: type cut to 12, name cut to 14; the name is read back from its line.
            record[1] = Label(record[1], 14);
            record[2] = Label(record[2], 12);
        } else if (kind == QLatin1String("GRILLE")) {
            // Fields 3 to 5 of a grille entry are its type, position and situation.
            for (int i = 3; i <= 5; ++i)
                record[i] = Label(record[i], 14);
        }
    }
    // A room puts its supply grilles first before it is saved, each kind keeping its order.
    // A room's grilles are the run of grille entries after it (grilles have no children).
    const auto isGrille = [](const QStringList& r) {
        return r[0].endsWith(QLatin1String(" GRILLE"));
    };
    // Each run of consecutive grille entries belongs to one room. Field 2 of a grille entry is
    // "supply" or "exhaust", so exhaust1, supply1, exhaust2 becomes supply1, exhaust1, exhaust2.
    for (auto it = out.begin(); it != out.end();) {
        if (!isGrille(*it)) {
            ++it;
            continue;
        }
        const auto end = std::find_if_not(it, out.end(), isGrille);
        std::stable_partition(it, end, [](const QStringList& r) { return r[2] == QLatin1String("supply"); });
        // end is a non-grille entry or the end of the snapshot, so the next pass steps over it.
        it = end;
    }
    return out;
}

bool MatchesAfterCardRoundTrip(const RecordSnapshot& before, const RecordSnapshot& after) {
    RecordSnapshot wanted = AfterCardRoundTrip(before);
    // The sizes must be equal before rows are compared by index.
    if (wanted.size() != after.size())
        return false;
    // Rooms keep their rows (only the grilles of a room change places). A room whose name line,
    // once cut, is no name it may bear (another room of the building bears it) keeps the name it
    // was saved under, which is its folder's.
    for (size_t i = 0; i < wanted.size(); ++i) {
        // Example: a room saved as "Living room west" is expected back as "LIVING ROOM WE". If the
        // loaded row has the same depth and kind and still reads "Living room west", that name is
        // accepted instead.
        if (wanted[i][0].endsWith(QLatin1String(" ROOM")) && after[i][0] == wanted[i][0] &&
            after[i][1] == before[i][1])
            wanted[i][1] = after[i][1];
    }
    // Every other field, and the order of the rows, must match exactly.
    return wanted == after;
}

void PrintDifference(const char* what, const RecordSnapshot& expected, const RecordSnapshot& actual) {
    size_t mark = 0;
    // mark ends at the first differing entry. When one snapshot is a prefix of the other, it ends
    // at the shorter size, and only the longer listing shows a marked entry.
    while (mark < expected.size() && mark < actual.size() && expected[mark] == actual[mark])
        ++mark;
    std::fprintf(stderr, "== %s\n", what);
    Print("expected", expected, mark);
    Print("found", actual, mark);
}
