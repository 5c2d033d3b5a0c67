#include "xml/domerrorcapture.h"

#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "xml/domerror.h"

namespace vornxml_detail {

namespace {

// Messages beyond this length add nothing for the user.
constexpr qsizetype MaxMessageLength = 2000;

void OnStructured(void* context, xmlError* error) {
    if (error == nullptr || error->message == nullptr)
        return;
    QString line = QString::fromUtf8(error->message).trimmed();
    if (error->line > 0)
        line += QStringLiteral(" (line %1)").arg(error->line);
    static_cast<ErrorCapture*>(context)->Add(line + QLatin1Char('\n'));
}

// The capture of the running call on this thread. libxml2 keeps its error handlers per thread,
// but libxslt's generic error handler is one for the process: it is set once to a function that
// hands each message to the capture of the thread that reports it, so that a transformation on
// a thread of its own and a document loaded meanwhile on the window's thread keep their
// messages apart.
thread_local ErrorCapture* threadCapture = nullptr;

void OnXsltGeneric(void*, const char* format, ...) {
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (threadCapture != nullptr)
        threadCapture->Add(QString::fromUtf8(buffer));
    else
        std::fputs(buffer, stderr);
}

} // namespace

ErrorCapture::ErrorCapture()
    : oldStructured_(xmlStructuredError)
    , oldStructuredContext_(xmlStructuredErrorContext)
    , oldGeneric_(xmlGenericError)
    , oldGenericContext_(xmlGenericErrorContext)
    , previous_(threadCapture) {
    static std::once_flag once;
    std::call_once(once, [] { xsltSetGenericErrorFunc(nullptr, &OnXsltGeneric); });
    xmlSetStructuredErrorFunc(this, &OnStructured);
    xmlSetGenericErrorFunc(this, &ErrorCapture::AddFormatted);
    threadCapture = this;
}

ErrorCapture::~ErrorCapture() {
    xmlSetStructuredErrorFunc(oldStructuredContext_, oldStructured_);
    xmlSetGenericErrorFunc(oldGenericContext_, oldGeneric_);
    threadCapture = previous_;
}

void ErrorCapture::Add(const QString& text) {
    if (text_.size() < MaxMessageLength)
        text_ += text;
}

QString ErrorCapture::Message(const QString& fallback) const {
    const QString message = text_.trimmed();
    return message.isEmpty() ? fallback : message;
}

void ErrorCapture::Throw(const QString& fallback) const {
    throw DomError(Message(fallback).toStdString());
}

void ErrorCapture::AddFormatted(void* context, const char* format, ...) {
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    static_cast<ErrorCapture*>(context)->Add(QString::fromUtf8(buffer));
}

} // namespace vornxml_detail
