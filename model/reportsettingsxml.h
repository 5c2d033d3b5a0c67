#pragma once

// The REPORT_SETTINGS element of the report document: the tolerances the verdicts were judged
// with and the letterhead, every text as element text (escaped, never markup):
//
//   <REPORT_SETTINGS profile="EN12599" room-tolerance="15" building-tolerance="10">
//   <COMPANY>...</COMPANY>
//   <ADDRESS><LINE>...</LINE>...</ADDRESS>
//   <LOGO type="image/png">base64</LOGO>     (only when the picture can be read, see below)
//   <TECHNICIAN>...</TECHNICIAN>
//   <INSTRUMENT>...</INSTRUMENT>
//   <CALIBRATION_DATE>...</CALIBRATION_DATE>
//   </REPORT_SETTINGS>
//
// The logo goes into the document itself, so the page made from it stays one file: a PNG, JPEG
// or SVG file (told by its content, not its name) of at most MaxLogoBytes.

#include "model/reportsettings.h"

#include <QByteArray>
#include <QStringList>

inline constexpr qint64 MaxLogoBytes = 2 * 1024 * 1024;

struct TLogoPicture {
    QString MimeType; // empty when the file is no picture the report can show
    QByteArray Bytes;
};

// The picture in the file, or no picture: a missing or unreadable file, one above MaxLogoBytes,
// or one that is neither PNG, JPEG nor SVG.
TLogoPicture ReadLogo(const QString& path);

// The element's lines. Characters XML cannot carry are left out of the texts.
QStringList ReportSettingsLines(const TReportSettings& settings);
