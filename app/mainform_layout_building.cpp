// The building panel: a top row with the building name, Open and the two report buttons
// (37 pixels collapsed), and below it the fan data, the table of totals (rows result, supply,
// exhaust; columns design and measured) and the remarks (157 pixels expanded).

#include "app/mainform.h"
#include "app/memoedit.h"
#include "app/uppercasevalidator.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

} // namespace

void TMainForm::BuildBldPanel(QVBoxLayout* form) {
    BldPanel = new QFrame(this);
    BldPanel->setObjectName(QStringLiteral("BldPanel"));
    BldPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* panel = new QVBoxLayout(BldPanel);
    panel->setContentsMargins(8, 6, 8, 6);
    panel->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    BldLab = MakeLabel(BldPanel, "BldLab");
    BldLab->setMinimumWidth(110);
    BldEdit = new QLineEdit(BldPanel);
    BldEdit->setObjectName(QStringLiteral("BldEdit"));
    BldEdit->setValidator(new TUpperCaseValidator(BuildingNameLimit, BldEdit));
    BldEdit->setFixedHeight(FieldHeight);
    BldEdit->setFixedWidth(160);
    BldOpenBtn = MakeButton(BldPanel, "BldOpenBtn");
    BldPrnBtn = MakeButton(BldPanel, "BldPrnBtn");
    BldExcelBtn = MakeButton(BldPanel, "BldExcelBtn", QStringLiteral("Excel"));
    top->addWidget(BldLab);
    top->addWidget(BldEdit);
    top->addWidget(BldOpenBtn);
    top->addStretch(1);
    top->addWidget(BldPrnBtn);
    top->addWidget(BldExcelBtn);
    panel->addLayout(top);

    BldDetails = new QWidget(BldPanel);
    BldDetails->setObjectName(QStringLiteral("BldDetails"));
    auto* details = new QHBoxLayout(BldDetails);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(16);

    // Fan data.
    auto* fans = new QGridLayout;
    fans->setHorizontalSpacing(8);
    fans->setVerticalSpacing(6);
    FanPosInLab = MakeLabel(BldDetails, "FanPosInLab");
    FanPosInEdit = new QComboBox(BldDetails);
    FanPosInEdit->setObjectName(QStringLiteral("FanPosInEdit"));
    FanPosOutLab = MakeLabel(BldDetails, "FanPosOutLab");
    FanPosOutEdit = new QComboBox(BldDetails);
    FanPosOutEdit->setObjectName(QStringLiteral("FanPosOutEdit"));
    FanTypeLab = MakeLabel(BldDetails, "FanTypeLab");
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

    // Totals: a header row above the design and measured columns, then result, supply, exhaust.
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
    ResultLab = MakeLabel(BldDetails, "ResultLab");
    SupplyLab = MakeLabel(BldDetails, "SupplyLab");
    ExhaustLab = MakeLabel(BldDetails, "ExhaustLab");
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
    CompletenessLab = MakeLabel(BldDetails, "CompletenessLab");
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
    BalancingLab = MakeLabel(BldDetails, "BalancingLab");
    BalancingLab->setText(QString());
    BalancingLab->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    BalancingLab->setSizePolicy(QSizePolicy::Ignored, BalancingLab->sizePolicy().verticalPolicy());
    BalancingLab->setVisible(false);
    totals->addWidget(BalancingLab, 5, 0, 1, 5);
    // The column keeps its width while its boxes are hidden.
    totals->setColumnMinimumWidth(3, DeviationWidth);
    details->addLayout(totals);

    auto* remarks = new QVBoxLayout;
    remarks->setSpacing(2);
    BldRemarksLab = MakeLabel(BldDetails, "BldRemarksLab");
    BldRemarksMemo = new TMemoEdit(BldDetails);
    BldRemarksMemo->setObjectName(QStringLiteral("BldRemarksMemo"));
    BldRemarksMemo->setMinimumHeight(36);
    remarks->addWidget(BldRemarksLab);
    remarks->addWidget(BldRemarksMemo, 1);
    details->addLayout(remarks, 1);

    // Each label names its field for screen readers.
    BldLab->setBuddy(BldEdit);
    FanPosInLab->setBuddy(FanPosInEdit);
    FanPosOutLab->setBuddy(FanPosOutEdit);
    FanTypeLab->setBuddy(FanTypeEdit);
    BldRemarksLab->setBuddy(BldRemarksMemo);

    panel->addWidget(BldDetails, 1);
    form->addWidget(BldPanel);
}

void TMainForm::SetBldPanelExpanded(bool expanded) {
    BldDetails->setVisible(expanded);
    BldPanel->setFixedHeight(expanded ? BldPanelExpandedHeight : PanelCollapsedHeight);
}

void TMainForm::FitDeviationLabel() {
    // The panel has no height for a second line: the label is as wide as its text in the active
    // language ("Abweichung [%]"), and at least as wide as the boxes below it.
    const QFontMetrics metrics(DeviationLab->font());
    DeviationLab->setFixedWidth(
        std::max(DeviationWidth, metrics.horizontalAdvance(DeviationLab->text()) + 6));
}

bool TMainForm::BldPanelExpanded() const {
    return BldPanel->maximumHeight() > PanelCollapsedHeight;
}
