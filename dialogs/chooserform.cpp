#include "dialogs/chooserform.h"

#include "dialogs/arrowkeyselect.h"
#include "dialogs/dialogstyle.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void MakeChooserFrame(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    ApplyDialogStyle(dialog);
}

QListWidget* MakeChooserList(QDialog* dialog, const char* name, int minimumHeight) {
    auto* list = new QListWidget(dialog);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(137, minimumHeight);
    SelectMarkedEntryWithArrowKeys(list);
    return list;
}

void LayOutChooser(QDialog* dialog, QLayout* listSide, std::initializer_list<QPushButton*> buttons,
                   QPushButton* cancel) {
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    for (QPushButton* b : buttons)
        column->addWidget(b);
    column->addStretch(1);
    column->addWidget(cancel);
    auto* form = new QHBoxLayout(dialog);
    form->setContentsMargins(8, 8, 8, 8);
    form->setSpacing(16);
    form->addLayout(listSide, 1);
    form->addLayout(column);
    dialog->resize(307, 252);
}
