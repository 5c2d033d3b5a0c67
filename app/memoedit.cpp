/*
 * Enter without Ctrl is ignored, so the key goes on to the parent window. Ctrl+Enter inserts a
 * line break itself, and Tab moves the focus instead of typing a tab.
 */
#include "app/memoedit.h"

#include <QKeyEvent>

TMemoEdit::TMemoEdit(QWidget* parent)
    : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

void TMemoEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    if (enter) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
