#pragma once

// The record tree: the abstract base of the root, project, building, room and grille records.
// A record owns its children; each child sits in an entry together with its entry text, which is
// the name the record is found under (a deleted child's entry text begins with "-").

#include "model/cardsign.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DomNode;
class TVorn;

// Called once per record written and once per folder removed by a save.
using ProgressNotify = std::function<void()>;

struct TVornEntry {
    QString Text;
    std::unique_ptr<TVorn> Record;
};

class TVorn {
public:
    // A record stores at most this many live children; further ones are not written.
    static constexpr int MaxStoredChildren = 100;

    TVorn(const QString& name, TVorn* parent);
    virtual ~TVorn();
    TVorn(const TVorn&) = delete;
    TVorn& operator=(const TVorn&) = delete;

    QString Name;
    QString StoredName;
    TVorn* Parent = nullptr;
    std::vector<TVornEntry> Children;
    QStringList Lines;
    // Set by Load when part of the record's folder could not be read: a save would lose what
    // was not read, so the project refuses to be saved.
    bool ReadFailed = false;
    // The folder or file whose read failed, for messages; carried by full copies, so that a
    // report made from a copy refuses as an export does.
    QString ReadFailedPath;
    // Child folders whose names are no valid UTF-8, as shown with replacement characters. They
    // are not loaded (their path cannot be formed again), and the project refuses to be saved.
    QStringList UndecodableFolders;
    // Set by ReadXml when the element holds more child records than a record stores: none of
    // them is read (naming thousands of clashing names alone would take minutes), and the count
    // makes OverfullRecord name this record, so that an import refuses the document.
    int RefusedChildren = 0;
    // Set by Save: the record and every live child it wrote were written whole. A record's result
    // does not tell that, as a parent goes on past a child that failed.
    bool SavedWhole = false;
    // The last-write time of the record's data file (an instant, ms since 1970 UTC) as its
    // parent's Load found it: when the instrument last wrote the record. Unset otherwise.
    std::optional<qint64> LoadedFileInstant;

    // What the card held of the record when the program last read or wrote it: whether its folder
    // is on the card, its data file's sign, and the names of its child folders. A save compares
    // them with the card to find what another writer (the instrument) changed meanwhile.
    bool OnCard = false;
    TCardSign DataSign;
    QStringList CardChildFolders;
    // Where the save in progress wrote the record's data file, and the time it gave it.
    QString WrittenPath;
    qint64 WrittenInstant = 0;
    // Last of the fields on purpose: a pass over a building's records (its totals after every
    // edit) reads this flag and the first fields of the level, which then share a cache line.
    bool Deleted = false;

    // The nine operations every level implements, in this order.
    virtual TVorn* CreateChild(const QString& name) = 0;
    virtual void DeleteChildNamed(const QString& name);
    virtual void DeleteChild(TVorn* child);
    virtual bool Load();
    virtual bool Save(double timeStamp, const ProgressNotify& progress = {});
    // A folder left with entries the tree does not own is set aside (SetFolderAside); false
    // when even that fails.
    virtual bool RemoveFromDisk(const ProgressNotify& progress = {});
    virtual void CopyTo(TVorn* target, bool designOnly);
    virtual bool ReadXml(const DomNode& element) = 0;
    virtual bool WriteXml(QStringList& lines);

    // Save with the stamp given as an instant (milliseconds since 1970-01-01 00:00 UTC): the
    // record's data file gets that instant and its children step back from it, whatever the
    // local clock did in between. Save with a date-time number reads the number as local time.
    bool SaveAtInstant(qint64 msSinceEpoch, const ProgressNotify& progress = {});

    // Children by position.
    int ChildCount() const { return static_cast<int>(Children.size()); }
    const QString& EntryText(int index) const { return Children[static_cast<size_t>(index)].Text; }
    TVorn* ChildAt(int index) const { return Children[static_cast<size_t>(index)].Record.get(); }
    // Position of a child record, or -1.
    int IndexOfChild(const TVorn* child) const;

    // The first child whose entry text equals the name ignoring case, or nullptr.
    TVorn* FindChild(const QString& name) const;
    void ExchangeChildren(TVorn* a, TVorn* b);
    void RenameChild(const QString& newName, TVorn* child);
    void ClearChildren();
    int ProgressSteps() const;

    // Folder of the record under its current name (FolderPath) or under the name it is stored
    // under (StoredFolderPath); both end with "/".
    QString FolderPath() const;
    QString StoredFolderPath() const;
    QString DataFilePath() const;
    QString StoredDataFilePath() const;

    // Data line at the zero-based index, or the default when the file had fewer lines.
    QString DataLine(int index, const QString& defaultText = QString()) const;

    // A flow or temperature as "%+.1f" would write it, always with ".".
    static QString FormatFlow(double value);

protected:
    // The stamp of the save in progress as an instant, when the caller gave one.
    std::optional<qint64> StampInstant;
    // While set, FolderPath names this folder instead of Name: a project is written into a
    // staging folder first. Data files keep the names of their records. Below it no missing
    // folder is made again but the record's own: a staged tree that vanished is not rebuilt.
    QString WritingFolder;
    // While set, the record and its subtree replace each data file whole (ReplaceCardLines)
    // instead of writing it anew: a save over the stored copy itself.
    bool ReplacingFiles = false;

    // Asked right before a save over the stored copy replaces the record's data file: true when
    // the lines to write changed because another writer changed the file meanwhile.
    virtual bool RefreshBeforeReplace(QStringList& lines);

    // Appends a new child with the given entry text and returns it.
    TVorn* AppendChild(const QString& entryText, std::unique_ptr<TVorn> child);
    // Marks a child and its whole subtree deleted and prefixes its entry text with "-".
    void MarkDeleted(size_t index);
};

// A record's name becomes a folder name below its parent's folder and a line of data files: it
// must be one path component that the tree reads back, so no separator, no ".", no control
// character (CR, LF, tab, NUL...) and not empty (Character). It must also leave room in a file
// name (at most 255 bytes on a card) for what a save appends to it: ".DAT", a project folder's
// ".vornix-tmp" (TooLong, beyond MaxNameBytes in the bytes of its file name).
enum class NameFault { None, Character, TooLong };
inline constexpr int MaxNameBytes = 240;
NameFault StorableNameFault(const QString& name);
bool IsStorableName(const QString& name);

// The first record of the subtree, depth first, that holds more live children than a record
// stores, as its path below the given record and its count of live children ("B1/OFFICE (150)");
// empty when there is none.
QString OverfullRecord(const TVorn& record);

// The key a child folder is loaded in the order of, compared ignoring case: the DOS date-time of
// its data file in eight upper-case hex digits (FFFFFFFF without a data file), "=", the folder name.
QString ChildOrderKey(quint32 dosTime, const QString& name);

// Upper-cases the text and keeps only A-Z, 0-9 and "_". Letters outside A-Z are spelled out first
// (Ä -> AE, Ö -> OE, Ü -> UE, ß -> SS) or lose their accents (é -> E), so "Müller" gives "MUELLER".
QString CleanName(const QString& text);

// Renames a folder that could not be removed to NAME.old (numbered when taken), which the tree
// never reads. False when that fails.
bool SetFolderAside(const QString& folder);

// Removes a folder (path ending in "/") with its files and child folders; folders whose names
// hold a "." are left alone. Reports no failure.
void RemoveFolderTree(const QString& folder, const ProgressNotify& progress = {});
