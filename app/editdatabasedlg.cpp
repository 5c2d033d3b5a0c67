#include "app/editdatabasedlg.h"

#include "app/edititemdlg.h"
#include "dialogs/arrowicon.h"
#include "dialogs/catalogue.h"
#include "dialogs/confirmdlg.h"
#include "dialogs/dialogresult.h"
#include "dialogs/dialogstyle.h"
#include "xml/formattext.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* CaptionId(int kind) {
    switch (kind) {
    case FanPositionsList:
        return "DATABASE_FANPOSITIONS";
    case RoomTypesList:
        return "DATABASE_ROOMTYPES";
    case GrilleTypesList:
        return "DATABASE_GRILLETYPES";
    case GrillePositionsList:
        return "DATABASE_GRILLEPOSITIONS";
    default:
        return "DATABASE_GRILLESITUATIONS";
    }
}

} // namespace

TEditDatabaseDlg::TEditDatabaseDlg(QWidget* owner, int kind, TListItems& list)
    : QDialog(owner)
    , Kind(kind)
    , List(list) {
    setObjectName(QStringLiteral("EditDatabaseDlg"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplyDialogStyle(this);

    ItemBox = new QListWidget(this);
    ItemBox->setObjectName(QStringLiteral("ItemBox"));
    ItemBox->setSelectionMode(QAbstractItemView::SingleSelection);
    ItemBox->setMinimumSize(137, 201);
    EditBtn = NewNavyButton(this, "EditBtn");
    NewBtn = NewNavyButton(this, "NewBtn");
    DelBtn = NewNavyButton(this, "DelBtn");
    CloseBtn = NewNavyButton(this, "CloseBtn");
    UpBtn = NewNavyButton(this, "UpBtn");
    DownBtn = NewNavyButton(this, "DownBtn");
    for (QPushButton* arrow : {UpBtn, DownBtn})
        arrow->setFixedSize(25, 25);
    UpBtn->setIcon(ArrowIcon(true));
    DownBtn->setIcon(ArrowIcon(false));

    auto* arrows = new QHBoxLayout;
    arrows->setSpacing(4);
    arrows->addWidget(UpBtn);
    arrows->addWidget(DownBtn);
    arrows->addStretch(1);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(ItemBox, 1);
    left->addLayout(arrows);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(EditBtn);
    buttons->addWidget(NewBtn);
    buttons->addWidget(DelBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    auto* form = new QHBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 8);
    form->setSpacing(16);
    form->addLayout(left, 1);
    form->addLayout(buttons);

    connect(ItemBox, &QListWidget::itemClicked, this, &TEditDatabaseDlg::ItemBoxClick);
    connect(ItemBox, &QListWidget::itemDoubleClicked, this, &TEditDatabaseDlg::EditBtnClick);
    connect(EditBtn, &QPushButton::clicked, this, &TEditDatabaseDlg::EditBtnClick);
    connect(NewBtn, &QPushButton::clicked, this, &TEditDatabaseDlg::NewBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TEditDatabaseDlg::DelBtnClick);
    connect(UpBtn, &QPushButton::clicked, this, &TEditDatabaseDlg::UpBtnClick);
    connect(DownBtn, &QPushButton::clicked, this, &TEditDatabaseDlg::DownBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TEditDatabaseDlg::reject);

    FormCreate();
    // Moving through the list with the keyboard runs the enabling rule as a click does; the
    // selection made while the window is built does not.
    connect(ItemBox, &QListWidget::currentRowChanged, this, &TEditDatabaseDlg::ItemBoxClick);
    // A list holding entries longer than what can be typed (read from a list file) opens wide
    // enough to show them whole.
    const int wide = ItemBox->sizeHintForColumn(0) + 2 * ItemBox->frameWidth() + 8;
    resize(307 + std::max(0, wide - 137), 252);
}

void TEditDatabaseDlg::FormCreate() {
    setWindowTitle(CatalogueText(CaptionId(Kind)));
    // The list has no label: screen readers name it after the window, the list's kind.
    ItemBox->setAccessibleName(windowTitle());
    EditBtn->setText(CatalogueText("EDIT"));
    NewBtn->setText(CatalogueText("NEW"));
    DelBtn->setText(CatalogueText("DELETE"));
    CloseBtn->setText(CatalogueText("CLOSE"));
    SetArrowNames();
    // The buttons take no focus: keys press them from the list (set after the texts, which would
    // replace them with their mnemonics). A disabled button ignores its key.
    EditBtn->setShortcut(QKeySequence(Qt::Key_F2));
    NewBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    DelBtn->setShortcut(QKeySequence(Qt::Key_Delete));
    UpBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    DownBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    for (const TListItem& item : List)
        ItemBox->addItem(item.Text);
    if (!List.empty())
        Select(0);
    // The enabling rule waits for the first click or action: Delete, Up and Down start disabled.
    DelBtn->setEnabled(false);
    UpBtn->setEnabled(false);
    DownBtn->setEnabled(false);
}

void TEditDatabaseDlg::SetArrowNames() {
    const QString up = CatalogueText("MOVE_UP");
    const QString down = CatalogueText("MOVE_DOWN");
    UpBtn->setAccessibleName(up);
    UpBtn->setToolTip(up);
    DownBtn->setAccessibleName(down);
    DownBtn->setToolTip(down);
}

void TEditDatabaseDlg::reject() {
    done(ResultCancel);
}

int TEditDatabaseDlg::Selected() const {
    return ItemBox->currentItem() != nullptr && ItemBox->currentItem()->isSelected() ? ItemBox->currentRow()
                                                                                     : -1;
}

void TEditDatabaseDlg::Select(int index) {
    ItemBox->setCurrentRow(index);
}

void TEditDatabaseDlg::ItemBoxClick() {
    const int n = static_cast<int>(List.size());
    const int i = Selected();
    DelBtn->setEnabled(i >= 0 && !List[static_cast<size_t>(i)].InUse());
    NewBtn->setEnabled(n < MaxEntries);
    UpBtn->setEnabled(i > 0);
    DownBtn->setEnabled(i < n - 1);
}

int TEditDatabaseDlg::FindItem(const QString& text) const {
    for (size_t i = 0; i < List.size(); ++i) {
        if (List[i].Text.compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void TEditDatabaseDlg::NotUnique(const QString& text) {
    QMessageBox::information(this, windowTitle(), FormatText(CatalogueText("ITEM_NAME_NOT_UNIQUE"), text));
}

void TEditDatabaseDlg::EditBtnClick() {
    const int i = Selected();
    if (i < 0)
        return;
    QString text = List[static_cast<size_t>(i)].Text;
    TEditItemDlg editor(this, Kind, text);
    if (editor.exec() == ResultOK) {
        const int found = FindItem(text);
        if (found < 0 || found == i) {
            // The entry keeps its tag and its place: the records that used it follow the new text.
            List[static_cast<size_t>(i)].Text = text;
            ItemBox->item(i)->setText(text);
        } else {
            NotUnique(text);
        }
    }
    ItemBoxClick();
}

void TEditDatabaseDlg::NewBtnClick() {
    // New is disabled at the limit only after the enabling rule ran once; the limit holds anyway.
    if (static_cast<int>(List.size()) >= MaxEntries) {
        ItemBoxClick();
        return;
    }
    QString text = CatalogueText("NEW");
    TEditItemDlg editor(this, Kind, text);
    if (editor.exec() == ResultOK) {
        if (FindItem(text) < 0) {
            List.push_back({text, QString()});
            ItemBox->addItem(text);
            Select(ItemBox->count() - 1);
        } else {
            NotUnique(text);
        }
    }
    ItemBoxClick();
}

void TEditDatabaseDlg::DelBtnClick() {
    const int i = Selected();
    // Only an entry that no live record uses can go.
    if (i < 0 || List[static_cast<size_t>(i)].InUse())
        return;
    // Yes deletes: Return answers No.
    TConfirmDlg question(
        this, FormatText(CatalogueText("DELETE_ITEM_CONFIRMATION"), List[static_cast<size_t>(i)].Text),
        TReturnAnswer::No);
    if (question.exec() != ResultYes)
        return;
    List.erase(List.begin() + i);
    delete ItemBox->takeItem(i);
    if (!List.empty())
        Select(i > 0 ? i - 1 : 0);
    ItemBoxClick();
}

void TEditDatabaseDlg::Exchange(int a, int b) {
    std::swap(List[static_cast<size_t>(a)], List[static_cast<size_t>(b)]);
    ItemBox->item(a)->setText(List[static_cast<size_t>(a)].Text);
    ItemBox->item(b)->setText(List[static_cast<size_t>(b)].Text);
}

void TEditDatabaseDlg::UpBtnClick() {
    const int i = Selected();
    if (i > 0) {
        Exchange(i, i - 1);
        Select(i - 1);
    }
    ItemBoxClick();
}

void TEditDatabaseDlg::DownBtnClick() {
    const int i = Selected();
    if (i >= 0 && i < static_cast<int>(List.size()) - 1) {
        Exchange(i, i + 1);
        Select(i + 1);
    }
    ItemBoxClick();
}
