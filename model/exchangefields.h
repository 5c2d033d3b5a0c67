#pragma once

// The field elements of one record element of an exchange document. A field of a record element
// R is the first element of that name below R in document order (R's own field element whenever
// R wrote one, as records write their fields before their children). All the fields a reader
// wants are found in one walk, which stops as soon as each has been found.

#include "xml/dom.h"

#include <QString>

#include <initializer_list>
#include <vector>

class TExchangeFields {
public:
    // Walks below the element for the first element of each tag; errors of the service leave
    // the fields not found so far missing.
    TExchangeFields(const DomNode& element, std::initializer_list<const char*> tags);

    // The text of the tag's element; empty text when there is none (or the tag was not asked for).
    QString Text(const char* tag) const;

private:
    struct Field {
        QLatin1String Tag;
        DomNode Element;
    };
    std::vector<Field> fields_;
};

// The first element matched by a tag path ("A/B/C": a C whose parent is a B whose parent is an A)
// in document order, or a node that is no object. The element and its named ancestors lie below
// the node; with nodeCounts the node itself may be one of them (a document's root element counts
// as below the document). The walk stops at the first match.
DomNode FirstElementByPath(const DomNode& node, const QString& path, bool nodeCounts = false);
