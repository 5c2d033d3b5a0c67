#include "model/reportsettingsxml.h"

#include "model/exchange.h"

#include <QFile>

namespace {

bool IsXmlChar(char32_t c) {
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString XmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        if (IsXmlChar(c))
            out += QString::fromUcs4(&c, 1);
    return out;
}

QString Field(const char* tag, const QString& value) {
    return TextElement(QLatin1String(tag), XmlText(value));
}

bool LooksLikeSvg(const QByteArray& bytes) {
    const QByteArray head = bytes.left(4096);
    return head.contains("<svg") && !head.contains('\0');
}

} // namespace

TLogoPicture ReadLogo(const QString& path) {
    if (path.trimmed().isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxLogoBytes)
        return {};
    const QByteArray bytes = file.read(MaxLogoBytes + 1);
    if (bytes.size() > MaxLogoBytes)
        return {};
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return {QStringLiteral("image/png"), bytes};
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return {QStringLiteral("image/jpeg"), bytes};
    if (LooksLikeSvg(bytes))
        return {QStringLiteral("image/svg+xml"), bytes};
    return {};
}

QStringList ReportSettingsLines(const TReportSettings& settings) {
    const TTolerances tolerances = settings.Tolerances();
    QStringList lines;
    lines << QStringLiteral(
                 "<REPORT_SETTINGS profile=\"%1\" room-tolerance=\"%2\" building-tolerance=\"%3\">")
                 .arg(ProfileName(settings.Profile))
                 .arg(tolerances.Room)
                 .arg(tolerances.Building);
    lines << Field("COMPANY", settings.Company);
    QString address = QStringLiteral("<ADDRESS>");
    for (const QString& line : settings.Address.split(u'\n')) {
        const QString trimmed = QString(line).remove(u'\r').trimmed();
        if (!trimmed.isEmpty())
            address += Field("LINE", trimmed);
    }
    lines << address + QStringLiteral("</ADDRESS>");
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
