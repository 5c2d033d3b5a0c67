#pragma once

#include "model/cardfolder.h"
#include "model/vorn.h"

#include <vector>

class TVornGrille;

// A unit the project offers: the catalogue text id that names it and its unit id.
struct TVornUnit {
    QString TextId;
    int Id;
};

// A project: one measuring job with its own fields, the units it shows flows and temperatures in
// and five list databases that its buildings, rooms and grilles take their entries from. Children
// are buildings. The project is the unit of saving: its Save rewrites its whole folder.
//
// Project folder: PROJECT.DAT with nine lines (the name upper-cased and cut to 13 characters,
// project number, client, executer, vorn number, date DDMMYYYY, flow unit id, temperature unit
// id, remarks) and the list files FANPOSITION.DAT, ROOMTYPE.DAT, GRILLETYPE.DAT,
// GRILLEPOSITION.DAT and GRILLESITUATION.DAT with one entry per line.
class TVornProject : public TVorn {
public:
    // Flows are stored in m3/h and shown as stored value x FlowFactor: m3/h, l/s, CFM.
    static const std::vector<TVornUnit> FlowUnits;
    // Temperatures are stored in degrees Celsius, shown as value x TempFactor + TempOffset.
    static const std::vector<TVornUnit> TempUnits;

    // A new project: today's date, m3/h and degrees Celsius, and each list holding one entry made
    // of its catalogue word upper-cased and "1" (POSITION1, TYPE1, SITUATION1).
    TVornProject(const QString& name, TVorn* parent);

    // Set while the project exists in memory only (new, cloned, imported); such a project owns
    // no folder in storage.
    bool NotStored = true;
    QString ProjectNumber;
    QString Client;
    QString Executer;
    QString VornNumber;
    double Date = 0.0; // whole days since 30 December 1899
    int FlowUnitId = 1;
    double FlowFactor = 1.0;
    int TempUnitId = 1;
    double TempFactor = 1.0;
    double TempOffset = 0.0;
    QString Remarks;
    QStringList FanPositions;
    QStringList RoomTypes;
    QStringList GrilleTypes;
    QStringList GrillePositions;
    QStringList GrilleSituations;
    // Why the last Save refused or failed, as the message a window or the card tool shows; empty
    // when nothing more than the failure itself is known (a card pulled, write-protected, full).
    QString ErrorText;
    // Set when the last Save found the project's name taken in storage by a project it did not
    // read (made meanwhile by another program): the caller may offer another name.
    bool NameTaken = false;
    // The signs of the five list files as last read or written (model/cardchanges.h).
    TCardSign ListSigns[5];

    TVorn* CreateChild(const QString& name) override;
    bool Load() override;
    // Lets the root drop deleted projects, writes the project, its buildings and its lists
    // under the current names into a staging folder beside the stored one, and replaces the
    // stored folder with it once it is complete (see model/stagedsave.h). A refusal, a volume
    // without room or a failed write leaves the stored folder as it was.
    bool Save(double timeStamp, const ProgressNotify& progress = {}) override;
    // Nothing to remove while the project has never been stored.
    bool RemoveFromDisk(const ProgressNotify& progress = {}) override;
    // Copies fields, units, lists and the live buildings; Name and NotStored of the target stay.
    void CopyTo(TVorn* target, bool designOnly) override;
    bool ReadXml(const DomNode& element) override;
    bool WriteXml(QStringList& lines) override;

    // An unlisted unit id selects unit 1.
    void SetFlowUnit(int unitId);
    void SetTempUnit(int unitId);
    QString FlowUnitTextId() const;
    QString TempUnitTextId() const;

    // A save first checks that the volume has room for the whole new tree beside the stored
    // one. Tests switch the check off to let a save run the volume full.
    static inline bool CheckRoomBeforeSave = true;
    // A save stages its tree and renames it into place where the volume renames folders whole.
    // Tests switch this off to run the save that a volume losing renamed folders' entries gets.
    static inline bool StageByFolderRename = true;

    // The message for a project that a save must not replace in storage, because storage holds
    // what the project does not (a folder it could not read or name, more children in one record
    // than a record stores), or because a record's name cannot be a folder name (a character a
    // folder cannot hold, too long); empty when it may be saved.
    QString SaveRefusal() const;

    // Takes over everything another project holds (fields, lists and buildings), leaving Name,
    // StoredName, Parent and NotStored of this project as they are.
    void TakeContent(TVornProject& source);

    // The five lists with their file names and the catalogue ids of their default entries.
    struct ListInfo {
        QStringList TVornProject::*List;
        const char* FileName;
        const char* TextId;
    };
    static const ListInfo Lists[5];

private:
    // A live grille that is on the card, with its data file's path below the project folder.
    struct TStoredGrille {
        TVornGrille* Grille;
        QString Path;
    };
    std::vector<TStoredGrille> StoredGrilles();
    // Takes what the instrument wrote into the grille files of the set-aside stored folder while
    // the save wrote the new tree, and writes those grilles again at their new place.
    void TakeMeasurementsFrom(const QString& asideFolder, const QString& storedFolder,
                              const std::vector<TStoredGrille>& grilles);
    // Asks the card whether it holds what was written (model/writtencheck.h); sets ErrorText.
    bool CheckWritten();
    // Whether the storage folder holds a folder of the project's name that is not its own.
    bool NameTakenIn(const std::vector<CardEntry>& entries) const;
    // Writes the project, its buildings and its lists into the staging folder (a name in the
    // storage folder); false unless all of it was written.
    bool WriteStaged(double timeStamp, qint64 instant, const QString& staging,
                     const ProgressNotify& progress);
    // The save on a volume whose folder renames lose content (model/filemove.h,
    // model/inplacesave.h).
    bool SaveWithoutFolderRename(qint64 instant, const QString& storage, const ProgressNotify& progress);
    // The message when the storage folder (its listing) holds a folder whose name differs from
    // the project's name or stored folder in case only; empty when there is none.
    QString CaseTwinRefusal(const std::vector<CardEntry>& entries) const;
    // The message when the volume of the storage folder lacks room for the new tree; empty when
    // it has room or cannot be asked.
    QString RoomShortage(const QString& storage) const;
    // The lines of the project's data file.
    QStringList DataLines() const;
    // Writes the five list files into the folder (path ending in "/"); false if any failed.
    bool WriteListFiles(const QString& folder, bool replacing = false) const;
};
