#include "model/vornproject.h"

#include "model/cardfolder.h"
#include "model/cardnumbers.h"
#include "model/cardtext.h"
#include "model/catalogtext.h"
#include "model/dts2d.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"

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
    if (ListCardFolder(folder, entries) == CardList::Failed)
        return false;
    for (const ListInfo& info : Lists) {
        QStringList& list = this->*info.List;
        const QString fileName = FindCardName(entries, QLatin1String(info.FileName), CardEntryKind::File);
        if (!fileName.isEmpty()) {
            QStringList lines;
            const CardRead read = ReadCardLines(folder + fileName, lines);
            if (read == CardRead::Failed)
                return false;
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
    // A name that cannot be a folder is refused before the stored folder is removed, so the
    // project on the card is not lost to a save that cannot write it again.
    if (Deleted || !IsStorableName(Name))
        return false;
    RemoveFromDisk(progress);
    if (Parent)
        Parent->Save(timeStamp);

    Lines = QStringList{CardUpper(Name).left(13),
                        ProjectNumber,
                        Client,
                        Executer,
                        VornNumber,
                        FormatDdMmYyyy(Date),
                        QString::number(FlowUnitId),
                        QString::number(TempUnitId),
                        Remarks};
    if (!TVorn::Save(timeStamp, progress))
        return false;

    const QString folder = FolderPath();
    bool written = true;
    for (const ListInfo& info : Lists)
        written = WriteCardLines(folder + QLatin1String(info.FileName), this->*info.List) && written;
    if (!written)
        return false;
    NotStored = false;
    return true;
}

bool TVornProject::RemoveFromDisk(const ProgressNotify& progress) {
    // A project that was never written owns no folder: a stored project may bear its StoredName
    // (a generated name can repeat once a project was deleted), and that folder is not ours.
    if (NotStored)
        return true;
    return TVorn::RemoveFromDisk(progress);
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
