// The project panel's construction, its captions and its Tab order.

#include "app/prjpanel.h"

#include "app/datebox.h"
#include "app/dateformat.h"
#include "app/memoedit.h"
#include "app/openproject.h"
#include "app/panelfields.h"
#include "app/uppercasevalidator.h"
#include "model/catalogtext.h"
#include "model/listdatabase.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Length limit of the name fields' validator, shared by all five name fields.
constexpr int ProjectTextLimit = 14;
// Fixed height of the line fields, the date box and the unit boxes, so that the grid rows stay
// even.
constexpr int FieldHeight = 23;

// The upper-case validator with `limit` is what makes StoreFieldText treat the field as a name and
// clean it.
QLineEdit* MakeNameEdit(QWidget* parent, const char* name, int limit) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValidator(new TUpperCaseValidator(limit, edit));
    edit->setFixedHeight(FieldHeight);
    edit->setMinimumWidth(140);
    return edit;
}

QCheckBox* MakeSwitch(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Each switch starts off; RestoreSwitches puts back the stored states later, and each toggle
    // is told.
    box->setChecked(false);
    return box;
}

} // namespace

// Builds the top row first, then PrjDetails, which holds everything below it so that SetExpanded
// can hide it all at once. Buddies and connections come only after every control exists, because
// setBuddy and Connect dereference the members.
TPrjPanel::TPrjPanel(TOpenProject& open, QWidget* parent)
    : QFrame(parent)
    , Open(open) {
    setObjectName(QStringLiteral("PrjPanel"));
    // The width expands and the height is fixed; only SetExpanded sets the height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(8, 6, 8, 6);
    panel->setSpacing(6);
    BuildTopRow(panel);

    // The fields below the top row.
    PrjDetails = new QWidget(this);
    PrjDetails->setObjectName(QStringLiteral("PrjDetails"));
    auto* details = new QVBoxLayout(PrjDetails);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(6);
    auto* upper = new QHBoxLayout;
    upper->setSpacing(12);
    BuildFields(upper);
    BuildRemarksAndReports(upper);
    // Stretch 1 gives the details' spare height to the row of fields and remarks, not to the list
    // buttons.
    details->addLayout(upper, 1);
    // The list buttons form the last row of the details, under the fields and the remarks.
    BuildListButtons(details);
    panel->addWidget(PrjDetails, 1);

    // Each label names its field for screen readers. The units label names the flow unit box;
    // the temperature unit box gets a name of its own (SetCaptions).
    PrjLab->setBuddy(PrjEdit);
    PrjNrLab->setBuddy(PrjNrEdit);
    VornNrLab->setBuddy(VornNrEdit);
    ClientLab->setBuddy(ClientEdit);
    ExecuterLab->setBuddy(ExecuterEdit);
    DateLab->setBuddy(DateBox);
    UnitLab->setBuddy(FlowUnitBox);
    PrjRemarksLab->setBuddy(PrjRemarksMemo);
    Connect();

    // The state of a window without a project.
    SetExpanded(true);
    // With no project to write into, the name field is off and greyed.
    PrjEdit->setEnabled(false);
    SetFieldMark(PrjEdit, TFieldMark::Greyed);
    // Save stays off until the unsaved mark goes on; Connect ties its state to UnsavedChanged.
    PrjSaveBtn->setEnabled(false);
    ShowProject();
}

void TPrjPanel::BuildTopRow(QVBoxLayout* panel) {
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    PrjLab = MakePanelLabel(this, "PrjLab");
    PrjLab->setMinimumWidth(110);
    PrjEdit = MakeNameEdit(this, "PrjEdit", ProjectTextLimit);
    // Fixed at 160 pixels, so the buttons after it do not move with the length of the name.
    PrjEdit->setFixedWidth(160);
    PrjOpenBtn = MakePanelButton(this, "PrjOpenBtn");
    PrjSaveBtn = MakePanelButton(this, "PrjSaveBtn");
    ReportSettingsBtn = MakePanelButton(this, "ReportSettingsBtn");
    HelpBtn = MakePanelButton(this, "HelpBtn");
    top->addWidget(PrjLab);
    top->addWidget(PrjEdit);
    top->addWidget(PrjOpenBtn);
    top->addWidget(PrjSaveBtn);
    // The stretch pushes the report settings and Help to the right end of the row.
    top->addStretch(1);
    top->addWidget(ReportSettingsBtn);
    top->addWidget(HelpBtn);
    panel->addLayout(top);
}

// A grid of three rows: row 0 holds the project number, client and date; row 1 holds the number,
// the executer and both unit boxes in column 5; row 2 holds the switches across all six columns.
void TPrjPanel::BuildFields(QHBoxLayout* upper) {
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    // Every control below the top row is a child of PrjDetails and hides with it when the panel
    // collapses.
    PrjNrLab = MakePanelLabel(PrjDetails, "PrjNrLab");
    PrjNrEdit = MakeNameEdit(PrjDetails, "PrjNrEdit", ProjectTextLimit);
    VornNrLab = MakePanelLabel(PrjDetails, "VornNrLab");
    VornNrEdit = MakeNameEdit(PrjDetails, "VornNrEdit", ProjectTextLimit);
    ClientLab = MakePanelLabel(PrjDetails, "ClientLab");
    ClientEdit = MakeNameEdit(PrjDetails, "ClientEdit", ProjectTextLimit);
    ExecuterLab = MakePanelLabel(PrjDetails, "ExecuterLab");
    ExecuterEdit = MakeNameEdit(PrjDetails, "ExecuterEdit", ProjectTextLimit);
    DateLab = MakePanelLabel(PrjDetails, "DateLab");
    DateBox = new TDateBox(PrjDetails);
    DateBox->setObjectName(QStringLiteral("DateBox"));
    DateBox->setCalendarPopup(true);
    // The language switch puts the active language's order in.
    DateBox->setDisplayFormat(DateFieldFormat(QStringLiteral("ENG")));
    DateBox->setFixedHeight(FieldHeight);
    DateBox->setMinimumWidth(110);
    UnitLab = MakePanelLabel(PrjDetails, "UnitLab");
    FlowUnitBox = new QComboBox(PrjDetails);
    FlowUnitBox->setObjectName(QStringLiteral("FlowUnitBox"));
    FlowUnitBox->setFixedHeight(FieldHeight);
    FlowUnitBox->setMinimumWidth(70);
    TempUnitBox = new QComboBox(PrjDetails);
    TempUnitBox->setObjectName(QStringLiteral("TempUnitBox"));
    TempUnitBox->setFixedHeight(FieldHeight);
    TempUnitBox->setMinimumWidth(50);
    auto* units = new QHBoxLayout;
    units->setSpacing(6);
    // Both unit boxes share their one grid cell equally.
    units->addWidget(FlowUnitBox, 1);
    units->addWidget(TempUnitBox, 1);

    fields->addWidget(PrjNrLab, 0, 0);
    fields->addWidget(PrjNrEdit, 0, 1);
    fields->addWidget(ClientLab, 0, 2);
    fields->addWidget(ClientEdit, 0, 3);
    fields->addWidget(DateLab, 0, 4);
    fields->addWidget(DateBox, 0, 5);
    fields->addWidget(VornNrLab, 1, 0);
    fields->addWidget(VornNrEdit, 1, 1);
    fields->addWidget(ExecuterLab, 1, 2);
    fields->addWidget(ExecuterEdit, 1, 3);
    fields->addWidget(UnitLab, 1, 4);
    fields->addLayout(units, 1, 5);
    BuildSwitches(fields);
    upper->addLayout(fields);
}

void TPrjPanel::BuildSwitches(QGridLayout* fields) {
    ShowTempBox = MakeSwitch(PrjDetails, "ShowTempBox");
    ShowDeviationBox = MakeSwitch(PrjDetails, "ShowDeviationBox");
    ShowBalancingBox = MakeSwitch(PrjDetails, "ShowBalancingBox");
    // Each room its own system (the branch's dampers against the room's index); only with balancing.
    BalanceByRoomBox = MakeSwitch(PrjDetails, "BalanceByRoomBox");
    // The switch starts disabled; SetByRoomEnabled turns it on.
    BalanceByRoomBox->setEnabled(false);
    auto* switches = new QHBoxLayout;
    switches->setSpacing(12);
    switches->addWidget(ShowTempBox);
    switches->addWidget(ShowDeviationBox);
    switches->addWidget(ShowBalancingBox);
    switches->addWidget(BalanceByRoomBox);
    // A new round of measuring (after the adjustments): the journal's as found and as left.
    NewRoundBtn = MakePanelButton(PrjDetails, "NewRoundBtn");
    // The button starts disabled until SetNewRoundEnabled turns it on.
    NewRoundBtn->setEnabled(false);
    switches->addWidget(NewRoundBtn);
    switches->addStretch(1);
    // Row 2, column 0, one row high and spanning all six columns.
    fields->addLayout(switches, 2, 0, 1, 6);
}

void TPrjPanel::BuildRemarksAndReports(QHBoxLayout* upper) {
    auto* remarks = new QVBoxLayout;
    remarks->setSpacing(2);
    PrjRemarksLab = MakePanelLabel(PrjDetails, "PrjRemarksLab");
    PrjRemarksMemo = new TMemoEdit(PrjDetails);
    PrjRemarksMemo->setObjectName(QStringLiteral("PrjRemarksMemo"));
    PrjRemarksMemo->setMinimumHeight(36);
    remarks->addWidget(PrjRemarksLab);
    remarks->addWidget(PrjRemarksMemo, 1);
    // Stretch 1 lets the remarks take the row's spare width, while the grid and the report column
    // keep their natural widths.
    upper->addLayout(remarks, 1);

    auto* reports = new QVBoxLayout;
    reports->setSpacing(6);
    PrjPrnBtn = MakePanelButton(PrjDetails, "PrjPrnBtn");
    // The Excel button keeps this fixed caption, because SetCaptions does not list it.
    PrjExcelBtn = MakePanelButton(PrjDetails, "PrjExcelBtn", QStringLiteral("Excel"));
    reports->addWidget(PrjPrnBtn);
    reports->addWidget(PrjExcelBtn);
    reports->addStretch(1);
    upper->addLayout(reports);

    // The print button also offers the spreadsheet for LibreOffice in its menu.
    connect(AddMenuAction(PrjPrnBtn, "PrjPrintAction", "PRINT"), &QAction::triggered, this,
            &TPrjPanel::PrintClicked);
    connect(AddMenuAction(PrjPrnBtn, "PrjOdsAction", "SPREADSHEET_ODS"), &QAction::triggered, this,
            &TPrjPanel::OdsChosen);
}

void TPrjPanel::BuildListButtons(QVBoxLayout* details) {
    auto* databases = new QHBoxLayout;
    databases->setSpacing(8);
    FanPositionsBtn = MakePanelButton(PrjDetails, "FanPositionsBtn");
    RoomTypesBtn = MakePanelButton(PrjDetails, "RoomTypesBtn");
    GrilleTypesBtn = MakePanelButton(PrjDetails, "GrilleTypesBtn");
    GrillePositionsBtn = MakePanelButton(PrjDetails, "GrillePositionsBtn");
    GrilleSituationsBtn = MakePanelButton(PrjDetails, "GrilleSituationsBtn");
    // Each button is paired with its list kind, which is sent as ListClicked's argument.
    const std::pair<QPushButton*, int> lists[] = {{FanPositionsBtn, FanPositionsList},
                                                  {RoomTypesBtn, RoomTypesList},
                                                  {GrilleTypesBtn, GrilleTypesList},
                                                  {GrillePositionsBtn, GrillePositionsList},
                                                  {GrilleSituationsBtn, GrilleSituationsList}};
    for (const auto& [button, kind] : lists) {
        // Without a minimum of its own a button is never narrower than its caption; the row's
        // remaining width is shared out evenly.
        button->setMinimumWidth(0);
        databases->addWidget(button, 1);
        // The init-capture copies the kind, so each lambda keeps its own button's value.
        connect(button, &QPushButton::clicked, this, [this, kind = kind] { emit ListClicked(kind); });
    }
    details->addLayout(databases);
}

void TPrjPanel::Connect() {
    connect(PrjOpenBtn, &QPushButton::clicked, this, &TPrjPanel::OpenClicked);
    connect(PrjSaveBtn, &QPushButton::clicked, this, &TPrjPanel::SaveClicked);
    connect(ReportSettingsBtn, &QPushButton::clicked, this, &TPrjPanel::ReportSettingsClicked);
    connect(HelpBtn, &QPushButton::clicked, this, &TPrjPanel::HelpClicked);
    connect(PrjPrnBtn, &QPushButton::clicked, this, &TPrjPanel::PrintClicked);
    connect(PrjExcelBtn, &QPushButton::clicked, this, &TPrjPanel::ExcelClicked);
    connect(NewRoundBtn, &QPushButton::clicked, this, &TPrjPanel::NewRoundClicked);
    // textChanged also fires when the program itself sets the text, so ShowName's text reaches the
    // project as well.
    connect(PrjEdit, &QLineEdit::textChanged, this, &TPrjPanel::PrjEditChange);
    connect(PrjNrEdit, &QLineEdit::textChanged, this, &TPrjPanel::PrjNrEditChange);
    connect(ClientEdit, &QLineEdit::textChanged, this, &TPrjPanel::ClientEditChange);
    connect(ExecuterEdit, &QLineEdit::textChanged, this, &TPrjPanel::ExecuterEditChange);
    connect(VornNrEdit, &QLineEdit::textChanged, this, &TPrjPanel::VornNrEditChange);
    // Only a choice of the user counts, not the filling of the boxes.
    connect(FlowUnitBox, &QComboBox::activated, this, [this] {
        // An activation at index -1 sends no unit; the unit id is the entry's item data.
        if (FlowUnitBox->currentIndex() >= 0)
            emit FlowUnitChosen(FlowUnitBox->currentData().toInt());
    });
    connect(TempUnitBox, &QComboBox::activated, this, [this] {
        if (TempUnitBox->currentIndex() >= 0)
            emit TempUnitChosen(TempUnitBox->currentData().toInt());
    });
    // dateChanged fires on every change, including the program's own.
    connect(DateBox, &QDateEdit::dateChanged, this, &TPrjPanel::DateBoxChange);
    connect(PrjRemarksMemo, &QPlainTextEdit::textChanged, this, &TPrjPanel::PrjRemarksMemoChange);
    // The switch's every change (by the user or by start-up) is told.
    connect(ShowTempBox, &QCheckBox::toggled, this, &TPrjPanel::TempSwitched);
    connect(ShowDeviationBox, &QCheckBox::toggled, this, &TPrjPanel::DeviationSwitched);
    connect(ShowBalancingBox, &QCheckBox::toggled, this, &TPrjPanel::BalancingSwitched);
    connect(BalanceByRoomBox, &QCheckBox::toggled, this, &TPrjPanel::ByRoomSwitched);
    // The Save button is the unsaved mark on screen.
    connect(&Open, &TOpenProject::UnsavedChanged, PrjSaveBtn, &QPushButton::setEnabled);
}

// Hiding PrjDetails and fixing the height together collapse the panel to its top row: 161 pixels
// expanded, 37 collapsed.
void TPrjPanel::SetExpanded(bool expanded) {
    PrjDetails->setVisible(expanded);
    setFixedHeight(expanded ? ExpandedHeight : CollapsedHeight);
}

// Reads the fixed height that SetExpanded set: a maximum of 161 is above 37, so the panel is
// expanded.
bool TPrjPanel::Expanded() const {
    return maximumHeight() > CollapsedHeight;
}

// Captions each control from its catalogue id; labels and buttons, check boxes included, take
// setText.
void TPrjPanel::SetCaptions(const QString& languageId) {
    const std::pair<QWidget*, const char*> controls[] = {
        {PrjLab, "PROJECT"},
        {PrjOpenBtn, "OPEN"},
        {PrjSaveBtn, "SAVE"},
        {ReportSettingsBtn, "REPORT_SETTINGS"},
        {HelpBtn, "HELP"},
        {PrjPrnBtn, "PRINT"},
        {PrjNrLab, "PROJECT_NUMBER"},
        {VornNrLab, "VORN_NUMBER"},
        {ClientLab, "CLIENT"},
        {UnitLab, "UNITS"},
        {ShowTempBox, "SHOW_TEMP"},
        {ShowDeviationBox, "SHOW_DEVIATION"},
        {NewRoundBtn, "NEW_ROUND"},
        {ShowBalancingBox, "BALANCING"},
        {BalanceByRoomBox, "PER_ROOM"},
        {ExecuterLab, "EXECUTED_BY"},
        {DateLab, "DATE"},
        {PrjRemarksLab, "REMARKS"},
        {FanPositionsBtn, "DATABASE_FANPOSITIONS"},
        {RoomTypesBtn, "DATABASE_ROOMTYPES"},
        {GrilleTypesBtn, "DATABASE_GRILLETYPES"},
        {GrillePositionsBtn, "DATABASE_GRILLEPOSITIONS"},
        {GrilleSituationsBtn, "DATABASE_GRILLESITUATIONS"},
    };
    for (const auto& [control, id] : controls) {
        const QString text = CatalogueText(QString::fromLatin1(id));
        // qobject_cast picks the setter: a check box is a QAbstractButton, so it falls to the
        // second branch.
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
    }
    // The print menu's actions are captioned from the text ids stored on them.
    SetMenuCaptions(PrjPrnBtn);
    // The date order follows the language; the constructor's ENG order holds until this runs.
    DateBox->setDisplayFormat(DateFieldFormat(languageId));
    // The panel is a group named after its first label, so that a reader tells the project's
    // Remarks, Open and Print from the building's. One label stands before both unit boxes.
    setAccessibleName(PrjLab->text());
    FlowUnitBox->setAccessibleName(CatalogueText(QStringLiteral("FLOW_UNIT")));
    TempUnitBox->setAccessibleName(CatalogueText(QStringLiteral("TEMP_UNIT")));
}

// The window chains these in this order after the top band and before the building and rooms
// panels, so a control added to this panel needs its place here in reading order.
QList<QWidget*> TPrjPanel::TabChain() const {
    // The top row, the fields row by row, the remarks beside them, the two report buttons right
    // of the remarks, then the row of list buttons.
    return {PrjEdit,          PrjOpenBtn,   PrjSaveBtn,     ReportSettingsBtn,  HelpBtn,
            PrjNrEdit,        ClientEdit,   DateBox,        VornNrEdit,         ExecuterEdit,
            FlowUnitBox,      TempUnitBox,  ShowTempBox,    ShowDeviationBox,   ShowBalancingBox,
            BalanceByRoomBox, NewRoundBtn,  PrjRemarksMemo, PrjPrnBtn,          PrjExcelBtn,
            FanPositionsBtn,  RoomTypesBtn, GrilleTypesBtn, GrillePositionsBtn, GrilleSituationsBtn};
}
