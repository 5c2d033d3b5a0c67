/*
 * Implements DomDocument on top of a shared DomDocData, using the parsing and lookup helpers from
 * domdocdata. Each load first swaps in an empty document and only then puts the parsed one in
 * place, so a failure leaves the document empty. Nodes handed out earlier keep their own shared
 * pointer to the old data, so they stay valid. Nodes made by createNode and createTextNode are
 * listed in the data so that the ones never attached are freed with it. Saving serialises the
 * document with indentation and replaces the file only when every byte has been written.
 */
#include "xml/domdocument.h"

#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QFile>
#include <QSaveFile>

#include "platform/core/regularfile.h"
#include "xml/domdocdata.h"
#include "xml/domerror.h"
#include "xml/domerrorcapture.h"

using namespace vornxml_detail;

namespace {

// This is the starting state of every document and of every load, so InitLibraries runs here too.
// The new document has version "1.0" and no element.
std::shared_ptr<DomDocData> EmptyData() {
    InitLibraries();
    XmlDocPtr doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    if (!doc)
        throw DomError("Out of memory while creating an XML document");
    return std::make_shared<DomDocData>(std::move(doc));
}

// The document is passed as a node so that tag paths and XPath can start above the document
// element, which lets the document element itself match.
xmlNode* DocumentNode(const std::shared_ptr<DomDocData>& data) {
    return reinterpret_cast<xmlNode*>(data->doc.get());
}

DomError FileError(const QString& what, const QString& path, const QString& reason) {
    return DomError((what + QLatin1Char(' ') + path + QStringLiteral(": ") + reason).toStdString());
}

} // namespace

DomDocument::DomDocument()
    : data_(EmptyData()) {}

DomDocument::~DomDocument() = default;
DomDocument::DomDocument(DomDocument&&) noexcept = default;
DomDocument& DomDocument::operator=(DomDocument&&) noexcept = default;

void DomDocument::loadFile(const QString& path, qint64 maxBytes) {
    // The document is reset first, so any throw below leaves it empty.
    data_ = EmptyData();
    QByteArray bytes;
    const TFileReadResult read = ReadRegularFile(path, maxBytes, bytes);
    // A missing file gets a fixed reason. A non-regular or oversized file gets the same message
    // text that LoadBounded reports.
    switch (read.State) {
    case TFileRead::Read:
        break;
    case TFileRead::Missing:
        throw FileError(QStringLiteral("Cannot open file"), path,
                        QStringLiteral("No such file or directory"));
    case TFileRead::Failed:
        throw FileError(QStringLiteral("Cannot read file"), path, read.Reason);
    case TFileRead::NotAFile:
    case TFileRead::TooLarge:
        throw DomError(FileReadError(path, read, maxBytes).toStdString());
    }
    try {
        // The file's name becomes the document's base URI, so relative names in a style sheet
        // loaded this way resolve against its file.
        data_ = std::make_shared<DomDocData>(Parse(bytes, QFile::encodeName(path), nullptr));
    } catch (const DomError& error) {
        // The parse message is kept and prefixed with the file name.
        throw DomError(("File " + path + " is not well-formed XML: ").toStdString() + error.what());
    }
}

void DomDocument::loadXml(const QString& text) {
    data_ = EmptyData();
    // The text is already characters: its bytes are UTF-8 whatever its declaration says.
    data_ = std::make_shared<DomDocData>(Parse(text.toUtf8(), QByteArray(), "UTF-8"));
}

void DomDocument::loadBytes(const QByteArray& bytes) {
    data_ = EmptyData();
    data_ = std::make_shared<DomDocData>(Parse(bytes, QByteArray(), nullptr));
}

DomNode DomDocument::documentElement() const {
    return DomDocData::Node(data_, xmlDocGetRootElement(data_->doc.get()));
}

// The internal subset lists general entities and parameter entities in separate tables. An empty
// or absent table counts as no declaration.
bool DomDocument::declaresEntities() const {
    const xmlDtd* dtd = data_->doc->intSubset;
    if (dtd == nullptr)
        return false;
    const auto declared = [](void* table) {
        return table != nullptr && xmlHashSize(static_cast<xmlHashTablePtr>(table)) > 0;
    };
    return declared(dtd->entities) || declared(dtd->pentities);
}

DomNodeList DomDocument::getElementsByTagName(const QString& path) const {
    return DomNodeList(data_, ElementsByPath(DocumentNode(data_), path));
}

DomNode DomDocument::selectSingleNode(const QString& xpath) const {
    return DomDocData::Node(data_, SelectSingle(data_->doc.get(), DocumentNode(data_), xpath));
}

DomNode DomDocument::createNode(const QString& name) const {
    const QByteArray bytes = ToXml(name);
    // An empty name, or one that xmlValidateName rejects, throws. "1a" and "a b" are both
    // rejected.
    if (name.isEmpty() || xmlValidateName(reinterpret_cast<const xmlChar*>(bytes.constData()), 0) != 0)
        throw DomError(("createNode: \"" + name + "\" is not a valid element name").toStdString());
    xmlNode* node = xmlNewDocNode(data_->doc.get(), nullptr,
                                  reinterpret_cast<const xmlChar*>(bytes.constData()), nullptr);
    if (node == nullptr)
        throw DomError("createNode failed");
    // The node is recorded so that DomDocData frees it if it never gets a parent.
    data_->created.push_back(node);
    return DomDocData::Node(data_, node);
}

DomNode DomDocument::createTextNode(const QString& text) const {
    // Checking the characters before conversion rejects, for example, U+0001 or a lone surrogate.
    if (!IsXmlText(text))
        throw DomError("createTextNode: the text holds characters that XML cannot carry");
    const QByteArray bytes = ToXml(text);
    xmlNode* node = xmlNewDocText(data_->doc.get(), reinterpret_cast<const xmlChar*>(bytes.constData()));
    if (node == nullptr)
        throw DomError("createTextNode failed");
    data_->created.push_back(node);
    return DomDocData::Node(data_, node);
}

DomNode DomDocument::appendChild(const DomNode& element) {
    if (!element.isElement())
        throw DomError("appendChild: only an element can become the document element");
    xmlNode* node = element.node_;
    if (node->doc != data_->doc.get())
        throw DomError("appendChild: the node belongs to another document");
    if (xmlDocGetRootElement(data_->doc.get()) != nullptr)
        throw DomError("appendChild: the document already has a document element");
    // An element sitting in a loose created tree is detached first. Once it has a parent again,
    // DomDocData leaves it for xmlFreeDoc.
    if (node->parent != nullptr)
        xmlUnlinkNode(node);
    xmlDocSetRootElement(data_->doc.get(), node);
    return DomDocData::Node(data_, node);
}

QString DomDocument::xml() const {
    xmlChar* text = nullptr;
    int size = 0;
    // Unindented, as opposed to save, which passes format 1.
    xmlDocDumpMemoryEnc(data_->doc.get(), &text, &size, "UTF-8");
    if (text == nullptr)
        throw DomError("Could not write the XML document out as text");
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(text), size);
    xmlFree(text);
    return result;
}

void DomDocument::save(const QString& path) const {
    // An empty document is refused, so a failed load never replaces a file with nothing.
    if (xmlDocGetRootElement(data_->doc.get()) == nullptr)
        throw DomError(("Cannot save an empty XML document to " + path).toStdString());
    xmlChar* text = nullptr;
    int size = 0;
    {
        ErrorCapture capture;
        xmlDocDumpFormatMemoryEnc(data_->doc.get(), &text, &size, "UTF-8", 1);
        if (text == nullptr)
            capture.Throw(QStringLiteral("Could not write the XML document out as text"));
    }
    const QByteArray bytes(reinterpret_cast<const char*>(text), size);
    xmlFree(text);
    // Written beside the file and renamed over it: a failed save leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot write file"), path, file.errorString());
    // A short write or a failed commit throws. QSaveFile then discards its temporary file, so the
    // old file stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(QStringLiteral("Cannot write file"), path, file.errorString());
}
