/*
 * Maps XML elements onto objects chained through Next and provides guarded helpers that read and
 * write attributes and child texts. ReadChain walks a parent's children once and fills one object
 * per matching element, getting each further object from CreateSibling; a class that returns null
 * reads only one element. Every helper catches the XML service's exceptions and returns an empty
 * or false result. ReadAttributes resolves "nameid" through the global catalogue, which may add
 * entries to the catalogue file.
 */
#include "xml/vornxml.h"

#include "xml/languagexml.h"

TVornXmlNode::TVornXmlNode(const QString& tagName)
    : TagName(tagName) {}

TVornXmlNode::~TVornXmlNode() {
    // One object at a time, so that destroying a chain of any length needs no deep recursion.
    std::unique_ptr<TVornXmlNode> rest = std::move(Next);
    while (rest) {
        // The next link is detached before rest is replaced, so each object is destroyed with a
        // null Next and its own destructor loop does nothing.
        std::unique_ptr<TVornXmlNode> after = std::move(rest->Next);
        rest = std::move(after);
    }
}

std::unique_ptr<TVornXmlNode> TVornXmlNode::CreateSibling() {
    // Null ends ReadChain after the first object read.
    return nullptr;
}

void TVornXmlNode::ReadFromDom(const DomNode& element) {
    // Subclasses call this first and then read their children.
    ReadAttributes(element);
}

DomNode TVornXmlNode::AppendToDom(DomDocument* document, const DomNode& parent) {
    if (document == nullptr || !parent.isObject())
        return {};
    try {
        DomNode node = parent.appendChild(document->createNode(TagName));
        WriteAttributes(node);
        return node;
    } catch (const std::exception&) {
        return {};
    }
}

void TVornXmlNode::ReadAttributes(const DomNode& element) {
    Id = GetAttributeText(element, QStringLiteral("id"));
    // Name holds the nameid until it is replaced by the catalogue text below; "nameid" wins over
    // "name" whenever it is not blank.
    Name = GetAttributeText(element, QStringLiteral("nameid"));
    if (!Name.isEmpty()) {
        // Before the catalogue has a text list the id itself stands for the name.
        if (LanguageXml != nullptr)
            Name = LanguageXml->LookupText(Name);
    } else {
        Name = GetAttributeText(element, QStringLiteral("name"));
    }
}

bool TVornXmlNode::WriteAttributes(const DomNode& element) {
    // Both writes are made even when the first one fails.
    const bool idWritten = SetAttributeText(element, QStringLiteral("id"), Id);
    const bool nameWritten = SetAttributeText(element, QStringLiteral("name"), Name);
    return idWritten && nameWritten;
}

QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code point up to U+0020 counts as blank, so "  ENG\n" gives "ENG" and text that is all
    // blanks gives empty text.
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString GetAttributeText(const DomNode& element, const QString& attributeName) {
    if (!element.isObject())
        return {};
    try {
        // An absent attribute reads as empty text.
        return TrimBlanks(element.getAttribute(attributeName).value_or(QString()));
    } catch (const std::exception&) {
        return {};
    }
}

QString GetChildText(const DomNode& element, const QString& name) {
    QString result;
    if (!element.isObject())
        return result;
    try {
        const DomNodeList children = element.childNodes();
        for (int i = 0; i < children.length(); ++i) {
            const DomNode child = children.item(i);
            if (child.baseName() != name)
                continue;
            // The last child of that name that holds text wins.
            const QString text = TrimBlanks(child.text());
            if (!text.isEmpty())
                result = text;
        }
    } catch (const std::exception&) {
        // The text found so far stands.
    }
    return result;
}

bool SetAttributeText(const DomNode& element, const QString& attributeName, const QString& value) {
    // This returns before the element is checked, so an empty value succeeds even on a node that
    // is no object.
    if (value.isEmpty())
        return true;
    if (!element.isObject())
        return false;
    try {
        element.setAttribute(attributeName, value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool AddTextElement(DomDocument* document, const DomNode& parent, const QString& tag, const QString& text) {
    if (document == nullptr || !parent.isObject())
        return false;
    try {
        const DomNode node = parent.appendChild(document->createNode(tag));
        if (!node.isObject())
            return false;
        // The text node is appended even for empty text.
        node.appendChild(document->createTextNode(text));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<TVornXmlNode> ReadChain(std::unique_ptr<TVornXmlNode> prototype, const DomNode& parent,
                                        int startIndex) {
    if (!prototype || !parent.isObject())
        return nullptr;
    DomNodeList children;
    try {
        children = parent.childNodes();
    } catch (const std::exception&) {
        return nullptr;
    }
    // Each object reads the next matching child and offers a sibling for the one after; an
    // object that finds no child (or fails) is destroyed and the chain ends before it.
    std::unique_ptr<TVornXmlNode> head = std::move(prototype);
    // slot points at the pointer that owns the current object (head first, then each Next), so a
    // failure resets exactly the link that holds it.
    std::unique_ptr<TVornXmlNode>* slot = &head;
    // A negative start index counts as 0.
    int index = startIndex < 0 ? 0 : startIndex;
    while (*slot) {
        TVornXmlNode* current = slot->get();
        bool read = false;
        try {
            // index is shared by all objects, so each child is looked at once. With the children
            // a, language, b, language, the first object reads index 1, the second reads index 3,
            // and the third finds nothing and is destroyed.
            while (index < children.length() && !read) {
                const DomNode child = children.item(index);
                ++index;
                if (child.baseName() == current->TagName) {
                    current->ReadFromDom(child);
                    read = true;
                }
            }
            if (read)
                current->Next = current->CreateSibling();
        } catch (const std::exception&) {
            // A failure while reading or creating a sibling destroys the current object and
            // anything linked behind it; when that object is the head, the result is null.
            read = false;
        }
        if (!read) {
            slot->reset();
            break;
        }
        slot = &current->Next;
    }
    return head;
}

TVornXmlNode* AppendToChain(TVornXmlNode* first, std::unique_ptr<TVornXmlNode> object) {
    if (first == nullptr)
        return nullptr;
    TVornXmlNode* last = first;
    // Each append walks the whole chain.
    while (last->Next)
        last = last->Next.get();
    last->Next = std::move(object);
    return last->Next.get();
}
