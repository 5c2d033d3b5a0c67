#pragma once

#include <stdexcept>
#include <string>

// The one way a failure of the XML document service reaches its callers: every call of
// DomDocument, DomNode and DomNodeList that cannot do what it was asked throws DomError. Callers
// that "fall back" catch it (or std::exception) and carry on with an empty or false result.
// what() is UTF-8 text meant for a message box.
class DomError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
