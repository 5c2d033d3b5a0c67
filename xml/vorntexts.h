#pragma once

// The text list of the catalogue: a "texts" element with one child per text id, each holding one
// child element per language, named by the language id.

#include "xml/vornxml.h"

class TVornLanguageXml;

class TVornText : public TVornXmlNode {
public:
    explicit TVornText(TVornLanguageXml* catalogue);
    std::unique_ptr<TVornXmlNode> CreateSibling() override;
    // Reads Id and the text of the catalogue's active language. A text without that language
    // gains a child for it holding the English text (or empty text), and the catalogue is saved.
    void ReadFromDom(const DomNode& element) override;
    // The base element, which also becomes Node.
    DomNode AppendToDom(DomDocument* document, const DomNode& parent) override;

    DomNode Node;  // the element of the text
    QString Value; // the text in the active language; empty until read or filled

private:
    TVornLanguageXml* catalogue_;
};

class TVornTexts : public TVornXmlNode {
public:
    explicit TVornTexts(TVornLanguageXml* catalogue);
    ~TVornTexts() override;
    std::unique_ptr<TVornXmlNode> CreateSibling() override;
    // Every child node of the element, whatever its name, becomes a text.
    void ReadFromDom(const DomNode& element) override;

    DomNode Node; // the "texts" element; new "text" elements are appended to it
    std::unique_ptr<TVornText> First;

private:
    TVornLanguageXml* catalogue_;
};
