#include "platform/logo.h"

#include "platform/core/namemask.h"
#include "platform/core/regularfile.h"
#include "platform/jpegimage.h"

#include <QColor>
#include <QFont>
#include <QPainter>

#include <cstddef>

// The committed JPEG of the logo, compiled in by the build (resources/embedded/vornlogo.jpg).
extern const unsigned char VornLogoJpeg[];
extern const std::size_t VornLogoJpegSize;

namespace {

// Far more than a picture of 1008 x 112 pixels takes in any format.
constexpr qint64 MaxLogoFileBytes = qint64(16) * 1024 * 1024;

} // namespace

QImage BuiltInLogo() {
    return DecodeJpeg(QByteArrayView(reinterpret_cast<const char*>(VornLogoJpeg),
                                     static_cast<qsizetype>(VornLogoJpegSize)));
}

QImage BuiltInLogo(const QString& tagLine) {
    QImage logo = BuiltInLogo();
    if (tagLine.isEmpty() || logo.isNull())
        return logo;
    // Under the name "Vornix" of the picture, in a quiet slate blue.
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    painter.setFont(font);
    painter.setPen(QColor(70, 90, 130));
    painter.drawText(QPoint(159, 92), tagLine);
    return logo;
}

QImage LogoReplacement(const QString& programDir) {
    const QString path = FindEntryIgnoringCase(programDir, QStringLiteral("vornlogo.bmp"));
    if (path.isEmpty())
        return {};
    // Only a regular file is read: a FIFO of that name would hold the start-up.
    QByteArray bytes;
    QImage replacement;
    if (!ReadRegularFile(path, MaxLogoFileBytes, bytes).Ok() || !replacement.loadFromData(bytes))
        return {};
    return replacement;
}

QImage LoadLogo(const QString& programDir) {
    const QImage replacement = LogoReplacement(programDir);
    return replacement.isNull() ? BuiltInLogo() : replacement;
}
