#pragma once

// The record tree: the abstract base of the root, project, building, room and grille records.
// A record owns its children; each child sits in an entry together with its entry text, which is
// the name the record is found under (a deleted child's entry text begins with "-").

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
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
    bool Deleted = false;
    QStringList Lines;

    // The nine operations every level implements, in this order.
    virtual TVorn* CreateChild(const QString& name) = 0;
    virtual void DeleteChildNamed(const QString& name);
    virtual void DeleteChild(TVorn* child);
    virtual bool Load();
    virtual bool Save(double timeStamp, const ProgressNotify& progress = {});
    virtual bool RemoveFromDisk(const ProgressNotify& progress = {});
    virtual void CopyTo(TVorn* target, bool designOnly);
    virtual bool ReadXml(const DomNode& element) = 0;
    virtual bool WriteXml(QStringList& lines);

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
    // Appends a new child with the given entry text and returns it.
    TVorn* AppendChild(const QString& entryText, std::unique_ptr<TVorn> child);
    // Marks a child and its whole subtree deleted and prefixes its entry text with "-".
    void MarkDeleted(size_t index);
};

// A record's name becomes a folder name below its parent's folder: it must be one path
// component that the tree reads back, so no separator, no "." and not empty.
bool IsStorableName(const QString& name);

// Upper-cases the text and keeps only A-Z, 0-9 and "_".
QString CleanName(const QString& text);

// Removes a folder (path ending in "/") with its files and child folders; folders whose names
// hold a "." are left alone. Reports no failure.
void RemoveFolderTree(const QString& folder, const ProgressNotify& progress = {});
