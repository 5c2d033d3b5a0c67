// Draws the built-in logo of Vornix (1008 x 112): a round grille with air streaming through
// it and the product name on a white band. The tag line below the name is left free: the
// program draws it in the active language (platform/logo.cpp, same font and place). A
// development tool, not part of the build: it was run once and its JPEG, vornlogo.jpg, is
// committed beside it.
//   QT_QPA_PLATFORM=offscreen makelogo vornlogo.jpg preview.png
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

    const int W = 1008, H = 112;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QColor navy(0, 0, 128);
    const QColor sky(30, 120, 210);

    // Streamlines: gentle waves that run from the left edge through the grille and fade out
    // towards the right, where the window puts its own labels.
    const double cy = 56;
    for (int i = 0; i < 5; ++i) {
        const double off = (i - 2) * 11.0;
        QPainterPath path;
        path.moveTo(0, cy + off * 1.6);
        for (int x = 0; x <= 860; x += 4) {
            const double squeeze = 1.0 - 0.45 * std::exp(-std::pow((x - 62) / 46.0, 2)); // through the grille
            const double wave = 4.0 * std::sin(x / 38.0 + i * 0.9) * std::min(1.0, x / 160.0);
            path.lineTo(x, cy + off * 1.6 * squeeze + wave);
        }
        QLinearGradient g(0, 0, 860, 0);
        QColor c0 = i == 2 ? navy : sky;
        QColor c1 = c0;
        c0.setAlpha(i == 2 ? 230 : 170);
        c1.setAlpha(0);
        QColor cText = c0;
        cText.setAlpha(i == 2 ? 70 : 60);
        g.setColorAt(0.0, c0);
        QColor cUnder = c0;
        cUnder.setAlpha(28);
        g.setColorAt(0.15, c0);
        g.setColorAt(0.19, cUnder);
        g.setColorAt(0.58, cUnder);
        g.setColorAt(0.68, cText);
        g.setColorAt(1.0, c1);
        p.setPen(QPen(QBrush(g), i == 2 ? 3.0 : 2.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }

    // The grille: a navy ring with louvres, white inside so the streamlines pass "through" it.
    const QPointF c(62, cy);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawEllipse(c, 38, 38);
    p.setPen(QPen(navy, 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 38, 38);
    p.setPen(QPen(navy, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int k = -3; k <= 3; ++k) {
        const double y = cy + k * 9.0;
        const double half = std::sqrt(std::max(0.0, 30.0 * 30.0 - (y - cy) * (y - cy)));
        p.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
    }
    // A flow arrow leaving the grille.
    p.setPen(QPen(sky, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(106, cy), QPointF(128, cy));
    QPainterPath head;
    head.moveTo(136, cy);
    head.lineTo(124, cy - 7);
    head.lineTo(124, cy + 7);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawPath(head);

    // The name, over the faint streamlines.
    QFont name("DejaVu Sans", 10, QFont::Bold);
    name.setPixelSize(54);
    name.setLetterSpacing(QFont::PercentageSpacing, 96);
    const int x0 = 156;
    p.setFont(name);
    p.setPen(navy);
    p.drawText(QPoint(x0, 66), "Vornix");
    // A thin navy rule along the bottom edge of the band.
    p.fillRect(QRect(0, H - 3, W, 3), navy);
    p.end();

    img.save(argv[1], "JPG", 92);
    img.save(argv[2], "PNG");
    return 0;
}
