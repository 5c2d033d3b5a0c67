#pragma once

// A cap on the attributes of one element, checked on the bytes before libxml2 parses them.
// libxml2 compares every attribute of a start tag with every other one (duplicates, namespace
// declarations, defaults of the internal subset), so a single element with 80,000 attributes
// takes more than a minute. No file the program reads needs more than a handful.

#include <QByteArrayView>

inline constexpr int MaxAttributesPerElement = 256;

// The line (from 1) of the first start tag that carries more than max attributes, counting
// those it would receive as defaults from the document's internal subset and those written in
// the internal subset's entities; 0 when there is none. Comments, CDATA sections and
// processing instructions are passed by. A document in UTF-16 is read with its zero bytes left
// out. The scan is linear in the bytes.
int OverfullElementLine(QByteArrayView bytes, int max = MaxAttributesPerElement);
