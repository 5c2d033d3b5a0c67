/*
 * Builds the catalogue's text chain from the "texts" element. Each text keeps its element and the
 * text in the active language. A text that lacks the active language gets the English text in a
 * new child under the active language, and the catalogue is saved; during a Load that save only
 * becomes pending.
 */
#include "xml/vorntexts.h"

#include "xml/languagexml.h"

TVornText::TVornText(TVornLanguageXml* catalogue)
    : TVornXmlNode(QStringLiteral("text"))
    , catalogue_(catalogue) {}

std::unique_ptr<TVornXmlNode> TVornText::CreateSibling() {
    return std::make_unique<TVornText>(catalogue_);
}

void TVornText::ReadFromDom(const DomNode& element) {
    // Node is kept so that LookupText can later add a language child to this element.
    Node = element;
    // A text's "name" and "nameid" are not read.
    Id = GetAttributeText(element, QStringLiteral("id"));
    Value = GetChildText(element, catalogue_->LanguageId);
    if (Value.isEmpty()) {
        // The active language lacks this text: show the English one and record it in the file
        // under the active language, where a translator finds it.
        Value = GetChildText(element, TVornLanguageXml::FallbackLanguageId);
        // When the English text is missing too, an empty element is added and Value stays empty,
        // so LookupText then fills it with the id.
        if (AddTextElement(catalogue_->Document.get(), element, catalogue_->LanguageId, Value))
            catalogue_->Save();
    }
}

DomNode TVornText::AppendToDom(DomDocument* document, const DomNode& parent) {
    Node = TVornXmlNode::AppendToDom(document, parent);
    return Node;
}

TVornTexts::TVornTexts(TVornLanguageXml* catalogue)
    : TVornXmlNode(QStringLiteral("texts"))
    , catalogue_(catalogue) {}

TVornTexts::~TVornTexts() = default;

std::unique_ptr<TVornXmlNode> TVornTexts::CreateSibling() {
    return std::make_unique<TVornTexts>(catalogue_);
}

void TVornTexts::ReadFromDom(const DomNode& element) {
    Node = element;
    TVornXmlNode::ReadFromDom(element);
    const DomNodeList children = element.childNodes();
    TVornText* last = nullptr;
    for (int i = 0; i < children.length(); ++i) {
        auto text = std::make_unique<TVornText>(catalogue_);
        TVornText* added = text.get();
        // Each new text is linked into the chain before it reads, so the chain owns it even if
        // ReadFromDom throws.
        if (last == nullptr)
            First = std::move(text);
        else
            last->Next = std::move(text);
        last = added;
        // Every child node, whatever its name, becomes one text; the texts are in document order.
        added->ReadFromDom(children.item(i));
    }
}
