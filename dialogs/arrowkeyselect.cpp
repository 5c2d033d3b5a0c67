/*
 * Installs on a list an event filter, parented to that list so it is deleted with it, which
 * watches the six navigation keys. When the list has a current index but no selection, the key
 * selects that index and is consumed; in every other case it reaches the list unchanged.
 */
#include "dialogs/arrowkeyselect.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace {

class TArrowKeySelect : public QObject {
public:
    explicit TArrowKeySelect(QAbstractItemView* list)
        : QObject(list)
        , List(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != List || event->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            break;
        default:
            return false;
        }
        QItemSelectionModel* selection = List->selectionModel();
        const QModelIndex marked = List->currentIndex();
        // A missing selection model, no current index or a selection already present leaves the
        // key to the list's own navigation.
        if (selection == nullptr || !marked.isValid() || selection->hasSelection())
            return false;
        selection->select(marked, QItemSelectionModel::ClearAndSelect);
        // Returning true swallows the key, so the first press selects the marked entry without
        // also moving past it.
        return true;
    }

private:
    QAbstractItemView* List;
};

} // namespace

void SelectMarkedEntryWithArrowKeys(QAbstractItemView* list) {
    list->installEventFilter(new TArrowKeySelect(list));
}
