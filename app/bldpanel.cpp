#include "app/bldpanel.h"

#include "app/flattext.h"
#include "app/memoedit.h"
#include "app/openproject.h"
#include "app/panelfields.h"
#include "app/uppercasevalidator.h"
#include "app/verdictflag.h"

#include "model/catalogtext.h"
#include "model/flowfigures.h"
#include "model/flowverdict.h"
#include "model/vornbuilding.h"
#include "model/vornproject.h"
#include "xml/formattext.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int BuildingNameLimit = 13;
constexpr int FieldHeight = 23;
constexpr int TotalWidth = 124;
constexpr int DeviationWidth = 96;

QLineEdit* MakeTotalBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setEnabled(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedHeight(FieldHeight);
    box->setFixedWidth(TotalWidth);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// "Measured +22.2, design of the measured grilles +23.2": the figures a kind's deviation stands
// on, in the project's unit.
QString DeviationFigures(const TKindComparison& kind, TFlowUnit unit, QChar separator) {
    return QStringLiteral("%1 %2, %3 %4")
        .arg(CatalogueText(QStringLiteral("MEASURED")),
             ShownFlowWithSign(kind.Measured < 0, kind.Measured, unit, separator),
             CatalogueText(QStringLiteral("DESIGN_OF_MEASURED")),
             ShownFlowWithSign(kind.Design < 0, kind.Design, unit, separator));
}

// A kind's deviation box: shown while all the kind's grilles are measured, with the verdict by
// mark, colour and words (tooltip, screen readers).
void ShowKind(QLineEdit* box, const QLabel* row, const QLabel* column, const TKindComparison& kind,
              TFlowUnit unit, QChar separator) {
    const bool complete = kind.Compared() && kind.MeasuredGrilles == kind.Grilles;
    box->setVisible(complete);
    box->setAccessibleName(row->text() + QStringLiteral(", ") + column->text());
    if (!complete) {
        box->clear();
        box->setToolTip(QString());
        box->setAccessibleDescription(QString());
        // Setting a style sheet restyles the box even when it is the same: only on a change.
        if (!box->styleSheet().isEmpty())
            box->setStyleSheet(QString());
    } else {
        const QString deviation = DeviationText(kind, separator);
        box->setText((deviation.isEmpty() ? QString() : deviation + u' ') + VerdictMark(kind.Verdict));
        const QString description = VerdictDescription(kind, separator) + QStringLiteral(": ") +
                                    DeviationFigures(kind, unit, separator);
        box->setToolTip(description);
        box->setAccessibleDescription(description);
        // The box's own rule wins over the panel's colour of the totals.
        const QString rule =
            QStringLiteral("QLineEdit { color: %1; }").arg(VerdictColour(kind.Verdict).name());
        if (box->styleSheet() != rule)
            box->setStyleSheet(rule);
    }
}

// The list entries keep a building's old name until the project is written, so the names the
// buildings have now are compared: two buildings renamed alike would share one folder on the
// card. The card's FAT ignores case, and so does the comparison.
bool HasNamesake(const TVorn& project, const TVorn& building, const QString& name) {
    for (int i = 0; i < project.ChildCount(); ++i) {
        const TVorn* other = project.ChildAt(i);
        if (other != nullptr && other != &building && !other->Deleted &&
            QString::compare(other->Name, name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

TBldPanel::TBldPanel(TOpenProject& open, QWidget* parent)
    : QFrame(parent)
    , Open(open) {
    setObjectName(QStringLiteral("BldPanel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(8, 6, 8, 6);
    panel->setSpacing(6);
    BuildTopRow(panel);

    BldDetails = new QWidget(this);
    BldDetails->setObjectName(QStringLiteral("BldDetails"));
    auto* details = new QHBoxLayout(BldDetails);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(16);
    BuildFans(details);
    BuildTotals(details);
    BuildRemarks(details);
    panel->addWidget(BldDetails, 1);

    // Each label names its field for screen readers.
    BldLab->setBuddy(BldEdit);
    FanPosInLab->setBuddy(FanPosInEdit);
    FanPosOutLab->setBuddy(FanPosOutEdit);
    FanTypeLab->setBuddy(FanTypeEdit);
    BldRemarksLab->setBuddy(BldRemarksMemo);
    Connect();
}

void TBldPanel::BuildTopRow(QVBoxLayout* panel) {
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    BldLab = MakePanelLabel(this, "BldLab");
    BldLab->setMinimumWidth(110);
    BldEdit = new QLineEdit(this);
    BldEdit->setObjectName(QStringLiteral("BldEdit"));
    BldEdit->setValidator(new TUpperCaseValidator(BuildingNameLimit, BldEdit));
    BldEdit->setFixedHeight(FieldHeight);
    BldEdit->setFixedWidth(160);
    BldOpenBtn = MakePanelButton(this, "BldOpenBtn");
    BldPrnBtn = MakePanelButton(this, "BldPrnBtn");
    BldExcelBtn = MakePanelButton(this, "BldExcelBtn", QStringLiteral("Excel"));
    top->addWidget(BldLab);
    top->addWidget(BldEdit);
    top->addWidget(BldOpenBtn);
    top->addStretch(1);
    top->addWidget(BldPrnBtn);
    top->addWidget(BldExcelBtn);
    panel->addLayout(top);

    // The print button's menu: the report, the balancing sheet and the spreadsheet for LibreOffice.
    connect(AddMenuAction(BldPrnBtn, "BldPrintAction", "PRINT"), &QAction::triggered, this,
            &TBldPanel::PrintClicked);
    connect(AddMenuAction(BldPrnBtn, "BldBalancingAction", "BALANCING_SHEET"), &QAction::triggered, this,
            &TBldPanel::BalancingSheetChosen);
    connect(AddMenuAction(BldPrnBtn, "BldOdsAction", "SPREADSHEET_ODS"), &QAction::triggered, this,
            &TBldPanel::OdsChosen);
}

void TBldPanel::BuildFans(QHBoxLayout* details) {
    auto* fans = new QGridLayout;
    fans->setHorizontalSpacing(8);
    fans->setVerticalSpacing(6);
    FanPosInLab = MakePanelLabel(BldDetails, "FanPosInLab");
    FanPosInEdit = new QComboBox(BldDetails);
    FanPosInEdit->setObjectName(QStringLiteral("FanPosInEdit"));
    FanPosOutLab = MakePanelLabel(BldDetails, "FanPosOutLab");
    FanPosOutEdit = new QComboBox(BldDetails);
    FanPosOutEdit->setObjectName(QStringLiteral("FanPosOutEdit"));
    FanTypeLab = MakePanelLabel(BldDetails, "FanTypeLab");
    FanTypeEdit = new QLineEdit(BldDetails);
    FanTypeEdit->setObjectName(QStringLiteral("FanTypeEdit"));
    for (QWidget* w : {static_cast<QWidget*>(FanPosInEdit), static_cast<QWidget*>(FanPosOutEdit),
                       static_cast<QWidget*>(FanTypeEdit)}) {
        w->setFixedHeight(FieldHeight);
        w->setFixedWidth(150);
    }
    fans->addWidget(FanPosInLab, 0, 0);
    fans->addWidget(FanPosInEdit, 0, 1);
    fans->addWidget(FanPosOutLab, 1, 0);
    fans->addWidget(FanPosOutEdit, 1, 1);
    fans->addWidget(FanTypeLab, 2, 0);
    fans->addWidget(FanTypeEdit, 2, 1);
    fans->setRowStretch(3, 1);
    details->addLayout(fans);
}

void TBldPanel::BuildTotals(QHBoxLayout* details) {
    // A header row above the design and measured columns, then result, supply, exhaust.
    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(8);
    totals->setVerticalSpacing(4);
    // Shown until a building gives them its flow unit.
    DesignLab = new QLabel(QStringLiteral("Design [m3/h]"), BldDetails);
    DesignLab->setObjectName(QStringLiteral("DesignLab"));
    MeasuredLab = new QLabel(QStringLiteral("Measured [m3/h]"), BldDetails);
    MeasuredLab->setObjectName(QStringLiteral("MeasuredLab"));
    for (QLabel* l : {DesignLab, MeasuredLab}) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        l->setWordWrap(true);
        l->setFixedWidth(TotalWidth);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    ResultLab = MakePanelLabel(BldDetails, "ResultLab");
    SupplyLab = MakePanelLabel(BldDetails, "SupplyLab");
    ExhaustLab = MakePanelLabel(BldDetails, "ExhaustLab");
    for (QLabel* l : {ResultLab, SupplyLab, ExhaustLab})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DesignResultEdit = MakeTotalBox(BldDetails, "DesignResultEdit");
    DesignSupplyEdit = MakeTotalBox(BldDetails, "DesignSupplyEdit");
    DesignExhaustEdit = MakeTotalBox(BldDetails, "DesignExhaustEdit");
    MeasuredResultEdit = MakeTotalBox(BldDetails, "MeasuredResultEdit");
    MeasuredSupplyEdit = MakeTotalBox(BldDetails, "MeasuredSupplyEdit");
    MeasuredExhaustEdit = MakeTotalBox(BldDetails, "MeasuredExhaustEdit");
    totals->addWidget(DesignLab, 0, 1);
    totals->addWidget(MeasuredLab, 0, 2);
    totals->addWidget(ResultLab, 1, 0);
    totals->addWidget(DesignResultEdit, 1, 1);
    totals->addWidget(MeasuredResultEdit, 1, 2);
    totals->addWidget(SupplyLab, 2, 0);
    totals->addWidget(DesignSupplyEdit, 2, 1);
    totals->addWidget(MeasuredSupplyEdit, 2, 2);
    totals->addWidget(ExhaustLab, 3, 0);
    totals->addWidget(DesignExhaustEdit, 3, 1);
    totals->addWidget(MeasuredExhaustEdit, 3, 2);

    // Beside the supply and exhaust totals, the building's deviation of a kind whose grilles are
    // all measured; under the totals, how many grilles are measured.
    DeviationLab = new QLabel(QStringLiteral("Deviation [%]"), BldDetails);
    DeviationLab->setObjectName(QStringLiteral("DeviationLab"));
    DeviationLab->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    DeviationLab->setWordWrap(true);
    DeviationLab->setFixedWidth(DeviationWidth);
    DeviationLab->setFont(DesignLab->font());
    SupplyDeviationEdit = MakeTotalBox(BldDetails, "SupplyDeviationEdit");
    ExhaustDeviationEdit = MakeTotalBox(BldDetails, "ExhaustDeviationEdit");
    for (QLineEdit* box : {SupplyDeviationEdit, ExhaustDeviationEdit}) {
        box->setFixedWidth(DeviationWidth);
        // Enabled (still read-only, without focus), so that the tooltip with the verdict shows.
        box->setEnabled(true);
    }
    CompletenessLab = MakePanelLabel(BldDetails, "CompletenessLab");
    CompletenessLab->setText(QString());
    CompletenessLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A long line (the figures a deviation stands on) neither widens the panel nor wraps out of
    // its fixed height: it is cut, and its tooltip holds it whole.
    CompletenessLab->setSizePolicy(QSizePolicy::Ignored, CompletenessLab->sizePolicy().verticalPolicy());
    totals->addWidget(DeviationLab, 0, 3);
    totals->addWidget(SupplyDeviationEdit, 2, 3, Qt::AlignHCenter);
    totals->addWidget(ExhaustDeviationEdit, 3, 3, Qt::AlignHCenter);
    totals->addWidget(CompletenessLab, 4, 0, 1, 3);
    // Under them, while the balancing switch is on: each system's ratio, spread and fan step.
    BalancingLab = MakePanelLabel(BldDetails, "BalancingLab");
    BalancingLab->setText(QString());
    BalancingLab->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    BalancingLab->setSizePolicy(QSizePolicy::Ignored, BalancingLab->sizePolicy().verticalPolicy());
    BalancingLab->setVisible(false);
    totals->addWidget(BalancingLab, 5, 0, 1, 5);
    // The column keeps its width while its boxes are hidden.
    totals->setColumnMinimumWidth(3, DeviationWidth);
    details->addLayout(totals);
}

void TBldPanel::BuildRemarks(QHBoxLayout* details) {
    auto* remarks = new QVBoxLayout;
    remarks->setSpacing(2);
    BldRemarksLab = MakePanelLabel(BldDetails, "BldRemarksLab");
    BldRemarksMemo = new TMemoEdit(BldDetails);
    BldRemarksMemo->setObjectName(QStringLiteral("BldRemarksMemo"));
    BldRemarksMemo->setMinimumHeight(36);
    remarks->addWidget(BldRemarksLab);
    remarks->addWidget(BldRemarksMemo, 1);
    details->addLayout(remarks, 1);
}

void TBldPanel::Connect() {
    connect(BldOpenBtn, &QPushButton::clicked, this, &TBldPanel::OpenClicked);
    connect(BldPrnBtn, &QPushButton::clicked, this, &TBldPanel::PrintClicked);
    connect(BldExcelBtn, &QPushButton::clicked, this, &TBldPanel::ExcelClicked);
    connect(BldEdit, &QLineEdit::textChanged, this, &TBldPanel::BldEditChange);
    // Only a choice of the user is stored: the boxes also signal while they are filled.
    connect(FanPosInEdit, &QComboBox::activated, this, &TBldPanel::FanPosInEditChange);
    connect(FanPosOutEdit, &QComboBox::activated, this, &TBldPanel::FanPosOutEditChange);
    connect(FanTypeEdit, &QLineEdit::textChanged, this, &TBldPanel::FanTypeEditChange);
    connect(BldRemarksMemo, &QPlainTextEdit::textChanged, this, &TBldPanel::BldRemarksMemoChange);
}

void TBldPanel::ShowBuilding() {
    TVornBuilding* building = Open.Project() != nullptr ? Open.Building() : nullptr;
    if (building != nullptr) {
        TUpperCaseValidator::ShowText(BldEdit, building->Name);

        // A building never loses its fan positions: the project's list grows by them.
        // Showing is not changing: the mark goes on only where a stored value changes here.
        QStringList& positions = Open.Project()->FanPositions;
        for (const QString* position : {&building->FanPositionIn, &building->FanPositionOut}) {
            if (!position->isEmpty() && !positions.contains(*position)) {
                positions.append(*position);
                Open.SetUnsaved(true);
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
                    Open.SetUnsaved(true);
                }
            }
        }
        FanPosInEdit->setCurrentIndex(positions.indexOf(building->FanPositionIn));
        FanPosOutEdit->setCurrentIndex(positions.indexOf(building->FanPositionOut));
        FanTypeEdit->setText(building->FanType);
        // A long fan type shows its beginning, as the other fields filled by the program do.
        FanTypeEdit->setCursorPosition(0);

        DesignLab->setText(CaptionWithUnit("DESIGN", Open.FlowUnitName()));
        MeasuredLab->setText(CaptionWithUnit("MEASURED", Open.FlowUnitName()));
        BldRemarksMemo->setPlainText(building->Remarks);
        SetFieldMark(BldEdit, TFieldMark::Normal);
        SetExpanded(true);
    }
    NameTotalBoxes();
    const bool open = building != nullptr;
    BldEdit->setEnabled(open);
    BldPrnBtn->setEnabled(open);
    BldExcelBtn->setEnabled(open);
}

void TBldPanel::Clear() {
    SetExpanded(false);
    BldEdit->setEnabled(false);
    SetFieldMark(BldEdit, TFieldMark::Greyed);
    BldEdit->clear();
    BldPrnBtn->setEnabled(false);
    BldExcelBtn->setEnabled(false);
}

void TBldPanel::SetExpanded(bool expanded) {
    BldDetails->setVisible(expanded);
    setFixedHeight(expanded ? ExpandedHeight : CollapsedHeight);
}

bool TBldPanel::Expanded() const {
    return maximumHeight() > CollapsedHeight;
}

void TBldPanel::ShowTotals() {
    const TVornBuilding* building = Open.Building();
    if (Open.Project() == nullptr || building == nullptr)
        return;
    // Each total in the project's unit, decided once (model/flowfigures.h) as the report shows
    // it; a total that shows as nothing reads "+0.0", never "-0.0".
    const TFlowUnit unit = Open.FlowUnit();
    const QChar mark = Open.DecimalMark();
    const auto show = [unit, mark](QLineEdit* result, QLineEdit* supply, QLineEdit* exhaust, double sum,
                                   double in, double out) {
        result->setText(ShownFlowWithSign(sum < 0, sum, unit, mark));
        supply->setText(ShownFlowWithSign(false, in, unit, mark));
        exhaust->setText(ShownFlowWithSign(true, out, unit, mark));
    };
    show(DesignResultEdit, DesignSupplyEdit, DesignExhaustEdit, building->DesignResult, building->DesignIn,
         building->DesignOut);
    if (building->Measured) {
        show(MeasuredResultEdit, MeasuredSupplyEdit, MeasuredExhaustEdit, building->MeasuredResult,
             building->MeasuredIn, building->MeasuredOut);
    } else {
        for (QLineEdit* box : {MeasuredResultEdit, MeasuredSupplyEdit, MeasuredExhaustEdit})
            box->setText(QStringLiteral("x"));
    }
}

// Judged as the report judges a building: its live grilles per kind, the building tolerance of
// the report settings. A deviation is computed from the kind's measured flow against the design
// of its measured grilles; where that measured flow is not the total beside it (a grille of the
// kind blows the other way, so the panel's total, sorted by sign, holds it elsewhere), the line
// under the totals names the two figures the deviation stands on.
void TBldPanel::ShowCompleteness() {
    const TVornBuilding* building = Open.Building();
    if (Open.Project() == nullptr || building == nullptr) {
        CompletenessLab->clear();
        for (QWidget* w : {static_cast<QWidget*>(DeviationLab), static_cast<QWidget*>(SupplyDeviationEdit),
                           static_cast<QWidget*>(ExhaustDeviationEdit)})
            w->setVisible(false);
        return;
    }
    const TKindComparisons& kinds = Open.BuildingKinds();
    const TFlowUnit unit = Open.FlowUnit();
    const QChar mark = Open.DecimalMark();
    QString line = MeasuredCountText(kinds.Supply.MeasuredGrilles + kinds.Exhaust.MeasuredGrilles,
                                     kinds.Supply.Grilles + kinds.Exhaust.Grilles);
    // A shown deviation whose measured flow is not the total beside it says what it stands on.
    const auto differs = [](const TKindComparison& kind, double total) {
        return kind.Compared() && kind.MeasuredGrilles == kind.Grilles &&
               kind.MeasuredTenths != FlowTenths(total);
    };
    if (differs(kinds.Supply, building->MeasuredIn))
        line += QStringLiteral("; %1 %2: %3")
                    .arg(SupplyLab->text(), DeviationText(kinds.Supply, mark),
                         DeviationFigures(kinds.Supply, unit, mark));
    if (differs(kinds.Exhaust, building->MeasuredOut))
        line += QStringLiteral("; %1 %2: %3")
                    .arg(ExhaustLab->text(), DeviationText(kinds.Exhaust, mark),
                         DeviationFigures(kinds.Exhaust, unit, mark));
    CompletenessLab->setText(line);
    CompletenessLab->setToolTip(line);
    DeviationLab->setText(DeviationHeading());
    FitDeviationLabel();
    ShowKind(SupplyDeviationEdit, SupplyLab, DeviationLab, kinds.Supply, unit, mark);
    ShowKind(ExhaustDeviationEdit, ExhaustLab, DeviationLab, kinds.Exhaust, unit, mark);
    DeviationLab->setVisible(SupplyDeviationEdit->isVisibleTo(BldDetails) ||
                             ExhaustDeviationEdit->isVisibleTo(BldDetails));
}

void TBldPanel::ShowBalancing(const QStringList& lines, const QStringList& words) {
    if (lines.isEmpty()) {
        BalancingLab->clear();
        BalancingLab->setVisible(false);
        return;
    }
    // A line too long for the panel is cut at its end; the tooltip holds it whole, in words.
    BalancingLab->setText(lines.join(QStringLiteral("   ")));
    BalancingLab->setToolTip(words.join(u'\n'));
    BalancingLab->setAccessibleName(CatalogueText(QStringLiteral("BALANCING")));
    BalancingLab->setAccessibleDescription(words.join(QStringLiteral("; ")));
    BalancingLab->setVisible(true);
}

bool TBldPanel::CheckFields() {
    if (Open.Project() == nullptr || Open.Building() == nullptr)
        return true;
    if (!CheckFilled(BldEdit) || !CheckChosen(FanPosInEdit) || !CheckChosen(FanPosOutEdit) ||
        !CheckFilled(FanTypeEdit))
        return false;
    const QString name = BldEdit->text();
    if (HasNamesake(*Open.Project(), *Open.Building(), name)) {
        QMessageBox::information(this, window()->windowTitle(),
                                 FormatText(CatalogueText(QStringLiteral("BUILDING_NAME_NOT_UNIQUE")), name));
        SetFieldMark(BldEdit, TFieldMark::Red);
        return false;
    }
    return true;
}

void TBldPanel::SetCaptions() {
    const struct {
        QWidget* Control;
        const char* Id;
    } captions[] = {
        {BldLab, "BUILDING"},
        {BldOpenBtn, "OPEN"},
        {BldPrnBtn, "PRINT"},
        {FanPosInLab, "FAN_POSITION_IN"},
        {FanPosOutLab, "FAN_POSITION_OUT"},
        {FanTypeLab, "FAN_TYPE"},
        {ResultLab, "RESULT"},
        {SupplyLab, "TOTAL_SUPPLY"},
        {ExhaustLab, "TOTAL_EXHAUST"},
        {BldRemarksLab, "REMARKS"},
    };
    for (const auto& c : captions) {
        const QString text = CatalogueText(QString::fromLatin1(c.Id));
        if (auto* label = qobject_cast<QLabel*>(c.Control))
            label->setText(text);
        else if (auto* button = qobject_cast<QPushButton*>(c.Control))
            button->setText(text);
    }
    SetMenuCaptions(BldPrnBtn);
    setAccessibleName(BldLab->text());
}

QList<QWidget*> TBldPanel::TabChain() const {
    return {BldEdit,      BldOpenBtn,    BldPrnBtn,   BldExcelBtn,
            FanPosInEdit, FanPosOutEdit, FanTypeEdit, BldRemarksMemo};
}

QString TBldPanel::KindCaption(bool supply) const {
    return (supply ? SupplyLab : ExhaustLab)->text();
}

void TBldPanel::NameTotalBoxes() {
    const struct {
        QLineEdit* Box;
        QLabel* Row;
        QLabel* Column;
    } boxes[] = {
        {DesignResultEdit, ResultLab, DesignLab},     {DesignSupplyEdit, SupplyLab, DesignLab},
        {DesignExhaustEdit, ExhaustLab, DesignLab},   {MeasuredResultEdit, ResultLab, MeasuredLab},
        {MeasuredSupplyEdit, SupplyLab, MeasuredLab}, {MeasuredExhaustEdit, ExhaustLab, MeasuredLab},
    };
    // Without the word joiner that keeps a unit whole on screen: it is not spoken.
    for (const auto& b : boxes)
        b.Box->setAccessibleName(b.Row->text() + QStringLiteral(", ") +
                                 QString(b.Column->text()).remove(QChar(0x2060)));
}

void TBldPanel::FitDeviationLabel() {
    // The panel has no height for a second line: the label is as wide as its text in the active
    // language ("Abweichung [%]"), and at least as wide as the boxes below it.
    const QFontMetrics metrics(DeviationLab->font());
    DeviationLab->setFixedWidth(
        std::max(DeviationWidth, metrics.horizontalAdvance(DeviationLab->text()) + 6));
}

void TBldPanel::BldEditChange() {
    if (Open.Project() != nullptr && Open.Building() != nullptr)
        StoreFieldText(BldEdit, Open.Building()->Name, Open);
}

// The fan type is free text of one line: a pasted line break becomes a blank.
void TBldPanel::FanTypeEditChange() {
    if (Open.Project() == nullptr || Open.Building() == nullptr)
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
    StoreFieldText(FanTypeEdit, Open.Building()->FanType, Open);
}

// Choosing the same entry again counts as a change too. A red mark stays until the building
// check passes.
void TBldPanel::FanPosInEditChange() {
    StoreFanPosition(true);
}

void TBldPanel::FanPosOutEditChange() {
    StoreFanPosition(false);
}

void TBldPanel::StoreFanPosition(bool in) {
    QComboBox* box = in ? FanPosInEdit : FanPosOutEdit;
    if (Open.Project() == nullptr || Open.Building() == nullptr || box->currentIndex() < 0)
        return;
    (in ? Open.Building()->FanPositionIn : Open.Building()->FanPositionOut) = box->currentText();
    Open.SetUnsaved(true);
}

void TBldPanel::BldRemarksMemoChange() {
    if (Open.Project() == nullptr || Open.Building() == nullptr)
        return;
    const QString text = FlatMemoText(BldRemarksMemo);
    if (text != Open.Building()->Remarks)
        Open.SetUnsaved(true);
    Open.Building()->Remarks = text;
}
