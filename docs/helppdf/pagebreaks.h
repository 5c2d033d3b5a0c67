#pragma once

// Page breaks of the printed guide. QTextDocument::print() ends a page wherever a line ends: a
// heading can close a page while its text or picture begins the next one, and a block of
// commands can be cut in two. KeepTogether() lays a copy out as print() will and moves such a
// heading, or such a code block, to the next page.

#include <QtGlobal>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QTextDocument;

// The guide's paper: A4 portrait, margins of 5 mm, 300 dots per inch.
void SetGuidePage(QPdfWriter& writer);

// A copy of the document laid out in full as print() lays it out on the device: the device's
// page, with margins of 2 cm around the text.
std::unique_ptr<QTextDocument> PrintedLayout(const QTextDocument& doc, QPagedPaintDevice& device);

// The page (from 0) of a vertical position in a layout made by PrintedLayout().
int PageAt(const QTextDocument& layout, qreal y);

// Gives a page break before every heading whose following block would not begin on the
// heading's page, and before every code block that would not end on the page it begins on.
void KeepTogether(QTextDocument& doc, QPagedPaintDevice& device);
