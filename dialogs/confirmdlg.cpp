#include "dialogs/confirmdlg.h"

#include "dialogs/catalogue.h"
#include "dialogs/dialogresult.h"
#include "dialogs/dialogstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TConfirmDlg::TConfirmDlg(QWidget* owner, const QString& question, TReturnAnswer returnAnswer)
    : QDialog(owner)
    , QuestionText(question.endsWith(u'?') ? question : question + u'?') {
    setObjectName(QStringLiteral("ConfirmDlg"));

    QuestionLab = new QLabel(this);
    QuestionLab->setObjectName(QStringLiteral("QuestionLab"));
    QuestionLab->setWordWrap(true);
    QuestionLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QuestionLab->setTextFormat(Qt::PlainText);
    QFont bold = QuestionLab->font();
    bold.setBold(true);
    QuestionLab->setFont(bold);
    QuestionLab->setMinimumSize(417, 57);

    YesBtn = NewNavyButton(this, "YesBtn");
    NoBtn = NewNavyButton(this, "NoBtn");

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(7);
    buttons->addWidget(YesBtn);
    buttons->addWidget(NoBtn);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 7, 12, 8);
    layout->setSpacing(9);
    layout->addWidget(QuestionLab, 1);
    layout->addLayout(buttons);

    // The dialog presses its default button on Return even though no button takes the focus.
    (returnAnswer == TReturnAnswer::Yes ? YesBtn : NoBtn)->setDefault(true);

    connect(YesBtn, &QPushButton::clicked, this, [this] { done(ResultYes); });
    connect(NoBtn, &QPushButton::clicked, this, [this] { done(ResultNo); });

    ApplyDialogStyle(this);
    FormCreate();

    // A fixed dialog 584 pixels wide that grows downwards when a long question needs more lines.
    setFixedWidth(584);
    setFixedHeight(qMax(75, layout->heightForWidth(584)));
}

void TConfirmDlg::FormCreate() {
    setWindowTitle(CatalogueText("CONFIRM"));
    YesBtn->setText(CatalogueText("YES"));
    NoBtn->setText(CatalogueText("NO"));
    QuestionLab->setText(QuestionText);
}

void TConfirmDlg::reject() {
    // The close box and Escape answer neither Yes nor No.
    done(ResultCancel);
}
