#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "xml/domnode.h"

// A fixed list of nodes of one document, in document order. item() with an index outside
// 0 .. length() - 1 returns a node that is no object.
class DomNodeList {
public:
    DomNodeList() = default;

    int length() const { return static_cast<int>(nodes_.size()); }
    DomNode item(int index) const;

private:
    friend class DomNode;
    friend class DomDocument;
    DomNodeList(std::shared_ptr<vornxml_detail::DomDocData> doc, std::vector<_xmlNode*> nodes);

    std::shared_ptr<vornxml_detail::DomDocData> doc_;
    std::vector<_xmlNode*> nodes_;
};
