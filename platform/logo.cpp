#include "platform/logo.h"

#include "platform/core/namemask.h"
#include "platform/jpegimage.h"

#include <cstddef>

// The committed JPEG of the logo, compiled in by the build (resources/embedded/vornlogo.jpg).
extern const unsigned char VornLogoJpeg[];
extern const std::size_t VornLogoJpegSize;

QImage BuiltInLogo() {
    return DecodeJpeg(QByteArrayView(reinterpret_cast<const char*>(VornLogoJpeg),
                                     static_cast<qsizetype>(VornLogoJpegSize)));
}

QImage LoadLogo(const QString& programDir) {
    const QString path = FindEntryIgnoringCase(programDir, QStringLiteral("vornlogo.bmp"));
    if (!path.isEmpty()) {
        QImage replacement;
        if (replacement.load(path) && !replacement.isNull())
            return replacement;
    }
    return BuiltInLogo();
}
