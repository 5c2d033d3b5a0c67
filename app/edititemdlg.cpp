#include "app/edititemdlg.h"

#include "app/uppercasevalidator.h"
#include "dialogs/catalogue.h"
#include "dialogs/dialogresult.h"
#include "dialogs/dialogstyle.h"
#include "model/listdatabase.h"
#include "model/vorn.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* CaptionId(int kind) {
    switch (kind) {
    case FanPositionsList:
        return "EDIT_FANPOSITION";
    case RoomTypesList:
        return "EDIT_ROOMTYPE";
    case GrilleTypesList:
        return "EDIT_GRILLETYPE";
    case GrillePositionsList:
        return "EDIT_GRILLEPOSITION";
    default:
        return "EDIT_GRILLESITUATION";
    }
}

// RESULT opens the instrument's own result lines; an entry may not look like one.
bool Confirmable(const QString& text) {
    return !text.isEmpty() && !text.trimmed().toUpper().startsWith(QLatin1String("RESULT"));
}

} // namespace

TEditItemDlg::TEditItemDlg(QWidget* owner, int kind, QString& text)
    : QDialog(owner)
    , Kind(kind)
    , Text(text) {
    setObjectName(QStringLiteral("EditItemDlg"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplyDialogStyle(this);

    ItemLab = new QLabel(this);
    ItemLab->setObjectName(QStringLiteral("ItemLab"));
    ItemEdit = new QLineEdit(this);
    ItemEdit->setObjectName(QStringLiteral("ItemEdit"));
    ItemEdit->setFixedSize(138, 21);
    ItemEdit->setValidator(new TUpperCaseValidator(TypingLimit(kind), ItemEdit));
    ItemLab->setBuddy(ItemEdit);
    OKBtn = NewNavyButton(this, "OKBtn");
    // The buttons take no focus; Return still presses OK, and Escape gives Cancel.
    OKBtn->setDefault(true);
    CancelBtn = NewNavyButton(this, "CancelBtn");

    auto* form = new QGridLayout(this);
    form->setContentsMargins(8, 6, 8, 6);
    form->setHorizontalSpacing(16);
    form->setVerticalSpacing(4);
    form->addWidget(ItemLab, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    form->addWidget(ItemEdit, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    form->addWidget(OKBtn, 0, 1);
    form->addWidget(CancelBtn, 1, 1);
    form->setColumnStretch(0, 1);

    connect(ItemEdit, &QLineEdit::textChanged, this, &TEditItemDlg::ItemEditChange);
    connect(OKBtn, &QPushButton::clicked, this, &TEditItemDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TEditItemDlg::reject);

    FormCreate();
    // A long entry read from a list file is shown whole: the field and the window grow for it.
    const int wide = ItemEdit->fontMetrics().horizontalAdvance(ItemEdit->text()) + 14;
    if (wide > ItemEdit->width())
        ItemEdit->setFixedWidth(wide);
    setFixedSize(310 + ItemEdit->width() - 138, 73);
}

int TEditItemDlg::TypingLimit(int kind) {
    return kind == RoomTypesList ? 12 : 10;
}

void TEditItemDlg::FormCreate() {
    setWindowTitle(CatalogueText(CaptionId(Kind)));
    ItemLab->setText(CatalogueText("ITEM_NAME"));
    // The initial text runs the change handler at once: a proposal made of a catalogue word is
    // filtered like typed text. An empty text changes nothing, so the handler runs here too.
    TUpperCaseValidator::ShowText(ItemEdit, Text);
    ItemEditChange();
    OKBtn->setText(CatalogueText("OK"));
    CancelBtn->setText(CatalogueText("CANCEL"));
}

void TEditItemDlg::reject() {
    done(ResultCancel);
}

void TEditItemDlg::ItemEditChange() {
    const QString text = ItemEdit->text();
    const QString clean = CleanName(text);
    if (clean != text) {
        const int caret = ItemEdit->cursorPosition();
        // Setting the filtered text runs this handler again for it.
        ItemEdit->setText(clean);
        if (caret > 0 && caret <= clean.size())
            ItemEdit->setCursorPosition(caret);
        else if (!clean.isEmpty())
            ItemEdit->setCursorPosition(int(clean.size()));
        return;
    }
    OKBtn->setEnabled(Confirmable(text));
}

void TEditItemDlg::OKBtnClick() {
    // Return reaches OK even while it is disabled through the default button; it must not close.
    if (!OKBtn->isEnabled())
        return;
    Text = ItemEdit->text().toUpper();
    done(ResultOK);
}
