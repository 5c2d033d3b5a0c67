#pragma once

#include <QString>

// The catalogue text for a text id in the active language (the id itself while no catalogue
// is loaded, as in a window built before start-up has read it).
QString CatalogueText(const char* id);
