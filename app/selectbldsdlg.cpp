/*
 * Builds the building selection dialog for a report. Each live child of the report project becomes
 * a ticked list item that remembers its child position, and the print button stays enabled while
 * at least one item is ticked. Printing marks the unticked buildings deleted and closes with
 * ResultOK. Item check changes reach BldBoxClickCheck, while Return, Escape and the close box go
 * through the print and cancel buttons.
 */
#include "app/selectbldsdlg.h"

#include "dialogs/catalogue.h"
#include "dialogs/dialogresult.h"
#include "dialogs/dialogstyle.h"
#include "model/vornproject.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// The building an item stands for lives in the report project; the item keeps its position
// among the project's children.
constexpr int ChildIndexRole = Qt::UserRole;

} // namespace

TSelectBldsDlg::TSelectBldsDlg(QWidget* owner, TVornProject& report)
    : QDialog(owner)
    , Report(report) {
    setObjectName(QStringLiteral("SelectBldsDlg"));

    BldBox = new QListWidget(this);
    BldBox->setObjectName(QStringLiteral("BldBox"));
    BldBox->setMinimumSize(137, 100);
    BldBox->setSelectionMode(QAbstractItemView::SingleSelection);

    PrnBtn = NewNavyButton(this, "PrnBtn");
    CancelBtn = NewNavyButton(this, "CancelBtn");

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(7);
    buttons->addStretch();
    buttons->addWidget(PrnBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 11);
    layout->setSpacing(16);
    layout->addWidget(BldBox, 1);
    layout->addLayout(buttons);

    // Ticking or unticking an item arrives as itemChanged, so each toggle recomputes whether
    // printing is possible.
    connect(BldBox, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { BldBoxClickCheck(); });
    connect(PrnBtn, &QPushButton::clicked, this, &TSelectBldsDlg::PrnBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ResultCancel); });

    ApplyDialogStyle(this);
    FormCreate();
    resize(307, 252);
}

void TSelectBldsDlg::FormCreate() {
    setWindowTitle(CatalogueText("SELECT_BUIDLINGS"));
    BldBox->setAccessibleName(windowTitle());
    PrnBtn->setText(CatalogueText("PRINT"));
    CancelBtn->setText(CatalogueText("CANCEL"));
    PrnBtn->setEnabled(false);
    // Blocks itemChanged while the items are added and ticked, so BldBoxClickCheck does not run on
    // a half-filled list.
    const QSignalBlocker quiet(BldBox);
    for (int i = 0; i < Report.ChildCount(); ++i) {
        const TVorn* building = Report.ChildAt(i);
        if (!building || building->Deleted)
            continue;
        auto* item = new QListWidgetItem(building->Name, BldBox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // The position counts deleted and null children too, so it indexes the report's children
        // directly.
        item->setData(ChildIndexRole, i);
        // The button is enabled only once a building item exists, so a report without live
        // buildings leaves printing off.
        PrnBtn->setEnabled(true);
    }
    if (BldBox->count() > 0)
        BldBox->setCurrentRow(0);
}

void TSelectBldsDlg::BldBoxClickCheck() {
    bool ticked = false;
    for (int i = 0; i < BldBox->count() && !ticked; ++i)
        ticked = BldBox->item(i)->checkState() == Qt::Checked;
    PrnBtn->setEnabled(ticked);
}

void TSelectBldsDlg::PrnBtnClick() {
    // A direct call while the button is disabled (nothing ticked) deletes nothing and leaves the
    // dialog open.
    if (!PrnBtn->isEnabled())
        return;
    // Every record is looked up before the first DeleteChild, so each stored position is read
    // against the children as they were when the list was filled.
    std::vector<TVorn*> unwanted;
    for (int i = 0; i < BldBox->count(); ++i) {
        const QListWidgetItem* item = BldBox->item(i);
        if (item->checkState() != Qt::Checked)
            unwanted.push_back(Report.ChildAt(item->data(ChildIndexRole).toInt()));
    }
    for (TVorn* building : unwanted)
        Report.DeleteChild(building);
    done(ResultOK);
}

void TSelectBldsDlg::reject() {
    done(ResultCancel);
}

void TSelectBldsDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return is accepted even while printing is disabled, so it never reaches QDialog's
        // default-button handling.
        if (PrnBtn->isEnabled())
            PrnBtn->click();
        event->accept();
        return;
    case Qt::Key_Escape:
        CancelBtn->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
