#pragma once

#include <QImage>
#include <QString>

// The picture across the top band of the main window, 1008 x 112 pixels.
//
// A file "vornlogo.bmp" in the program's folder (name compared ignoring case) replaces the
// built-in logo when it is a regular file of at most 16 MiB that can be read as a picture;
// otherwise, and when it is missing, the logo compiled into the program is used. `programDir` ends with "/".
QImage LoadLogo(const QString& programDir);

// The replacement "vornlogo.bmp" of the program's folder, or a null image when there is none
// that can be read.
QImage LogoReplacement(const QString& programDir);

// The logo compiled into the program, decoded from its JPEG. Its tag line under the product
// name is left free for the language's text.
QImage BuiltInLogo();

// The built-in logo with the tag line ("AIR-FLOW MEASUREMENT · VENTILATION" in English)
// under the product name.
QImage BuiltInLogo(const QString& tagLine);
