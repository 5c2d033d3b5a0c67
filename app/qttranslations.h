#pragma once

// Qt's own texts (the file dialogs with their questions, the standard buttons of message boxes)
// in the language of the catalogue, from the system's Qt translations (qtbase_<code>.qm).

#include <QString>

class QTranslator;

// The locale code of Qt's translations for a catalogue language id ("DEU" -> "de"); empty for
// English, which Qt speaks without a translation, and for an id that names no known language.
QString QtLanguageCode(const QString& languageId);

// Loads Qt's translation for the language into the translator and installs it in the
// application, replacing what it held before. English, or a language the system has no
// translation for, leaves the translator empty and uninstalled: Qt speaks English then.
// Returns whether a translation is installed.
bool UseQtTranslation(QTranslator& translator, const QString& languageId);
