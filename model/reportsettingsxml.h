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

// The picture in the file, or no picture: a missing or unreadable file, anything but a regular
// file (a FIFO or a device is never opened for a blocking read), one above MaxLogoBytes, or one
// that is neither PNG, JPEG nor SVG (a well-formed document whose root element is svg).
TLogoPicture ReadLogo(const QString& path);

// The logo setting when it names a file the report cannot show (it is then left out of the
// report, and the program and the card tool say so); empty when no logo is set or it is usable.
QString UnusableLogo(const TReportSettings& settings);

// The element's lines. Characters XML cannot carry are left out of the texts.
QStringList ReportSettingsLines(const TReportSettings& settings);
