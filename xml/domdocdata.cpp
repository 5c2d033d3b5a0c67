/*
 * Sets up libxml2 and libxslt once, parses bytes into documents, and provides the tree walks, name
 * matching and XPath lookup that the document and node classes build on. Every parse first checks
 * the bytes against the attribute cap and afterwards removes blank text between elements. The
 * thread-local activeReadScope is state shared between StyleReadScope and SafeLoader. While a
 * scope lives, every file that libxslt asks for goes through SafeLoader, then AllowedPath, then
 * LoadBounded, and each step can refuse it. InitLibraries must run before any parse or XPath
 * evaluation, so those entry points call it themselves.
 */
#include "xml/domdocdata.h"

#include <cstring>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <mutex>

#include "platform/core/regularfile.h"
#include "xml/attributecount.h"
#include "xml/domerror.h"
#include "xml/domerrorcapture.h"

namespace vornxml_detail {

namespace {

// The innermost live StyleReadScope on this thread. Each constructor pushes itself and each
// destructor restores the one before, so scopes nest like a stack. While it is null, SafeLoader
// refuses every read.
thread_local StyleReadScope* activeReadScope = nullptr;

struct ParserContextFree {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

// A document that libxslt asks for, read as DomDocument::loadFile reads a file (a regular file
// of at most maxBytes, within the attribute cap) and parsed with the style sheet's dictionary,
// as libxslt's own loader does.
xmlDocPtr LoadBounded(const QString& path, xmlDictPtr dict, int options, qint64 maxBytes) {
    QByteArray bytes;
    const TFileReadResult read = ReadRegularFile(path, maxBytes, bytes);
    if (!read.Ok()) {
        xsltGenericError(xsltGenericErrorContext, "%s\n",
                         FileReadError(path, read, maxBytes).toUtf8().constData());
        return nullptr;
    }
    // A nonzero line means an element over the cap, so the bytes are refused before libxml2 ever
    // sees them.
    if (const int line = OverfullElementLine(bytes)) {
        xsltGenericError(xsltGenericErrorContext, "%s line %d: an element carries more than %d attributes\n",
                         path.toUtf8().constData(), line, MaxAttributesPerElement);
        return nullptr;
    }
    std::unique_ptr<xmlParserCtxt, ParserContextFree> parser(xmlNewParserCtxt());
    if (!parser)
        return nullptr;
    // The parser's own dictionary is dropped and the style sheet's is put in its place. The extra
    // reference balances the one that xmlFreeParserCtxt releases when the context is freed, so the
    // style sheet keeps its dictionary.
    if (dict != nullptr) {
        if (parser->dict != nullptr)
            xmlDictFree(parser->dict);
        parser->dict = dict;
        xmlDictReference(dict);
    }
    const QByteArray url = QFile::encodeName(path);
    xmlDocPtr doc = xmlCtxtReadMemory(parser.get(), bytes.constData(), int(bytes.size()), url.constData(),
                                      nullptr, options);
    // libxml2 can return a recovered tree for broken input. Only a well-formed document is handed
    // back; anything else gives null.
    if (doc != nullptr && !parser->wellFormed) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    return doc;
}

// Every document libxslt loads (xsl:import, xsl:include, document()) is parsed with the safe
// options, whatever libxslt asks for, and only from inside the folder of the running
// transformation (see StyleReadScope).
xmlDocPtr SafeLoader(const xmlChar* uri, xmlDictPtr dict, int options, void* context, xsltLoadType type) {
    // Whatever libxslt requests, entity substitution, DTD loading, defaulted DTD attributes,
    // validation and XInclude are cleared, and network access is forbidden.
    options &=
        ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID | XML_PARSE_XINCLUDE);
    options |= XML_PARSE_NONET;
    const char* name = reinterpret_cast<const char*>(uri);
    // With no active scope the path is empty, so the read is refused.
    const QString path = activeReadScope ? activeReadScope->AllowedPath(name) : QString();
    if (path.isEmpty()) {
        const QString shown = QString::fromUtf8(name != nullptr ? name : "");
        // The refused name is kept so that the caller can report which reads were denied.
        if (activeReadScope)
            activeReadScope->Refused << shown;
        xsltGenericError(xsltGenericErrorContext, "The style sheet may not read \"%s\"\n",
                         shown.toUtf8().constData());
        return nullptr;
    }
    (void)context;
    // The size limit depends on the kind of load: document() may read up to 64 MiB, while
    // xsl:import and xsl:include may read up to 4 MiB.
    return LoadBounded(path, dict, options,
                       type == XSLT_LOAD_DOCUMENT ? MaxLoadedDocumentBytes : MaxLoadedStyleSheetBytes);
}

// The local path a URI names: a plain path, or a file: URI with its escapes resolved; empty
// text for any other scheme.
QString LocalPath(const char* uri) {
    if (uri == nullptr || *uri == 0)
        return {};
    const QByteArray text(uri);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (text.startsWith("file://")) {
        QByteArray rest = text.mid(7);
        if (rest.startsWith("localhost/"))
            rest = rest.mid(9);
        if (!rest.startsWith('/'))
            return {};
        return QFile::decodeName(QByteArray::fromPercentEncoding(rest));
    }
    // Any other scheme, such as http: or ftp:, gives empty text.
    if (scheme.match(QString::fromUtf8(text)).hasMatch())
        return {};
    const QString plain = QFile::decodeName(text);
    // A path that exists as written is taken unchanged, so a file whose name really contains "%41"
    // is still found. Otherwise the escapes are decoded, and "/d/a%41.xml" becomes "/d/aA.xml".
    if (QFileInfo::exists(plain))
        return plain;
    return QFile::decodeName(QByteArray::fromPercentEncoding(text));
}

bool IsBlank(const xmlChar* text) {
    // Null counts as blank. Only space, tab, CR and LF are treated as white space.
    if (text == nullptr)
        return true;
    for (; *text != 0; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    return true;
}

bool HasElementChild(const xmlNode* node) {
    for (const xmlNode* child = node->children; child != nullptr; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return true;
    return false;
}

// The next node after node in document order within the subtree of root, descending into
// elements only (the children of an entity reference belong to the entity, not to the tree).
xmlNode* NextInTree(xmlNode* node, const xmlNode* root, bool descend) {
    // Only elements and the document node are descended into; the children of an entity reference
    // are never visited. Called with node equal to root and descend set, it returns root's first
    // child.
    if (descend && node->children != nullptr &&
        (node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE))
        return node->children;
    // The walk climbs until an ancestor has a next sibling. It stops at root, so it never leaves
    // the subtree and ends with null.
    while (node != root) {
        if (node->next != nullptr)
            return node->next;
        node = node->parent;
    }
    return nullptr;
}

// Removes the text nodes made only of white space from every element that has element
// children, unless xml:space="preserve" is in force there.
void StripBlankText(xmlDoc* doc) {
    // The document is walked as a node so that the walk starts above the document element.
    auto* root = reinterpret_cast<xmlNode*>(doc);
    for (xmlNode* node = root; node != nullptr; node = NextInTree(node, root, true)) {
        // Elements with only text content are skipped, so the blank content of "<a> </a>" stays.
        // xmlNodeGetSpacePreserve returns 1 only when xml:space="preserve" is in force.
        if (node->type != XML_ELEMENT_NODE || !HasElementChild(node) || xmlNodeGetSpacePreserve(node) == 1)
            continue;
        for (xmlNode* child = node->children; child != nullptr;) {
            // The sibling is saved before the child is freed. The outer walk descends into node
            // only after this loop, so it never reaches a freed node.
            xmlNode* next = child->next;
            if (child->type == XML_TEXT_NODE && IsBlank(child->content)) {
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            }
            child = next;
        }
    }
}

// The Char production of XML 1.0. For example, U+0001, U+FFFE and lone surrogates are excluded.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

struct XPathContextFree {
    void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); }
};
struct XPathObjectFree {
    void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); }
};
} // namespace

StyleReadScope::StyleReadScope(const QString& folder)
    : previous_(activeReadScope) {
    // canonicalFilePath is empty for a folder that does not exist. folder_ then stays empty and
    // every read is refused.
    const QString canonical = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty())
        folder_ = canonical.endsWith(u'/') ? canonical : canonical + u'/';
    activeReadScope = this;
}

StyleReadScope::~StyleReadScope() {
    // Scopes must end in the reverse order of their creation on the same thread, or a dead scope
    // is restored.
    activeReadScope = previous_;
}

QString StyleReadScope::AllowedPath(const char* uri) const {
    if (folder_.isEmpty())
        return {};
    const QString path = LocalPath(uri);
    // Relative paths are refused; only absolute local paths are checked further.
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return {};
    // Canonicalising resolves "..", "." and symbolic links before the prefix test, so
    // "/data/x/../etc/p" is refused and so is a link that points outside the folder. A file that
    // does not exist gives empty text, and a directory fails isFile.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !canonical.startsWith(folder_) || !QFileInfo(canonical).isFile())
        return {};
    return canonical;
}

DomDocData::DomDocData(XmlDocPtr document)
    : doc(std::move(document)) {}

DomDocData::~DomDocData() {
    // Find the loose subtrees first: freeing one also frees created nodes inside it.
    std::vector<xmlNode*> loose;
    // A created node that has a parent is freed along with that parent's tree. A node inside the
    // document's tree is freed by xmlFreeDoc when the doc member is destroyed after this body.
    for (xmlNode* node : created)
        if (node->parent == nullptr)
            loose.push_back(node);
    for (xmlNode* node : loose)
        xmlFreeNode(node);
}

void InitLibraries() {
    static std::once_flag once;
    // call_once makes the setup happen once per process, even when several threads call at the
    // same time.
    std::call_once(once, [] {
        xmlInitParser();
        xsltInit();
        // The loader is global to libxslt, so every style sheet compilation and every
        // transformation goes through SafeLoader.
        xsltSetLoaderFunc(&SafeLoader);
        // Style sheets come from outside the program: while one is compiled (xsl:import and
        // xsl:include) nothing may be written and nothing reached on the network. The
        // transformation itself gets its own preferences (see transformNode).
        xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        // These preferences apply to every libxslt context that is not given its own.
        xsltSetDefaultSecurityPrefs(prefs);
    });
}

XmlDocPtr Parse(const QByteArray& bytes, const QByteArray& url, const char* encoding) {
    InitLibraries();
    ErrorCapture capture;
    std::unique_ptr<xmlParserCtxt, ParserContextFree> context(xmlNewParserCtxt());
    if (!context)
        throw DomError("Out of memory while parsing XML");
    // The cap is checked before parsing, so an overfull document is never handed to libxml2.
    if (const int line = OverfullElementLine(bytes))
        throw DomError(QStringLiteral("Line %1: an element carries more than %2 attributes")
                           .arg(line)
                           .arg(MaxAttributesPerElement)
                           .toStdString());
    // A null encoding lets libxml2 take it from the declaration or the byte order mark. An empty
    // url gives a document with no base URI.
    XmlDocPtr doc(xmlCtxtReadMemory(context.get(), bytes.constData(), static_cast<int>(bytes.size()),
                                    url.isEmpty() ? nullptr : url.constData(), encoding, ParseOptions));
    // Three results count as failure: no document, a recovered document that is not well-formed,
    // and a document without an element.
    if (!doc || !context->wellFormed || xmlDocGetRootElement(doc.get()) == nullptr)
        capture.Throw(QStringLiteral("The XML text is not well-formed"));
    // ParseOptions does not ask the parser to drop blanks, so the blank text is removed here by
    // the rule StripBlankText applies.
    StripBlankText(doc.get());
    return doc;
}

QString FromXml(const xmlChar* text) {
    return text == nullptr ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(text));
}

QByteArray ToXml(const QString& text) {
    return text.toUtf8();
}

bool IsXmlText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || !IsXmlChar(c.unicode()))
            return false;
    }
    return true;
}

QByteArray QualifiedName(const xmlNode* node) {
    QByteArray name(reinterpret_cast<const char*>(node->name));
    // Prefix "x" and name "a" give "x:a"; an element with no prefix gives its bare name.
    if (node->ns != nullptr && node->ns->prefix != nullptr)
        name = QByteArray(reinterpret_cast<const char*>(node->ns->prefix)) + ':' + name;
    return name;
}

// Whether the element's name with its prefix ("prefix:name") equals the text; compared in place,
// since a tag path walk tests every element below its node.
bool HasQualifiedName(const xmlNode* node, QByteArrayView qualified) {
    const char* text = qualified.constData();
    size_t rest = size_t(qualified.size());
    if (node->ns != nullptr && node->ns->prefix != nullptr) {
        const char* prefix = reinterpret_cast<const char*>(node->ns->prefix);
        const size_t length = std::strlen(prefix);
        // With prefix "x", "x:a" passes and leaves "a" to compare. "a" fails because rest 1 is not
        // larger than length 1, which also keeps text[length] inside the view.
        if (rest <= length || std::memcmp(text, prefix, length) != 0 || text[length] != ':')
            return false;
        text += length + 1;
        rest -= length + 1;
    }
    const char* name = reinterpret_cast<const char*>(node->name);
    // For an element with no prefix, the whole text must equal the name, so "x:a" never matches a
    // bare "a".
    return std::strlen(name) == rest && std::memcmp(name, text, rest) == 0;
}

std::vector<xmlNode*> ElementsByPath(xmlNode* context, const QString& path) {
    // An empty path, or a leading, trailing or doubled "/", gives an empty part, which throws. For
    // example, "a//b" throws.
    const QStringList parts = path.split(QLatin1Char('/'));
    std::vector<QByteArray> names;
    for (const QString& part : parts) {
        if (part.isEmpty())
            throw DomError(("Invalid tag path \"" + path + "\"").toStdString());
        names.push_back(ToXml(part));
    }
    std::vector<xmlNode*> found;
    // The walk starts after context, so context itself never matches. Results come in document
    // order.
    for (xmlNode* node = NextInTree(context, context, true); node != nullptr;
         node = NextInTree(node, context, true)) {
        if (node->type != XML_ELEMENT_NODE || !HasQualifiedName(node, names.back()))
            continue;
        // The ancestors must bear the earlier names, and all of them lie below the context.
        const xmlNode* ancestor = node->parent;
        bool match = true;
        // The earlier names are matched from the second-last back, one parent per name. Path "a/b"
        // below the document matches the b in doc>r>a>b, because the chain need not start at
        // context. It does not match the b in doc>b, whose parent is context.
        for (auto name = names.rbegin() + 1; name != names.rend(); ++name) {
            if (ancestor == nullptr || ancestor == context || ancestor->type != XML_ELEMENT_NODE ||
                !HasQualifiedName(ancestor, *name)) {
                match = false;
                break;
            }
            ancestor = ancestor->parent;
        }
        if (match)
            found.push_back(node);
    }
    return found;
}

xmlNode* SelectSingle(xmlDoc* doc, xmlNode* context, const QString& xpath) {
    InitLibraries();
    ErrorCapture capture;
    std::unique_ptr<xmlXPathContext, XPathContextFree> xpathContext(xmlXPathNewContext(doc));
    if (!xpathContext)
        throw DomError("Out of memory while evaluating XPath");
    // Relative expressions are evaluated from the given node.
    xpathContext->node = context;
    const QByteArray expression = ToXml(xpath);
    std::unique_ptr<xmlXPathObject, XPathObjectFree> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.constData()), xpathContext.get()));
    if (!result)
        capture.Throw(QStringLiteral("Invalid XPath expression \"%1\"").arg(xpath));
    // An expression such as "count(x)" gives a number, not nodes, so it throws.
    if (result->type != XPATH_NODESET)
        throw DomError(("The XPath expression \"" + xpath + "\" does not select nodes").toStdString());
    if (result->nodesetval == nullptr || result->nodesetval->nodeNr == 0)
        return nullptr;
    xmlNode* node = result->nodesetval->nodeTab[0];
    // A namespace node in a libxml2 node set is an xmlNs, not a node of the tree, so it cannot be
    // returned as an xmlNode. For example, "namespace::*" throws.
    if (node->type == XML_NAMESPACE_DECL)
        throw DomError(("The XPath expression \"" + xpath + "\" selects a namespace node").toStdString());
    return node;
}

} // namespace vornxml_detail
