/*
 * Implements what every record level shares: child entries, paths built up the parent chain,
 * loading a card folder with its children ordered by data-file time, saving depth first with
 * stepped stamps, and removal from the card. Load and Save recurse through each child's virtual
 * Load and SaveAtInstant. Deleting only marks a subtree, and a later Save drops the marked
 * entries. WritingFolder and ReplacingFiles set on any ancestor change how every record below it
 * writes.
 */
#include "model/vorn.h"

#include "model/cardfolder.h"
#include "model/cardnumbers.h"
#include "model/cardtext.h"
#include "model/cardtimes.h"
#include "model/uievents.h"
#include "model/vorndate.h"

#include <QFile>

#include <algorithm>

namespace {

// DOS file times count seconds in steps of two, so a smaller step could give two siblings the same
// stored time.
constexpr qint64 TwoSecondsMs = 2000;

QString LastPathComponent(const QString& name) {
    const qsizetype slash = name.lastIndexOf(u'/');
    return slash < 0 ? name : name.mid(slash + 1);
}

// The data file of a child folder: FOLDER/FOLDER.DAT, its name compared ignoring case as on
// a card. False when the folder holds none.
bool DataFileTime(const QString& folder, const QString& name, qint64& instant) {
    // The exact upper-case name is tried first, which spares listing the folder when the file is
    // there as written.
    const QString exact = name + QLatin1String(".DAT");
    if (CardFileTimes().LastWriteInstant(folder + exact, instant))
        return true;
    // Otherwise the listing is searched ignoring case; a match equal to exact would only repeat
    // the lookup that already failed.
    std::vector<CardEntry> entries;
    if (ListCardFolder(folder, entries) != CardList::Listed)
        return false;
    const QString found = FindCardName(entries, exact, CardEntryKind::File);
    return !found.isEmpty() && found != exact && CardFileTimes().LastWriteInstant(folder + found, instant);
}

} // namespace

// Fixed-width hex from the top nibble down makes string order equal time order, and equal times
// fall back to the name: 0x5A3C1B20 and "ROOM" give "5A3C1B20=ROOM".
QString ChildOrderKey(quint32 dosTime, const QString& name) {
    static const char hex[] = "0123456789ABCDEF";
    QString key(9 + name.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (int i = 0; i < 8; ++i)
        out[i] = QLatin1Char(hex[(dosTime >> (28 - 4 * i)) & 0xF]);
    out[8] = u'=';
    std::copy(name.cbegin(), name.cend(), out + 9);
    return key;
}

TVorn::TVorn(const QString& name, TVorn* parent)
    : Name(name)
    , StoredName(name)
    , Parent(parent) {}

TVorn::~TVorn() = default;

int TVorn::IndexOfChild(const TVorn* child) const {
    for (int i = ChildCount() - 1; i >= 0; --i) {
        if (Children[size_t(i)].Record.get() == child)
            return i;
    }
    return -1;
}

// The pointer is taken before the move gives ownership to the entry; an entry text already in use
// is not checked.
TVorn* TVorn::AppendChild(const QString& entryText, std::unique_ptr<TVorn> child) {
    TVorn* record = child.get();
    Children.push_back(TVornEntry{entryText, std::move(child)});
    return record;
}

// Grandchildren are deleted through the virtual DeleteChildNamed so each level's override runs;
// each text is copied because MarkDeleted prefixes that very text. "ROOM1" then reads "-ROOM1",
// which the old name no longer finds.
void TVorn::MarkDeleted(size_t index) {
    TVorn* child = Children[index].Record.get();
    for (int i = child->ChildCount() - 1; i >= 0; --i) {
        const QString text = child->EntryText(i);
        child->DeleteChildNamed(text);
    }
    Children[index].Text.prepend(u'-');
    child->Deleted = true;
}

void TVorn::DeleteChildNamed(const QString& name) {
    // Only the first match counts: when it is already deleted, a later entry with the same text is
    // left alone.
    for (size_t i = 0; i < Children.size(); ++i) {
        if (Children[i].Text.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (Children[i].Record && !Children[i].Record->Deleted)
            MarkDeleted(i);
        return;
    }
}

void TVorn::DeleteChild(TVorn* child) {
    const int index = child ? IndexOfChild(child) : -1;
    if (index < 0 || child->Deleted)
        return;
    MarkDeleted(size_t(index));
}

TVorn* TVorn::FindChild(const QString& name) const {
    for (const TVornEntry& entry : Children) {
        if (entry.Text.compare(name, Qt::CaseInsensitive) == 0)
            return entry.Record.get();
    }
    return nullptr;
}

// Does nothing unless both are children; afterwards each entry text comes from its new record's
// Name.
void TVorn::ExchangeChildren(TVorn* a, TVorn* b) {
    const int ia = a ? IndexOfChild(a) : -1;
    const int ib = b ? IndexOfChild(b) : -1;
    if (ia < 0 || ib < 0)
        return;
    TVornEntry& ea = Children[size_t(ia)];
    TVornEntry& eb = Children[size_t(ib)];
    std::swap(ea.Record, eb.Record);
    ea.Text = ea.Record->Name;
    eb.Text = eb.Record->Name;
}

// StoredName is kept, so the folder on the card is still found until a Save stores the record
// under the new name.
void TVorn::RenameChild(const QString& newName, TVorn* child) {
    const int index = child ? IndexOfChild(child) : -1;
    if (index < 0)
        return;
    child->Name = newName;
    Children[size_t(index)].Text = newName;
}

void TVorn::ClearChildren() {
    Children.clear();
}

// A record with two childless children gives 2 + 2 + 2 = 6; deleted children count too.
int TVorn::ProgressSteps() const {
    int steps = 2;
    for (const TVornEntry& entry : Children) {
        if (entry.Record)
            steps += entry.Record->ProgressSteps();
    }
    return steps;
}

// Root "P" and child "B1" give "P/B1/"; a set WritingFolder takes the place of that level's name.
QString TVorn::FolderPath() const {
    QString path;
    for (const TVorn* r = this; r; r = r->Parent)
        path.prepend((r->WritingFolder.isEmpty() ? r->Name : r->WritingFolder) + u'/');
    return path;
}

// StoredName only, ignoring WritingFolder: the path where Load and RemoveFromDisk find the record.
QString TVorn::StoredFolderPath() const {
    QString path;
    for (const TVorn* r = this; r; r = r->Parent)
        path.prepend(r->StoredName + u'/');
    return path;
}

QString TVorn::DataFilePath() const {
    return FolderPath() + LastPathComponent(Name) + QLatin1String(".DAT");
}

QString TVorn::StoredDataFilePath() const {
    return StoredFolderPath() + LastPathComponent(StoredName) + QLatin1String(".DAT");
}

QString TVorn::DataLine(int index, const QString& defaultText) const {
    return index >= 0 && index < Lines.size() ? Lines[index] : defaultText;
}

QString TVorn::FormatFlow(double value) {
    return FormatCardFlow(value);
}

bool TVorn::Load() {
    // A reload builds the subtree anew; Lines is not cleared here.
    ClearChildren();
    ReadFailed = false;
    ReadFailedPath.clear();
    UndecodableFolders.clear();
    OnCard = false;
    DataSign = TCardSign{};
    CardChildFolders.clear();
    const QString folder = StoredFolderPath();
    std::vector<CardEntry> entries;
    const CardList listed = ListCardFolder(folder, entries);
    // An unlistable folder fails with its own path; OnCard stays false and no child is made.
    if (listed == CardList::Failed) {
        ReadFailed = true;
        ReadFailedPath = folder;
        return false;
    }

    // Child folders in the order kept in their data files' times. Files, names with a "."
    // (hidden entries included) and symbolic links are never children.
    struct Keyed {
        QString Key;
        QString Name;
        std::optional<qint64> Instant;
    };
    std::vector<Keyed> keyed;
    for (const CardEntry& entry : entries) {
        if (entry.Kind != CardEntryKind::Folder || entry.Name.contains(u'.'))
            continue;
        if (!entry.Decodable) {
            UndecodableFolders.append(entry.Name);
            continue;
        }
        // The time is taken as an instant: local times run backwards across the autumn change.
        qint64 instant = 0;
        // An undated folder sorts after every dated one: "5A3C1B20=B" comes before "FFFFFFFF=A".
        const bool dated = DataFileTime(folder + entry.Name + u'/', entry.Name, instant);
        keyed.push_back(Keyed{ChildOrderKey(dated ? DosDateTimeOfInstant(instant) : 0xFFFFFFFFu, entry.Name),
                              entry.Name, dated ? std::optional<qint64>(instant) : std::nullopt});
    }
    // Stable, so keys differing only in case keep the listing's order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.Key.compare(b.Key, Qt::CaseInsensitive) < 0;
    });
    // Names are kept even when CreateChild declines one; a child's failed Load stays in its own
    // ReadFailed and does not fail this load.
    for (const Keyed& k : keyed) {
        CardChildFolders.append(k.Name);
        if (TVorn* child = CreateChild(k.Name)) {
            child->LoadedFileInstant = k.Instant;
            child->Load();
        }
    }
    // Set before the data file is read, so it stays set when that read fails.
    OnCard = true;

    // Found in the listing already made, ignoring case; a folder without one loads successfully
    // with no lines read.
    const QString dataName = LastPathComponent(StoredName) + QLatin1String(".DAT");
    QString fileName = FindCardName(entries, dataName, CardEntryKind::File);
    if (fileName.isEmpty())
        return true;
    QStringList lines;
    const CardRead read = ReadCardLines(folder + fileName, lines, &DataSign);
    if (read == CardRead::Failed) {
        ReadFailed = true;
        ReadFailedPath = folder + fileName;
        return false;
    }
    if (read == CardRead::Read)
        Lines = std::move(lines);
    return true;
}

// Through StampInstant, Save uses the instant as given instead of converting the number back
// through local time.
bool TVorn::SaveAtInstant(qint64 msSinceEpoch, const ProgressNotify& progress) {
    StampInstant = msSinceEpoch;
    const bool saved = Save(NumberOfInstant(msSinceEpoch), progress);
    StampInstant.reset();
    return saved;
}

bool TVorn::Save(double timeStamp, const ProgressNotify& progress) {
    // The children's stamps step back from the record's own as instants, so that they stay
    // distinct and increasing across a clock change; the stamp number is read as local time.
    const qint64 instant = StampInstant ? *StampInstant : InstantOfNumber(timeStamp);
    // Cleared at once so the stamp cannot reach a later Save that is given only a number.
    StampInstant.reset();
    SavedWhole = false;
    ProcessUiEvents();
    // The root is exempt; a child with an unstorable name fails before any folder is made.
    if (Parent && !IsStorableName(Name))
        return false;
    const QString folder = FolderPath();
    bool staged = false;
    bool replacing = false;
    for (const TVorn* r = this; r; r = r->Parent) {
        staged = staged || !r->WritingFolder.isEmpty();
        replacing = replacing || r->ReplacingFiles;
    }
    if (!(staged ? MakeCardSubfolder(folder) : MakeCardFolder(folder)))
        return false;

    const size_t n = Children.size();
    int written = 0;
    bool whole = true;
    for (size_t i = 0; i < n; ++i) {
        TVornEntry& entry = Children[i];
        if (!entry.Record)
            continue;
        entry.Text = entry.Record->Name;
        // Live children beyond MaxStoredChildren stay in memory but are not written.
        if (entry.Record->Deleted || written >= MaxStoredChildren)
            continue;
        ++written;
        // Child i of n is stamped instant − (n − i) × 2 s: for n = 3 and instant T that is T−6 s,
        // T−4 s, T−2 s, rising in entry order and all before the parent. Deleted entries keep
        // their place in this count.
        const bool saved = entry.Record->SaveAtInstant(instant - qint64(n - i) * TwoSecondsMs, progress);
        // A failed child does not stop its siblings; it only clears whole.
        whole = whole && saved && entry.Record->SavedWhole;
    }
    // Dropped only after the loop, so the positions used for the stamps stay fixed while it runs.
    Children.erase(std::remove_if(Children.begin(), Children.end(),
                                  [](const TVornEntry& e) { return e.Record && e.Record->Deleted; }),
                   Children.end());

    const QString dataFile = DataFilePath();
    const auto lastLook = [this](QStringList& lines) {
        return RefreshBeforeReplace(lines);
    };
    // No lines, no data file. Over the stored copy the file is replaced whole, with
    // RefreshBeforeReplace as the last look so a level can take in another writer's changes first.
    if (!Lines.isEmpty() &&
        !(replacing ? ReplaceCardLines(dataFile, Lines, lastLook) : WriteCardLines(dataFile, Lines)))
        return false;
    CardFileTimes().SetLastWriteInstant(dataFile, instant);
    WrittenPath = Lines.isEmpty() ? QString() : dataFile;
    WrittenInstant = instant;
    // Only after a successful write does StoredName follow Name, so a failure leaves the stored
    // paths on the old folder.
    StoredName = Name;
    SavedWhole = whole;
    if (progress)
        progress();
    return true;
}

bool TVorn::RefreshBeforeReplace(QStringList&) {
    return false;
}

bool TVorn::RemoveFromDisk(const ProgressNotify& progress) {
    const QString folder = StoredFolderPath();
    const CardEntryKind kind = CardPathKind(folder);
    if (kind == CardEntryKind::None)
        return true;
    // Through a symbolic link nothing below is touched: RemoveFolderTree removes the link only.
    if (kind == CardEntryKind::Folder) {
        // Children go first, last to first, deleted ones included; their results are not checked.
        for (int i = ChildCount() - 1; i >= 0; --i) {
            if (TVorn* child = ChildAt(i))
                child->RemoveFromDisk(progress);
        }
    }
    RemoveFolderTree(folder, progress);
    // What remains holds entries the tree does not own (names with a "."): it is kept, under a
    // name the tree never reads, so the record does not come back at the next load.
    if (CardPathKind(folder) == CardEntryKind::None)
        return true;
    return SetFolderAside(folder);
}

// "P/B1/" gives parent "P/" and name "B1"; without any slash the parent is empty.
bool SetFolderAside(const QString& folder) {
    QString path = folder;
    while (path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString parent = path.left(slash + 1);
    const QString aside = FreeAsideName(parent, path.mid(slash + 1));
    return !aside.isEmpty() && RenameCardEntry(path, parent + aside);
}

// Copies only the child structure by entry text; each level's override copies its own fields. The
// read failure goes with full copies only.
void TVorn::CopyTo(TVorn* target, bool designOnly) {
    if (!target)
        return;
    const size_t n = Children.size();
    for (size_t i = 0; i < n; ++i) {
        const TVornEntry& entry = Children[i];
        if (!entry.Record || entry.Record->Deleted)
            continue;
        if (TVorn* copy = target->CreateChild(entry.Text)) {
            entry.Record->CopyTo(copy, designOnly);
            if (!designOnly) {
                copy->ReadFailed = entry.Record->ReadFailed;
                copy->ReadFailedPath = entry.Record->ReadFailedPath;
            }
        }
    }
}

// The first failure ends the walk, leaving whatever was already appended in the lines.
bool TVorn::WriteXml(QStringList& lines) {
    for (const TVornEntry& entry : Children) {
        if (!entry.Record || entry.Record->Deleted)
            continue;
        if (!entry.Record->WriteXml(lines))
            return false;
    }
    return true;
}

NameFault StorableNameFault(const QString& name) {
    if (name.isEmpty())
        return NameFault::Character;
    // A control character (a line break above all) would also end or shift the data line the
    // name is written to.
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'.' || c.category() == QChar::Other_Control)
            return NameFault::Character;
    }
    // Counted in bytes of the local file name encoding: with UTF-8, 120 two-byte letters make 240
    // bytes and pass, while 121 are TooLong.
    return QFile::encodeName(name).size() > MaxNameBytes ? NameFault::TooLong : NameFault::None;
}

bool IsStorableName(const QString& name) {
    return StorableNameFault(name) == NameFault::None;
}

namespace {

// Refused children count as live: 98 live and 3 refused give 101, over 100. The record is checked
// before its subtree, and the first overfull record found wins.
QString OverfullBelow(const TVorn& record, const QString& path) {
    int live = record.RefusedChildren;
    for (int i = 0; i < record.ChildCount(); ++i) {
        const TVorn* child = record.ChildAt(i);
        live += child && !child->Deleted ? 1 : 0;
    }
    if (live > TVorn::MaxStoredChildren)
        return QStringLiteral("%1 (%2)").arg(path, QString::number(live));
    for (int i = 0; i < record.ChildCount(); ++i) {
        const TVorn* child = record.ChildAt(i);
        if (!child || child->Deleted)
            continue;
        const QString found = OverfullBelow(*child, path + u'/' + child->Name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

QString OverfullRecord(const TVorn& record) {
    return OverfullBelow(record, record.Name);
}

namespace {

// Letters that are spelled out rather than dropped, as a German or Nordic name is written without
// its special letters; every other accented letter loses its accent (é -> E).
QString SpelledOut(QChar c) {
    switch (c.unicode()) {
    case 0x00C4:
    case 0x00E4:
        return QStringLiteral("AE"); // Ä ä
    case 0x00D6:
    case 0x00F6:
        return QStringLiteral("OE"); // Ö ö
    case 0x00DC:
    case 0x00FC:
        return QStringLiteral("UE"); // Ü ü
    case 0x00DF:
    case 0x1E9E:
        return QStringLiteral("SS"); // ß ẞ
    case 0x00C6:
    case 0x00E6:
        return QStringLiteral("AE"); // Æ æ
    case 0x0152:
    case 0x0153:
        return QStringLiteral("OE"); // Œ œ
    case 0x00D8:
    case 0x00F8:
        return QStringLiteral("O"); // Ø ø
    default:
        return QString();
    }
}

} // namespace

QString CleanName(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        QString letters = SpelledOut(c);
        if (letters.isEmpty()) {
            // The base letter of an accented one: its canonical decomposition's first character.
            const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
            letters = decomposed.isEmpty() ? QString(c) : decomposed.left(1);
        }
        for (QChar l : letters) {
            const QChar u = l.toUpper();
            // Everything else is dropped: "Zürich 2" gives "ZUERICH2".
            if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_')
                clean.append(u);
        }
    }
    return clean;
}

void RemoveFolderTree(const QString& folder, const ProgressNotify& progress) {
    // Called once per folder visited, before the check, so a path already gone still counts a
    // step.
    if (progress)
        progress();
    const CardEntryKind kind = CardPathKind(folder);
    if (kind != CardEntryKind::Folder) {
        // A symbolic link in the place of the folder: remove the link, follow nothing.
        if (kind == CardEntryKind::Link)
            RemoveCardFile(folder.endsWith(u'/') ? folder.chopped(1) : folder);
        return;
    }
    std::vector<CardEntry> entries;
    ListCardFolder(folder, entries);
    for (const CardEntry& entry : entries) {
        if (entry.Kind == CardEntryKind::Folder) {
            // A child folder with "." stays with its contents, so this folder is not empty when
            // its removal is tried.
            if (!entry.Name.contains(u'.'))
                RemoveFolderTree(folder + entry.Name + u'/', progress);
        } else {
            // Every entry not listed as a folder, symbolic links included, is removed as a file.
            RemoveCardFile(folder + entry.Name);
        }
    }
    RemoveCardFolder(folder);
}
