// XSLT 1.0 for DomDocument::transformNode. A style sheet is code from outside the program (it comes
// from the memory card), so the transformation runs with libxslt's security preferences: no file
// writes (xsl:document, exsl:document and the like), no folder creation, no network.

#include <libxml/tree.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "xml/domdocdata.h"
#include "xml/domdocument.h"
#include "xml/domerror.h"
#include "xml/domerrorcapture.h"

#include <functional>

#include <locale.h>

using namespace vornxml_detail;

namespace {

struct StylesheetFree {
    void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
};
struct TransformContextFree {
    void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
};
struct SecurityPrefsFree {
    void operator()(xsltSecurityPrefs* p) const { xsltFreeSecurityPrefs(p); }
};
struct OutputBufferClose {
    void operator()(xmlOutputBuffer* b) const { xmlOutputBufferClose(b); }
};

// libxml2 writes XPath numbers with the C library's printf, which follows the process's locale:
// under a locale with a decimal comma, string(1 div 3) would read "0,333..." and number() of it
// NaN. The transformation runs with the C locale on its thread.
class CNumericLocale {
public:
    CNumericLocale()
        : c_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))) {
        if (c_ != locale_t(0))
            previous_ = uselocale(c_);
    }
    ~CNumericLocale() {
        if (c_ != locale_t(0)) {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t c_;
    locale_t previous_ = locale_t(0);
};

struct TransformState {
    ErrorCapture* capture = nullptr;
    bool refused = false;
};

// Refuses the operation and remembers that the style sheet asked for it.
int Refuse(xsltSecurityPrefsPtr, xsltTransformContextPtr context, const char* target) {
    if (context != nullptr && context->_private != nullptr) {
        auto* state = static_cast<TransformState*>(context->_private);
        state->refused = true;
        state->capture->Add(QStringLiteral("The style sheet may not write or reach \"%1\"\n")
                                .arg(QString::fromUtf8(target != nullptr ? target : "")));
    }
    return 0;
}

} // namespace

// Compiles the style sheet and applies it to the document; hands the result to `write` while the
// compiled style sheet still lives. Reads of the style sheet are confined to readFolder.
void DomDocument::Transform(const DomDocument& styleSheet, const QString& readFolder,
                            const std::function<void(xmlDoc*, xsltStylesheet*, ErrorCapture&)>& write) const {
    if (xmlDocGetRootElement(data_->doc.get()) == nullptr)
        throw DomError("transformNode: the document is empty");
    if (xmlDocGetRootElement(styleSheet.data_->doc.get()) == nullptr)
        throw DomError("transformNode: the style sheet document is empty");
    InitLibraries();
    ErrorCapture capture;
    StyleReadScope reads(readFolder);
    const CNumericLocale numbers;

    // libxslt takes over the document it compiles, so it gets a copy.
    XmlDocPtr copy(xmlCopyDoc(styleSheet.data_->doc.get(), 1));
    if (!copy)
        throw DomError("transformNode: out of memory");
    std::unique_ptr<xsltStylesheet, StylesheetFree> style(xsltParseStylesheetDoc(copy.get()));
    if (!style) // a failed compilation leaves the document to the caller
        capture.Throw(QStringLiteral("The style sheet is not valid XSLT"));
    copy.release(); // now owned by style
    if (style->errors > 0)
        capture.Throw(QStringLiteral("The style sheet is not valid XSLT"));

    std::unique_ptr<xsltTransformContext, TransformContextFree> context(
        xsltNewTransformContext(style.get(), data_->doc.get()));
    std::unique_ptr<xsltSecurityPrefs, SecurityPrefsFree> prefs(xsltNewSecurityPrefs());
    if (!context || !prefs)
        throw DomError("transformNode: out of memory");
    for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), option, &Refuse);
    if (xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0)
        throw DomError("transformNode: the security preferences could not be set");
    xsltSetCtxtParseOptions(context.get(), ParseOptions);
    xsltSetTransformErrorFunc(context.get(), &capture, &ErrorCapture::AddFormatted);
    TransformState state{&capture, false};
    context->_private = &state;

    XmlDocPtr result(
        xsltApplyStylesheetUser(style.get(), data_->doc.get(), nullptr, nullptr, nullptr, context.get()));
    if (state.refused)
        capture.Throw(QStringLiteral("The style sheet tried to write a file or reach the network"));
    if (!reads.Refused.isEmpty())
        capture.Throw(QStringLiteral("The style sheet tried to read outside its folder"));
    if (!result || context->state != XSLT_STATE_OK)
        capture.Throw(QStringLiteral("The transformation failed"));
    write(result.get(), style.get(), capture);
}

QString DomDocument::transformNode(const DomDocument& styleSheet, const QString& readFolder) const {
    QString text;
    Transform(styleSheet, readFolder, [&text](xmlDoc* result, xsltStylesheet* style, ErrorCapture& capture) {
        // Serialised as UTF-8 whatever encoding the style sheet's xsl:output names: the result is text.
        std::unique_ptr<xmlOutputBuffer, OutputBufferClose> buffer(xmlAllocOutputBuffer(nullptr));
        if (!buffer || xsltSaveResultTo(buffer.get(), result, style) < 0)
            capture.Throw(QStringLiteral("The transformation's output could not be written out"));
        text = QString::fromUtf8(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buffer.get())),
                                 static_cast<qsizetype>(xmlOutputBufferGetSize(buffer.get())));
    });
    return text;
}

QByteArray DomDocument::transformToBytes(const DomDocument& styleSheet, const QString& readFolder) const {
    QByteArray bytes;
    Transform(styleSheet, readFolder, [&bytes](xmlDoc* result, xsltStylesheet* style, ErrorCapture& capture) {
        xmlChar* text = nullptr;
        int size = 0;
        if (xsltSaveResultToString(&text, &size, result, style) < 0)
            capture.Throw(QStringLiteral("The transformation's output could not be written out"));
        if (text != nullptr) {
            bytes = QByteArray(reinterpret_cast<const char*>(text), size);
            xmlFree(text);
        }
    });
    return bytes;
}
