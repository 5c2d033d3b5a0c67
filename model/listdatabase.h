#pragma once

// The five list databases of a project (fan positions, room types, grille types, grille
// positions, grille situations) and the record values that take their text from them: which
// entries records use, and carrying an entry's new text into the records when it is renamed.
// Kept free of windows so the list editor's effects on a project are tested on their own.

#include <QString>
#include <QStringList>

#include <vector>

class TVornProject;

// The kind of a list, as the main window passes it to the list editor.
enum TListKind : int {
    FanPositionsList = 1,
    RoomTypesList = 2,
    GrilleTypesList = 3,
    GrillePositionsList = 4,
    GrilleSituationsList = 5,
};

// One entry of a list while it is edited.
struct TListItem {
    QString Text;
    // The entry's text when editing began, kept only when a live record used it then (the
    // entry is in use and cannot be deleted); empty for entries that no live record used and
    // for entries added while editing.
    QString Tag;

    bool InUse() const { return !Tag.isEmpty(); }
};
using TListItems = std::vector<TListItem>;

// The project's list of that kind; any kind outside 1 to 4 is the grille situations.
QStringList& ProjectList(TVornProject& project, int kind);
const QStringList& ProjectList(const TVornProject& project, int kind);

// How many characters of a value of that kind a record's data file keeps (room types 12, grille
// types, positions and situations 14), or 0 when the value is stored whole (fan positions).
int StoredValueLength(int kind);

// A record value counts as holding a list entry when it equals, ignoring case, the entry or the
// entry cut to what the record's data file keeps: a list read from a list file or an exchange
// file may hold entries longer than the values written to the records.
bool ValueMatchesEntry(const QString& value, const QString& entry, int kind);

// The project's list of that kind as items, in order; an entry that a record without the
// deleted mark (inside parents without it) uses gets its own text as tag.
TListItems ScanListUsage(const TVornProject& project, int kind);

// Replaces the project's list of that kind by the items' texts, in their order.
void StoreListItems(TVornProject& project, int kind, const TListItems& items);

// Carries the renames of one editing run into the records of the whole project, deleted ones
// included: a value that holds the tag of an item whose text differs from its tag (ignoring
// case) takes that text. Every value is looked up once, by what it held before the run, so
// renames never chain: names exchanged through a third one end up exchanged in the records too.
// Among items whose tags a value holds, the first in the list that it holds whole decides, else
// the first whose cut tag it holds. Returns how many values changed.
int RenameListValues(TVornProject& project, int kind, const TListItems& items);
