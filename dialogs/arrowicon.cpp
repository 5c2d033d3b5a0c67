/*
 * Paints an antialiased white triangle into a transparent 14 by 14 pixmap, with the tip at (7,2)
 * when up and at (7,12) when down. The same pixmap is set for the Disabled mode as well, so Qt
 * does not grey it.
 */
#include "dialogs/arrowicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon ArrowIcon(bool up) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    QPainterPath path;
    if (up) {
        path.moveTo(7, 2);
        path.lineTo(13, 11);
        path.lineTo(1, 11);
    } else {
        path.moveTo(1, 3);
        path.lineTo(13, 3);
        path.lineTo(7, 12);
    }
    path.closeSubpath();
    painter.drawPath(path);
    painter.end();
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Disabled);
    return icon;
}
