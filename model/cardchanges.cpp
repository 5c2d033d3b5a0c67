/*
 * Walks the stored project tree against the card, from the project down, entering only records
 * that are on the card and whose stored name is among the folders compared. Only grille files
 * whose sign differs are read. Their measured lines go into a live grille (Taken, TakenGrilles),
 * or into DeletedMeasured for a grille in a deleted branch. With othersToo, added or removed
 * folders and changed data or list files go into Other. KeepDeletedGrille undeletes a grille with
 * its deleted parents and rereads its file.
 */
#include "model/cardchanges.h"

#include "model/cardfolder.h"
#include "model/cardsign.h"
#include "model/cardtext.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"

namespace {

bool HasName(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

// True when the record or any ancestor is marked deleted; the walk ends at the root, whose Parent
// is null.
bool DeletedOrBelowDeleted(const TVorn& record) {
    for (const TVorn* r = &record; r; r = r->Parent) {
        if (r->Deleted)
            return true;
    }
    return false;
}

class TCardComparison {
public:
    TCardComparison(TCardChanges& changes, bool othersToo)
        : changes_(changes)
        , othersToo_(othersToo) {}

    void Record(TVorn& record, const QString& path) {
        if (!record.OnCard)
            return;
        if (auto* grille = dynamic_cast<TVornGrille*>(&record)) {
            Grille(*grille, path);
            return;
        }
        // With othersToo the folder is listed once and serves three checks: child folders against
        // CardChildFolders, the record's own data file, and for a project its list files. A failed
        // listing reports the whole record as removed and stops the descent below it.
        const QString folder = record.StoredFolderPath();
        QStringList onCard;
        if (othersToo_) {
            std::vector<CardEntry> entries;
            if (ListCardFolder(folder, entries) != CardList::Listed) {
                Other(path, TCardChanges::TKind::Removed);
                return;
            }
            for (const CardEntry& entry : entries) {
                // Only decodable folder names without a dot count as children, which leaves out
                // folders set aside under names such as NAME.old.
                if (entry.Kind == CardEntryKind::Folder && !entry.Name.contains(u'.') && entry.Decodable)
                    onCard.append(entry.Name);
            }
            for (const QString& name : onCard) {
                if (!HasName(record.CardChildFolders, name))
                    Other(path + u'/' + name, TCardChanges::TKind::Added);
            }
            for (const QString& name : record.CardChildFolders) {
                if (!HasName(onCard, name))
                    Other(path + u'/' + name, TCardChanges::TKind::Removed);
            }
            // Files are found ignoring case, as the load found them.
            const auto sign = [&](const QString& name) {
                const QString found = FindCardName(entries, name, CardEntryKind::File);
                // A file missing from the listing yields a default TCardSign, which is then
                // compared with the stored sign like one that was read.
                return found.isEmpty() ? TCardSign{} : CardSignOf(folder + found);
            };
            const QString dataName = record.StoredDataFilePath().mid(folder.size());
            if (record.DataSign.Known && sign(dataName) != record.DataSign)
                Other(path, TCardChanges::TKind::Changed);
            if (auto* project = dynamic_cast<TVornProject*>(&record)) {
                // Each of the first five entries of TVornProject::Lists is checked against its own
                // stored sign.
                for (int i = 0; i < 5; ++i) {
                    if (sign(QLatin1String(TVornProject::Lists[i].FileName)) != project->ListSigns[i])
                        Other(path + u'/' + QLatin1String(TVornProject::Lists[i].FileName),
                              TCardChanges::TKind::Changed);
                }
            }
        } else {
            // Without othersToo nothing is listed: the child folders the program last saw stand in
            // for the listing, so the descent follows the stored tree only.
            onCard = record.CardChildFolders;
        }
        for (int i = 0; i < record.ChildCount(); ++i) {
            TVorn* child = record.ChildAt(i);
            // Names are matched ignoring case; a child not on the card, or whose folder is gone
            // from the listing, is not entered.
            if (child && child->OnCard && HasName(onCard, child->StoredName))
                Record(*child, path + u'/' + child->StoredName);
        }
    }

private:
    void Other(const QString& path, TCardChanges::TKind kind) { changes_.Other.push_back({path, kind}); }

    void Grille(TVornGrille& grille, const QString& path) {
        if (!grille.DataSign.Known)
            return;
        const QString file = grille.StoredDataFilePath();
        // An unchanged sign means the file is never read; only a differing sign costs a read.
        if (CardSignOf(file) == grille.DataSign)
            return;
        QStringList lines;
        TCardSign sign;
        if (ReadCardLines(file, lines, &sign) != CardRead::Read) {
            if (othersToo_)
                Other(path, TCardChanges::TKind::Removed);
            return;
        }
        // A file caught while it is written (truncated, not yet filled) is looked at again next
        // time: its sign stays, so the next look reads it.
        if (lines.size() < 4)
            return;
        // The design lines are the program's: another program that changed them changed more
        // than a measurement.
        if (othersToo_ && lines.mid(0, 4) != grille.Lines.mid(0, 4))
            Other(path, TCardChanges::TKind::Changed);
        // For a grille in a deleted branch, a throwaway probe parses the file, so the deleted
        // grille keeps its lines and sign. Only a measurement that differs from what it holds is
        // reported, with the first measured line as the value.
        if (DeletedOrBelowDeleted(grille)) {
            TVornGrille probe(grille.Name, nullptr);
            probe.TakeMeasuredLines(lines);
            if (probe.HasMeasuredFlow && probe.MeasuredLines() != grille.MeasuredLines())
                changes_.DeletedMeasured.push_back({&grille, path, probe.MeasuredLines().value(0)});
            return;
        }
        // Sign and lines are stored before the measurement is taken, so the next comparison treats
        // this read as current even when TakeMeasuredLines reports no change.
        grille.DataSign = sign;
        grille.Lines = lines;
        if (grille.TakeMeasuredLines(lines)) {
            changes_.Taken.append(path);
            changes_.TakenGrilles.push_back(&grille);
        }
    }

    TCardChanges& changes_;
    bool othersToo_;
};

// Siblings are compared ignoring case, and deleted ones do not count.
bool NameTakenByLiveSibling(const TVorn& record) {
    if (!record.Parent)
        return false;
    for (int i = 0; i < record.Parent->ChildCount(); ++i) {
        const TVorn* sibling = record.Parent->ChildAt(i);
        if (sibling && sibling != &record && !sibling->Deleted &&
            sibling->Name.compare(record.Name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

TCardChanges TakeCardChanges(TVornProject& project, bool othersToo) {
    TCardChanges changes;
    if (project.NotStored || !project.OnCard)
        return changes;
    TCardComparison(changes, othersToo).Record(project, project.StoredName);
    return changes;
}

// The chain runs from the grille up through each deleted record that has a parent, stopping at the
// first live one.
bool KeepDeletedGrille(TVornGrille& grille) {
    std::vector<TVorn*> chain;
    for (TVorn* r = &grille; r && r->Parent && r->Deleted; r = r->Parent)
        chain.push_back(r);
    // Every name is checked before any record is undeleted, so a clash leaves the whole chain
    // deleted rather than half restored.
    for (TVorn* r : chain) {
        if (NameTakenByLiveSibling(*r))
            return false;
    }
    for (TVorn* r : chain) {
        const int index = r->Parent->IndexOfChild(r);
        r->Deleted = false;
        if (index >= 0)
            r->Parent->Children[size_t(index)].Text = r->Name;
    }
    // What the card holds now is the grille's.
    grille.DataSign = TCardSign{};
    QStringList lines;
    if (ReadCardLines(grille.StoredDataFilePath(), lines, &grille.DataSign) == CardRead::Read)
        grille.TakeMeasuredLines(lines);
    return true;
}
