#pragma once

// Catalogue texts for the record layer: the text of an id in the active language of the process-wide
// catalogue, or the id itself while no catalogue is set up (tests of the storage format, the fuzzer).

#include <QString>

QString CatalogueText(const QString& id);
