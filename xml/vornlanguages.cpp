/*
 * Holds the language list: the "languages" object reads its own attributes, then builds a chain of
 * "language" objects through ReadChain, each further link made by TVornLanguage::CreateSibling.
 */
#include "xml/vornlanguages.h"

TVornLanguage::TVornLanguage()
    : TVornXmlNode(QStringLiteral("language")) {}

std::unique_ptr<TVornXmlNode> TVornLanguage::CreateSibling() {
    return std::make_unique<TVornLanguage>();
}

TVornLanguages::TVornLanguages()
    : TVornXmlNode(QStringLiteral("languages")) {}

TVornLanguages::~TVornLanguages() = default;

std::unique_ptr<TVornXmlNode> TVornLanguages::CreateSibling() {
    return std::make_unique<TVornLanguages>();
}

void TVornLanguages::ReadFromDom(const DomNode& element) {
    TVornXmlNode::ReadFromDom(element);
    First = ReadChainAs(std::make_unique<TVornLanguage>(), element, 0);
}
