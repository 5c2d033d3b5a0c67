/*
 * Looks ids up in the process-wide catalogue and fills a message format with one argument through
 * FormatText.
 */
#include "model/catalogtext.h"

#include "xml/formattext.h"
#include "xml/languagexml.h"

QString CatalogueText(const QString& id) {
    return LanguageXml ? LanguageXml->LookupText(id) : id;
}

QString CatalogueMessage(const char* id, const QString& argument) {
    return FormatText(CatalogueText(QString::fromLatin1(id)), argument);
}
