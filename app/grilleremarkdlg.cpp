/*
 * A dialog that edits one grille's remark. Its title names the grille, and its line edit starts
 * with the given remark and is limited to MaxRemarkLength. OK accepts, Cancel rejects, and Remark
 * returns the edited text through CleanRemark.
 */
#include "app/grilleremarkdlg.h"

#include "dialogs/catalogue.h"
#include "dialogs/dialogstyle.h"
#include "model/reportjob.h"
#include "xml/formattext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TGrilleRemarkDlg::TGrilleRemarkDlg(QWidget* owner, const QString& grille, const QString& remark)
    : QDialog(owner) {
    setObjectName(QStringLiteral("GrilleRemarkDlg"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplyDialogStyle(this);
    // FormatText puts the grille's name into the catalogue's GRILLE_REMARK text.
    setWindowTitle(FormatText(CatalogueText("GRILLE_REMARK"), grille));
    RemarkEdit = new QLineEdit(this);
    RemarkEdit->setObjectName(QStringLiteral("RemarkEdit"));
    // The kept remark is never longer: the limit cuts no loaded text.
    RemarkEdit->setMaxLength(MaxRemarkLength);
    RemarkEdit->setText(remark);
    RemarkLab = new QLabel(CatalogueText("REMARK"), this);
    RemarkLab->setObjectName(QStringLiteral("RemarkLab"));
    // With the buddy set, the label's mnemonic moves focus to the edit.
    RemarkLab->setBuddy(RemarkEdit);
    OKBtn = NewNavyButton(this, "OKBtn");
    OKBtn->setText(CatalogueText("OK"));
    // As the default button, OK is pressed by Return typed in the line edit.
    OKBtn->setDefault(true);
    CancelBtn = NewNavyButton(this, "CancelBtn");
    CancelBtn->setText(CatalogueText("CANCEL"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(RemarkLab);
    layout->addWidget(RemarkEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    setMinimumWidth(460);
    connect(OKBtn, &QPushButton::clicked, this, &TGrilleRemarkDlg::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TGrilleRemarkDlg::reject);
}

QString TGrilleRemarkDlg::Remark() const {
    // The field's text is returned only after CleanRemark has passed over it, not as it stands.
    return CleanRemark(RemarkEdit->text());
}
