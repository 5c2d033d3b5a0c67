#pragma once

// Objects that mirror elements of an XML document: each carries the element's tag name, its "id"
// and a display name; objects of one kind that stand for sibling elements form a chain through
// Next. No function here lets an error of the XML service escape: texts fall back to empty text
// (or what was found before the failure), booleans to false and nodes to a node that is no
// object. A DomDocument argument that is null and a DomNode that is no object count as no node.

#include <QString>

#include <memory>

#include "xml/dom.h"

class TVornXmlNode {
public:
    explicit TVornXmlNode(const QString& tagName);
    // Destroys the rest of the chain (iteratively, so a long chain needs no deep stack).
    virtual ~TVornXmlNode();
    TVornXmlNode(const TVornXmlNode&) = delete;
    TVornXmlNode& operator=(const TVornXmlNode&) = delete;

    // A new empty object of the same class and tag name, or null for a class that forms no chains.
    virtual std::unique_ptr<TVornXmlNode> CreateSibling();
    // Fills the object from its element; the base reads the attributes.
    virtual void ReadFromDom(const DomNode& element);
    // Appends a new element named TagName to the parent, writes the attributes into it and
    // returns it; a node that is no object when the parent is none or a call fails.
    virtual DomNode AppendToDom(DomDocument* document, const DomNode& parent);
    // Id from "id"; Name from the catalogue text of "nameid", else from "name".
    virtual void ReadAttributes(const DomNode& element);
    // Writes Id as "id" and Name as "name" (empty ones are not written); true when both succeed.
    virtual bool WriteAttributes(const DomNode& element);

    std::unique_ptr<TVornXmlNode> Next; // the next object of the chain; owned
    const QString TagName;
    QString Id;
    QString Name;
};

// Text trimmed of leading and trailing blanks and control characters (code points up to U+0020).
QString TrimBlanks(const QString& text);

// The attribute's value, trimmed; empty text when the element is no object, the attribute is
// absent or a call fails.
QString GetAttributeText(const DomNode& element, const QString& attributeName);
// The text of the last child element named exactly so whose text is not blank, trimmed.
QString GetChildText(const DomNode& element, const QString& name);
// Sets the attribute; an empty value writes nothing and gives true. False when the element is no
// object or the call fails.
bool SetAttributeText(const DomNode& element, const QString& attributeName, const QString& value);
// Appends <tag>text</tag> to the parent (a text node is added for empty text too).
bool AddTextElement(DomDocument* document, const DomNode& parent, const QString& tag, const QString& text);

// Reads a chain of objects, one per child element of the parent (from the start index on) named
// like the prototype's TagName, in document order, each filled by ReadFromDom; further objects
// come from CreateSibling. Returns the prototype as the head of the chain, or destroys it and
// returns null when no child matches, the parent is no object or a call fails.
std::unique_ptr<TVornXmlNode> ReadChain(std::unique_ptr<TVornXmlNode> prototype, const DomNode& parent,
                                        int startIndex);
// ReadChain for a prototype of a known class: the head of the chain is the prototype itself.
template <class T>
std::unique_ptr<T> ReadChainAs(std::unique_ptr<T> prototype, const DomNode& parent, int startIndex) {
    return std::unique_ptr<T>(static_cast<T*>(ReadChain(std::move(prototype), parent, startIndex).release()));
}
// Links the object behind the last object of the chain that begins with first; returns the object.
TVornXmlNode* AppendToChain(TVornXmlNode* first, std::unique_ptr<TVornXmlNode> object);
