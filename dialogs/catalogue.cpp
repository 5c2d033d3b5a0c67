/*
 * Converts a Latin-1 id and looks it up through the QString overload.
 */
#include "dialogs/catalogue.h"

#include "model/catalogtext.h"

QString CatalogueText(const char* id) {
    return CatalogueText(QString::fromLatin1(id));
}
