#include "dialogs/openblddlg.h"

#include "dialogs/arrowicon.h"
#include "dialogs/catalogue.h"
#include "dialogs/chooserform.h"
#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogs/dialogstyle.h"
#include "model/generatednames.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"
#include "xml/formattext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int BuildingRole = Qt::UserRole;

QPushButton* MakeArrowButton(QWidget* parent, const char* name, bool up) {
    QPushButton* button = NewNavyButton(parent, name);
    button->setFixedSize(25, 25);
    button->setStyleSheet(QStringLiteral("padding: 0px;"));
    button->setIcon(ArrowIcon(up));
    return button;
}

TVornBuilding* BuildingOf(const QListWidgetItem* item) {
    return item == nullptr ? nullptr
                           : reinterpret_cast<TVornBuilding*>(item->data(BuildingRole).value<quintptr>());
}

void Bind(QListWidgetItem* item, TVornBuilding* building) {
    item->setText(building->Name);
    item->setData(BuildingRole, QVariant::fromValue(reinterpret_cast<quintptr>(building)));
}

} // namespace

TOpenBldDlg::TOpenBldDlg(QWidget* owner, bool& changed, TVornBuilding*& currentBuilding,
                         TVornProject& project)
    : QDialog(owner)
    , Changed(changed)
    , CurrentBuilding(currentBuilding)
    , Project(project) {
    setObjectName(QStringLiteral("OpenBldDlg"));
    MakeChooserFrame(this);

    BldBox = MakeChooserList(this, "BldBox", 201);
    OpenBtn = NewNavyButton(this, "OpenBtn");
    NewBtn = NewNavyButton(this, "NewBtn");
    CloneBtn = NewNavyButton(this, "CloneBtn");
    DelBtn = NewNavyButton(this, "DelBtn");
    CancelBtn = NewNavyButton(this, "CancelBtn");
    UpBtn = MakeArrowButton(this, "UpBtn", true);
    DownBtn = MakeArrowButton(this, "DownBtn", false);
    // Return opens the selected building; the buttons themselves take no focus, so the key
    // reaches the window from the list.
    OpenBtn->setDefault(true);

    auto* arrows = new QHBoxLayout;
    arrows->setSpacing(6);
    arrows->addWidget(UpBtn);
    arrows->addWidget(DownBtn);
    arrows->addStretch(1);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(BldBox, 1);
    left->addLayout(arrows);
    LayOutChooser(this, left, {OpenBtn, NewBtn, CloneBtn, DelBtn}, CancelBtn);

    connect(BldBox, &QListWidget::itemSelectionChanged, this, &TOpenBldDlg::BldBoxClick);
    connect(BldBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { BldBoxDblClick(); });
    connect(OpenBtn, &QPushButton::clicked, this, &TOpenBldDlg::BldBoxDblClick);
    connect(NewBtn, &QPushButton::clicked, this, &TOpenBldDlg::NewBtnClick);
    connect(CloneBtn, &QPushButton::clicked, this, &TOpenBldDlg::CloneBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TOpenBldDlg::DelBtnClick);
    connect(UpBtn, &QPushButton::clicked, this, &TOpenBldDlg::UpBtnClick);
    connect(DownBtn, &QPushButton::clicked, this, &TOpenBldDlg::DownBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, [this]() { done(ResultCancel); });

    FormCreate();
}

// The close box and Escape end the chooser like its Cancel button.
void TOpenBldDlg::reject() {
    done(ResultCancel);
}

void TOpenBldDlg::FormCreate() {
    setWindowTitle(CatalogueText("SELECT_BUIDLING"));
    // The list has no label: screen readers name it after the window.
    BldBox->setAccessibleName(windowTitle());
    OpenBtn->setText(CatalogueText("OPEN"));
    NewBtn->setText(CatalogueText("NEW"));
    CloneBtn->setText(CatalogueText("CLONE"));
    DelBtn->setText(CatalogueText("DELETE"));
    CancelBtn->setText(CatalogueText("CANCEL"));
    // The arrow buttons show no text: their names and tips say what they do.
    const QString up = CatalogueText("MOVE_UP");
    const QString down = CatalogueText("MOVE_DOWN");
    UpBtn->setToolTip(up);
    UpBtn->setAccessibleName(up);
    DownBtn->setToolTip(down);
    DownBtn->setAccessibleName(down);
    // The buttons take no focus: keys press them from the list (set after the texts, which would
    // replace them with their mnemonics). A disabled button ignores its key.
    NewBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    CloneBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    DelBtn->setShortcut(QKeySequence(Qt::Key_Delete));
    UpBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    DownBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    FillBldBox();
}

// Buildings marked deleted stay in the project's list until the next save; they are not offered.
// Until the first click only Open, Clone, Delete and the arrows wait for a selection; New is
// already held to the limit, so that a full project cannot take a building the card would drop.
void TOpenBldDlg::FillBldBox() {
    BldBox->clear();
    for (int i = 0; i < Project.ChildCount(); ++i) {
        auto* building = static_cast<TVornBuilding*>(Project.ChildAt(i));
        if (building == nullptr || building->Deleted)
            continue;
        auto* item = new QListWidgetItem;
        Bind(item, building);
        BldBox->addItem(item);
    }
    OpenBtn->setEnabled(false);
    NewBtn->setEnabled(BldBox->count() < MaxBuildings);
    CloneBtn->setEnabled(false);
    DelBtn->setEnabled(false);
    UpBtn->setEnabled(false);
    DownBtn->setEnabled(false);
}

TVornBuilding* TOpenBldDlg::SelectedBuilding() const {
    return BuildingOf(BldBox->selectedItems().value(0));
}

int TOpenBldDlg::SelectedRow() const {
    QListWidgetItem* item = BldBox->selectedItems().value(0);
    return item == nullptr ? -1 : BldBox->row(item);
}

void TOpenBldDlg::BldBoxClick() {
    QListWidgetItem* item = BldBox->selectedItems().value(0);
    const int n = BldBox->count();
    const int i = SelectedRow();
    OpenBtn->setEnabled(i >= 0);
    NewBtn->setEnabled(n < MaxBuildings);
    CloneBtn->setEnabled(i >= 0 && n < MaxBuildings);
    DelBtn->setEnabled(i >= 0 && BuildingOf(item) != CurrentBuilding);
    UpBtn->setEnabled(i > 0);
    DownBtn->setEnabled(i < n - 1);
}

// The buildings are part of the loaded project: nothing is read.
void TOpenBldDlg::BldBoxDblClick() {
    TVornBuilding* selected = SelectedBuilding();
    if (selected == nullptr)
        return;
    CurrentBuilding = selected;
    done(ResultOK);
}

TVornBuilding* TOpenBldDlg::CreateBuilding() {
    auto* building = static_cast<TVornBuilding*>(Project.CreateChild(GeneratedBuildingName(Project)));
    CurrentBuilding = building;
    return building;
}

void TOpenBldDlg::NewBtnClick() {
    if (!NewBtn->isEnabled() || BldBox->count() >= MaxBuildings)
        return;
    CreateBuilding();
    done(ResultOK);
}

// The clone takes the design of the source; measured values stay behind.
void TOpenBldDlg::CloneBtnClick() {
    TVornBuilding* source = SelectedBuilding();
    if (source == nullptr || !CloneBtn->isEnabled() || BldBox->count() >= MaxBuildings)
        return;
    TVornBuilding* clone = CreateBuilding();
    source->CopyTo(clone, true);
    done(ResultOK);
}

// The building is only marked deleted: storage changes when the project is saved.
void TOpenBldDlg::DelBtnClick() {
    QListWidgetItem* item = BldBox->selectedItems().value(0);
    TVornBuilding* building = BuildingOf(item);
    if (building == nullptr || !DelBtn->isEnabled())
        return;
    const QString question = FormatText(CatalogueText("DELETE_BUILDING_CONFIRMATION"), building->Name);
    {
        // Return must not delete: it answers No.
        TConfirmDlg confirm(this, question, TReturnAnswer::No);
        if (confirm.exec() != ResultYes)
            return;
    }
    const int row = BldBox->row(item);
    Project.DeleteChild(building);
    delete BldBox->takeItem(row);
    if (BldBox->count() > 0)
        BldBox->setCurrentRow(row > 0 ? row - 1 : 0);
    Changed = true;
    BldBoxClick();
}

void TOpenBldDlg::UpBtnClick() {
    const int row = SelectedRow();
    if (row <= 0)
        return;
    ExchangeEntries(row - 1, row - 1);
}

void TOpenBldDlg::DownBtnClick() {
    const int row = SelectedRow();
    if (row < 0 || row >= BldBox->count() - 1)
        return;
    ExchangeEntries(row, row + 1);
}

// The two buildings are neighbours in the list; in the project's list deleted buildings may lie
// between them, and they exchange places all the same.
void TOpenBldDlg::ExchangeEntries(int row, int selectRow) {
    QListWidgetItem* upper = BldBox->item(row);
    QListWidgetItem* lower = BldBox->item(row + 1);
    TVornBuilding* a = BuildingOf(upper);
    TVornBuilding* b = BuildingOf(lower);
    Project.ExchangeChildren(a, b);
    Changed = true;
    Bind(upper, b);
    Bind(lower, a);
    BldBox->setCurrentRow(selectRow);
    BldBoxClick();
}
