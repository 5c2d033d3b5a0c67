/*
 * Pushes the wait cursor as the application's override cursor and pops it once, through Restore or
 * the destructor.
 */
#include "app/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

TWaitCursor::TWaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TWaitCursor::~TWaitCursor() {
    Restore();
}

void TWaitCursor::Restore() {
    if (!active_)
        return;
    active_ = false;
    QGuiApplication::restoreOverrideCursor();
}
