// The project panel's fields: showing the open project, and the change handlers that store every
// edit into the project at once and turn the unsaved mark on.

#include "app/prjpanel.h"

#include "app/flattext.h"
#include "app/openproject.h"
#include "app/panelfields.h"
#include "app/uppercasevalidator.h"
#include "model/catalogtext.h"
#include "model/vorndate.h"
#include "model/vornproject.h"
#include "xml/formattext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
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

void TPrjPanel::ShowProject() {
    TVornProject* project = Open.Project();
    if (project != nullptr) {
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
        SetFieldMark(PrjEdit, TFieldMark::Normal);
        SetExpanded(true);
        // A project read from storage starts unmarked, whatever filling the fields did; a new one
        // can be saved at once.
        Open.SetUnsaved(project->NotStored);
    }
    NewRoundBtn->setEnabled(project != nullptr && !project->NotStored);
    const bool open = project != nullptr;
    PrjEdit->setEnabled(open);
    for (QWidget* w : std::initializer_list<QWidget*>{FlowUnitBox, TempUnitBox, FanPositionsBtn, RoomTypesBtn,
                                                      GrillePositionsBtn, GrilleSituationsBtn, GrilleTypesBtn,
                                                      PrjPrnBtn, PrjExcelBtn})
        w->setEnabled(open);
}

void TPrjPanel::Clear() {
    SetFieldMark(PrjEdit, TFieldMark::Greyed);
    SetExpanded(false);
}

void TPrjPanel::SelectFlowUnit(int unitId) {
    SelectUnit(FlowUnitBox, unitId);
}

void TPrjPanel::SelectTempUnit(int unitId) {
    SelectUnit(TempUnitBox, unitId);
}

QString TPrjPanel::ProjectName() const {
    return PrjEdit->text();
}

bool TPrjPanel::NumberMissing() const {
    return PrjNrEdit->text().isEmpty();
}

void TPrjPanel::ShowName(const QString& name) {
    PrjEdit->setText(name);
}

bool TPrjPanel::CheckFields(const TVorn& storage) {
    for (QLineEdit* field : {PrjEdit, PrjNrEdit, ClientEdit, ExecuterEdit, VornNrEdit}) {
        if (!CheckFilled(field))
            return false;
    }
    // The root lists projects under the names they were last stored with.
    const QString name = PrjEdit->text();
    const TVorn* namesake = storage.FindChild(name);
    if (namesake != nullptr && namesake != Open.Project()) {
        QMessageBox::information(this, window()->windowTitle(),
                                 FormatText(CatalogueText(QStringLiteral("PROJECT_NAME_NOT_UNIQUE")), name));
        SetFieldMark(PrjEdit, TFieldMark::Red);
        return false;
    }
    return true;
}

void TPrjPanel::SetNewRoundEnabled(bool enabled) {
    NewRoundBtn->setEnabled(enabled);
}

bool TPrjPanel::TempShown() const {
    return ShowTempBox->isChecked();
}

bool TPrjPanel::DeviationShown() const {
    return ShowDeviationBox->isChecked();
}

bool TPrjPanel::BalancingShown() const {
    return ShowBalancingBox->isChecked();
}

bool TPrjPanel::BalanceByRoom() const {
    return BalanceByRoomBox->isChecked();
}

void TPrjPanel::RestoreSwitches(bool temp, bool deviation, bool byRoom, bool balancing) {
    const std::pair<QCheckBox*, bool> switches[] = {{ShowTempBox, temp},
                                                    {ShowDeviationBox, deviation},
                                                    {BalanceByRoomBox, byRoom},
                                                    {ShowBalancingBox, balancing}};
    for (const auto& [box, on] : switches)
        if (on)
            box->setChecked(true);
}

void TPrjPanel::SetByRoomEnabled(bool enabled) {
    BalanceByRoomBox->setEnabled(enabled);
}

// The name typed here renames the project in memory; storage follows at the next save.
void TPrjPanel::PrjEditChange() {
    StoreProjectText(PrjEdit, &TVornProject::Name);
}

void TPrjPanel::PrjNrEditChange() {
    StoreProjectText(PrjNrEdit, &TVornProject::ProjectNumber);
}

void TPrjPanel::ClientEditChange() {
    StoreProjectText(ClientEdit, &TVornProject::Client);
}

void TPrjPanel::ExecuterEditChange() {
    StoreProjectText(ExecuterEdit, &TVornProject::Executer);
}

void TPrjPanel::VornNrEditChange() {
    StoreProjectText(VornNrEdit, &TVornProject::VornNumber);
}

void TPrjPanel::StoreProjectText(QLineEdit* field, QString TVornProject::*text) {
    if (TVornProject* project = Open.Project())
        StoreFieldText(field, project->*text, Open);
}

void TPrjPanel::DateBoxChange() {
    TVornProject* project = Open.Project();
    if (project == nullptr)
        return;
    const QDate date = DateBox->date();
    const double value = DateNumber(date.year(), date.month(), date.day());
    if (value != project->Date)
        Open.SetUnsaved(true);
    project->Date = value;
}

// A pasted or otherwise inserted line break becomes a blank before the text is stored.
void TPrjPanel::PrjRemarksMemoChange() {
    TVornProject* project = Open.Project();
    if (project == nullptr)
        return;
    const QString text = FlatMemoText(PrjRemarksMemo);
    if (text != project->Remarks)
        Open.SetUnsaved(true);
    project->Remarks = text;
}
