#pragma once

#include <QString>

#include <functional>
#include <memory>

struct _xmlDoc;
struct _xsltStylesheet;
using xmlDoc = _xmlDoc;
using xsltStylesheet = _xsltStylesheet;
namespace vornxml_detail {
class ErrorCapture;
}
class TransformControl;

#include "xml/domnode.h"
#include "xml/domnodelist.h"

// An XML document held by libxml2, with XSLT 1.0 through libxslt.
//
// Parsing loads no DTD, substitutes no external entity and reaches nothing on the network; any
// well-formed document is accepted otherwise. Text made only of white space between elements
// does not become a node (unless xml:space="preserve" asks to keep it); white space that is the
// whole content of an element is kept.
//
// Failures: every member that cannot do its work throws DomError (see xml/domerror.h).
class DomDocument {
public:
    DomDocument(); // an empty document: no document element
    ~DomDocument();
    // A moved-from document may only be destroyed or assigned to.
    DomDocument(DomDocument&&) noexcept;
    DomDocument& operator=(DomDocument&&) noexcept;
    DomDocument(const DomDocument&) = delete;
    DomDocument& operator=(const DomDocument&) = delete;

    // The largest file loadFile reads unless told otherwise.
    static constexpr qint64 DefaultMaxFileBytes = qint64(256) * 1024 * 1024;

    // Replace the content by the file's (the encoding comes from the file's declaration or byte
    // order mark) or by the text (any encoding declaration in the text is ignored). A missing or
    // unreadable file, anything but a regular file (a FIFO, a device: never opened for a
    // blocking read), a file larger than maxBytes or a text that is not well-formed throws
    // DomError and leaves the document empty, so a caller that ignores the error finds no
    // document element. Nodes handed out before stay valid and keep the previous content.
    void loadFile(const QString& path, qint64 maxBytes = DefaultMaxFileBytes);
    void loadXml(const QString& text);
    // As loadFile, for a file's content already read (the encoding from its declaration or byte
    // order mark).
    void loadBytes(const QByteArray& bytes);

    DomNode documentElement() const; // no object when the document is empty
    // Whether the document's internal DTD subset declares an entity (general or parameter). Such
    // an entity expands at every read of a text that refers to it, so that a small file can
    // stand for gigabytes of text; documents that need none refuse it.
    bool declaresEntities() const;
    // As DomNode::getElementsByTagName, with the document element counting as below the document.
    DomNodeList getElementsByTagName(const QString& path) const;
    DomNode selectSingleNode(const QString& xpath) const;

    // A new element or text node of this document, not yet in the tree (see appendChild).
    DomNode createNode(const QString& name) const;
    DomNode createTextNode(const QString& text) const;
    // Makes an element of this document the document element; throws when there is one.
    DomNode appendChild(const DomNode& element);

    QString xml() const; // the whole document as XML text

    // Writes the whole document to the file, UTF-8 encoded and indented, replacing it only when
    // the new content is completely written. Throws when the file cannot be written and for an
    // empty document (so a failed load never overwrites a file with nothing).
    void save(const QString& path) const;

    // The output of the XSLT 1.0 style sheet applied to this document. The style sheet may
    // not write files, create folders or use the network: a transformation that tries throws,
    // with nothing written. It may read files (document(), xsl:import, xsl:include) only inside
    // readFolder, none when that is empty; a read outside throws. Errors of the style sheet or
    // of the transformation throw. Relative names resolve against the style sheet's file when
    // it was loaded with loadFile.
    QString transformNode(const DomDocument& styleSheet, const QString& readFolder = QString()) const;
    // The same output as the bytes libxslt serialises for the encoding the style sheet's
    // xsl:output declares (UTF-8 when it declares none). With a control, the transformation and
    // the writing out of its output end when the control is cancelled (from any thread), when
    // its time limit is up or when the output grows beyond its output limit: TransformStopped
    // is thrown (see xml/transformcontrol.h).
    QByteArray transformToBytes(const DomDocument& styleSheet, const QString& readFolder = QString(),
                                TransformControl* control = nullptr) const;

private:
    void Transform(
        const DomDocument& styleSheet, const QString& readFolder, TransformControl* control,
        const std::function<void(xmlDoc*, xsltStylesheet*, vornxml_detail::ErrorCapture&)>& write) const;

    std::shared_ptr<vornxml_detail::DomDocData> data_;
};
