/*
 * Gives a button a key filter that turns a plain Return or keypad Enter into a click when the
 * button has focus. The filter is a child of the button, so it goes when the button does.
 */
#include "dialogs/returnkeypress.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace {

class TReturnKeyPress : public QObject {
public:
    explicit TReturnKeyPress(QAbstractButton* button)
        : QObject(button)
        , Button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != Button || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // The keypad flag is masked off so keypad Enter counts as plain. Auto-repeats of a held
        // key pass on, so one press clicks once.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        if (Button->isEnabled())
            Button->click();
        // The key is consumed whether or not the click happened.
        return true;
    }

private:
    QAbstractButton* Button;
};

} // namespace

void PressWithReturnKey(QAbstractButton* button) {
    button->installEventFilter(new TReturnKeyPress(button));
}
