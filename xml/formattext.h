#pragma once

#include <QString>

// Fills a catalogue text used as a message format: the first "%s" becomes the argument and every
// "%%" becomes "%"; any other "%" sequence (a second "%s", "%d", "%n", a lone "%") stays as
// written. The argument is inserted as it is. No printf is involved.
QString FormatText(const QString& format, const QString& argument);
