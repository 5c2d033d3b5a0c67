#pragma once

// Catalogue texts for the record layer: the text of an id in the active language of the process-wide
// catalogue, or the id itself while no catalogue is set up (tests of the storage format, the fuzzer).

#include <QString>

QString CatalogueText(const QString& id);

// A catalogue message format filled with its one argument: the text a window or the card tool
// shows for a failure of the record layer.
QString CatalogueMessage(const char* id, const QString& argument);
