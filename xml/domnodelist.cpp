/*
 * Keeps the nodes with the document data they belong to; item() wraps one as a DomNode sharing
 * that data.
 */
#include "xml/domnodelist.h"

#include "xml/domdocdata.h"

DomNodeList::DomNodeList(std::shared_ptr<vornxml_detail::DomDocData> doc, std::vector<_xmlNode*> nodes)
    : doc_(std::move(doc))
    , nodes_(std::move(nodes)) {}

DomNode DomNodeList::item(int index) const {
    if (index < 0 || index >= length())
        return {};
    return vornxml_detail::DomDocData::Node(doc_, nodes_[static_cast<size_t>(index)]);
}
