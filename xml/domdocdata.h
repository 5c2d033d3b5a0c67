#pragma once

// Inner part of the XML document service, shared by its source files only.

#include <libxml/tree.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "xml/domnode.h"

namespace vornxml_detail {

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// The largest files libxslt may load for a style sheet: another style sheet (xsl:import,
// xsl:include) and a document (document()).
constexpr qint64 MaxLoadedStyleSheetBytes = qint64(4) * 1024 * 1024;
constexpr qint64 MaxLoadedDocumentBytes = qint64(64) * 1024 * 1024;

// Parser options: no DTD loading, no entity substitution, nothing from the network. Blank text
// between elements is removed after parsing (see StripBlankText), not by the parser's guess.
constexpr int ParseOptions = XML_PARSE_NONET;

// One libxml2 document and the nodes created for it that may still lie outside its tree.
struct DomDocData {
    explicit DomDocData(XmlDocPtr document);
    ~DomDocData();
    DomDocData(const DomDocData&) = delete;
    DomDocData& operator=(const DomDocData&) = delete;

    static DomNode Node(const std::shared_ptr<DomDocData>& data, xmlNode* node) {
        return DomNode(data, node);
    }

    XmlDocPtr doc;
    // Nodes made by createNode / createTextNode. Those still without a parent when the document
    // goes are freed here (xmlFreeDoc frees only the tree).
    std::vector<xmlNode*> created;
};

// The folder that the style sheet of a transformation may read from (document(), xsl:import,
// xsl:include), for as long as the object lives on this thread. Reads of files outside it, of
// other URI schemes, and every read while no folder is given are refused and listed in Refused.
class StyleReadScope {
public:
    explicit StyleReadScope(const QString& folder);
    ~StyleReadScope();
    StyleReadScope(const StyleReadScope&) = delete;
    StyleReadScope& operator=(const StyleReadScope&) = delete;

    // The local file the URI names, if it lies inside the folder (symbolic links resolved);
    // empty text otherwise.
    QString AllowedPath(const char* uri) const;

    QStringList Refused;

private:
    QString folder_; // canonical, ending with "/"; empty: nothing may be read
    StyleReadScope* previous_;
};

// Makes sure libxml2 and libxslt are set up: parser initialised, the safe loader and the
// default security preferences of libxslt installed. Cheap after the first call.
void InitLibraries();

// A new document from the bytes; encoding null means: from the declaration or byte order mark.
// Throws DomError when the bytes are not a well-formed document.
XmlDocPtr Parse(const QByteArray& bytes, const QByteArray& url, const char* encoding);

QString FromXml(const xmlChar* text);
QByteArray ToXml(const QString& text);
// True when every character of the text may appear in an XML 1.0 document.
bool IsXmlText(const QString& text);
// The element's name as written in the document: with its prefix, if any.
QByteArray QualifiedName(const xmlNode* node);
// Whether the element's name with its prefix ("prefix:name") equals the text, compared in place.
bool HasQualifiedName(const xmlNode* node, QByteArrayView qualified);
// Elements below context matching the "/"-joined path (see DomNode::getElementsByTagName).
std::vector<xmlNode*> ElementsByPath(xmlNode* context, const QString& path);
// First node the XPath expression selects from the context node, or null.
xmlNode* SelectSingle(xmlDoc* doc, xmlNode* context, const QString& xpath);

} // namespace vornxml_detail
