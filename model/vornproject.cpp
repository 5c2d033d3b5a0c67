#include "model/vornproject.h"

#include "model/cardfolder.h"
#include "model/cardnumbers.h"
#include "model/cardsign.h"
#include "model/cardtext.h"
#include "model/cardtimes.h"
#include "model/catalogtext.h"
#include "model/dts2d.h"
#include "model/filemove.h"
#include "model/inplacesave.h"
#include "model/stagedsave.h"
#include "model/storagelock.h"
#include "model/uievents.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vorngrille.h"
#include "model/writtencheck.h"

#include <functional>

const std::vector<TVornUnit> TVornProject::FlowUnits = {
    {QStringLiteral("M3H"), 1}, {QStringLiteral("LPS"), 2}, {QStringLiteral("CFM"), 3}};
const std::vector<TVornUnit> TVornProject::TempUnits = {{QStringLiteral("C"), 1}, {QStringLiteral("F"), 2}};

const TVornProject::ListInfo TVornProject::Lists[5] = {
    {&TVornProject::FanPositions, "FANPOSITION.DAT", "POSITION"},
    {&TVornProject::RoomTypes, "ROOMTYPE.DAT", "TYPE"},
    {&TVornProject::GrilleTypes, "GRILLETYPE.DAT", "TYPE"},
    {&TVornProject::GrillePositions, "GRILLEPOSITION.DAT", "POSITION"},
    {&TVornProject::GrilleSituations, "GRILLESITUATION.DAT", "SITUATION"},
};

namespace {

QString DefaultEntry(const char* textId) {
    return CatalogueText(QLatin1String(textId)) + u'1';
}

} // namespace

TVornProject::TVornProject(const QString& name, TVorn* parent)
    : TVorn(name, parent)
    , Date(TodayDate()) {
    for (const ListInfo& list : Lists)
        (this->*list.List) = QStringList{DefaultEntry(list.TextId).toUpper()};
}

TVorn* TVornProject::CreateChild(const QString& name) {
    return AppendChild(name, std::make_unique<TVornBuilding>(name, this));
}

bool TVornProject::Load() {
    if (!TVorn::Load())
        return false;
    NotStored = false;

    // List files are found ignoring case, as on the card.
    const QString folder = StoredFolderPath();
    std::vector<CardEntry> entries;
    if (ListCardFolder(folder, entries) == CardList::Failed) {
        ReadFailed = true;
        ReadFailedPath = folder;
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        const ListInfo& info = Lists[i];
        QStringList& list = this->*info.List;
        ListSigns[i] = TCardSign{};
        const QString fileName = FindCardName(entries, QLatin1String(info.FileName), CardEntryKind::File);
        if (!fileName.isEmpty()) {
            QStringList lines;
            const CardRead read = ReadCardLines(folder + fileName, lines, &ListSigns[i]);
            if (read == CardRead::Failed) {
                ReadFailed = true;
                ReadFailedPath = folder + fileName;
                return false;
            }
            if (read == CardRead::Read)
                list = std::move(lines);
        }
        // A list left empty gets its default entry in the catalogue's letter case.
        if (list.isEmpty())
            list.append(DefaultEntry(info.TextId));
    }

    if (Lines.size() > 1)
        ProjectNumber = Lines[1];
    if (Lines.size() > 2)
        Client = Lines[2];
    if (Lines.size() > 3)
        Executer = Lines[3];
    if (Lines.size() > 4)
        VornNumber = Lines[4];
    if (Lines.size() > 5) {
        DateTimeStr2Double converter;
        converter.SetFormat(QStringLiteral("DDMMYYYY"));
        converter.Convert(Lines[5], Date);
    }
    if (Lines.size() > 6)
        FlowUnitId = ReadCardInteger(Lines[6]);
    if (Lines.size() > 7)
        TempUnitId = ReadCardInteger(Lines[7]);
    SetFlowUnit(FlowUnitId);
    SetTempUnit(TempUnitId);
    if (Lines.size() > 8)
        Remarks = Lines[8];
    return true;
}

bool TVornProject::Save(double timeStamp, const ProgressNotify& progress) {
    // The root's save below destroys deleted projects; a deleted project is never written.
    // Nothing that storage holds is touched until the new tree is complete beside it, so a save
    // that is refused, runs out of room or breaks off leaves the stored project as it was.
    const qint64 instant = StampInstant ? *StampInstant : InstantOfNumber(timeStamp);
    StampInstant.reset();
    ErrorText.clear();
    NameTaken = false;
    if (Deleted)
        return false;
    ErrorText = SaveRefusal();
    if (!ErrorText.isEmpty())
        return false;
    const QString storage = Parent ? Parent->FolderPath() : QString();
    if (CheckRoomBeforeSave) {
        ErrorText = RoomShortage(storage);
        if (!ErrorText.isEmpty())
            return false;
    }
    if (Parent)
        Parent->Save(timeStamp);

    // Held from before the first write to after the last: another program's load leaves what
    // this save stages alone.
    TStorageLock lock(storage);
    if (!lock.Acquire()) {
        if (!lock.Owner().isEmpty())
            ErrorText = CatalogueMessage(lock.NotRegular() ? "SAVE_LOCK_NOT_FILE" : "SAVE_STORAGE_LOCKED",
                                         lock.Owner());
        return false;
    }
    std::vector<CardEntry> entries;
    ListCardFolder(storage, entries);
    ErrorText = CaseTwinRefusal(entries);
    if (!ErrorText.isEmpty())
        return false;
    // Checked again under the lock: another program (the card tool, a second window) may have
    // stored a project of this name since the caller looked. A save never replaces a project it
    // did not read.
    NameTaken = NameTakenIn(entries);
    if (NameTaken) {
        ErrorText = CatalogueMessage("SAVE_NAME_TAKEN", Name);
        return false;
    }
    const FolderRename renames = ProbeFolderRename(storage);
    if (renames == FolderRename::Failed)
        return false;
    if (!StageByFolderRename || renames == FolderRename::LosesContent)
        return SaveWithoutFolderRename(instant, storage, progress);

    // A staged folder of this name left by a save that broke off is stale.
    const QString staging = StagingFolderName(Name);
    const QString complete = CompleteFolderName(Name);
    for (const QString& leftover : {staging, complete}) {
        if (CardPathKind(storage + leftover) != CardEntryKind::None)
            RemoveFolderTree(storage + leftover + u'/');
    }
    const QString storedBefore = StoredName;
    const auto fail = [&] {
        RemoveFolderTree(storage + staging + u'/');
        RemoveFolderTree(storage + complete + u'/');
        StoredName = storedBefore;
        return false;
    };

    // Where the grille files lie before the swap: what the instrument writes into them while the
    // new tree is written is found in the set-aside folder afterwards.
    const QString storedFolder = NotStored ? QString() : StoredFolderPath();
    const std::vector<TStoredGrille> storedGrilles = StoredGrilles();

    if (!WriteStaged(timeStamp, instant, staging, progress))
        return fail();

    // Complete: from here on a load finishes the save if it breaks off.
    FlushCardVolume(storage);
    ProcessUiEvents();
    if (!RenameCardEntry(storage + staging, storage + complete))
        return fail();
    ProcessUiEvents();

    // The stored folder, and anything else bearing the new name, is set aside under a name the
    // tree never reads; it is removed once the new folder is in place. An old folder of that
    // name left by a save that broke off goes first: its project folder is there.
    QStringList asides;
    QStringList asideOf;
    const auto setAside = [&](const QString& name) {
        const QString aside = SetAsideFolderName(name);
        if (CardPathKind(storage + aside) != CardEntryKind::None)
            RemoveSetAside(storage, aside, name);
        if (!RenameCardEntry(storage + name, storage + aside))
            return false;
        asides << aside;
        asideOf << name;
        return true;
    };
    // The way back takes the exact name the folder had: a name that differs in case only
    // (another project's folder on a volume that tells them apart) does not stand in its way.
    const QString stored = NotStored ? QString() : FindCardName(entries, storedBefore, CardEntryKind::Folder);
    const auto rollBack = [&] {
        if (!stored.isEmpty())
            RestoreCardEntry(storage + asides.first(), storage + stored);
        return fail();
    };
    if (!stored.isEmpty() && !setAside(stored))
        return fail();
    ProcessUiEvents();
    ListCardFolder(storage, entries);
    for (const CardEntry& entry : entries) {
        if (entry.Name.compare(Name, Qt::CaseInsensitive) == 0) {
            NameTaken = true;
            ErrorText = CatalogueMessage("SAVE_NAME_TAKEN", Name);
            return rollBack();
        }
    }
    if (!RenameCardEntry(storage + complete, storage + Name))
        return rollBack();
    ProcessUiEvents();
    StoredName = Name;
    NotStored = false;
    if (!asides.isEmpty())
        TakeMeasurementsFrom(storage + asides.first() + u'/', storedFolder, storedGrilles);

    for (int i = 0; i < asides.size(); ++i)
        RemoveSetAside(storage, asides[i], asideOf[i], progress);
    return CheckWritten();
}

std::vector<TVornProject::TStoredGrille> TVornProject::StoredGrilles() {
    std::vector<TStoredGrille> grilles;
    if (NotStored || !OnCard)
        return grilles;
    const QString folder = StoredFolderPath();
    const std::function<void(TVorn&)> walk = [&](TVorn& record) {
        for (int i = 0; i < record.ChildCount(); ++i) {
            TVorn* child = record.ChildAt(i);
            if (!child || child->Deleted || !child->OnCard)
                continue;
            if (auto* grille = dynamic_cast<TVornGrille*>(child)) {
                if (grille->DataSign.Known)
                    grilles.push_back({grille, grille->StoredDataFilePath().mid(folder.size())});
            } else {
                walk(*child);
            }
        }
    };
    walk(*this);
    return grilles;
}

void TVornProject::TakeMeasurementsFrom(const QString& asideFolder, const QString& storedFolder,
                                        const std::vector<TStoredGrille>& grilles) {
    if (storedFolder.isEmpty())
        return;
    for (const TStoredGrille& stored : grilles) {
        TVornGrille& grille = *stored.Grille;
        const QString old = asideFolder + stored.Path;
        if (CardSignOf(old) == grille.DataSign)
            continue;
        QStringList lines;
        if (ReadCardLines(old, lines) != CardRead::Read || !grille.TakeMeasuredLines(lines))
            continue;
        // Written again at its new place, with the time the save gave it.
        QStringList written = grille.Lines.mid(0, 4);
        written += grille.MeasuredLines();
        const QString path = grille.DataFilePath();
        if (ReplaceCardLines(path, written)) {
            grille.Lines = written;
            CardFileTimes().SetLastWriteInstant(path, grille.WrittenInstant);
        }
    }
}

bool TVornProject::CheckWritten() {
    const QString wrong = CheckWrittenProject(*this);
    if (wrong.isEmpty())
        return true;
    ErrorText = CatalogueMessage("SAVE_NOT_ON_CARD", wrong);
    return false;
}

bool TVornProject::NameTakenIn(const std::vector<CardEntry>& entries) const {
    const QString ours = NotStored ? QString() : FindCardName(entries, StoredName, CardEntryKind::Folder);
    for (const CardEntry& entry : entries) {
        if (entry.Name.compare(Name, Qt::CaseInsensitive) == 0 &&
            (ours.isEmpty() || entry.Name.compare(ours, Qt::CaseInsensitive) != 0))
            return true;
    }
    return false;
}

bool TVornProject::WriteStaged(double timeStamp, qint64 instant, const QString& staging,
                               const ProgressNotify& progress) {
    Lines = DataLines();
    WritingFolder = staging;
    StampInstant = instant;
    const bool written = TVorn::Save(timeStamp, progress) && SavedWhole;
    StampInstant.reset();
    const QString folder = FolderPath();
    WritingFolder.clear();
    return written && WriteListFiles(folder);
}

QString TVornProject::CaseTwinRefusal(const std::vector<CardEntry>& entries) const {
    // Names that differ in case only: a save would take one for the other (the card's FAT holds
    // one of them), so nothing is set aside or written while both are there.
    const QString ours = NotStored ? Name : FindCardName(entries, StoredName, CardEntryKind::Folder);
    for (const CardEntry& entry : entries) {
        if (entry.Name == Name || entry.Name == ours)
            continue;
        if (entry.Name.compare(Name, Qt::CaseInsensitive) == 0 ||
            (!ours.isEmpty() && entry.Name.compare(ours, Qt::CaseInsensitive) == 0))
            return CatalogueMessage("SAVE_CASE_TWIN",
                                    QStringLiteral("%1, %2").arg(ours.isEmpty() ? Name : ours, entry.Name));
    }
    return QString();
}

bool TVornProject::SaveWithoutFolderRename(qint64 instant, const QString& storage,
                                           const ProgressNotify& progress) {
    const QString storedBefore = StoredName;
    std::vector<CardEntry> entries;
    ListCardFolder(storage, entries);
    const QString stored = NotStored ? QString() : FindCardName(entries, storedBefore, CardEntryKind::Folder);

    if (!stored.isEmpty() && stored.compare(Name, Qt::CaseInsensitive) == 0) {
        // Written over the stored copy: each file is replaced whole, records are added, and the
        // folders of deleted and renamed records go only once the whole tree is written.
        Lines = DataLines();
        ReplacingFiles = true;
        StampInstant = instant;
        const bool written = TVorn::Save(NumberOfInstant(instant), progress) && SavedWhole &&
                             WriteListFiles(FolderPath(), true);
        StampInstant.reset();
        ReplacingFiles = false;
        if (!written)
            return false;
        RemoveUnwrittenFolders(*this, FolderPath(), progress);
        NotStored = false;
        return CheckWritten();
    }

    // A project new on the card, or stored under another name: written under its staged name,
    // then moved into place file by file (model/filemove.h). Nothing may bear its name yet.
    const QString staging = StagingFolderName(Name);
    const QString marker = storage + MoveMarkerName(Name);
    if (CardPathKind(storage + Name) != CardEntryKind::None) {
        NameTaken = true;
        ErrorText = CatalogueMessage("SAVE_NAME_TAKEN", Name);
        return false;
    }
    if (CardPathKind(marker) != CardEntryKind::None)
        return false;
    if (CardPathKind(storage + staging) != CardEntryKind::None)
        RemoveFolderTree(storage + staging + u'/');
    const auto fail = [&] {
        RemoveFolderTree(storage + staging + u'/');
        RemoveFolderTree(storage + Name + u'/');
        RemoveCardFile(marker);
        StoredName = storedBefore;
        return false;
    };
    if (!WriteStaged(NumberOfInstant(instant), instant, staging, progress))
        return fail();
    // Complete: from here on a load finishes the move if it breaks off.
    if (!WriteCardLines(marker, {stored}))
        return fail();
    FlushCardVolume(storage);
    ProcessUiEvents();
    if (!FinishFileMove(storage, Name)) {
        // The first file the card lost on the way is named before the move is undone.
        const QString lost = CheckWrittenProject(*this);
        ErrorText = CatalogueMessage("SAVE_NOT_ON_CARD", lost.isEmpty() ? storage + Name : lost);
        // A move that did not complete is undone; the stored folder goes only after the move,
        // so it is whole. A move that completed but left the stored folder or the marker is
        // finished by the next load.
        if (CardPathKind(storage + staging) != CardEntryKind::None)
            return fail();
        return false;
    }
    StoredName = Name;
    NotStored = false;
    return CheckWritten();
}

QStringList TVornProject::DataLines() const {
    return {CardUpper(Name).left(13),
            ProjectNumber,
            Client,
            Executer,
            VornNumber,
            FormatDdMmYyyy(Date),
            QString::number(FlowUnitId),
            QString::number(TempUnitId),
            Remarks};
}

bool TVornProject::WriteListFiles(const QString& folder, bool replacing) const {
    bool written = true;
    for (const ListInfo& info : Lists) {
        const QString file = folder + QLatin1String(info.FileName);
        written =
            (replacing ? ReplaceCardLines(file, this->*info.List) : WriteCardLines(file, this->*info.List)) &&
            written;
    }
    return written;
}

QString TVornProject::RoomShortage(const QString& storage) const {
    qint64 freeBytes = 0;
    qint64 unitBytes = 0;
    if (!CardVolumeSpace(storage, freeBytes, unitBytes))
        return QString();
    const qint64 needed = SaveSpaceNeeded(*this, unitBytes);
    if (freeBytes >= needed)
        return QString();
    const auto kb = [](qint64 bytes) {
        return QString::number((bytes + 1023) / 1024);
    };
    return CatalogueMessage("SAVE_NO_ROOM", kb(needed)) + u' ' +
           CatalogueMessage("SAVE_NO_ROOM_FREE", kb(freeBytes));
}

bool TVornProject::RemoveFromDisk(const ProgressNotify& progress) {
    // A project that was never written owns no folder: a stored project may bear its StoredName
    // (a generated name can repeat once a project was deleted), and that folder is not ours.
    if (NotStored)
        return true;
    return TVorn::RemoveFromDisk(progress);
}

namespace {

// The first record of the subtree (deleted ones included: their folders are removed by a save
// too) that a save would not write back whole, as its path and the catalogue message id.
bool FindUnsavable(const TVorn& record, const QString& path, QString& found, const char*& id) {
    if (record.ReadFailed) {
        found = path;
        id = "SAVE_FOLDER_NOT_READ";
        return true;
    }
    if (!record.UndecodableFolders.isEmpty()) {
        found = path + u'/' + record.UndecodableFolders.first();
        id = "SAVE_FOLDER_NAME_UNREADABLE";
        return true;
    }
    for (int i = 0; i < record.ChildCount(); ++i) {
        if (const TVorn* child = record.ChildAt(i)) {
            if (FindUnsavable(*child, path + u'/' + child->StoredName, found, id))
                return true;
        }
    }
    return false;
}

// The first live record of the subtree whose name cannot be its folder's name, as its path and
// the catalogue message id of the reason.
bool FindUnstorableName(const TVorn& record, const QString& path, QString& found, const char*& id) {
    const NameFault fault = StorableNameFault(record.Name);
    if (fault != NameFault::None) {
        found = path;
        id = fault == NameFault::TooLong ? "SAVE_NAME_TOO_LONG" : "SAVE_NAME_NOT_FOLDER";
        return true;
    }
    for (int i = 0; i < record.ChildCount(); ++i) {
        const TVorn* child = record.ChildAt(i);
        if (child && !child->Deleted && FindUnstorableName(*child, path + u'/' + child->Name, found, id))
            return true;
    }
    return false;
}

} // namespace

QString TVornProject::SaveRefusal() const {
    QString found;
    const char* id = nullptr;
    if (FindUnsavable(*this, StoredName, found, id) || FindUnstorableName(*this, Name, found, id))
        return CatalogueMessage(id, found);
    const QString overfull = OverfullRecord(*this);
    if (!overfull.isEmpty())
        return CatalogueMessage("SAVE_TOO_MANY_RECORDS", overfull);
    return QString();
}

void TVornProject::CopyTo(TVorn* target, bool designOnly) {
    auto* project = dynamic_cast<TVornProject*>(target);
    if (!project)
        return;
    TVorn::CopyTo(project, designOnly);
    project->ProjectNumber = ProjectNumber;
    project->Client = Client;
    project->Executer = Executer;
    project->VornNumber = VornNumber;
    project->Date = Date;
    project->FlowUnitId = FlowUnitId;
    project->FlowFactor = FlowFactor;
    project->TempUnitId = TempUnitId;
    project->TempFactor = TempFactor;
    project->TempOffset = TempOffset;
    project->Remarks = Remarks;
    for (const ListInfo& info : Lists)
        project->*info.List = this->*info.List;
}

void TVornProject::SetFlowUnit(int unitId) {
    switch (unitId) {
    case 2:
        FlowUnitId = 2;
        FlowFactor = 0.2777777777777778; // 1 / 3.6: l/s
        break;
    case 3:
        FlowUnitId = 3;
        FlowFactor = 0.588574590057798; // 1 / 1.69902: cubic feet per minute
        break;
    default:
        FlowUnitId = 1;
        FlowFactor = 1.0;
        break;
    }
}

void TVornProject::SetTempUnit(int unitId) {
    if (unitId == 2) {
        TempUnitId = 2;
        TempFactor = 1.8;
        TempOffset = 32.0;
    } else {
        TempUnitId = 1;
        TempFactor = 1.0;
        TempOffset = 0.0;
    }
}

QString TVornProject::FlowUnitTextId() const {
    for (const TVornUnit& unit : FlowUnits) {
        if (unit.Id == FlowUnitId)
            return unit.TextId;
    }
    return QStringLiteral("M3H");
}

QString TVornProject::TempUnitTextId() const {
    for (const TVornUnit& unit : TempUnits) {
        if (unit.Id == TempUnitId)
            return unit.TextId;
    }
    return QStringLiteral("C");
}

void TVornProject::TakeContent(TVornProject& source) {
    Children = std::move(source.Children);
    source.Children.clear();
    for (TVornEntry& entry : Children) {
        if (entry.Record)
            entry.Record->Parent = this;
    }
    ProjectNumber = source.ProjectNumber;
    Client = source.Client;
    Executer = source.Executer;
    VornNumber = source.VornNumber;
    Date = source.Date;
    FlowUnitId = source.FlowUnitId;
    FlowFactor = source.FlowFactor;
    TempUnitId = source.TempUnitId;
    TempFactor = source.TempFactor;
    TempOffset = source.TempOffset;
    Remarks = source.Remarks;
    for (const ListInfo& info : Lists)
        this->*info.List = source.*info.List;
}
