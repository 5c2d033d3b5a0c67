#pragma once

#include <QByteArrayView>
#include <QImage>

// Decodes a baseline or progressive JPEG (grey or colour) with libjpeg. Returns a null image
// when the data is not a JPEG that libjpeg can read.
QImage DecodeJpeg(QByteArrayView data);
