#include "dialogs/catalogue.h"

#include "xml/languagexml.h"

QString CatalogueText(const char* id) {
    const QString textId = QString::fromLatin1(id);
    return LanguageXml ? LanguageXml->LookupText(textId) : textId;
}
