// The XML document service: the tag-path rule, text nodes and white space, entities, building
// documents, the error contract and the parser's refusal to load anything from outside.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "xml/attributecount.h"
#include "xml/dom.h"

#include <sys/stat.h>

namespace {

// A document with the same tags at several depths and in several branches.
const char* const TreeXml = R"(<?xml version="1.0"?>
<VORNDATA>
  <PROJECTS>
    <PROJECT name="P1">
      <NAME>P1</NAME>
      <BUILDINGS>
        <BUILDING><NAME>B1</NAME>
          <ROOMS><ROOM><NAME>R1</NAME></ROOM><ROOM><NAME>R2</NAME></ROOM></ROOMS>
        </BUILDING>
        <BUILDING><NAME>B2</NAME><ROOMS><ROOM><NAME>R3</NAME></ROOM></ROOMS></BUILDING>
      </BUILDINGS>
    </PROJECT>
    <PROJECT name="P2"><NAME>P2</NAME></PROJECT>
  </PROJECTS>
  <OTHER><PROJECT name="X"><NAME>X</NAME></PROJECT></OTHER>
  <ROOM><NAME>stray</NAME></ROOM>
  <G name="g1"><G name="g2"><G name="g3"/></G></G>
</VORNDATA>)";

// What identifies a matched element in the expectations: its "name" attribute, else its own text
// when it is a NAME, else the text of its first NAME.
QString Label(const DomNode& node) {
    // getAttribute returns std::optional, so an attribute that is present, even with an empty
    // value, is taken ahead of any NAME element.
    if (const auto name = node.getAttribute(QStringLiteral("name")))
        return *name;
    if (node.baseName() == QLatin1String("NAME"))
        return node.text();
    // Takes the first NAME at any depth in document order. For BUILDING B1, its own NAME comes
    // before those of its rooms. With no NAME below, item(0) is a no-object node and text() throws
    // DomError.
    return node.getElementsByTagName(QStringLiteral("NAME")).item(0).text();
}

QStringList Labels(const DomNodeList& list) {
    QStringList labels;
    for (int i = 0; i < list.length(); ++i)
        labels << Label(list.item(i));
    return labels;
}

// The first match of path in document order, or a no-object node when nothing matches.
DomNode First(const DomDocument& doc, const QString& path) {
    return doc.getElementsByTagName(path).item(0);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, so a comparison fails instead of the helper
    // throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed QVERIFY returns from this helper only and records the failure. The calling test
    // goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestDom : public QObject {
    Q_OBJECT

private slots:
    void pathRule_data();
    void pathRule();
    void invalidPathThrows();
    void whiteSpaceAndTextNodes();
    void entitiesEscapedAndRestored();
    void attributes();
    void buildingDocuments();
    void appendChildRefusals();
    void noObjectThrows();
    void nodesKeepTheirDocumentAlive();
    void loadFailuresThrowAndLeaveNoRoot();
    void noExternalEntityOrDtdIsLoaded();
    void encodings();
    void saveWritesUtf8AndRefusesEmptyDocuments();
    void saveFailureKeepsTheOldFile();
    void selectSingleNode();
    void attributeCap_data();
    void attributeCap();
    void onlySmallRegularFilesAreLoaded();
};

// Each row gives a context and a path, and expects the labels of the matches in document order.
void TestDom::pathRule_data() {
    // When the context is empty, the path is applied from the document. Otherwise it is applied
    // from the first element that the context path matches.
    QTest::addColumn<QString>("context"); // path of the context element from the document, or ""
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("full path from the document") << ""
                                                 << "VORNDATA/PROJECTS/PROJECT" << QStringList{"P1", "P2"};
    QTest::newRow("single name at any depth") << ""
                                              << "PROJECT" << QStringList{"P1", "P2", "X"};
    // The NAME of P1 comes first, then B1 with rooms R1 and R2, then B2 with R3, then P2, then X
    // under OTHER, and last the stray ROOM's name.
    QTest::newRow("document order across depths")
        << ""
        << "NAME" << QStringList{"P1", "B1", "R1", "R2", "B2", "R3", "P2", "X", "stray"};
    // The stray ROOM directly under VORNDATA is left out, because its parent is not ROOMS.
    QTest::newRow("parent name must match") << ""
                                            << "ROOMS/ROOM" << QStringList{"R1", "R2", "R3"};
    QTest::newRow("path in another branch") << ""
                                            << "BUILDING/NAME" << QStringList{"B1", "B2"};
    QTest::newRow("from an element") << "VORNDATA/PROJECTS/PROJECT"
                                     << "BUILDINGS/BUILDING" << QStringList{"B1", "B2"};
    QTest::newRow("from a building") << "BUILDINGS/BUILDING"
                                     << "ROOMS/ROOM" << QStringList{"R1", "R2"};
    // From P1's PROJECT element, the step PROJECT must match a descendant. The context itself does
    // not count, so nothing is found.
    QTest::newRow("ancestors must lie below the context") << "VORNDATA/PROJECTS/PROJECT"
                                                          << "PROJECT/NAME" << QStringList{};
    // Every G whose parent is a G matches: g2 under g1, and g3 under g2.
    QTest::newRow("same tag nested") << ""
                                     << "G/G" << QStringList{"g2", "g3"};
    QTest::newRow("same tag nested three deep") << ""
                                                << "G/G/G" << QStringList{"g3"};
    // From g1, a single name matches descendants g2 and g3 but never the context element itself.
    QTest::newRow("nested from the outer one") << "G"
                                               << "G" << QStringList{"g2", "g3"};
    QTest::newRow("names are case-sensitive") << ""
                                              << "project" << QStringList{};
    // ROOM is never a child of PROJECTS, so the result is an empty list, not an error.
    QTest::newRow("no match") << ""
                              << "PROJECTS/ROOM" << QStringList{};
}

void TestDom::pathRule() {
    QFETCH(QString, context);
    QFETCH(QString, path);
    QFETCH(QStringList, expected);
    DomDocument doc;
    doc.loadXml(QString::fromUtf8(TreeXml));
    const DomNodeList list =
        context.isEmpty() ? doc.getElementsByTagName(path) : First(doc, context).getElementsByTagName(path);
    QCOMPARE(Labels(list), expected);
    // An index at length or below zero gives a no-object node rather than throwing.
    QVERIFY(!list.item(list.length()).isObject());
    QVERIFY(!list.item(-1).isObject());
}

void TestDom::invalidPathThrows() {
    DomDocument doc;
    doc.loadXml(QStringLiteral("<a><b/></a>"));
    // Rejected in turn: an empty path, an empty step between slashes, a leading slash and a
    // trailing slash.
    for (const char* path : {"", "a//b", "/b", "a/"})
        QVERIFY_THROWS_EXCEPTION(DomError, doc.getElementsByTagName(QString::fromLatin1(path)));
}

void TestDom::whiteSpaceAndTextNodes() {
    DomDocument doc;
    // White space alone between elements is dropped. A text containing other characters is kept
    // whole, leading new line included. The children are therefore b, the text, c, d and e; the
    // blanks after c and the tab before e disappear.
    doc.loadXml(QStringLiteral(
        "<a>\n  <b>x</b>\n  text <c/>  \n  <d>   </d>\t<e xml:space=\"preserve\"> <f/> </e></a>"));
    const DomNodeList children = doc.documentElement().childNodes();
    QCOMPARE(children.length(), 5);
    QCOMPARE(children.item(0).baseName(), QStringLiteral("b"));
    QVERIFY(children.item(1).isText());
    QCOMPARE(children.item(1).text(), QStringLiteral("\n  text "));
    QCOMPARE(children.item(1).baseName(), QString());
    QCOMPARE(children.item(2).baseName(), QStringLiteral("c"));
    // White space that is an element's whole content is text, not layout.
    const DomNode d = children.item(3);
    QCOMPARE(d.childNodes().length(), 1);
    QCOMPARE(d.text(), QStringLiteral("   "));
    // xml:space="preserve" keeps both single spaces around f, giving three children.
    QCOMPARE(children.item(4).childNodes().length(), 3);
    // The root's text joins all descendant texts in document order: "x", then "\n  text ", then
    // the three spaces of d, then the two spaces of e, which leaves six spaces after "text".
    QCOMPARE(doc.documentElement().text(), QStringLiteral("x\n  text      "));
}

void TestDom::entitiesEscapedAndRestored() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("e.xml"));
    DomDocument doc;
    // Named entities and decimal and hexadecimal character references are all resolved on reading.
    doc.loadXml(QStringLiteral("<a t=\"&lt;&amp;&quot;&gt;\">x &amp; y &lt;z&gt; &#233;&#x20AC;</a>"));
    const DomNode a = doc.documentElement();
    QCOMPARE(a.getAttribute(QStringLiteral("t")).value(), QStringLiteral("<&\">"));
    QCOMPARE(a.text(), QStringLiteral("x & y <z> é€"));

    a.setAttribute(QStringLiteral("q"), QStringLiteral("\"R&D\" <1>"));
    a.appendChild(doc.createNode(QStringLiteral("r")))
        .appendChild(doc.createTextNode(QStringLiteral("a<b&c>d")));
    // Serialising escapes the quote, ampersand and angle brackets in the attribute value, and the
    // ampersand and angle brackets in text.
    const QString xml = a.xml();
    QVERIFY2(xml.contains(QStringLiteral("q=\"&quot;R&amp;D&quot; &lt;1&gt;\"")), qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral("<r>a&lt;b&amp;c&gt;d</r>")), qPrintable(xml));

    // A save and reload round trip must give back the original characters in both the attribute
    // and the text.
    doc.save(path);
    DomDocument back;
    back.loadFile(path);
    QCOMPARE(back.documentElement().getAttribute(QStringLiteral("q")).value(), QStringLiteral("\"R&D\" <1>"));
    QCOMPARE(First(back, QStringLiteral("r")).text(), QStringLiteral("a<b&c>d"));
    // The root's text now joins its original text with that of the appended r.
    QCOMPARE(back.documentElement().text(), QStringLiteral("x & y <z> é€a<b&c>d"));
}

void TestDom::attributes() {
    DomDocument doc;
    doc.loadXml(QStringLiteral("<a id=\"1\" empty=\"\" xml:lang=\"nl\">t</a>"));
    const DomNode a = doc.documentElement();
    QCOMPARE(a.getAttribute(QStringLiteral("id")), std::optional<QString>(QStringLiteral("1")));
    // An attribute present with an empty value is an engaged optional holding an empty string,
    // unlike a missing one.
    QCOMPARE(a.getAttribute(QStringLiteral("empty")), std::optional<QString>(QString()));
    QCOMPARE(a.getAttribute(QStringLiteral("missing")), std::nullopt);
    // Attribute names are case-sensitive.
    QCOMPARE(a.getAttribute(QStringLiteral("ID")), std::nullopt);
    QCOMPARE(a.getAttribute(QStringLiteral("xml:lang")), std::optional<QString>(QStringLiteral("nl")));
    a.setAttribute(QStringLiteral("id"), QStringLiteral("2"));
    QCOMPARE(a.getAttribute(QStringLiteral("id")), std::optional<QString>(QStringLiteral("2")));
    // Setting an existing name replaces its value instead of adding a second attribute.
    QCOMPARE(a.xml().count(QStringLiteral("id=")), 1);

    const DomNode text = a.childNodes().item(0);
    // Only elements have attributes, so both reading and writing one on a text node throw.
    QVERIFY_THROWS_EXCEPTION(DomError, text.getAttribute(QStringLiteral("id")));
    QVERIFY_THROWS_EXCEPTION(DomError, text.setAttribute(QStringLiteral("id"), QStringLiteral("x")));
    // Names must be valid XML names; a space or an empty name is refused.
    QVERIFY_THROWS_EXCEPTION(DomError, a.setAttribute(QStringLiteral("two words"), QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(DomError, a.setAttribute(QString(), QStringLiteral("x")));
    // A control character could be written but never read back: refused.
    QVERIFY_THROWS_EXCEPTION(DomError, a.setAttribute(QStringLiteral("c"), QStringLiteral("a\x01")));
}

void TestDom::buildingDocuments() {
    DomDocument doc;
    // A new document has no root, so documentElement returns a no-object node.
    QVERIFY(!doc.documentElement().isObject());
    const DomNode root = doc.appendChild(doc.createNode(QStringLiteral("root")));
    QCOMPARE(doc.documentElement(), root);
    // A document takes a single root, and appending a second throws.
    QVERIFY_THROWS_EXCEPTION(DomError, doc.appendChild(doc.createNode(QStringLiteral("second"))));

    // createNode gives a node of this document that stays outside the tree, and out of its XML,
    // until it is appended.
    const DomNode loose = doc.createNode(QStringLiteral("child"));
    QVERIFY(!doc.xml().contains(QStringLiteral("child")));
    const DomNode inserted = root.appendChild(loose);
    // appendChild returns the node that was appended, so a handle taken before and one taken after
    // compare equal.
    QCOMPARE(inserted, loose);
    QCOMPARE(inserted.parentNode(), root);
    // Two text nodes side by side stay two nodes, and both handles stay usable.
    const DomNode t1 = inserted.appendChild(doc.createTextNode(QStringLiteral("ab")));
    const DomNode t2 = inserted.appendChild(doc.createTextNode(QString()));
    const DomNode t3 = inserted.appendChild(doc.createTextNode(QStringLiteral("cd")));
    QCOMPARE(inserted.childNodes().length(), 3);
    QCOMPARE(t1.text() + t2.text() + t3.text(), QStringLiteral("abcd"));
    QCOMPARE(inserted.text(), QStringLiteral("abcd"));
    QCOMPARE(inserted.xml(), QStringLiteral("<child>abcd</child>"));

    // A node of the tree moves when appended elsewhere.
    const DomNode other = root.appendChild(doc.createNode(QStringLiteral("other")));
    // Appending a node that is already in the tree detaches it from its old parent. root keeps
    // only other, and child moves beneath it.
    other.appendChild(inserted);
    QCOMPARE(root.childNodes().length(), 1);
    QCOMPARE(root.xml(), QStringLiteral("<root><other><child>abcd</child></other></root>"));

    // Created and never appended: freed with the document (checked by the sanitizer build).
    doc.createNode(QStringLiteral("orphan")).appendChild(doc.createTextNode(QStringLiteral("x")));

    // Refused names: an empty one, one with spaces, and one that starts with a digit.
    QVERIFY_THROWS_EXCEPTION(DomError, doc.createNode(QString()));
    QVERIFY_THROWS_EXCEPTION(DomError, doc.createNode(QStringLiteral("E N G")));
    QVERIFY_THROWS_EXCEPTION(DomError, doc.createNode(QStringLiteral("1abc")));
    // Refused texts: one with a control character, and a lone surrogate that has no UTF-8 form.
    QVERIFY_THROWS_EXCEPTION(DomError, doc.createTextNode(QStringLiteral("bell\x07")));
    QVERIFY_THROWS_EXCEPTION(DomError, doc.createTextNode(QString(QChar(0xD800))));
}

void TestDom::appendChildRefusals() {
    DomDocument doc;
    doc.loadXml(QStringLiteral("<a><b><c/></b>text</a>"));
    DomDocument otherDoc;
    otherDoc.loadXml(QStringLiteral("<z/>"));
    const DomNode a = doc.documentElement();
    const DomNode b = First(doc, QStringLiteral("b"));
    const DomNode c = First(doc, QStringLiteral("c"));
    const DomNode text = a.childNodes().item(1);
    // Refused in turn: a node of another document, a node appended to itself, an ancestor appended
    // to its own descendant, a child appended to a text node, and a no-object node.
    QVERIFY_THROWS_EXCEPTION(DomError, a.appendChild(otherDoc.createNode(QStringLiteral("x"))));
    QVERIFY_THROWS_EXCEPTION(DomError, b.appendChild(b));
    QVERIFY_THROWS_EXCEPTION(DomError, c.appendChild(a));
    QVERIFY_THROWS_EXCEPTION(DomError, text.appendChild(doc.createNode(QStringLiteral("x"))));
    QVERIFY_THROWS_EXCEPTION(DomError, a.appendChild(DomNode()));
    // After every refusal the tree is unchanged.
    QCOMPARE(a.xml(), QStringLiteral("<a><b><c/></b>text</a>"));
}

void TestDom::noObjectThrows() {
    const DomNode none;
    QVERIFY(!none.isObject());
    QVERIFY(!none.isElement());
    QVERIFY(!none.isText());
    DomDocument doc;
    // Every call on a node that holds no object throws DomError, and so does appending such a node
    // to a document.
    const std::vector<std::function<void()>> calls = {
        [&] { none.childNodes(); },
        [&] { none.getElementsByTagName(QStringLiteral("a")); },
        [&] { none.selectSingleNode(QStringLiteral("a")); },
        [&] { none.parentNode(); },
        [&] { none.baseName(); },
        [&] { none.nodeName(); },
        [&] { none.text(); },
        [&] { none.xml(); },
        [&] { none.getAttribute(QStringLiteral("a")); },
        [&] { none.setAttribute(QStringLiteral("a"), QStringLiteral("b")); },
        [&] { none.appendChild(doc.createNode(QStringLiteral("a"))); },
        [&] { doc.appendChild(none); },
    };
    for (const auto& call : calls)
        QVERIFY_THROWS_EXCEPTION(DomError, call());
    // A default list is empty, and indexing it gives a no-object node instead of throwing.
    QCOMPARE(DomNodeList().length(), 0);
    QVERIFY(!DomNodeList().item(0).isObject());
}

// Nodes and lists taken from a document stay readable after it loads another text and after it is
// destroyed.
void TestDom::nodesKeepTheirDocumentAlive() {
    DomNode kept;
    DomNodeList list;
    {
        DomDocument doc;
        doc.loadXml(QStringLiteral("<a><b>one</b><b>two</b></a>"));
        kept = First(doc, QStringLiteral("b"));
        list = doc.getElementsByTagName(QStringLiteral("b"));
        // Replacing the tree does not touch a node taken from the earlier tree.
        doc.loadXml(QStringLiteral("<c/>"));
        QCOMPARE(kept.text(), QStringLiteral("one"));
        QCOMPARE(doc.documentElement().baseName(), QStringLiteral("c"));
    }
    QCOMPARE(kept.text(), QStringLiteral("one"));
    QCOMPARE(list.item(1).text(), QStringLiteral("two"));
    // The old tree's parent links still work after the document is gone.
    QCOMPARE(kept.parentNode().baseName(), QStringLiteral("a"));
}

// Each failing load must throw a DomError with a non-empty message and leave the document without
// a root. The earlier <old/> is discarded, not kept.
void TestDom::loadFailuresThrowAndLeaveNoRoot() {
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.xml"));
    WriteAll(broken, "<a><b></a>");
    const QString empty = dir.filePath(QStringLiteral("empty.xml"));
    WriteAll(empty, "");

    const std::vector<std::pair<QString, std::function<void(DomDocument&)>>> cases = {
        {QStringLiteral("not well-formed text"),
         [](DomDocument& d) {
             d.loadXml(QStringLiteral("<a><b></a>"));
         }},
        {QStringLiteral("empty text"),
         [](DomDocument& d) {
             d.loadXml(QString());
         }},
        {QStringLiteral("two roots"),
         [](DomDocument& d) {
             d.loadXml(QStringLiteral("<a/><b/>"));
         }},
        {QStringLiteral("missing file"),
         [&](DomDocument& d) {
             d.loadFile(dir.filePath(QStringLiteral("missing.xml")));
         }},
        {QStringLiteral("broken file"),
         [&](DomDocument& d) {
             d.loadFile(broken);
         }},
        {QStringLiteral("empty file"),
         [&](DomDocument& d) {
             d.loadFile(empty);
         }},
    };
    for (const auto& [name, load] : cases) {
        DomDocument doc;
        // A loaded root beforehand shows that a failure clears what was already there.
        doc.loadXml(QStringLiteral("<old/>"));
        QString message;
        try {
            load(doc);
        } catch (const DomError& error) {
            message = QString::fromUtf8(error.what());
        }
        QVERIFY2(!message.isEmpty(), qPrintable(name));
        QVERIFY2(!doc.documentElement().isObject(), qPrintable(name));
        QCOMPARE(doc.getElementsByTagName(QStringLiteral("old")).length(), 0);
    }
}

void TestDom::noExternalEntityOrDtdIsLoaded() {
    QTemporaryDir dir;
    WriteAll(dir.filePath(QStringLiteral("secret.txt")), "SECRET");
    WriteAll(dir.filePath(QStringLiteral("ext.dtd")),
             "<!ATTLIST a x CDATA \"fromdtd\">\n<!ENTITY inner \"SECRET\">\n");
    // A file URI to the temporary folder, so a parser that resolved external references would find
    // the files written above.
    const QString uri = QUrl::fromLocalFile(dir.path()).toString();

    const QStringList documents = {
        // External general entity.
        QStringLiteral("<!DOCTYPE a [<!ENTITY e SYSTEM \"%1/secret.txt\">]><a>[&e;]</a>").arg(uri),
        // External DTD subset with a default attribute.
        QStringLiteral("<!DOCTYPE a SYSTEM \"%1/ext.dtd\"><a>[]</a>").arg(uri),
        // External parameter entity pulled into the internal subset.
        QStringLiteral("<!DOCTYPE a [<!ENTITY % p SYSTEM \"%1/ext.dtd\"> %p;]><a>[]</a>").arg(uri),
    };
    for (const QString& text : documents) {
        const QString path = dir.filePath(QStringLiteral("doc.xml"));
        WriteAll(path, text.toUtf8());
        DomDocument doc;
        try {
            doc.loadFile(path);
        } catch (const DomError&) {
            continue; // refusing the document altogether is safe as well
        }
        const DomNode a = doc.documentElement();
        // SECRET is in the file, not in the document, so seeing it would mean an external file had
        // been read.
        QVERIFY2(!a.text().contains(QStringLiteral("SECRET")), qPrintable(text));
        QVERIFY2(!doc.xml().contains(QStringLiteral("SECRET")), qPrintable(text));
        // The default attribute x is declared only in ext.dtd, so its absence shows that the
        // external DTD was not read.
        QCOMPARE(a.getAttribute(QStringLiteral("x")), std::nullopt);
    }

    // An internal entity is fine and reads as its text.
    DomDocument doc;
    // An entity declared in the internal subset is expanded in place.
    doc.loadXml(QStringLiteral("<!DOCTYPE a [<!ENTITY co \"Quendal\">]><a>&co; BV</a>"));
    QCOMPARE(doc.documentElement().text(), QStringLiteral("Quendal BV"));
}

void TestDom::encodings() {
    QTemporaryDir dir;
    const QString latin1 = dir.filePath(QStringLiteral("latin1.xml"));
    // loadFile follows the declared encoding, so the single byte 0xE9 reads as é under ISO-8859-1.
    WriteAll(latin1, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xe9</a>");
    DomDocument doc;
    doc.loadFile(latin1);
    QCOMPARE(doc.documentElement().text(), QStringLiteral("café"));

    const QString bom = dir.filePath(QStringLiteral("bom.xml"));
    // A UTF-8 byte order mark is accepted, and the two bytes after the tag read as one é.
    WriteAll(bom, "\xef\xbb\xbf<a>\xc3\xa9</a>");
    doc.loadFile(bom);
    QCOMPARE(doc.documentElement().text(), QStringLiteral("é"));

    // A text is characters already: its declaration does not change how it is read.
    doc.loadXml(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>café m³/h</a>"));
    QCOMPARE(doc.documentElement().text(), QStringLiteral("café m³/h"));
}

// save writes UTF-8 with its own declaration, whatever the loaded declaration said, and indents
// nested elements.
void TestDom::saveWritesUtf8AndRefusesEmptyDocuments() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xml"));
    DomDocument doc;
    doc.loadXml(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><b>°C</b><c>x</c></a>"));
    doc.save(path);
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The ISO-8859-1 declaration was ignored on saving: ° is written as its two UTF-8 bytes.
    QVERIFY(bytes.contains("<b>\xc2\xb0"
                           "C</b>"));
    QVERIFY2(bytes.contains("\n  <c>x</c>\n"), bytes.constData()); // indented

    DomDocument empty;
    // A document without a root cannot be saved, both when new and after a failed load has cleared
    // it. Neither attempt changes the file that is already there.
    QVERIFY_THROWS_EXCEPTION(DomError, empty.save(path));
    try {
        empty.loadXml(QStringLiteral("<broken"));
    } catch (const DomError&) {
    }
    QVERIFY_THROWS_EXCEPTION(DomError, empty.save(path));
    QCOMPARE(ReadAll(path), bytes);
}

void TestDom::saveFailureKeepsTheOldFile() {
    QTemporaryDir dir;
    DomDocument doc;
    doc.loadXml(QStringLiteral("<a/>"));
    const QString inMissingFolder = dir.filePath(QStringLiteral("no/such/folder/out.xml"));
    // A missing folder is not created. The save throws and the folder "no" never appears.
    QVERIFY_THROWS_EXCEPTION(DomError, doc.save(inMissingFolder));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
    // A folder in the way of the file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.xml")));
    // A folder with the target's name makes the save throw, and that folder stays as it was.
    QVERIFY_THROWS_EXCEPTION(DomError, doc.save(dir.filePath(QStringLiteral("taken.xml"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.xml"))).isDir());
    try {
        doc.save(inMissingFolder);
    } catch (const DomError& error) {
        // The error message names the path that could not be written.
        QVERIFY(QString::fromUtf8(error.what()).contains(inMissingFolder));
    }
}

void TestDom::selectSingleNode() {
    DomDocument doc;
    doc.loadXml(QStringLiteral("<vornlanguage><texts id=\"1\"/><texts id=\"2\"/><x><texts id=\"3\"/></x>"
                               "</vornlanguage>"));
    // A path from the document starts with the root's name, and the first match in document order
    // is taken, here id 1.
    const DomNode texts = doc.selectSingleNode(QStringLiteral("vornlanguage/texts"));
    QCOMPARE(texts.getAttribute(QStringLiteral("id")).value(), QStringLiteral("1"));
    QVERIFY(!doc.selectSingleNode(QStringLiteral("vornlanguage/languages")).isObject());
    // Unlike getElementsByTagName, a single name here does not match at any depth.
    QVERIFY(!doc.selectSingleNode(QStringLiteral("texts")).isObject());
    // From an element, the path is relative to it.
    QCOMPARE(
        doc.documentElement().selectSingleNode(QStringLiteral("x/texts")).getAttribute(QStringLiteral("id")),
        std::optional<QString>(QStringLiteral("3")));
    // Malformed syntax and an expression whose result is not a node both throw.
    QVERIFY_THROWS_EXCEPTION(DomError, doc.selectSingleNode(QStringLiteral("vornlanguage/[")));
    QVERIFY_THROWS_EXCEPTION(DomError, doc.selectSingleNode(QStringLiteral("count(//texts)")));

    DomDocument empty;
    // A document without a root returns a no-object node instead of throwing.
    QVERIFY(!empty.selectSingleNode(QStringLiteral("vornlanguage/texts")).isObject());
}

namespace {

// Returns count attributes with distinct names a0, a1 and so on. Each value also holds an '=', so
// each attribute brings two '=' signs.
QByteArray Attributes(int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"v=" + QByteArray::number(i) + "\"";
    return text;
}

} // namespace

// More attributes on one element than any file of the program needs are refused before libxml2
// compares each with every other (80,000 took more than a minute): on the element itself, from
// the internal subset's defaults, or inside an entity's text.
void TestDom::attributeCap_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");
    // Exactly at the cap the file loads, and one more attribute on a nested element is refused.
    QTest::newRow("at the cap") << "<r" + Attributes(MaxAttributesPerElement) + "/>" << true;
    QTest::newRow("one more") << "<r><e" + Attributes(MaxAttributesPerElement + 1) + "/></r>" << false;
    QTest::newRow("80,000") << "<r" + Attributes(80000) + "/>" << false;
    // Equals signs outside any tag, in a comment and in text, must not count as attributes.
    QTest::newRow("equals signs in a comment and text")
        << "<r a=\"1\"><!--" + QByteArray(1000, '=') + "-->" + QByteArray(1000, '=') + "</r>" << true;
    // Replacing every '=' turns the attributes into a0 to a199 declared with CDATA defaults. The
    // element itself has only 100, but its defaults bring it to 200.
    QTest::newRow("defaults of the internal subset")
        << "<!DOCTYPE r [<!ATTLIST r" + QByteArray(Attributes(200)).replace("=", " CDATA ") + ">]><r" +
               Attributes(100) + "/>"
        << false;
    // The element with 300 attributes exists only inside the entity's text and appears when the
    // entity is expanded.
    QTest::newRow("inside an entity")
        << "<!DOCTYPE r [<!ENTITY e '<e" + QByteArray(Attributes(300)) + "/>'>]><r>&e;</r>" << false;
    // The same element as the row before, with its opening bracket and each '=' written as
    // character references.
    QTest::newRow("inside an entity by character references")
        << "<!DOCTYPE r [<!ENTITY e '&#60;e" + QByteArray(Attributes(300)).replace("=", "&#61;") +
               "/>'>]><r>&e;</r>"
        << false;
}

void TestDom::attributeCap() {
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    // Each row is written both as UTF-8 and as UTF-16 after an FF FE byte order mark, so the cap
    // holds for both byte forms.
    for (const bool utf16 : {false, true}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.xml"));
        const QString decoded = QString::fromUtf8(text);
        WriteAll(path,
                 utf16 ? QByteArray("\xFF\xFE") +
                             QByteArray(reinterpret_cast<const char*>(decoded.utf16()), decoded.size() * 2)
                       : text);
        DomDocument doc;
        QString error;
        try {
            doc.loadFile(path);
        } catch (const DomError& e) {
            error = QString::fromUtf8(e.what());
        }
        if (accepted)
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QVERIFY2(error.contains(QLatin1String("more than 256 attributes")), qPrintable(error));
    }
}

// loadFile reads a regular file only (a FIFO would wait for a writer, /dev/zero never ends) and
// only up to its limit.
void TestDom::onlySmallRegularFilesAreLoaded() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.xml"));
    // A named pipe. Opening it to read would wait for a writer.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
    const QString zero = dir.filePath(QStringLiteral("zero.xml"));
    // A symbolic link to an endless device. The expected "is not a regular file" shows that the
    // link is followed when the file type is checked.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString large = dir.filePath(QStringLiteral("large.xml"));
    // The file is 3 + 2000 + 4 = 2007 bytes, so a limit of 1000 refuses it.
    WriteAll(large, "<r>" + QByteArray(2000, 'x') + "</r>");
    const struct {
        QString Path;
        qint64 Max;
        const char* Message;
    } cases[] = {{fifo, DomDocument::DefaultMaxFileBytes, "is not a regular file"},
                 {zero, DomDocument::DefaultMaxFileBytes, "is not a regular file"},
                 {large, 1000, "is larger than 1000 bytes"}};
    for (const auto& c : cases) {
        DomDocument doc;
        QString error;
        try {
            doc.loadFile(c.Path, c.Max);
        } catch (const DomError& e) {
            error = QString::fromUtf8(e.what());
        }
        // The message must name the path that was given, together with the reason.
        QVERIFY2(error.contains(c.Path) && error.contains(QLatin1String(c.Message)), qPrintable(error));
    }
    DomDocument doc;
    // A limit equal to the size, 2007 bytes, is accepted: only a file larger than the limit is
    // refused.
    doc.loadFile(large, 2007);
    QVERIFY(doc.documentElement().isObject());
}

QTEST_GUILESS_MAIN(TestDom)
#include "tst_dom.moc"
