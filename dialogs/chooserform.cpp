/*
 * Builds the shared parts of a chooser dialog: the styled frame, a single-selection list with two
 * event filters, and a layout with the list stretching on the left and a button column ending in
 * Cancel.
 */
#include "dialogs/chooserform.h"

#include "dialogs/arrowkeyselect.h"
#include "dialogs/dialogstyle.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A list reached with the keyboard shows a focused entry: that entry is chosen, so that the
// chooser's default button (Open) takes Return at once, as it does after a click.
class TChooseFocusedEntry : public QObject {
public:
    using QObject::QObject;
    // The cast assumes the watched object is a QListWidget, which holds because only
    // MakeChooserList installs this filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* list = static_cast<QListWidget*>(watched);
        // When the list gains focus with entries but no selection, it selects the current row, or
        // row 0 if none; returning false still lets the list handle the focus event.
        if (event->type() == QEvent::FocusIn && list->count() > 0 && list->selectedItems().isEmpty())
            list->setCurrentRow(list->currentRow() >= 0 ? list->currentRow() : 0,
                                QItemSelectionModel::ClearAndSelect);
        return false;
    }
};

} // namespace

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
    list->installEventFilter(new TChooseFocusedEntry(list));
    return list;
}

void LayOutChooser(QDialog* dialog, QLayout* listSide, std::initializer_list<QPushButton*> buttons,
                   QPushButton* cancel) {
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    for (QPushButton* b : buttons)
        column->addWidget(b);
    // The stretch takes up the free height, which pushes Cancel to the bottom of the column.
    column->addStretch(1);
    column->addWidget(cancel);
    auto* form = new QHBoxLayout(dialog);
    form->setContentsMargins(8, 8, 8, 8);
    form->setSpacing(16);
    // With stretch factor 1 the list side takes all the extra width, while the button column keeps
    // its natural width.
    form->addLayout(listSide, 1);
    form->addLayout(column);
    dialog->resize(307, 252);
}
