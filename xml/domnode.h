#pragma once

#include <QString>

#include <memory>
#include <optional>

struct _xmlNode;

namespace vornxml_detail {
struct DomDocData;
}

class DomNodeList;

// A handle on one node of a DomDocument: an element, a text node or any other child node.
//
// A default-constructed DomNode "is no object" (isObject() is false): calls that look for a node
// and find none return such a value, and every other member called on it throws DomError.
//
// Lifetime: a DomNode shares ownership of its document, so it stays valid after the DomDocument
// it came from is destroyed or loads another file; the document goes when its last node goes.
// Nodes are never freed while their document lives (the service offers no removal), so a handle
// never dangles. "const" members refer to the handle: setAttribute and appendChild change the
// document, not the handle.
class DomNode {
public:
    DomNode() = default;

    bool isObject() const { return node_ != nullptr; }
    bool isElement() const;
    bool isText() const; // a text or CDATA node

    // Direct children in document order, text nodes included (a snapshot: later changes to
    // the document do not show in the list).
    DomNodeList childNodes() const;
    // Elements at any depth below this node named by the last name of the "/"-joined path whose
    // parent, grandparent and so on (all below this node) bear the names before it, in document
    // order. Names compare exactly, with their prefix. An empty path or name throws.
    DomNodeList getElementsByTagName(const QString& path) const;
    // The first node (in document order) the XPath 1.0 expression selects from this node, or a
    // node that is no object.
    DomNode selectSingleNode(const QString& xpath) const;
    DomNode parentNode() const;
    // The first of the direct children (as childNodes() lists them) and the next node after this
    // one among its parent's children; a node that is no object when there is none. They walk a
    // tree without building lists.
    DomNode firstChild() const;
    DomNode nextSibling() const;

    QString baseName() const; // element name without prefix; empty for other nodes
    QString nodeName() const; // element name with prefix; empty for other nodes
    QString text() const;     // concatenated text content of the node and everything below it
    QString xml() const;      // the node written out as XML text (UTF-8 characters, no layout)
    // Whether this is an element whose name with prefix is the given text (compared in place).
    bool hasNodeName(QLatin1StringView name) const;

    // The attribute's value, or std::nullopt when the element has no such attribute.
    std::optional<QString> getAttribute(const QString& name) const;
    // Sets or replaces the attribute. Throws for a name that is no XML name and for a value
    // holding characters XML cannot carry.
    void setAttribute(const QString& name, const QString& value) const;
    // Appends the node (an element or text of the same document, made by DomDocument::createNode
    // or createTextNode, or a node of the tree, which is moved) as this element's last child and
    // returns the inserted node. Adjacent text nodes are not merged.
    DomNode appendChild(const DomNode& child) const;

    bool operator==(const DomNode& other) const { return node_ == other.node_; }

private:
    friend class DomDocument;
    friend class DomNodeList;
    friend struct vornxml_detail::DomDocData;
    DomNode(std::shared_ptr<vornxml_detail::DomDocData> doc, _xmlNode* node);
    _xmlNode* require() const; // the node, or throws DomError when this is no object

    std::shared_ptr<vornxml_detail::DomDocData> doc_;
    _xmlNode* node_ = nullptr;
};
