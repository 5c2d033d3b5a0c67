/*
 * Implements DomNode on top of a libxml2 tree: most members first get the node through require(),
 * then read or edit the tree directly and wrap each node they hand back with the same shared
 * document data, so every returned handle keeps the document alive. Lists are gathered as vectors
 * of raw node pointers and passed to DomNodeList with that data. Failures throw DomError with a
 * message naming the call. Helpers in the anonymous namespace free libxml2 allocations, check the
 * node kind, resolve attribute prefixes and keep a move from making a cycle.
 */
#include "xml/domnode.h"

#include <libxml/tree.h>

#include "xml/domdocdata.h"
#include "xml/domerror.h"
#include "xml/domnodelist.h"

using namespace vornxml_detail;

namespace {

struct XmlFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlText = std::unique_ptr<xmlChar, XmlFree>;

struct XmlBufferFree {
    void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};

// The call name goes into the message so the user sees which member was used on a non-element; the
// node comes back unchanged.
xmlNode* RequireElement(xmlNode* node, const char* call) {
    if (node->type != XML_ELEMENT_NODE)
        throw DomError(std::string(call) + ": the node is not an element");
    return node;
}

// The attribute's namespace for a prefixed name ("xml:space"), or null for a plain name; the
// local part is left in name.
xmlNs* AttributeNamespace(xmlNode* element, QByteArray& name) {
    // A prefix whose namespace is not found leaves name whole, so "foo:bar" with no foo in scope
    // is read or written as a plain attribute named "foo:bar"; for "xml:space" with the prefix
    // found, name becomes "space".
    const qsizetype colon = name.indexOf(':');
    if (colon < 0)
        return nullptr;
    const QByteArray prefix = name.left(colon);
    xmlNs* ns = xmlSearchNs(element->doc, element, reinterpret_cast<const xmlChar*>(prefix.constData()));
    if (ns == nullptr)
        return nullptr;
    name = name.mid(colon + 1);
    return ns;
}

// True when candidate is node itself or any of its ancestors, found by following parent links up
// to the top.
bool IsAncestorOrSelf(const xmlNode* candidate, const xmlNode* node) {
    for (; node != nullptr; node = node->parent)
        if (node == candidate)
            return true;
    return false;
}

} // namespace

// A null node drops the document, so a handle that is no object keeps no document alive.
DomNode::DomNode(std::shared_ptr<DomDocData> doc, xmlNode* node)
    : doc_(node != nullptr ? std::move(doc) : nullptr)
    , node_(node) {}

xmlNode* DomNode::require() const {
    if (node_ == nullptr)
        throw DomError("The value is no XML node");
    return node_;
}

bool DomNode::isElement() const {
    return node_ != nullptr && node_->type == XML_ELEMENT_NODE;
}

bool DomNode::isText() const {
    return node_ != nullptr && (node_->type == XML_TEXT_NODE || node_->type == XML_CDATA_SECTION_NODE);
}

DomNodeList DomNode::childNodes() const {
    xmlNode* node = require();
    std::vector<xmlNode*> children;
    // Only element and document nodes have their children listed; for any other kind the list is
    // empty.
    if (node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE)
        for (xmlNode* child = node->children; child != nullptr; child = child->next)
            children.push_back(child);
    return DomNodeList(doc_, std::move(children));
}

DomNodeList DomNode::getElementsByTagName(const QString& path) const {
    return DomNodeList(doc_, ElementsByPath(require(), path));
}

DomNode DomNode::selectSingleNode(const QString& xpath) const {
    xmlNode* node = require();
    return DomNode(doc_, SelectSingle(doc_->doc.get(), node, xpath));
}

DomNode DomNode::parentNode() const {
    // The root element's parent is the document node, which is reported as no object, so a walk
    // upward ends at the root element.
    xmlNode* parent = require()->parent;
    if (parent != nullptr && parent->type != XML_ELEMENT_NODE)
        parent = nullptr;
    return DomNode(doc_, parent);
}

DomNode DomNode::firstChild() const {
    xmlNode* node = require();
    if (node->type != XML_ELEMENT_NODE && node->type != XML_DOCUMENT_NODE)
        return DomNode();
    return DomNode(doc_, node->children);
}

DomNode DomNode::nextSibling() const {
    return DomNode(doc_, require()->next);
}

QString DomNode::baseName() const {
    xmlNode* node = require();
    return node->type == XML_ELEMENT_NODE ? FromXml(node->name) : QString();
}

bool DomNode::hasNodeName(QLatin1StringView name) const {
    const xmlNode* node = require();
    return node->type == XML_ELEMENT_NODE && HasQualifiedName(node, QByteArrayView(name.data(), name.size()));
}

QString DomNode::nodeName() const {
    xmlNode* node = require();
    return node->type == XML_ELEMENT_NODE ? QString::fromUtf8(QualifiedName(node)) : QString();
}

QString DomNode::text() const {
    // xmlNodeGetContent may return null; an empty, non-null QString is returned then.
    const XmlText content(xmlNodeGetContent(require()));
    return content ? FromXml(content.get()) : QString(QLatin1String(""));
}

QString DomNode::xml() const {
    xmlNode* node = require();
    std::unique_ptr<xmlBuffer, XmlBufferFree> buffer(xmlBufferCreate());
    // Level 0 and format 0 write the node without indentation or added line breaks.
    if (!buffer || xmlNodeDump(buffer.get(), doc_->doc.get(), node, 0, 0) < 0)
        throw DomError("Could not write the XML node out as text");
    return FromXml(xmlBufferContent(buffer.get()));
}

std::optional<QString> DomNode::getAttribute(const QString& name) const {
    xmlNode* element = RequireElement(require(), "getAttribute");
    QByteArray local = ToXml(name);
    xmlNs* ns = AttributeNamespace(element, local);
    const auto* key = reinterpret_cast<const xmlChar*>(local.constData());
    xmlAttr* attribute =
        ns != nullptr ? xmlHasNsProp(element, key, ns->href) : xmlHasNsProp(element, key, nullptr);
    // xmlHasNsProp may return a DTD attribute declaration for a defaulted attribute; the type
    // check keeps only attributes actually present on the element.
    if (attribute == nullptr || attribute->type != XML_ATTRIBUTE_NODE)
        return std::nullopt;
    const XmlText value(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)));
    return value ? FromXml(value.get()) : QString(QLatin1String(""));
}

void DomNode::setAttribute(const QString& name, const QString& value) const {
    xmlNode* element = RequireElement(require(), "setAttribute");
    QByteArray local = ToXml(name);
    // The whole name, prefix included, is checked before the prefix is split off; xmlValidateQName
    // returns 0 for a valid name.
    if (name.isEmpty() || xmlValidateQName(reinterpret_cast<const xmlChar*>(local.constData()), 0) != 0)
        throw DomError(("setAttribute: \"" + name + "\" is not a valid attribute name").toStdString());
    if (!IsXmlText(value))
        throw DomError("setAttribute: the value holds characters that XML cannot carry");
    xmlNs* ns = AttributeNamespace(element, local);
    const QByteArray bytes = ToXml(value);
    if (xmlSetNsProp(element, ns, reinterpret_cast<const xmlChar*>(local.constData()),
                     reinterpret_cast<const xmlChar*>(bytes.constData())) == nullptr)
        throw DomError("setAttribute failed");
}

DomNode DomNode::appendChild(const DomNode& child) const {
    xmlNode* parent = RequireElement(require(), "appendChild");
    xmlNode* node = child.require();
    // Only kinds that can stand as an element's child pass; attributes, documents and the like are
    // refused.
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        break;
    default:
        throw DomError("appendChild: this kind of node cannot be appended");
    }
    if (node->doc != parent->doc)
        throw DomError("appendChild: the node belongs to another document");
    // Appending an ancestor of the parent, or the parent itself, would turn the tree into a cycle.
    if (IsAncestorOrSelf(node, parent))
        throw DomError("appendChild: a node cannot be appended below itself");
    // Unlinking first takes the node out of its old parent's child list so that list stays
    // consistent.
    if (node->parent != nullptr)
        xmlUnlinkNode(node);
    // Linked by hand: xmlAddChild would merge a text node into a text neighbour and free it,
    // leaving the caller's handle dangling.
    node->parent = parent;
    // The node goes at the end: it points back at the old last child, and children is set only
    // when the parent had none.
    node->prev = parent->last;
    node->next = nullptr;
    if (parent->last != nullptr)
        parent->last->next = node;
    else
        parent->children = node;
    parent->last = node;
    return DomNode(doc_, node);
}
