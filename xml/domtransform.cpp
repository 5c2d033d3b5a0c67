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

QString DomDocument::transformNode(const DomDocument& styleSheet) const {
    if (xmlDocGetRootElement(data_->doc.get()) == nullptr)
        throw DomError("transformNode: the document is empty");
    if (xmlDocGetRootElement(styleSheet.data_->doc.get()) == nullptr)
        throw DomError("transformNode: the style sheet document is empty");
    InitLibraries();
    ErrorCapture capture;

    // libxslt takes over the document it compiles, so it gets a copy.
    XmlDocPtr copy(xmlCopyDoc(styleSheet.data_->doc.get(), 1));
    if (!copy)
        throw DomError("transformNode: out of memory");
    std::unique_ptr<xsltStylesheet, StylesheetFree> style(xsltParseStylesheetDoc(copy.get()));
    if (!style)
        capture.Throw(QStringLiteral("The style sheet is not valid XSLT"));
    copy.release(); // now owned by style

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
    if (!result || context->state != XSLT_STATE_OK)
        capture.Throw(QStringLiteral("The transformation failed"));

    // Serialised as UTF-8 whatever encoding the style sheet's xsl:output names: the result is text.
    std::unique_ptr<xmlOutputBuffer, OutputBufferClose> buffer(xmlAllocOutputBuffer(nullptr));
    if (!buffer || xsltSaveResultTo(buffer.get(), result.get(), style.get()) < 0)
        capture.Throw(QStringLiteral("The transformation's output could not be written out"));
    return QString::fromUtf8(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buffer.get())),
                             static_cast<qsizetype>(xmlOutputBufferGetSize(buffer.get())));
}
