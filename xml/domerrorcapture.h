#pragma once

// Collects what libxml2 and libxslt report while one call of the service runs, instead of letting
// it reach stderr, so that a DomError can carry the library's own message.

#include <libxml/xmlerror.h>

#include <QString>

namespace vornxml_detail {

class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    void Add(const QString& text);
    // A libxml2/libxslt generic error callback whose context is an ErrorCapture.
    static void AddFormatted(void* context, const char* format, ...);
    // The collected messages, or the fallback when nothing was reported.
    QString Message(const QString& fallback) const;
    // Throws DomError with Message(fallback).
    [[noreturn]] void Throw(const QString& fallback) const;

private:
    QString text_;
    xmlStructuredErrorFunc oldStructured_;
    void* oldStructuredContext_;
    xmlGenericErrorFunc oldGeneric_;
    void* oldGenericContext_;
    ErrorCapture* previous_; // the capture of an enclosing call on this thread
};

} // namespace vornxml_detail
