// The building panel: opening a building through the building chooser, showing it (the one
// refresh of everything below the project panel) and the change handlers of its fields, which
// store every edit in the building at once and turn the unsaved mark on.

#include "app/flattext.h"
#include "app/mainform.h"
#include "app/roomlistmodel.h"
#include "app/uppercasevalidator.h"

#include "dialogs/openblddlg.h"
#include "model/catalogtext.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

// "Design [m³/h]": a caption with the unit a combo box shows (empty brackets without one).
// Word-wrapped headers and labels may break between the caption's words, never inside the
// unit: a word joiner after a slash keeps "[l/s]" from breaking into "[l/" and "s]".
QString WithUnit(const char* id, const QComboBox* unitBox) {
    QString unit = unitBox->currentText();
    unit.replace(QLatin1Char('/'), QStringLiteral("/\u2060"));
    return QStringLiteral("%1 [%2]").arg(CatalogueText(QString::fromLatin1(id)), unit);
}

} // namespace

void TMainForm::ConnectBldPanel() {
    connect(BldOpenBtn, &QPushButton::clicked, this, &TMainForm::BldOpenBtnClick);
    connect(BldEdit, &QLineEdit::textChanged, this, &TMainForm::BldEditChange);
    // Only a choice of the user is stored: the boxes also signal while they are filled.
    connect(FanPosInEdit, &QComboBox::activated, this, &TMainForm::FanPosInEditChange);
    connect(FanPosOutEdit, &QComboBox::activated, this, &TMainForm::FanPosOutEditChange);
    connect(FanTypeEdit, &QLineEdit::textChanged, this, &TMainForm::FanTypeEditChange);
    connect(BldRemarksMemo, &QPlainTextEdit::textChanged, this, &TMainForm::BldRemarksMemoChange);
}

void TMainForm::BldOpenBtnClick() {
    // The shown building stays shown while it fails its checks.
    if (!CheckBuilding())
        return;
    ClearBuilding();
    bool changed = false;
    if (CurrentProject != nullptr) {
        const int entries = CurrentProject->ChildCount();
        TOpenBldDlg chooser(this, changed, CurrentBuilding, *CurrentProject);
        chooser.exec();
        // A building made by New or Clone is a change of the project.
        changed = changed || CurrentProject->ChildCount() != entries;
    }
    // A deletion or a new order counts even when the chooser was cancelled.
    if (changed)
        SetUnsaved(true);
    ShowBuilding();
}

void TMainForm::ShowBuilding() {
    TVornBuilding* building = CurrentProject != nullptr ? CurrentBuilding : nullptr;
    if (building != nullptr) {
        TUpperCaseValidator::ShowText(BldEdit, building->Name);

        // A building never loses its fan positions: the project's list grows by them.
        // Showing is not changing: the mark goes on only where a stored value changes here.
        QStringList& positions = CurrentProject->FanPositions;
        for (const QString* position : {&building->FanPositionIn, &building->FanPositionOut}) {
            if (!position->isEmpty() && !positions.contains(*position)) {
                positions.append(*position);
                SetUnsaved(true);
            }
        }
        for (QComboBox* box : {FanPosInEdit, FanPosOutEdit}) {
            box->clear();
            box->addItems(positions);
        }
        if (!positions.isEmpty()) {
            for (QString* position : {&building->FanPositionIn, &building->FanPositionOut}) {
                if (position->isEmpty()) {
                    *position = positions.first();
                    SetUnsaved(true);
                }
            }
        }
        FanPosInEdit->setCurrentIndex(positions.indexOf(building->FanPositionIn));
        FanPosOutEdit->setCurrentIndex(positions.indexOf(building->FanPositionOut));
        FanTypeEdit->setText(building->FanType);
        // A long fan type shows its beginning, as the other fields filled by the program do.
        FanTypeEdit->setCursorPosition(0);

        DesignLab->setText(WithUnit("DESIGN", FlowUnitBox));
        MeasuredLab->setText(WithUnit("MEASURED", FlowUnitBox));
        BldRemarksMemo->setPlainText(building->Remarks);
        SetMark(BldEdit, TFieldMark::Normal);
        SetBldPanelExpanded(true);

        FillGridChoices();
        // The verdicts of the rows below use the tolerances of the report settings as they are now.
        ReadTolerances();
        RoomModel->SetHeader(TempCol, WithUnit("MEASURED_TEMP", TempUnitBox));
        RoomModel->SetHeader(DesignCol, WithUnit("DESIGN_FLOW", FlowUnitBox));
        RoomModel->SetHeader(MeasuredCol, WithUnit("MEASURED_FLOW", FlowUnitBox));
        ShowDeviationHeader();
        ApplyBalancingColumns();

        // Rows are rebuilt whole: an open cell edit ends first (an accepted entry is stored, a
        // refused one dropped), so that nothing is stored into a row that goes.
        EndRoomListEdit();
        // The rooms join the grid at once: the view lays out the rows once, and asks only for
        // the cells in sight.
        std::vector<TRoomListModel::TShownRoom> rooms;
        rooms.reserve(size_t(building->ChildCount()));
        for (int i = 0; i < building->ChildCount(); ++i) {
            auto* room = static_cast<TVornRoom*>(building->ChildAt(i));
            // A room without any grille entry gets no row.
            if (room == nullptr || room->Deleted || room->ChildCount() == 0)
                continue;
            rooms.push_back(RoomRows(room));
        }
        RoomModel->SetRooms(std::move(rooms));
        RoomList->expandAll();
        // A building is shown from its first row, whatever the grid showed before.
        RoomList->scrollToTop();
        RoomsPanel->setVisible(true);
        // The rows, the room names and the totals turn the mark on themselves where they change
        // a record.
        NameRooms();
    }
    NameTotalBoxes();
    const bool open = building != nullptr;
    BldEdit->setEnabled(open);
    BldPrnBtn->setEnabled(open);
    BldExcelBtn->setEnabled(open);
    // The shown building's grille files are watched first.
    FollowCard();
}

void TMainForm::BldEditChange() {
    if (CurrentProject != nullptr && CurrentBuilding != nullptr)
        EditFieldChange(BldEdit, CurrentBuilding->Name);
}

// The fan type is free text of one line: a pasted line break becomes a blank.
void TMainForm::FanTypeEditChange() {
    if (CurrentProject == nullptr || CurrentBuilding == nullptr)
        return;
    const QString text = FanTypeEdit->text();
    const QString flat = WithoutLineBreaks(text);
    if (flat != text) {
        const int caret = FanTypeEdit->cursorPosition();
        // Showing the flat text runs this handler again for it.
        FanTypeEdit->setText(flat);
        FanTypeEdit->setCursorPosition(caret);
        return;
    }
    EditFieldChange(FanTypeEdit, CurrentBuilding->FanType);
}

// Choosing the same entry again counts as a change too. A red mark stays until the building
// check passes.
void TMainForm::FanPosInEditChange() {
    if (CurrentProject == nullptr || CurrentBuilding == nullptr || FanPosInEdit->currentIndex() < 0)
        return;
    CurrentBuilding->FanPositionIn = FanPosInEdit->currentText();
    SetUnsaved(true);
}

void TMainForm::FanPosOutEditChange() {
    if (CurrentProject == nullptr || CurrentBuilding == nullptr || FanPosOutEdit->currentIndex() < 0)
        return;
    CurrentBuilding->FanPositionOut = FanPosOutEdit->currentText();
    SetUnsaved(true);
}

void TMainForm::BldRemarksMemoChange() {
    if (CurrentProject == nullptr || CurrentBuilding == nullptr)
        return;
    const QString text = FlatMemoText(BldRemarksMemo);
    if (text != CurrentBuilding->Remarks)
        SetUnsaved(true);
    CurrentBuilding->Remarks = text;
}
