#include "model/exchangefields.h"

#include <QStringList>

#include <cstring>
#include <exception>
#include <utility>

TExchangeFields::TExchangeFields(const DomNode& element, std::initializer_list<const char*> tags) {
    fields_.reserve(tags.size());
    for (const char* tag : tags)
        fields_.push_back(Field{QLatin1String(tag), DomNode()});
    size_t missing = fields_.size();
    try {
        // Depth first in document order, from the element's first child.
        DomNode node = element.firstChild();
        while (missing > 0 && node.isObject()) {
            if (node.isElement()) {
                for (Field& field : fields_) {
                    if (!field.Element.isObject() && node.hasNodeName(field.Tag)) {
                        field.Element = node;
                        --missing;
                    }
                }
                DomNode child = node.firstChild();
                if (child.isObject()) {
                    node = std::move(child);
                    continue;
                }
            }
            // The next node after this one's subtree, climbing no higher than the element.
            while (node.isObject()) {
                DomNode next = node.nextSibling();
                if (next.isObject()) {
                    node = std::move(next);
                    break;
                }
                node = node.parentNode();
                if (node == element)
                    node = DomNode();
            }
        }
    } catch (const std::exception&) {
        // What was found stays; the rest reads as missing.
    }
}

QString TExchangeFields::Text(const char* tag) const {
    for (const Field& field : fields_) {
        if (field.Tag == QLatin1String(tag)) {
            try {
                return field.Element.isElement() ? field.Element.text() : QString();
            } catch (const std::exception&) {
                return QString();
            }
        }
    }
    return QString();
}

DomNode FirstElementByPath(const DomNode& node, const QString& path, bool nodeCounts) {
    const QStringList names = path.split(u'/');
    if (!node.isObject() || names.contains(QString()))
        return DomNode();
    // One level per element whose children are being walked, with that element's name; the
    // start node's name takes part in matches only when it counts.
    struct Level {
        DomNodeList Children;
        int Index;
        QString Name;
        bool Counts;
    };
    std::vector<Level> stack;
    stack.reserve(8);
    // The element named last in the path, below elements named by the rest, innermost last.
    auto matches = [&](const QString& name) {
        if (name != names.last())
            return false;
        qsizetype level = qsizetype(stack.size()) - 1;
        for (qsizetype i = names.size() - 2; i >= 0; --i, --level) {
            if (level < 0 || !stack[size_t(level)].Counts || stack[size_t(level)].Name != names[i])
                return false;
        }
        return true;
    };
    if (nodeCounts && node.isElement() && matches(node.nodeName()))
        return node;
    stack.push_back(Level{node.childNodes(), 0, node.isElement() ? node.nodeName() : QString(), nodeCounts});
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.Index >= level.Children.length()) {
            stack.pop_back();
            continue;
        }
        const DomNode child = level.Children.item(level.Index++);
        if (!child.isElement())
            continue;
        QString name = child.nodeName();
        if (matches(name))
            return child;
        DomNodeList grandChildren = child.childNodes();
        if (grandChildren.length() > 0)
            stack.push_back(Level{std::move(grandChildren), 0, std::move(name), true});
    }
    return DomNode();
}
