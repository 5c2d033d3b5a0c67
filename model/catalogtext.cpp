#include "model/catalogtext.h"

#include "xml/languagexml.h"

QString CatalogueText(const QString& id) {
    return LanguageXml ? LanguageXml->LookupText(id) : id;
}
