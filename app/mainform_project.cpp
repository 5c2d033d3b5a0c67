// The project panel: opening a project through the project chooser, showing its fields, and
// the change handlers that write every edit into the project at once and turn the unsaved mark
// on.

#include "app/flattext.h"
#include "app/mainform.h"
#include "app/uppercasevalidator.h"

#include "dialogs/exchangefiledlg.h"
#include "dialogs/openprjdlg.h"
#include "model/catalogtext.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorndate.h"
#include "model/vornproject.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Fills a unit box with the units' catalogue texts, kept in the order of the texts, each entry
// carrying its unit id. No entry is chosen afterwards.
void FillUnitBox(QComboBox* box, const std::vector<TVornUnit>& units) {
    box->clear();
    for (const TVornUnit& unit : units) {
        const QString text = CatalogueText(unit.TextId);
        int row = 0;
        while (row < box->count() && QString::compare(box->itemText(row), text, Qt::CaseInsensitive) <= 0)
            ++row;
        box->insertItem(row, text, unit.Id);
    }
    box->setCurrentIndex(-1);
}

// Chooses the first entry that carries the unit id; without one the choice stays.
void SelectUnit(QComboBox* box, int unitId) {
    for (int row = 0; row < box->count(); ++row) {
        if (box->itemData(row).toInt() == unitId) {
            box->setCurrentIndex(row);
            return;
        }
    }
}

QDate DateOfNumber(double value) {
    const TLocalTime time = LocalTimeOfNumber(value);
    return QDate(time.Year, time.Month, time.Day);
}

} // namespace

void TMainForm::ConnectPrjPanel() {
    connect(PrjOpenBtn, &QPushButton::clicked, this, &TMainForm::PrjOpenBtnClick);
    connect(PrjSaveBtn, &QPushButton::clicked, this, &TMainForm::PrjSaveBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TMainForm::HelpBtnClick);
    connect(PrjEdit, &QLineEdit::textChanged, this, &TMainForm::PrjEditChange);
    connect(PrjNrEdit, &QLineEdit::textChanged, this, &TMainForm::PrjNrEditChange);
    connect(ClientEdit, &QLineEdit::textChanged, this, &TMainForm::ClientEditChange);
    connect(ExecuterEdit, &QLineEdit::textChanged, this, &TMainForm::ExecuterEditChange);
    connect(VornNrEdit, &QLineEdit::textChanged, this, &TMainForm::VornNrEditChange);
    // Only a choice of the user counts, not the filling of the boxes.
    connect(FlowUnitBox, &QComboBox::activated, this, &TMainForm::FlowUnitBoxChange);
    connect(TempUnitBox, &QComboBox::activated, this, &TMainForm::TempUnitBoxChange);
    connect(DateBox, &QDateEdit::dateChanged, this, &TMainForm::DateBoxChange);
    connect(PrjRemarksMemo, &QPlainTextEdit::textChanged, this, &TMainForm::PrjRemarksMemoChange);
}

void TMainForm::PrjOpenBtnClick() {
    if (!QuerySaveProject() || App == nullptr)
        return;

    // Closed in this order, so that emptying the name field writes into no project.
    SetMark(PrjEdit, TFieldMark::Greyed);
    SetPrjPanelExpanded(false);
    BldPanel->setVisible(false);
    ClearBuilding();
    CurrentProject = nullptr;
    PrjEdit->clear();

    if (ImportDlg == nullptr) {
        ImportDlg = new TExchangeFileDlg(this, TExchangeFileDlg::TKind::Import);
        ExportDlg = new TExchangeFileDlg(this, TExchangeFileDlg::TKind::Export);
    }
    {
        TOpenPrjDlg chooser(this, *ExportDlg, *ImportDlg, CurrentProject, *App, Journal.get());
        chooser.exec();
    }

    ShowProject();
}

void TMainForm::ShowProject() {
    if (CurrentProject != nullptr) {
        TVornProject* project = CurrentProject;
        FillUnitBox(FlowUnitBox, TVornProject::FlowUnits);
        FillUnitBox(TempUnitBox, TVornProject::TempUnits);
        TUpperCaseValidator::ShowText(PrjEdit, project->Name);
        TUpperCaseValidator::ShowText(PrjNrEdit, project->ProjectNumber);
        TUpperCaseValidator::ShowText(ClientEdit, project->Client);
        TUpperCaseValidator::ShowText(ExecuterEdit, project->Executer);
        TUpperCaseValidator::ShowText(VornNrEdit, project->VornNumber);
        DateBox->setDate(DateOfNumber(project->Date));
        SelectFlowUnit(project->FlowUnitId);
        SelectTempUnit(project->TempUnitId);
        PrjRemarksMemo->setPlainText(project->Remarks);
        SetMark(PrjEdit, TFieldMark::Normal);
        SetPrjPanelExpanded(true);
        // A project read from storage starts unmarked, whatever filling the fields did; a new
        // one can be saved at once.
        SetUnsaved(project->NotStored);
        RecordProjectReadings(*project);
    }
    NewRoundBtn->setEnabled(CurrentProject != nullptr && !CurrentProject->NotStored);

    const bool open = CurrentProject != nullptr;
    PrjEdit->setEnabled(open);
    for (QWidget* w : std::initializer_list<QWidget*>{FlowUnitBox, TempUnitBox, FanPositionsBtn, RoomTypesBtn,
                                                      GrillePositionsBtn, GrilleSituationsBtn, GrilleTypesBtn,
                                                      PrjPrnBtn, PrjExcelBtn})
        w->setEnabled(open);
    BldPanel->setVisible(open);
    FollowCard();
}

void TMainForm::ReadProjectAgain() {
    TVornProject* project = CurrentProject;
    if (project == nullptr || project->NotStored)
        return;
    // The building shown before is shown again when the card still holds it.
    const QString shown = CurrentBuilding != nullptr ? CurrentBuilding->StoredName : QString();
    EndRoomListEdit();
    ClearBuilding();
    CurrentBuilding = nullptr;
    project->Name = project->StoredName;
    project->Load();
    ShowProject();
    if (!shown.isEmpty()) {
        auto* building = dynamic_cast<TVornBuilding*>(project->FindChild(shown));
        if (building != nullptr && !building->Deleted) {
            CurrentBuilding = building;
            ShowBuilding();
        }
    }
    SetUnsaved(false);
}

void TMainForm::SelectFlowUnit(int unitId) {
    SelectUnit(FlowUnitBox, unitId);
}

void TMainForm::SelectTempUnit(int unitId) {
    SelectUnit(TempUnitBox, unitId);
}

// Shared handling of a text field bound to a text of a record: a field with a length limit
// holds a name (upper case, A-Z, 0-9 and "_" only); any change is stored at once.
void TMainForm::EditFieldChange(QLineEdit* field, QString& recordText) {
    SetMark(field, TFieldMark::Normal);
    if (qobject_cast<const TUpperCaseValidator*>(field->validator()) != nullptr) {
        const QString text = field->text();
        const QString clean = CleanName(text);
        if (clean != text) {
            const int caret = field->cursorPosition();
            // Storing the cleaned text runs this handler again for it.
            field->setText(clean);
            if (caret > 0 && caret <= clean.size())
                field->setCursorPosition(caret);
            else if (!clean.isEmpty())
                field->setCursorPosition(clean.size());
        }
    }
    if (field->text() != recordText)
        SetUnsaved(true);
    recordText = field->text();
}

// The name typed here renames the project in memory; storage follows at the next save.
void TMainForm::PrjEditChange() {
    if (CurrentProject != nullptr)
        EditFieldChange(PrjEdit, CurrentProject->Name);
}

void TMainForm::PrjNrEditChange() {
    if (CurrentProject != nullptr)
        EditFieldChange(PrjNrEdit, CurrentProject->ProjectNumber);
}

void TMainForm::ClientEditChange() {
    if (CurrentProject != nullptr)
        EditFieldChange(ClientEdit, CurrentProject->Client);
}

void TMainForm::ExecuterEditChange() {
    if (CurrentProject != nullptr)
        EditFieldChange(ExecuterEdit, CurrentProject->Executer);
}

void TMainForm::VornNrEditChange() {
    if (CurrentProject != nullptr)
        EditFieldChange(VornNrEdit, CurrentProject->VornNumber);
}

// Choosing the project's own unit again changes nothing, but the building is shown again.
void TMainForm::FlowUnitBoxChange() {
    if (CurrentProject == nullptr || FlowUnitBox->currentIndex() < 0)
        return;
    // A flow still in a cell's editor was typed in the unit it showed: stored first. A refused
    // entry keeps the unit.
    if (!CommitRoomListEdit()) {
        SelectFlowUnit(CurrentProject->FlowUnitId);
        return;
    }
    const int unitId = FlowUnitBox->currentData().toInt();
    if (unitId != CurrentProject->FlowUnitId)
        SetUnsaved(true);
    CurrentProject->SetFlowUnit(unitId);
    ShowBuilding();
}

void TMainForm::TempUnitBoxChange() {
    if (CurrentProject == nullptr || TempUnitBox->currentIndex() < 0)
        return;
    if (!CommitRoomListEdit()) {
        SelectTempUnit(CurrentProject->TempUnitId);
        return;
    }
    const int unitId = TempUnitBox->currentData().toInt();
    if (unitId != CurrentProject->TempUnitId)
        SetUnsaved(true);
    CurrentProject->SetTempUnit(unitId);
    ShowBuilding();
}

void TMainForm::DateBoxChange() {
    if (CurrentProject == nullptr)
        return;
    const QDate date = DateBox->date();
    const double value = DateNumber(date.year(), date.month(), date.day());
    if (value != CurrentProject->Date)
        SetUnsaved(true);
    CurrentProject->Date = value;
}

// A pasted or otherwise inserted line break becomes a blank before the text is stored.
void TMainForm::PrjRemarksMemoChange() {
    if (CurrentProject == nullptr)
        return;
    const QString text = FlatMemoText(PrjRemarksMemo);
    if (text != CurrentProject->Remarks)
        SetUnsaved(true);
    CurrentProject->Remarks = text;
}
