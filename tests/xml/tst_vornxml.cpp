// The XML node wrapper: attribute and child texts, writing elements, and chains of objects read
// from sibling elements.

#include <QTemporaryDir>
#include <QtTest>

#include "xml/languagexml.h"
#include "xml/vornxml.h"

namespace {

// Counts its living objects, so that tests see which objects a chain destroyed.
class Counted : public TVornXmlNode {
public:
    // Rises in each constructor and falls in each destructor, so it equals the number of Counted
    // objects alive; cleanup demands zero after every test, which catches a chain that leaks
    // objects or a test that keeps one past its end.
    static inline int alive = 0;
    Counted(const QString& tag, bool formsChains)
        : TVornXmlNode(tag)
        , formsChains_(formsChains) {
        ++alive;
    }
    ~Counted() override { --alive; }
    // With formsChains each sibling is another Counted of the same tag, so a chain can keep
    // growing; without it the result is null, and readChainOfAClassWithoutSiblings expects the
    // chain to end after its first object.
    std::unique_ptr<TVornXmlNode> CreateSibling() override {
        return formsChains_ ? std::make_unique<Counted>(TagName, true) : nullptr;
    }

private:
    bool formsChains_;
};

// Writes one more attribute: AppendToDom must reach it through the virtual call.
class Stamped : public TVornXmlNode {
public:
    Stamped()
        : TVornXmlNode(QStringLiteral("stamped")) {}
    bool WriteAttributes(const DomNode& element) override {
        // The base attributes come first, and the && skips the stamp when they fail; for a Stamped
        // with no Id and no Name the base writes nothing, so AppendToDom yields <stamped
        // stamp="1"/> only if it calls this override.
        return TVornXmlNode::WriteAttributes(element) &&
               SetAttributeText(element, QStringLiteral("stamp"), "1");
    }
};

// The result of loadXml is not checked, so each test's literal must be well-formed XML for its
// checks to mean anything.
DomDocument Load(const QString& text) {
    DomDocument doc;
    doc.loadXml(text);
    return doc;
}

// Follows Next until a null pointer, so a null chain gives an empty list, which the readChain rows
// use for a chain that came back null.
QStringList Ids(const TVornXmlNode* first) {
    QStringList ids;
    for (const TVornXmlNode* node = first; node != nullptr; node = node->Next.get())
        ids << node->Id;
    return ids;
}

} // namespace

class TestVornXml : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void trimBlanks();
    void attributeTexts();
    void childTexts();
    void setAttributeText();
    void addTextElement();
    void readAttributesResolvesNameId();
    void writeAttributesAndAppendToDom();
    void readChain_data();
    void readChain();
    void readChainOfAClassWithoutSiblings();
    void appendToChain();
    void longChainsNeedNoDeepStack();
};

void TestVornXml::cleanup() {
    QCOMPARE(Counted::alive, 0);
    // LanguageXml is reset because readAttributesResolvesNameId points it at a catalogue on its
    // own stack, which is gone once that test returns.
    LanguageXml = nullptr;
}

void TestVornXml::trimBlanks() {
    // Leading space, tab, CR, LF and U+0001 and trailing U+001F all go, while the space between a
    // and b stays; a string of blanks only becomes empty.
    QCOMPARE(TrimBlanks(QStringLiteral(" \t\r\n\x01 a b \x1f ")), QStringLiteral("a b"));
    QCOMPARE(TrimBlanks(QStringLiteral("   ")), QString());
    // Only blanks and control characters go; a no-break space is text.
    QCOMPARE(TrimBlanks(QString(QChar(0xA0)) + "x"), QString(QChar(0xA0)) + "x");
}

void TestVornXml::attributeTexts() {
    // The id value "  OPEN \t" comes back trimmed to OPEN; an empty attribute, a missing one, a
    // text node and a null node all give empty text.
    const DomDocument doc = Load(QStringLiteral("<a id=\"  OPEN \t\" empty=\"\">text</a>"));
    const DomNode a = doc.documentElement();
    QCOMPARE(GetAttributeText(a, QStringLiteral("id")), QStringLiteral("OPEN"));
    QCOMPARE(GetAttributeText(a, QStringLiteral("empty")), QString());
    QCOMPARE(GetAttributeText(a, QStringLiteral("missing")), QString());
    QCOMPARE(GetAttributeText(a.childNodes().item(0), QStringLiteral("id")), QString()); // a text node
    QCOMPARE(GetAttributeText(DomNode(), QStringLiteral("id")), QString());
}

void TestVornXml::childTexts() {
    // ENG occurs twice and DEU three times, the last two blank or empty; FRA carries a namespace
    // prefix, and ITA sits one level down inside x.
    const DomDocument doc = Load(QStringLiteral(
        "<t><ENG> first </ENG><NLD>eerste</NLD><ENG>second</ENG><DEU>zweite</DEU><DEU>  </DEU><DEU/>"
        "<p:FRA xmlns:p=\"urn:p\">deux</p:FRA><x><ITA>nested</ITA></x></t>"));
    const DomNode t = doc.documentElement();
    QCOMPARE(GetChildText(t, QStringLiteral("ENG")), QStringLiteral("second"));
    QCOMPARE(GetChildText(t, QStringLiteral("NLD")), QStringLiteral("eerste"));
    // The last child that holds text wins; blank or empty ones after it do not.
    QCOMPARE(GetChildText(t, QStringLiteral("DEU")), QStringLiteral("zweite"));
    QCOMPARE(GetChildText(t, QStringLiteral("FRA")), QStringLiteral("deux")); // name without prefix
    QCOMPARE(GetChildText(t, QStringLiteral("ITA")), QString());              // children only
    QCOMPARE(GetChildText(t, QStringLiteral("eng")), QString());              // case-sensitive
    QCOMPARE(GetChildText(DomNode(), QStringLiteral("ENG")), QString());
}

void TestVornXml::setAttributeText() {
    const DomDocument doc = Load(QStringLiteral("<a/>"));
    const DomNode a = doc.documentElement();
    // An empty value writes no attribute and still returns true, here and on the null node below;
    // a second value replaces the first, leaving one id.
    QVERIFY(SetAttributeText(a, QStringLiteral("id"), QString()));
    QCOMPARE(a.xml(), QStringLiteral("<a/>"));
    QVERIFY(SetAttributeText(a, QStringLiteral("id"), QStringLiteral("X")));
    QVERIFY(SetAttributeText(a, QStringLiteral("id"), QStringLiteral("Y")));
    QCOMPARE(a.xml(), QStringLiteral("<a id=\"Y\"/>"));
    // A name with a space, or a value for a null node, makes it return false.
    QVERIFY(!SetAttributeText(a, QStringLiteral("bad name"), QStringLiteral("X")));
    QVERIFY(!SetAttributeText(DomNode(), QStringLiteral("id"), QStringLiteral("X")));
    QVERIFY(SetAttributeText(DomNode(), QStringLiteral("id"), QString()));
}

void TestVornXml::addTextElement() {
    DomDocument doc = Load(QStringLiteral("<t/>"));
    const DomNode t = doc.documentElement();
    // The & in R&D is escaped as &amp; when the element is written out.
    QVERIFY(AddTextElement(&doc, t, QStringLiteral("ENG"), QStringLiteral("R&D")));
    QVERIFY(AddTextElement(&doc, t, QStringLiteral("NLD"), QString()));
    QCOMPARE(t.xml(), QStringLiteral("<t><ENG>R&amp;D</ENG><NLD></NLD></t>"));
    QCOMPARE(t.childNodes().item(1).childNodes().length(), 1); // the empty text node is there
    // Each of these fails without adding a child: a tag with spaces, a null parent, no document,
    // and a parent that is the text node inside ENG; the count of two children below confirms it.
    QVERIFY(!AddTextElement(&doc, t, QStringLiteral("E N G"), QStringLiteral("x")));
    QVERIFY(!AddTextElement(&doc, DomNode(), QStringLiteral("ENG"), QStringLiteral("x")));
    QVERIFY(!AddTextElement(nullptr, t, QStringLiteral("ENG"), QStringLiteral("x")));
    QVERIFY(!AddTextElement(&doc, t.childNodes().item(0).childNodes().item(0), QStringLiteral("ENG"), "x"));
    QCOMPARE(t.childNodes().length(), 2);
}

void TestVornXml::readAttributesResolvesNameId() {
    const DomDocument doc =
        Load(QStringLiteral("<l><language id=\" NLD \" nameid=\"DUTCH\" name=\"Ignored\"/>"
                            "<language id=\"ENG\" name=\" English \"/></l>"));
    const DomNodeList languages = doc.getElementsByTagName(QStringLiteral("language"));
    TVornXmlNode node(QStringLiteral("language"));

    // Without a catalogue the id stands for the name.
    node.ReadFromDom(languages.item(0));
    QCOMPARE(node.Id, QStringLiteral("NLD"));
    // With nameid present, the name attribute Ignored is never taken, and the nameid DUTCH itself
    // becomes the name.
    QCOMPARE(node.Name, QStringLiteral("DUTCH"));

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("vornlanguage.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A catalogue with one text, DUTCH, whose ENG translation is Dutch; the catalogue is made for
    // ENG and reads from this folder.
    file.write("<vornlanguage><texts><text id=\"DUTCH\"><ENG>Dutch</ENG></text></texts></vornlanguage>");
    file.close();
    TVornLanguageXml catalogue(QStringLiteral("ENG"), dir.path());
    LanguageXml = &catalogue;
    node.ReadFromDom(languages.item(0));
    QCOMPARE(node.Name, QStringLiteral("DUTCH")); // no text list loaded yet
    // Only after Load does the nameid resolve through the catalogue, giving Dutch.
    QVERIFY(catalogue.Load(false));
    node.ReadFromDom(languages.item(0));
    QCOMPARE(node.Name, QStringLiteral("Dutch"));
    // This language has no nameid, so its name attribute is taken, trimmed, even with a catalogue
    // set.
    node.ReadFromDom(languages.item(1));
    QCOMPARE(node.Id, QStringLiteral("ENG"));
    QCOMPARE(node.Name, QStringLiteral("English"));
}

void TestVornXml::writeAttributesAndAppendToDom() {
    DomDocument doc = Load(QStringLiteral("<root/>"));
    const DomNode root = doc.documentElement();
    TVornXmlNode empty(QStringLiteral("item"));
    // An object with no Id and no Name writes no attributes and still succeeds.
    QVERIFY(empty.WriteAttributes(root));
    QCOMPARE(root.xml(), QStringLiteral("<root/>"));

    TVornXmlNode node(QStringLiteral("item"));
    node.Id = QStringLiteral("A1");
    node.Name = QStringLiteral("Hall \"East\"");
    const DomNode appended = node.AppendToDom(&doc, root);
    QCOMPARE(appended.parentNode(), root);
    // Id and Name become the id and name attributes, with the quotes in the name escaped as
    // &quot;.
    QCOMPARE(appended.xml(), QStringLiteral("<item id=\"A1\" name=\"Hall &quot;East&quot;\"/>"));

    Stamped stamped;
    QCOMPARE(stamped.AppendToDom(&doc, root).xml(), QStringLiteral("<stamped stamp=\"1\"/>"));

    // Each failure returns a node that is not an object: a null parent, a null document, item(5)
    // when root holds only two children, and a tag with a space; root still has only item and
    // stamped afterwards.
    QVERIFY(!node.AppendToDom(&doc, DomNode()).isObject());
    QVERIFY(!node.AppendToDom(nullptr, root).isObject());
    QVERIFY(!node.AppendToDom(&doc, appended.parentNode().childNodes().item(5)).isObject());
    TVornXmlNode badTag(QStringLiteral("no tag"));
    QVERIFY(!badTag.AppendToDom(&doc, root).isObject());
    QCOMPARE(root.childNodes().length(), 2);
}

void TestVornXml::readChain_data() {
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("expected"); // ids of the chain; empty: null and destroyed

    // The seven children of p, by index: item 1, text, other, item 2, comment, sub holding item
    // deep, item 3; only item children of p itself join the chain.
    const QString mixed = QStringLiteral("<p><item id=\"1\"/>text<other id=\"x\"/><item id=\"2\"/><!-- c -->"
                                         "<sub><item id=\"deep\"/></sub><item id=\"3\"/></p>");
    QTest::newRow("every matching child in order") << mixed << 0 << QStringList{"1", "2", "3"};
    // Start 1 is the text node, so reading begins with the next matching child, item 2.
    QTest::newRow("from a start index") << mixed << 1 << QStringList{"2", "3"};
    QTest::newRow("start index at the last child") << mixed << 6 << QStringList{"3"};
    // Seven is the count of children, so no child is left to read.
    QTest::newRow("start index at the number of children") << mixed << 7 << QStringList{};
    QTest::newRow("start index past the children") << mixed << 50 << QStringList{};
    // An items element and a text node reading item do not match the tag name.
    QTest::newRow("no child of the tag name") << "<p><other/><items/>item</p>" << 0 << QStringList{};
    QTest::newRow("no children") << "<p/>" << 0 << QStringList{};
}

void TestVornXml::readChain() {
    QFETCH(QString, xml);
    QFETCH(int, start);
    QFETCH(QStringList, expected);
    const DomDocument doc = Load(xml);
    std::unique_ptr<TVornXmlNode> chain =
        ReadChain(std::make_unique<Counted>(QStringLiteral("item"), true), doc.documentElement(), start);
    // alive equal to the expected count shows that the chain owns every object and, when nothing
    // matched, that the seed object passed in was destroyed.
    QCOMPARE(Ids(chain.get()), expected);
    QCOMPARE(Counted::alive, static_cast<int>(expected.size()));
    chain.reset();
    QCOMPARE(Counted::alive, 0);

    // A null parent or a null seed gives a null chain.
    QVERIFY(!ReadChain(std::make_unique<Counted>(QStringLiteral("item"), true), DomNode(), 0));
    QVERIFY(!ReadChain(nullptr, doc.documentElement(), 0));
}

void TestVornXml::readChainOfAClassWithoutSiblings() {
    const DomDocument doc = Load(QStringLiteral("<p><item id=\"1\"/><item id=\"2\"/></p>"));
    auto chain =
        ReadChainAs(std::make_unique<Counted>(QStringLiteral("item"), false), doc.documentElement(), 0);
    // Both items match, but the class forms no siblings, so the chain stops at the first and the
    // second item is not read.
    QCOMPARE(Ids(chain.get()), QStringList{"1"});
    QCOMPARE(Counted::alive, 1);
}

void TestVornXml::appendToChain() {
    auto first = std::make_unique<Counted>(QStringLiteral("item"), true);
    first->Id = QStringLiteral("1");
    for (const char* id : {"2", "3"}) {
        auto next = std::make_unique<Counted>(QStringLiteral("item"), true);
        next->Id = QString::fromLatin1(id);
        TVornXmlNode* raw = next.get();
        QCOMPARE(AppendToChain(first.get(), std::move(next)), raw);
    }
    // Appending to first each time still gives the order 1, 2, 3, so each new object goes to the
    // end of the chain, and its own pointer comes back.
    QCOMPARE(Ids(first.get()), (QStringList{"1", "2", "3"}));
    // Destroying the first object frees the other two, as the count of zero shows.
    first.reset();
    QCOMPARE(Counted::alive, 0);
}

void TestVornXml::longChainsNeedNoDeepStack() {
    // Far more objects than a recursion of one call per object could survive.
    constexpr int count = 200000;
    QString xml = QStringLiteral("<p>");
    xml.reserve(count * 16);
    for (int i = 0; i < count; ++i)
        xml += QStringLiteral("<item id=\"%1\"/>").arg(i);
    xml += QStringLiteral("</p>");
    const DomDocument doc = Load(xml);
    auto chain = ReadChain(std::make_unique<Counted>(QStringLiteral("item"), true), doc.documentElement(), 0);
    QCOMPARE(Counted::alive, count);
    // The last object is found with a loop, and its id 199999 shows that every item was read in
    // document order.
    TVornXmlNode* last = chain.get();
    while (last->Next)
        last = last->Next.get();
    QCOMPARE(last->Id, QString::number(count - 1));
    // Destroying the chain is tested too: all 200000 objects must go.
    chain.reset();
    QCOMPARE(Counted::alive, 0);
}

QTEST_GUILESS_MAIN(TestVornXml)
#include "tst_vornxml.moc"
