// The project panel: a top row with the project name, Open, Save and Help that stays visible
// when the panel is collapsed (37 pixels), and below it the project's fields, the units, the
// show-temperature switch, the report buttons and the five list database buttons (161 pixels
// expanded).

#include "app/datebox.h"
#include "app/dateformat.h"
#include "app/mainform.h"
#include "app/memoedit.h"
#include "app/uppercasevalidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ProjectTextLimit = 14;
constexpr int FieldHeight = 23;

QLineEdit* MakeNameEdit(QWidget* parent, const char* name, int limit) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValidator(new TUpperCaseValidator(limit, edit));
    edit->setFixedHeight(FieldHeight);
    edit->setMinimumWidth(140);
    return edit;
}

} // namespace

void TMainForm::BuildPrjPanel(QVBoxLayout* form) {
    PrjPanel = new QFrame(this);
    PrjPanel->setObjectName(QStringLiteral("PrjPanel"));
    PrjPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* panel = new QVBoxLayout(PrjPanel);
    panel->setContentsMargins(8, 6, 8, 6);
    panel->setSpacing(6);

    // Top row.
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    PrjLab = MakeLabel(PrjPanel, "PrjLab");
    PrjLab->setMinimumWidth(110);
    PrjEdit = MakeNameEdit(PrjPanel, "PrjEdit", ProjectTextLimit);
    PrjEdit->setFixedWidth(160);
    PrjOpenBtn = MakeButton(PrjPanel, "PrjOpenBtn");
    PrjSaveBtn = MakeButton(PrjPanel, "PrjSaveBtn");
    ReportSettingsBtn = MakeButton(PrjPanel, "ReportSettingsBtn");
    HelpBtn = MakeButton(PrjPanel, "HelpBtn");
    top->addWidget(PrjLab);
    top->addWidget(PrjEdit);
    top->addWidget(PrjOpenBtn);
    top->addWidget(PrjSaveBtn);
    top->addStretch(1);
    top->addWidget(ReportSettingsBtn);
    top->addWidget(HelpBtn);
    panel->addLayout(top);

    // The fields below the top row.
    PrjDetails = new QWidget(PrjPanel);
    PrjDetails->setObjectName(QStringLiteral("PrjDetails"));
    auto* details = new QVBoxLayout(PrjDetails);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(6);

    auto* upper = new QHBoxLayout;
    upper->setSpacing(12);
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);

    PrjNrLab = MakeLabel(PrjDetails, "PrjNrLab");
    PrjNrEdit = MakeNameEdit(PrjDetails, "PrjNrEdit", ProjectTextLimit);
    VornNrLab = MakeLabel(PrjDetails, "VornNrLab");
    VornNrEdit = MakeNameEdit(PrjDetails, "VornNrEdit", ProjectTextLimit);
    ClientLab = MakeLabel(PrjDetails, "ClientLab");
    ClientEdit = MakeNameEdit(PrjDetails, "ClientEdit", ProjectTextLimit);
    ExecuterLab = MakeLabel(PrjDetails, "ExecuterLab");
    ExecuterEdit = MakeNameEdit(PrjDetails, "ExecuterEdit", ProjectTextLimit);
    DateLab = MakeLabel(PrjDetails, "DateLab");
    DateBox = new TDateBox(PrjDetails);
    DateBox->setObjectName(QStringLiteral("DateBox"));
    DateBox->setCalendarPopup(true);
    // The language switch puts the active language's order in.
    DateBox->setDisplayFormat(DateFieldFormat(QStringLiteral("ENG")));
    DateBox->setFixedHeight(FieldHeight);
    DateBox->setMinimumWidth(110);
    UnitLab = MakeLabel(PrjDetails, "UnitLab");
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
    units->addWidget(FlowUnitBox, 1);
    units->addWidget(TempUnitBox, 1);
    ShowTempBox = new QCheckBox(PrjDetails);
    ShowTempBox->setObjectName(QStringLiteral("ShowTempBox"));
    ShowTempBox->setChecked(false);
    ShowDeviationBox = new QCheckBox(PrjDetails);
    ShowDeviationBox->setObjectName(QStringLiteral("ShowDeviationBox"));
    ShowDeviationBox->setChecked(false);
    ShowBalancingBox = new QCheckBox(PrjDetails);
    ShowBalancingBox->setObjectName(QStringLiteral("ShowBalancingBox"));
    ShowBalancingBox->setChecked(false);
    // Each room its own system (the branch's dampers against the room's index); only with balancing.
    BalanceByRoomBox = new QCheckBox(PrjDetails);
    BalanceByRoomBox->setObjectName(QStringLiteral("BalanceByRoomBox"));
    BalanceByRoomBox->setChecked(false);
    BalanceByRoomBox->setEnabled(false);
    GridVerdicts.Balance = GridBalancing.get();
    auto* switches = new QHBoxLayout;
    switches->setSpacing(12);
    switches->addWidget(ShowTempBox);
    switches->addWidget(ShowDeviationBox);
    switches->addWidget(ShowBalancingBox);
    switches->addWidget(BalanceByRoomBox);
    // A new round of measuring (after the adjustments): the journal's as found and as left.
    NewRoundBtn = MakeButton(PrjDetails, "NewRoundBtn");
    NewRoundBtn->setEnabled(false);
    switches->addWidget(NewRoundBtn);
    switches->addStretch(1);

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
    fields->addLayout(switches, 2, 0, 1, 6);
    upper->addLayout(fields);

    auto* remarks = new QVBoxLayout;
    remarks->setSpacing(2);
    PrjRemarksLab = MakeLabel(PrjDetails, "PrjRemarksLab");
    PrjRemarksMemo = new TMemoEdit(PrjDetails);
    PrjRemarksMemo->setObjectName(QStringLiteral("PrjRemarksMemo"));
    PrjRemarksMemo->setMinimumHeight(36);
    remarks->addWidget(PrjRemarksLab);
    remarks->addWidget(PrjRemarksMemo, 1);
    upper->addLayout(remarks, 1);

    auto* reports = new QVBoxLayout;
    reports->setSpacing(6);
    PrjPrnBtn = MakeButton(PrjDetails, "PrjPrnBtn");
    PrjExcelBtn = MakeButton(PrjDetails, "PrjExcelBtn", QStringLiteral("Excel"));
    reports->addWidget(PrjPrnBtn);
    reports->addWidget(PrjExcelBtn);
    reports->addStretch(1);
    upper->addLayout(reports);
    details->addLayout(upper, 1);

    auto* databases = new QHBoxLayout;
    databases->setSpacing(8);
    FanPositionsBtn = MakeButton(PrjDetails, "FanPositionsBtn");
    RoomTypesBtn = MakeButton(PrjDetails, "RoomTypesBtn");
    GrilleTypesBtn = MakeButton(PrjDetails, "GrilleTypesBtn");
    GrillePositionsBtn = MakeButton(PrjDetails, "GrillePositionsBtn");
    GrilleSituationsBtn = MakeButton(PrjDetails, "GrilleSituationsBtn");
    for (QPushButton* b :
         {FanPositionsBtn, RoomTypesBtn, GrilleTypesBtn, GrillePositionsBtn, GrilleSituationsBtn}) {
        // Without a minimum of its own a button is never narrower than its caption; the
        // row's remaining width is shared out evenly.
        b->setMinimumWidth(0);
        databases->addWidget(b, 1);
    }
    details->addLayout(databases);

    panel->addWidget(PrjDetails, 1);
    form->addWidget(PrjPanel);

    // Each label names its field for screen readers. The units label names the flow unit box;
    // the temperature unit box gets a name of its own (SetAccessibleNames).
    PrjLab->setBuddy(PrjEdit);
    PrjNrLab->setBuddy(PrjNrEdit);
    VornNrLab->setBuddy(VornNrEdit);
    ClientLab->setBuddy(ClientEdit);
    ExecuterLab->setBuddy(ExecuterEdit);
    DateLab->setBuddy(DateBox);
    UnitLab->setBuddy(FlowUnitBox);
    PrjRemarksLab->setBuddy(PrjRemarksMemo);

    // The switch's every change (by the user or by start-up) is stored and applied.
    connect(ShowTempBox, &QCheckBox::toggled, this, [this](bool) { ShowTempBoxClick(); });
    connect(ShowDeviationBox, &QCheckBox::toggled, this, [this](bool) { ShowDeviationBoxClick(); });
    connect(NewRoundBtn, &QPushButton::clicked, this, &TMainForm::NewRoundBtnClick);
    connect(ShowBalancingBox, &QCheckBox::toggled, this, [this](bool) { ShowBalancingBoxClick(); });
    connect(BalanceByRoomBox, &QCheckBox::toggled, this, [this](bool) { BalanceByRoomBoxClick(); });
}

void TMainForm::SetPrjPanelExpanded(bool expanded) {
    PrjDetails->setVisible(expanded);
    PrjPanel->setFixedHeight(expanded ? PrjPanelExpandedHeight : PanelCollapsedHeight);
}

bool TMainForm::PrjPanelExpanded() const {
    return PrjPanel->maximumHeight() > PanelCollapsedHeight;
}
