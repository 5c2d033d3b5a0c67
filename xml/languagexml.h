#pragma once

// The text catalogue: every caption and message of the program, looked up by an upper-case text
// id in the file "vornlanguage.xml" of the program's folder. The file lists the languages and,
// per text id, one text per language. The catalogue maintains itself: a text that lacks the
// active language and an id the file does not hold are added to the document and the file is
// written back, so a run leaves an entry for every id it used.

#include <QString>

#include <memory>

#include "xml/dom.h"
#include "xml/vornlanguages.h"
#include "xml/vorntexts.h"
#include "xml/vornxml.h"

class TVornLanguageXml : public TVornXmlNode {
public:
    // The fallback language of every text and the default active language.
    static constexpr QLatin1String FallbackLanguageId{"ENG"};
    static constexpr QLatin1String FileName{"vornlanguage.xml"};

    // folder: the folder that holds the catalogue file, ending in "/"; empty means the folder of
    // the running program.
    explicit TVornLanguageXml(const QString& languageId, const QString& folder = QString());
    ~TVornLanguageXml() override;

    // Reads the file again into a new Document and rebuilds the language list (true) or the text
    // list (false). False with ErrorText set when the file is missing, not well-formed or holds
    // no "vornlanguage" element; the list not rebuilt stays as it was.
    bool Load(bool languageList);
    // Writes Document to the catalogue file; false with ErrorText set when that fails.
    bool Save();
    // The text for the id in the active language: else the English text, else the id itself (a
    // missing text is added to the file on the spot). Without a loaded text list: the id.
    QString LookupText(const QString& id);
    // The first "texts" element of Document written out as XML text, or empty text.
    QString TextsXml() const;

    QString Folder() const { return folder_; }
    void SetFolder(const QString& folder);
    QString FilePath() const { return folder_ + FileName; }

    std::unique_ptr<DomDocument> Document; // null until the first Load
    QString ErrorText;                     // message of the last failed Load or Save
    QString LanguageId;                    // id of the active language
    std::unique_ptr<TVornLanguages> Languages;
    std::unique_ptr<TVornTexts> Texts;

private:
    QString folder_;
    // While a Load reads the text list, saves asked for by the texts are made once at its end.
    bool loading_ = false;
    bool savePending_ = false;
};

// The process-wide catalogue: created and destroyed by the main window (tests set it).
extern TVornLanguageXml* LanguageXml;
