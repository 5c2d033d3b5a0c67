/*
 * Builds the REPORT_SETTINGS element's lines and reads the logo file that goes into them. Before
 * TextElement writes a text, characters XML 1.0 cannot hold are dropped. The logo's type is told
 * from its first bytes or, for SVG, by parsing the file. UnusableLogo calls ReadLogo too, so the
 * element's logo and the unusable-logo message rest on the same test.
 */
#include "model/reportsettingsxml.h"

#include "model/exchange.h"

#include "platform/core/regularfile.h"
#include "xml/dom.h"

namespace {

// The Char set of XML 1.0: tab, line feed, carriage return and the ranges shown, so other control
// characters and U+FFFE and U+FFFF are dropped.
bool IsXmlChar(char32_t c) {
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString XmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // The loop works on code points, so a character beyond U+FFFF is kept as one whole surrogate
    // pair.
    for (const char32_t c : text.toUcs4())
        if (IsXmlChar(c))
            out += QString::fromUcs4(&c, 1);
    return out;
}

QString Field(const char* tag, const QString& value) {
    return TextElement(QLatin1String(tag), XmlText(value));
}

// A well-formed XML document whose root element is svg (with or without a prefix), declaring no
// entities: a browser would expand those where the page shows the picture.
bool IsSvg(const QByteArray& bytes) {
    // Only the first 4096 bytes are searched, so a file that first says "svg" later on is not
    // parsed and is no logo.
    if (!bytes.left(4096).contains("svg"))
        return false; // no need to parse a file that cannot be one
    try {
        DomDocument document;
        document.loadBytes(bytes);
        return !document.declaresEntities() && document.documentElement().baseName() == QLatin1String("svg");
    } catch (const DomError&) {
        return false;
    }
}

} // namespace

TLogoPicture ReadLogo(const QString& path) {
    // A path of only blanks means no logo and is not read.
    if (path.trimmed().isEmpty())
        return {};
    // A setting that names a FIFO or a device is refused before a byte is read.
    QByteArray bytes;
    if (!ReadRegularFile(path, MaxLogoBytes, bytes).Ok())
        return {};
    // The PNG file signature, then the JPEG start-of-image marker.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return {QStringLiteral("image/png"), bytes};
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return {QStringLiteral("image/jpeg"), bytes};
    if (IsSvg(bytes))
        return {QStringLiteral("image/svg+xml"), bytes};
    return {};
}

QString UnusableLogo(const TReportSettings& settings) {
    // An empty MimeType from ReadLogo is the sign of an unusable file.
    if (settings.Logo.trimmed().isEmpty() || !ReadLogo(settings.Logo).MimeType.isEmpty())
        return QString();
    return settings.Logo;
}

QStringList ReportSettingsLines(const TReportSettings& settings) {
    // The attributes hold the figures in effect, not Custom: under EN12599 they read 15 and 10
    // whatever the custom figures are.
    const TTolerances tolerances = settings.Tolerances();
    QStringList lines;
    lines << QStringLiteral(
                 "<REPORT_SETTINGS profile=\"%1\" room-tolerance=\"%2\" building-tolerance=\"%3\">")
                 .arg(ProfileName(settings.Profile))
                 .arg(tolerances.Room)
                 .arg(tolerances.Building);
    lines << Field("COMPANY", settings.Company);
    QString address = QStringLiteral("<ADDRESS>");
    // Carriage returns are removed and blank lines dropped, so "a\r\n\r\nb" gives two LINE
    // elements.
    for (const QString& line : settings.Address.split(u'\n')) {
        const QString trimmed = QString(line).remove(u'\r').trimmed();
        if (!trimmed.isEmpty())
            address += Field("LINE", trimmed);
    }
    lines << address + QStringLiteral("</ADDRESS>");
    // An unusable logo writes no LOGO element; the bytes go in as Base64 text.
    const TLogoPicture logo = ReadLogo(settings.Logo);
    if (!logo.MimeType.isEmpty())
        lines << QStringLiteral("<LOGO type=\"%1\">").arg(logo.MimeType) +
                     QString::fromLatin1(logo.Bytes.toBase64()) + QStringLiteral("</LOGO>");
    lines << Field("TECHNICIAN", settings.Technician);
    lines << Field("INSTRUMENT", settings.Instrument);
    lines << Field("CALIBRATION_DATE", settings.CalibrationDate);
    lines << QStringLiteral("</REPORT_SETTINGS>");
    return lines;
}
