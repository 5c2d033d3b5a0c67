#pragma once

// The language list of the text catalogue: a "languages" element with one "language" element per
// language the user may choose.

#include "xml/vornxml.h"

// One language: Id is the language id (also the element name its texts are stored under), Name
// the name shown in the language box.
class TVornLanguage : public TVornXmlNode {
public:
    TVornLanguage();
    std::unique_ptr<TVornXmlNode> CreateSibling() override;
};

class TVornLanguages : public TVornXmlNode {
public:
    TVornLanguages();
    ~TVornLanguages() override;
    std::unique_ptr<TVornXmlNode> CreateSibling() override;
    // Reads the attributes, then the chain of "language" children.
    void ReadFromDom(const DomNode& element) override;

    std::unique_ptr<TVornLanguage> First; // the languages in document order, or null
};
