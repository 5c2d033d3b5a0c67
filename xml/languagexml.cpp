/*
 * Loads, looks up and writes back the text catalogue file. Load builds a fresh Document and
 * rebuilds either the language list or the text list from its root element through ReadChainAs.
 * While a Load runs, any Save that the texts ask for is only recorded, and it is made once after
 * reading ends. LookupText searches the text chain and, for an unknown id, appends a new text both
 * to the chain and to the document's "texts" element, then saves. The nodes in both lists point
 * into Document, so they are released before it.
 */
#include "xml/languagexml.h"

#include <QCoreApplication>

// Null until the owner sets it; ReadAttributes then looks up "nameid" texts only when it is set.
TVornLanguageXml* LanguageXml = nullptr;

TVornLanguageXml::TVornLanguageXml(const QString& languageId, const QString& folder)
    : TVornXmlNode(QStringLiteral("vornlanguage"))
    , LanguageId(languageId) {
    SetFolder(folder);
}

TVornLanguageXml::~TVornLanguageXml() {
    // The lists hold nodes of Document; they go first.
    Texts.reset();
    Languages.reset();
}

void TVornLanguageXml::SetFolder(const QString& folder) {
    // The trailing "/" lets FilePath append FileName directly, so "/opt/vorn" gives
    // "/opt/vorn/vornlanguage.xml".
    folder_ = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    if (!folder_.endsWith(QLatin1Char('/')))
        folder_ += QLatin1Char('/');
}

bool TVornLanguageXml::Load(bool languageList) {
    // Set before reading, so that saves made by TVornText::ReadFromDom only mark savePending_.
    loading_ = true;
    savePending_ = false;
    bool result = false;
    try {
        Document = std::make_unique<DomDocument>();
        try {
            Document->loadFile(FilePath());
        } catch (const DomError&) {
            // A missing or broken file leaves an empty document, reported below as not valid.
        }
        // A catalogue declares no entities; one that does could expand into gigabytes of text.
        if (Document->declaresEntities()) {
            Document = std::make_unique<DomDocument>();
            // Replacing the document before throwing keeps nothing of the refused file, and result
            // stays false.
            throw DomError(("File " + FilePath() + " declares entities (<!ENTITY>), which a " + TagName +
                            " file may not hold")
                               .toStdString());
        }
        const DomNodeList roots = Document->getElementsByTagName(TagName);
        if (roots.length() > 0) {
            const DomNode root = roots.item(0);
            if (languageList) {
                Languages.reset();
                // Start index 0 reads the first "languages" child of the root and any later
                // siblings of that name.
                Languages = ReadChainAs(std::make_unique<TVornLanguages>(), root, 0);
            } else {
                Texts.reset();
                Texts = ReadChainAs(std::make_unique<TVornTexts>(this), root, 0);
            }
            result = true;
        } else {
            ErrorText = QStringLiteral("File ") + FilePath() + QStringLiteral(" is not a valid ") + TagName +
                        QStringLiteral(" file!");
        }
    } catch (const std::exception& error) {
        ErrorText = QString::fromUtf8(error.what());
    }
    // Cleared before the deferred Save; otherwise Save would only mark the save as pending again.
    loading_ = false;
    // Texts added while reading are written in one go.
    if (savePending_)
        Save();
    savePending_ = false;
    return result;
}

bool TVornLanguageXml::Save() {
    if (loading_) {
        // Reports success without writing; Load makes the write once reading has ended.
        savePending_ = true;
        return true;
    }
    if (!Document) {
        ErrorText = QStringLiteral("Could not save ") + TagName + QStringLiteral(" file to ") + FilePath();
        return false;
    }
    try {
        Document->save(FilePath());
        return true;
    } catch (const std::exception& error) {
        ErrorText = QString::fromUtf8(error.what());
        return false;
    }
}

QString TVornLanguageXml::LookupText(const QString& id) {
    if (!Texts)
        return id;
    TVornText* found = nullptr;
    // A linear scan in which the first text with an equal Id wins, so each lookup costs time in
    // proportion to the list length.
    for (TVornXmlNode* node = Texts->First.get(); node != nullptr; node = node->Next.get()) {
        auto* text = static_cast<TVornText*>(node);
        if (text->Id == id) {
            found = text;
            break;
        }
    }
    bool changed = false;
    if (found == nullptr) {
        // An unknown id is appended at the end of the chain, so the chain keeps the order of the
        // elements in the file.
        auto text = std::make_unique<TVornText>(this);
        found = text.get();
        if (Texts->First)
            AppendToChain(Texts->First.get(), std::move(text));
        else
            Texts->First = std::move(text);
        found->Id = id;
        // The change counts only when the element was really created; a missing "texts" element
        // gives a node that is no object.
        changed = found->AppendToDom(Document.get(), Texts->Node).isObject();
    }
    // If the id "SAVE" is unknown and the active language is ENG, this leaves <text
    // id="SAVE"><ENG>SAVE</ENG></text> in the document, and the returned text is "SAVE".
    if (found->Value.isEmpty()) {
        found->Value = id;
        if (AddTextElement(Document.get(), found->Node, LanguageId, id))
            changed = true;
    }
    if (changed)
        Save();
    return found->Value;
}

QString TVornLanguageXml::TextsXml() const {
    if (!Document)
        return {};
    try {
        // Any failure of the path query gives empty text, the same as having no Document.
        const DomNode texts = Document->selectSingleNode(QStringLiteral("vornlanguage/texts"));
        return texts.isObject() ? texts.xml() : QString();
    } catch (const std::exception&) {
        return {};
    }
}
