/*
 * Gives each flow verdict its look: a fixed colour, a mark character, an icon that draws the mark
 * in that colour with a white outline, and the catalogue words. It also formats a comparison's
 * deviation, the verdict followed by its deviation, the deviation heading and the count of
 * measured grilles. VerdictIcon draws a verdict's icon on its first request and keeps it in a
 * static array indexed by the enum's value, so later calls reuse it.
 */
#include "app/verdictflag.h"

#include "model/catalogtext.h"
#include "model/flowfigures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace {

// One slot per verdict the switches below name; Slot uses the enum's value as the index, so every
// value must stay below this count.
constexpr int VerdictCount = 7;
constexpr int IconSize = 16;

int Slot(TFlowVerdict verdict) {
    return static_cast<int>(verdict);
}

QIcon DrawMark(TFlowVerdict verdict) {
    // The pixmap is twice the logical size at a device pixel ratio of 2, so the 16-pixel icon
    // stays sharp on high-density screens.
    QPixmap pixmap(IconSize * 2, IconSize * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QFont font;
    font.setPixelSize(IconSize - 2);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, QString(VerdictMark(verdict)));
    // Centred in the square, whatever the font's metrics.
    const QRectF box = path.boundingRect();
    path.translate(IconSize / 2.0 - box.center().x(), IconSize / 2.0 - box.center().y());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The white stroke is painted first and the fill over it, so the fill covers the stroke's
    // inner half and leaves a white rim around the mark.
    painter.strokePath(path, QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, VerdictColour(verdict));
    return QIcon(pixmap);
}

} // namespace

QColor VerdictColour(TFlowVerdict verdict) {
    switch (verdict) {
    case TFlowVerdict::WithinTolerance:
        return QColor(0x00, 0x66, 0x3f);
    case TFlowVerdict::TooHigh:
        return QColor(0x0a, 0x4f, 0xa0);
    case TFlowVerdict::TooLow:
        return QColor(0x9a, 0x38, 0x00);
    case TFlowVerdict::Reversed:
        return QColor(0x8b, 0x1e, 0x7e);
    case TFlowVerdict::Incomplete:
        return QColor(0x7a, 0x55, 0x00);
    case TFlowVerdict::Borderline:
        return QColor(0x5c, 0x5c, 0x00);
    case TFlowVerdict::NotMeasured:
        // Not measured, and any value that no case names, falls through to the grey below.
        break;
    }
    return QColor(0x56, 0x5a, 0x66);
}

QChar VerdictMark(TFlowVerdict verdict) {
    switch (verdict) {
    case TFlowVerdict::WithinTolerance:
        return QChar(0x2713); // ✓
    case TFlowVerdict::TooHigh:
        return QChar(0x25B2); // ▲
    case TFlowVerdict::TooLow:
        return QChar(0x25BC); // ▼
    case TFlowVerdict::Reversed:
        return QChar(0x21C5); // ⇅
    case TFlowVerdict::Incomplete:
        return QChar(0x2026); // …
    case TFlowVerdict::Borderline:
        return QChar(0x2248); // ≈
    case TFlowVerdict::NotMeasured:
        break;
    }
    return QChar(0x25CB); // ○
}

QIcon VerdictIcon(TFlowVerdict verdict) {
    static std::array<QIcon, VerdictCount> icons;
    QIcon& icon = icons[size_t(Slot(verdict))];
    // A null icon marks a slot that has not been drawn yet.
    if (icon.isNull())
        icon = DrawMark(verdict);
    return icon;
}

QString VerdictText(TFlowVerdict verdict) {
    return CatalogueText(VerdictTextId(verdict));
}

QString DeviationText(const TFlowComparison& comparison, QChar decimalSeparator) {
    // The deviation is already rounded to the tenth its verdict was decided on.
    if (!comparison.HasDeviation)
        return QString();
    QString text = SignedTenths(comparison.DeviationTenths);
    // SignedTenths writes a point, so with a comma mark "+12.5" becomes "+12,5 %".
    if (decimalSeparator != u'.')
        text.replace(u'.', decimalSeparator);
    return text + QStringLiteral(" %");
}

QString VerdictDescription(const TFlowComparison& comparison, QChar decimalSeparator) {
    const QString deviation = DeviationText(comparison, decimalSeparator);
    const QString words = VerdictText(comparison.Verdict);
    return deviation.isEmpty() ? words : words + QStringLiteral(", ") + deviation;
}

QString DeviationHeading() {
    return QStringLiteral("%1 [%]").arg(CatalogueText(QStringLiteral("DEVIATION")));
}

QString MeasuredCountText(int measured, int grilles) {
    // The multi-argument arg fills all four markers in one pass, so a percent sign inside a
    // catalogue text is not taken for a marker.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::number(measured), CatalogueText(QStringLiteral("OF")), QString::number(grilles),
             CatalogueText(QStringLiteral("GRILLES_MEASURED")));
}
