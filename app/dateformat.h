#pragma once

#include <QString>

// The project date's field format in a catalogue language: the language's own order of day,
// month and year and its separator, with two-digit days and months and a four-digit year
// ("dd.MM.yyyy" for DEU, "dd/MM/yyyy" for ENG and FRA, "dd-MM-yyyy" for NLD). Fixed-width
// sections take typed digits one after the other; a four-digit year leaves no century to
// guess. A language Qt does not know gets "yyyy-MM-dd".
QString DateFieldFormat(const QString& languageId);
