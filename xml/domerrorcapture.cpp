#include "xml/domerrorcapture.h"

#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>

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

} // namespace

ErrorCapture::ErrorCapture()
    : oldStructured_(xmlStructuredError)
    , oldStructuredContext_(xmlStructuredErrorContext)
    , oldGeneric_(xmlGenericError)
    , oldGenericContext_(xmlGenericErrorContext)
    , oldXsltGeneric_(xsltGenericError)
    , oldXsltGenericContext_(xsltGenericErrorContext) {
    xmlSetStructuredErrorFunc(this, &OnStructured);
    xmlSetGenericErrorFunc(this, &ErrorCapture::AddFormatted);
    xsltSetGenericErrorFunc(this, &ErrorCapture::AddFormatted);
}

ErrorCapture::~ErrorCapture() {
    xmlSetStructuredErrorFunc(oldStructuredContext_, oldStructured_);
    xmlSetGenericErrorFunc(oldGenericContext_, oldGeneric_);
    xsltSetGenericErrorFunc(oldXsltGenericContext_, oldXsltGeneric_);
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
