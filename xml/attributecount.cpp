#include "xml/attributecount.h"

#include <QByteArray>

namespace {

class AttributeScan {
public:
    explicit AttributeScan(int max)
        : max_(max) {}

    // The offset in text of the first overfull start tag, or -1.
    qsizetype Scan(QByteArrayView text, int depth) {
        const qsizetype n = text.size();
        qsizetype i = 0;
        while (i < n) {
            if (text[i] != '<') {
                ++i;
                continue;
            }
            const QByteArrayView rest = text.sliced(i);
            if (rest.startsWith("<!--")) {
                i = After(text, i + 4, "-->");
            } else if (rest.startsWith("<![CDATA[")) {
                i = After(text, i + 9, "]]>");
            } else if (rest.startsWith("<?")) {
                i = After(text, i + 2, "?>");
            } else if (rest.startsWith("</")) {
                i = After(text, i + 2, ">");
            } else if (rest.startsWith("<!ATTLIST")) {
                // Each default value is a quoted literal; they are added to every start tag of
                // their element (the scan adds all of them to every tag, an upper bound).
                const qsizetype end = DeclarationEnd(text, i + 9);
                defaults_ += Literals(text.sliced(i, end - i), depth, false);
                i = end;
            } else if (rest.startsWith("<!ENTITY")) {
                // The replacement text of an entity is parsed where the entity is used.
                const qsizetype end = DeclarationEnd(text, i + 8);
                if (Literals(text.sliced(i, end - i), depth, true) < 0)
                    return i;
                i = end;
            } else if (rest.startsWith("<!DOCTYPE")) {
                // The name and the external identifier; the internal subset's declarations
                // follow as markup of their own.
                i += 9;
                char quote = 0;
                for (; i < n; ++i) {
                    const char c = text[i];
                    if (quote != 0) {
                        if (c == quote)
                            quote = 0;
                    } else if (c == '"' || c == '\'') {
                        quote = c;
                    } else if (c == '[' || c == '>') {
                        ++i;
                        break;
                    }
                }
            } else if (rest.startsWith("<!")) {
                i = DeclarationEnd(text, i + 2);
            } else {
                const qsizetype start = i;
                int attributes = 0;
                char quote = 0;
                for (++i; i < n; ++i) {
                    const char c = text[i];
                    if (quote != 0) {
                        if (c == quote)
                            quote = 0;
                    } else if (c == '"' || c == '\'') {
                        quote = c;
                    } else if (c == '=') {
                        ++attributes;
                    } else if (c == '>') {
                        ++i;
                        break;
                    }
                }
                if (qint64(attributes) + defaults_ > max_)
                    return start;
            }
        }
        return -1;
    }

private:
    static qsizetype After(QByteArrayView text, qsizetype from, const char* end) {
        const qsizetype at = text.indexOf(QByteArrayView(end), from);
        return at < 0 ? text.size() : at + qsizetype(qstrlen(end));
    }

    // The offset after the ">" that ends a declaration, quoted literals passed by.
    static qsizetype DeclarationEnd(QByteArrayView text, qsizetype i) {
        char quote = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i + 1;
            }
        }
        return text.size();
    }

    // Counts the quoted literals of a declaration; with scan set, each literal's text (its
    // character references to ASCII resolved, as the declaration resolves them) is scanned as
    // markup too: -1 when one holds an overfull start tag.
    qint64 Literals(QByteArrayView declaration, int depth, bool scan) {
        qint64 count = 0;
        for (qsizetype i = 0; i < declaration.size(); ++i) {
            const char quote = declaration[i];
            if (quote != '"' && quote != '\'')
                continue;
            const qsizetype close = declaration.indexOf(quote, i + 1);
            const qsizetype end = close < 0 ? declaration.size() : close;
            ++count;
            if (scan && depth < 4 &&
                Scan(ResolveAsciiReferences(declaration.sliced(i + 1, end - i - 1)), depth + 1) >= 0)
                return -1;
            i = end;
        }
        return count;
    }

    static QByteArray ResolveAsciiReferences(QByteArrayView text) {
        QByteArray out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == '&' && i + 2 < text.size() && text[i + 1] == '#') {
                const qsizetype semicolon = text.indexOf(';', i + 2);
                if (semicolon > 0 && semicolon - i <= 10) {
                    QByteArrayView digits = text.sliced(i + 2, semicolon - i - 2);
                    const bool hex = digits.startsWith("x");
                    bool ok = false;
                    const uint code = (hex ? digits.sliced(1) : digits).toUInt(&ok, hex ? 16 : 10);
                    if (ok && code > 0 && code < 0x80) {
                        out += char(code);
                        i = semicolon;
                        continue;
                    }
                }
            }
            out += text[i];
        }
        return out;
    }

    const int max_;
    qint64 defaults_ = 0;
};

} // namespace

int OverfullElementLine(QByteArrayView bytes, int max) {
    // UTF-16 and UTF-32 documents hold zero bytes beside their ASCII characters.
    QByteArray narrow;
    if (bytes.first(qMin<qsizetype>(4, bytes.size())).contains('\0')) {
        narrow.reserve(bytes.size() / 2);
        for (const char c : bytes)
            if (c != 0)
                narrow += c;
        bytes = narrow;
    }
    const qsizetype at = AttributeScan(max).Scan(bytes, 0);
    if (at < 0)
        return 0;
    return int(bytes.first(at).count('\n')) + 1;
}
