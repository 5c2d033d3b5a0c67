// XSLT 1.0 for DomDocument::transformNode. A style sheet is code from outside the program (it comes
// from the memory card), so the transformation runs with libxslt's security preferences: no file
// writes (xsl:document, exsl:document and the like), no folder creation, no network.

#include <libxml/encoding.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xpath.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "xml/domdocdata.h"
#include "xml/domdocument.h"
#include "xml/domerror.h"
#include "xml/domerrorcapture.h"
#include "xml/transformcontrol.h"
#include "xml/transformmemory.h"

#include <atomic>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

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

using StopReason = TransformStopped::Reason;

// Watches a running transformation from a thread of its own and stops it when its control is
// cancelled or its time is up. libxslt offers no call that stops a transformation from outside;
// the watch does what the library does itself for xsl:message terminate="yes" and its operation
// limits: the context's state "stopped" ends every template, loop and sequence constructor at
// its next step, the lowest instruction limit ends the running sequence of instructions, and
// the lowest XPath operation limit ends a long expression (//*[count(//*) > 0] over a large
// document is one expression). The stores are atomic on this side; the library reads the
// fields as plain ones at its next check. The transformation may set an error state meanwhile,
// so the stop is repeated until it returns.
class TransformWatch {
public:
    TransformWatch(TransformControl* control, xsltTransformContext* context)
        : control_(control) {
        if (control_ == nullptr)
            return;
        thread_ = std::thread([this, context] {
            const TransformControl::Wake wake = control_->WaitForStop();
            if (wake == TransformControl::Wake::Finished)
                return;
            reason_ = int(wake == TransformControl::Wake::Cancelled ? StopReason::Cancelled
                                                                    : StopReason::TimeLimit);
            do
                Stop(context);
            while (!control_->WaitForFinish(std::chrono::milliseconds(10)));
        });
    }
    ~TransformWatch() { Finish(); }
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Ends the watch; the context is no longer touched afterwards.
    void Finish() {
        if (!thread_.joinable())
            return;
        control_->Finish();
        thread_.join();
    }

    std::optional<StopReason> Stopped() const {
        const int reason = reason_;
        return reason < 0 ? std::nullopt : std::optional<StopReason>(StopReason(reason));
    }

private:
    static void Stop(xsltTransformContext* context) {
        std::atomic_ref<xsltTransformState>(context->state).store(XSLT_STATE_STOPPED);
        std::atomic_ref<unsigned long>(context->opLimit).store(1);
        if (context->xpathCtxt != nullptr)
            std::atomic_ref<unsigned long>(context->xpathCtxt->opLimit).store(1);
    }

    TransformControl* control_;
    std::thread thread_;
    std::atomic<int> reason_{-1};
};

[[noreturn]] void ThrowStopped(StopReason reason, const TransformControl& control) {
    throw TransformStopped(reason, TransformStopMessage(reason, control));
}

// Collects the serialised output up to the control's output limit, and gives up as soon as the
// control is cancelled or its time is up: writing out a large result takes time too.
struct CappedOutput {
    QByteArray Bytes;
    const TransformControl* Control = nullptr;
    std::optional<StopReason> Stopped;

    static int Write(void* context, const char* buffer, int length) {
        auto* out = static_cast<CappedOutput*>(context);
        if (out->Control != nullptr) {
            if (out->Control->Cancelled())
                out->Stopped = StopReason::Cancelled;
            else if (out->Control->PastDeadline())
                out->Stopped = StopReason::TimeLimit;
            else if (out->Bytes.size() + length > out->Control->OutputLimit())
                out->Stopped = StopReason::OutputLimit;
        }
        if (out->Stopped)
            return -1;
        out->Bytes.append(buffer, length);
        return length;
    }
    static int Close(void*) { return 0; }
};

} // namespace

// Compiles the style sheet and applies it to the document; hands the result to `write` while the
// compiled style sheet still lives. Reads of the style sheet are confined to readFolder.
void DomDocument::Transform(const DomDocument& styleSheet, const QString& readFolder,
                            TransformControl* control,
                            const std::function<void(xmlDoc*, xsltStylesheet*, ErrorCapture&)>& write) const {
    if (xmlDocGetRootElement(data_->doc.get()) == nullptr)
        throw DomError("transformNode: the document is empty");
    if (xmlDocGetRootElement(styleSheet.data_->doc.get()) == nullptr)
        throw DomError("transformNode: the style sheet document is empty");
    if (control != nullptr) {
        control->Start();
        if (control->Cancelled())
            ThrowStopped(StopReason::Cancelled, *control);
    }
    InitLibraries();
    // Where the libraries' memory is counted, a transformation that ran out of it says so.
    const bool counted = XmlMemoryCapInstalled();
    if (counted)
        ResetXmlMemoryCapReached();
    const auto outOfMemory = [counted, control] {
        if (counted && XmlMemoryCapReached()) {
            const TransformControl defaults;
            ThrowStopped(StopReason::MemoryLimit, control != nullptr ? *control : defaults);
        }
    };
    ErrorCapture capture;
    StyleReadScope reads(readFolder);
    const CNumericLocale numbers;

    // libxslt takes over the document it compiles, so it gets a copy.
    XmlDocPtr copy(xmlCopyDoc(styleSheet.data_->doc.get(), 1));
    if (!copy)
        throw DomError("transformNode: out of memory");
    std::unique_ptr<xsltStylesheet, StylesheetFree> style(xsltParseStylesheetDoc(copy.get()));
    if (!style) { // a failed compilation leaves the document to the caller
        outOfMemory();
        capture.Throw(QStringLiteral("The style sheet is not valid XSLT"));
    }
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

    TransformWatch watch(control, context.get());
    XmlDocPtr result(
        xsltApplyStylesheetUser(style.get(), data_->doc.get(), nullptr, nullptr, nullptr, context.get()));
    watch.Finish();
    if (const std::optional<StopReason> stopped = watch.Stopped())
        ThrowStopped(*stopped, *control);
    outOfMemory();
    if (state.refused)
        capture.Throw(QStringLiteral("The style sheet tried to write a file or reach the network"));
    if (!reads.Refused.isEmpty())
        capture.Throw(QStringLiteral("The style sheet tried to read outside its folder"));
    if (!result || context->state != XSLT_STATE_OK)
        capture.Throw(QStringLiteral("The transformation failed"));
    try {
        write(result.get(), style.get(), capture);
    } catch (const TransformStopped&) {
        throw;
    } catch (const DomError&) {
        outOfMemory(); // writing out a large result takes memory too
        throw;
    }
}

QString DomDocument::transformNode(const DomDocument& styleSheet, const QString& readFolder) const {
    QString text;
    Transform(styleSheet, readFolder, nullptr,
              [&text](xmlDoc* result, xsltStylesheet* style, ErrorCapture& capture) {
                  // Serialised as UTF-8 whatever encoding the style sheet's xsl:output names: the result is
                  // text.
                  std::unique_ptr<xmlOutputBuffer, OutputBufferClose> buffer(xmlAllocOutputBuffer(nullptr));
                  if (!buffer || xsltSaveResultTo(buffer.get(), result, style) < 0)
                      capture.Throw(QStringLiteral("The transformation's output could not be written out"));
                  text = QString::fromUtf8(
                      reinterpret_cast<const char*>(xmlOutputBufferGetContent(buffer.get())),
                      static_cast<qsizetype>(xmlOutputBufferGetSize(buffer.get())));
              });
    return text;
}

QByteArray DomDocument::transformToBytes(const DomDocument& styleSheet, const QString& readFolder,
                                         TransformControl* control) const {
    QByteArray bytes;
    Transform(styleSheet, readFolder, control,
              [&bytes, control](xmlDoc* result, xsltStylesheet* style, ErrorCapture& capture) {
                  if (result->children == nullptr)
                      return; // nothing to write out, not even a declaration
                  // In the encoding the style sheet's xsl:output declares; UTF-8 needs no encoder.
                  const xmlChar* encoding = nullptr;
                  XSLT_GET_IMPORT_PTR(encoding, style, encoding)
                  xmlCharEncodingHandler* encoder = nullptr;
                  if (encoding != nullptr) {
                      encoder = xmlFindCharEncodingHandler(reinterpret_cast<const char*>(encoding));
                      if (encoder != nullptr && xmlStrEqual(reinterpret_cast<const xmlChar*>(encoder->name),
                                                            reinterpret_cast<const xmlChar*>("UTF-8")))
                          encoder = nullptr;
                  }
                  CappedOutput out;
                  out.Control = control;
                  std::unique_ptr<xmlOutputBuffer, OutputBufferClose> buffer(
                      xmlOutputBufferCreateIO(&CappedOutput::Write, &CappedOutput::Close, &out, encoder));
                  if (!buffer)
                      capture.Throw(QStringLiteral("The transformation's output could not be written out"));
                  const int written = xsltSaveResultTo(buffer.get(), result, style);
                  const int closed = xmlOutputBufferClose(buffer.release());
                  if (out.Stopped)
                      ThrowStopped(*out.Stopped, *control);
                  if (written < 0 || closed < 0)
                      capture.Throw(QStringLiteral("The transformation's output could not be written out"));
                  bytes = std::move(out.Bytes);
              });
    return bytes;
}
