// The text catalogue: loading the language and text lists, looking texts up, the file extending
// itself with missing texts, load and save failures, and the texts element for reports.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "xml/languagexml.h"

namespace {

// A catalogue file in a temporary folder.
class CatalogueFile {
public:
    // A null array, the default, leaves the folder with no catalogue file, which loadFailures uses
    // for its "missing file" row; an empty but non-null array still creates an empty file.
    explicit CatalogueFile(const QByteArray& content = {}) {
        if (!content.isNull())
            Write(content);
    }
    // The folder ends in a separator, so appending a relative name such as "no/such/folder" or
    // "probe" gives a path inside the temporary folder.
    QString Folder() const { return dir_.path() + QLatin1Char('/'); }
    QString Path() const { return dir_.filePath(QStringLiteral("vornlanguage.xml")); }
    // WriteOnly truncates, so each call replaces the whole file; a failed QVERIFY here returns
    // from this helper only, though the failure is still recorded for the test.
    void Write(const QByteArray& content) const {
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A file that cannot be opened reads as an empty array, so after a failed load a missing file
    // and an empty file both compare as unchanged.
    QByteArray Read() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file as it is on disk now.
    DomDocument Reread() const {
        DomDocument doc;
        doc.loadFile(Path());
        return doc;
    }
    // The children of the text element with the id, as "NAME=text" in document order.
    QStringList TextChildren(const QString& id) const {
        const DomDocument doc = Reread();
        // The id is placed between single quotes in the query, so ids passed here must contain no
        // quote.
        const DomNode text = doc.selectSingleNode(QStringLiteral("//text[@id='%1']").arg(id));
        QStringList children;
        // A missing text element gives an empty list, so a check on it fails by comparison instead
        // of touching a null node.
        if (!text.isObject())
            return children;
        const DomNodeList list = text.childNodes();
        for (int i = 0; i < list.length(); ++i)
            children << list.item(i).baseName() + QLatin1Char('=') + list.item(i).text();
        return children;
    }

private:
    QTemporaryDir dir_;
};

// Every catalogue built here declares ENG and NLD, so tests can load with NLD active; an empty
// texts argument leaves the file with no texts element at all.
QByteArray Catalogue(const QByteArray& texts) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vornlanguage>\n"
           "  <languages>\n    <language id=\"ENG\" name=\"English\"/>\n"
           "    <language id=\"NLD\" name=\"Nederlands\"/>\n  </languages>\n" +
           texts + "\n</vornlanguage>\n";
}

// Follows Next from the given node until nullptr, collecting each Id; a null first node gives an
// empty list. It serves both language chains and text chains.
QStringList ChainIds(const TVornXmlNode* first) {
    QStringList ids;
    for (const TVornXmlNode* node = first; node != nullptr; node = node->Next.get())
        ids << node->Id;
    return ids;
}

} // namespace

class TestLanguageXml : public QObject {
    Q_OBJECT

private slots:
    void languageList();
    void existingTextsAreReadWithoutWriting();
    void missingIdIsAddedOnce();
    void textWithOnlyEnglish();
    void englishActiveWithoutEnglishChild();
    void blankTextCountsAsMissing();
    void idsCompareExactlyAndFirstDuplicateWins();
    void textsElementWithoutChildren();
    void noTextsElement();
    void loadFailures_data();
    void loadFailures();
    void failedLoadKeepsTheLists();
    void entitiesAreRefused();
    void catalogueElementBelowTheRoot();
    void unwritableFileKeepsAdditionsInMemory();
    void unwritableFolderWhileLoading();
    void textsXml();
    void rewrittenFileIsUtf8AndIndented();
    void otherChildNodesOfTexts();
};

void TestLanguageXml::languageList() {
    // The first languages element carries an id, a child that is no language element, and a
    // language with both nameid and name; a second languages element follows, and the texts hold
    // the FRENCH id that nameid points to.
    const CatalogueFile file("<vornlanguage><languages id=\"L\"><language id=\"ENG\" name=\" English \"/>"
                             "<other id=\"X\"/><language id=\"FRA\" nameid=\"FRENCH\" name=\"Ignored\"/>"
                             "</languages><languages><language id=\"DEU\"/></languages>"
                             "<texts><text id=\"FRENCH\"><ENG>French</ENG></text></texts></vornlanguage>");
    const QByteArray before = file.Read();
    TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
    // Load(true) reads only the language list, so Texts stays null even though the file has a
    // texts element.
    QVERIFY(catalogue.Load(true));
    QVERIFY(catalogue.Languages);
    QCOMPARE(catalogue.Languages->Id, QStringLiteral("L"));
    QCOMPARE(ChainIds(catalogue.Languages->First.get()), (QStringList{"ENG", "FRA"}));
    // The name attribute " English " comes back trimmed.
    QCOMPARE(catalogue.Languages->First->Name, QStringLiteral("English"));
    // No text list yet: a nameid stands for itself, and lookups change nothing.
    QCOMPARE(catalogue.Languages->First->Next->Name, QStringLiteral("FRENCH"));
    QCOMPARE(ChainIds(catalogue.Languages->Next.get()),
             QStringList{QString()}); // a further languages element
    QVERIFY(!catalogue.Texts);
    // With no text list, a lookup returns the id itself, and the byte comparison below shows
    // nothing was written.
    QCOMPARE(catalogue.LookupText(QStringLiteral("OPEN")), QStringLiteral("OPEN"));
    QCOMPARE(file.Read(), before);
    QVERIFY(catalogue.ErrorText.isEmpty());
}

void TestLanguageXml::existingTextsAreReadWithoutWriting() {
    const CatalogueFile file(
        Catalogue("<texts><text id=\"OPEN\"><ENG> Open </ENG><NLD>Openen</NLD></text>"
                  "<text id=\"M3H\" name=\"n\"><ENG>m³/h</ENG><NLD>m³/h</NLD></text></texts>"));
    const QByteArray before = file.Read();
    // A fresh catalogue is loaded for each language on the same file; every id already has text in
    // both languages, so neither the loads nor the lookups may write, as the byte comparison after
    // the loop checks.
    for (const auto& [language, open] : {std::pair{"ENG", "Open"}, std::pair{"NLD", "Openen"}}) {
        TVornLanguageXml catalogue(QString::fromLatin1(language), file.Folder());
        QVERIFY(catalogue.Load(false));
        // The ENG child " Open " is read as "Open", so stored text is trimmed.
        QCOMPARE(catalogue.LookupText(QStringLiteral("OPEN")), QString::fromLatin1(open));
        QCOMPARE(catalogue.LookupText(QStringLiteral("M3H")), QStringLiteral("m³/h"));
        // The extra name attribute on M3H does not affect reading, and the chain keeps file order.
        QCOMPARE(ChainIds(catalogue.Texts->First.get()), (QStringList{"OPEN", "M3H"}));
    }
    QCOMPARE(file.Read(), before);
}

void TestLanguageXml::missingIdIsAddedOnce() {
    const CatalogueFile file(
        Catalogue("<texts><text id=\"OPEN\"><ENG>Open</ENG><NLD>Openen</NLD></text></texts>"));
    TVornLanguageXml catalogue(QStringLiteral("NLD"), file.Folder());
    QVERIFY(catalogue.Load(false));
    // A missing id is returned as itself and written to the file as a new text whose only child is
    // named after the active language, NLD here, not ENG.
    QCOMPARE(catalogue.LookupText(QStringLiteral("NEW_ID")), QStringLiteral("NEW_ID"));
    QCOMPARE(file.TextChildren(QStringLiteral("NEW_ID")), QStringList{"NLD=NEW_ID"});
    const DomDocument written = file.Reread();
    const DomNodeList texts = written.getElementsByTagName(QStringLiteral("texts/text"));
    // Two text elements: OPEN, then the new one appended after it.
    QCOMPARE(texts.length(), 2);
    QCOMPARE(texts.item(1).getAttribute(QStringLiteral("id")).value(), QStringLiteral("NEW_ID"));

    // The second lookup finds the text and writes nothing.
    file.Write("marker");
    QCOMPARE(catalogue.LookupText(QStringLiteral("NEW_ID")), QStringLiteral("NEW_ID"));
    QCOMPARE(file.Read(), QByteArray("marker"));
    // The addition also sits at the end of the in-memory chain, which is why the second lookup
    // finds it.
    QCOMPARE(ChainIds(catalogue.Texts->First.get()), (QStringList{"OPEN", "NEW_ID"}));
}

void TestLanguageXml::textWithOnlyEnglish() {
    const CatalogueFile file(Catalogue("<texts><text id=\"SAVE\"><ENG>Save</ENG></text>"
                                       "<text id=\"OPEN\"><ENG>Open</ENG><NLD>Openen</NLD></text></texts>"));
    TVornLanguageXml catalogue(QStringLiteral("NLD"), file.Folder());
    QVERIFY(catalogue.Load(false));
    // Reading the list already recorded the English text under the active language.
    QCOMPARE(file.TextChildren(QStringLiteral("SAVE")), (QStringList{"ENG=Save", "NLD=Save"}));
    // The lookup answers with that copied English text.
    QCOMPARE(catalogue.LookupText(QStringLiteral("SAVE")), QStringLiteral("Save"));
    // A text that already has its NLD child is left as it is.
    QCOMPARE(file.TextChildren(QStringLiteral("OPEN")), (QStringList{"ENG=Open", "NLD=Openen"}));
}

void TestLanguageXml::englishActiveWithoutEnglishChild() {
    const CatalogueFile file(Catalogue("<texts><text id=\"OPEN\"><NLD>Openen</NLD></text></texts>"));
    TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
    QVERIFY(catalogue.Load(false));
    // With ENG active and no English text to copy, loading appends an empty ENG child.
    QCOMPARE(file.TextChildren(QStringLiteral("OPEN")), (QStringList{"NLD=Openen", "ENG="}));
    // The empty child counts as missing: the id is returned and a second ENG child holding it is
    // appended, while the empty one stays.
    QCOMPARE(catalogue.LookupText(QStringLiteral("OPEN")), QStringLiteral("OPEN"));
    QCOMPARE(file.TextChildren(QStringLiteral("OPEN")), (QStringList{"NLD=Openen", "ENG=", "ENG=OPEN"}));

    // Next time the second English child, which holds text, is the one read.
    TVornLanguageXml again(QStringLiteral("ENG"), file.Folder());
    QVERIFY(again.Load(false));
    QCOMPARE(again.LookupText(QStringLiteral("OPEN")), QStringLiteral("OPEN"));
    // The second load adds nothing, because the second ENG child now holds text.
    QCOMPARE(file.TextChildren(QStringLiteral("OPEN")), (QStringList{"NLD=Openen", "ENG=", "ENG=OPEN"}));
}

void TestLanguageXml::blankTextCountsAsMissing() {
    const CatalogueFile file(
        Catalogue("<texts><text id=\"OPEN\"><ENG>Open</ENG><NLD> \t </NLD></text></texts>"));
    TVornLanguageXml catalogue(QStringLiteral("NLD"), file.Folder());
    QVERIFY(catalogue.Load(false));
    // A whitespace-only NLD child counts as missing, so the lookup falls back to the English
    // "Open".
    QCOMPARE(catalogue.LookupText(QStringLiteral("OPEN")), QStringLiteral("Open"));
    // The blank child is kept, and the fallback text is appended after it as another NLD child.
    QCOMPARE(file.TextChildren(QStringLiteral("OPEN")), (QStringList{"ENG=Open", "NLD= \t ", "NLD=Open"}));
}

void TestLanguageXml::idsCompareExactlyAndFirstDuplicateWins() {
    const CatalogueFile file(Catalogue("<texts><text id=\"OPEN\"><ENG>Open</ENG></text>"
                                       "<text id=\"DUP\"><ENG>first</ENG></text>"
                                       "<text id=\"DUP\"><ENG>second</ENG></text></texts>"));
    TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
    QVERIFY(catalogue.Load(false));
    // With two DUP elements, the first in file order answers.
    QCOMPARE(catalogue.LookupText(QStringLiteral("DUP")), QStringLiteral("first"));
    // Ids compare case-sensitively: "open" does not match OPEN, so it is treated as missing and
    // returned as itself.
    QCOMPARE(catalogue.LookupText(QStringLiteral("open")), QStringLiteral("open"));
    QCOMPARE(catalogue.LookupText(QStringLiteral("OPEN")), QStringLiteral("Open"));
    // The lower-case id is written as a text of its own, apart from OPEN.
    QCOMPARE(file.TextChildren(QStringLiteral("open")), QStringList{"ENG=open"});
}

void TestLanguageXml::textsElementWithoutChildren() {
    const CatalogueFile file(Catalogue("<texts/>"));
    TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
    QVERIFY(catalogue.Load(false));
    QVERIFY(catalogue.Texts);
    // An empty texts element still gives a Texts list, only with no first entry, so lookups can
    // add to it.
    QVERIFY(!catalogue.Texts->First);
    QCOMPARE(catalogue.LookupText(QStringLiteral("A")), QStringLiteral("A"));
    QCOMPARE(catalogue.LookupText(QStringLiteral("B")), QStringLiteral("B"));
    // The repeated A is found in memory, so only two text elements end up in the file.
    QCOMPARE(catalogue.LookupText(QStringLiteral("A")), QStringLiteral("A"));
    QCOMPARE(ChainIds(catalogue.Texts->First.get()), (QStringList{"A", "B"}));
    QCOMPARE(file.Reread().getElementsByTagName(QStringLiteral("texts/text")).length(), 2);
    QCOMPARE(file.TextChildren(QStringLiteral("A")), QStringList{"ENG=A"});
}

void TestLanguageXml::noTextsElement() {
    const CatalogueFile file(Catalogue(QByteArray()));
    const QByteArray before = file.Read();
    TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
    QVERIFY(catalogue.Load(false));
    // With no texts element, Texts stays null; lookups have no list to add to, TextsXml is empty
    // and the file keeps its bytes.
    QVERIFY(!catalogue.Texts);
    QCOMPARE(catalogue.LookupText(QStringLiteral("OPEN")), QStringLiteral("OPEN"));
    QCOMPARE(catalogue.TextsXml(), QString());
    QCOMPARE(file.Read(), before);
}

void TestLanguageXml::loadFailures_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("not well-formed") << Catalogue("<texts><text id=\"A\"></texts>");
    // The root name is compared exactly, so "vornlanguages" and a name that differs only in case
    // both fail.
    QTest::newRow("root of another name") << QByteArray("<vornlanguages><texts/></vornlanguages>");
    QTest::newRow("name differs in case") << QByteArray("<VornLanguage><texts/></VornLanguage>");
}

void TestLanguageXml::loadFailures() {
    QFETCH(QByteArray, content);
    const CatalogueFile file(content);
    // Both load modes must fail with the same message and leave both lists null.
    for (const bool languageList : {true, false}) {
        TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
        QVERIFY(!catalogue.Load(languageList));
        QCOMPARE(catalogue.ErrorText, QStringLiteral("File ") + file.Path() +
                                          QStringLiteral(" is not a valid vornlanguage file!"));
        QVERIFY(!catalogue.Languages);
        QVERIFY(!catalogue.Texts);
    }
    // A failed load neither creates the missing file nor rewrites the others.
    QCOMPARE(file.Read(), content.isNull() ? QByteArray() : content);
}

void TestLanguageXml::failedLoadKeepsTheLists() {
    const CatalogueFile file(Catalogue("<texts><text id=\"OPEN\"><ENG>Open</ENG></text></texts>"));
    TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
    QVERIFY(catalogue.Load(true));
    QVERIFY(catalogue.Load(false));
    // The file is broken only after both lists have been loaded from the valid version.
    file.Write("<broken");
    QVERIFY(!catalogue.Load(true));
    QVERIFY(!catalogue.Load(false));
    // The language list from the earlier Load(true) is still there.
    QCOMPARE(ChainIds(catalogue.Languages->First.get()), (QStringList{"ENG", "NLD"}));
    QCOMPARE(catalogue.LookupText(QStringLiteral("OPEN")), QStringLiteral("Open"));
    // A missing text cannot go into the empty document; the broken file is left as it is.
    QCOMPARE(catalogue.LookupText(QStringLiteral("NEW")), QStringLiteral("NEW"));
    QCOMPARE(file.Read(), QByteArray("<broken"));
}

// A catalogue declares no entities: one that does is refused whole, before any text is read
// (entities expand at every read, so a small file could stand for gigabytes), and left unchanged.
void TestLanguageXml::entitiesAreRefused() {
    const QByteArray content = "<?xml version=\"1.0\"?>\n<!DOCTYPE vornlanguage [<!ENTITY t \"Open\">]>\n"
                               "<vornlanguage><languages><language id=\"ENG\" name=\"&t;\"/></languages>"
                               "<texts><text id=\"OPEN\"><ENG>&t;&t;</ENG></text></texts></vornlanguage>\n";
    const CatalogueFile file(content);
    // Both load modes refuse the file with the same entity message and leave both lists null.
    for (const bool languageList : {true, false}) {
        TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
        QVERIFY(!catalogue.Load(languageList));
        QCOMPARE(catalogue.ErrorText,
                 QStringLiteral("File ") + file.Path() +
                     QStringLiteral(" declares entities (<!ENTITY>), which a vornlanguage "
                                    "file may not hold"));
        QVERIFY(!catalogue.Languages);
        QVERIFY(!catalogue.Texts);
    }
    QCOMPARE(file.Read(), content);
}

void TestLanguageXml::catalogueElementBelowTheRoot() {
    const CatalogueFile file("<wrapper><x/><vornlanguage><texts><text id=\"A\"><ENG>a</ENG></text></texts>"
                             "</vornlanguage><vornlanguage><texts><text id=\"A\"><ENG>b</ENG></text></texts>"
                             "</vornlanguage></wrapper>");
    TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
    // The catalogue element need not be the root: the x sibling is skipped, and of the two
    // catalogue elements the first answers, so A reads "a".
    QVERIFY(catalogue.Load(false));
    QCOMPARE(catalogue.LookupText(QStringLiteral("A")), QStringLiteral("a"));
}

void TestLanguageXml::unwritableFileKeepsAdditionsInMemory() {
    const CatalogueFile file(Catalogue("<texts><text id=\"OPEN\"><ENG>Open</ENG></text></texts>"));
    const QByteArray before = file.Read();
    TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
    QVERIFY(catalogue.Load(false));
    const QString gone = file.Folder() + QStringLiteral("no/such/folder");
    // SetFolder points the catalogue at a folder that does not exist, so every later write must
    // fail.
    catalogue.SetFolder(gone);
    // FilePath joins the folder and the file name with a slash, since gone has no trailing one.
    QCOMPARE(catalogue.FilePath(), gone + QStringLiteral("/vornlanguage.xml"));
    QCOMPARE(catalogue.LookupText(QStringLiteral("NEW")), QStringLiteral("NEW"));
    // The failed write sets ErrorText naming the path, yet the lookup still returns the id.
    QVERIFY(catalogue.ErrorText.contains(catalogue.FilePath()));
    QCOMPARE(catalogue.LookupText(QStringLiteral("NEW")), QStringLiteral("NEW"));
    // The addition stays in memory, so the second lookup finds NEW and adds it only once.
    QCOMPARE(ChainIds(catalogue.Texts->First.get()), (QStringList{"OPEN", "NEW"}));
    QVERIFY(!catalogue.Save());
    // Save does not create the missing folders, and the original file keeps its bytes.
    QVERIFY(!QFileInfo::exists(file.Folder() + QStringLiteral("no")));
    QCOMPARE(file.Read(), before);

    TVornLanguageXml never(QStringLiteral("ENG"), file.Folder());
    QVERIFY(!never.Save()); // nothing loaded: nothing to write
    // Without a loaded document the save error names the default file path.
    QCOMPARE(never.ErrorText, QStringLiteral("Could not save vornlanguage file to ") + never.FilePath());
}

void TestLanguageXml::unwritableFolderWhileLoading() {
    const CatalogueFile file(Catalogue("<texts><text id=\"OPEN\"><ENG>Open</ENG></text></texts>"));
    const QByteArray before = file.Read();
    // Without write permission on the folder, no new file can be created there.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    QVERIFY(QFile::setPermissions(file.Folder(), readOnly));
    QFile probe(file.Folder() + QStringLiteral("probe"));
    // If the probe can still be created, for example by a user that ignores permissions, write
    // permission is restored before skipping, as it is at the end, so the temporary folder can be
    // removed.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        QFile::setPermissions(file.Folder(), readOnly | QFileDevice::WriteOwner);
        QSKIP("this user can write into a read-only folder");
    }
    TVornLanguageXml catalogue(QStringLiteral("NLD"), file.Folder());
    QVERIFY(catalogue.Load(false)); // the failed write of the English text does not fail the load
    // OPEN is answered from memory with the English text copied under NLD, though that copy could
    // not be written.
    QCOMPARE(catalogue.LookupText(QStringLiteral("OPEN")), QStringLiteral("Open"));
    QCOMPARE(catalogue.LookupText(QStringLiteral("NEW")), QStringLiteral("NEW"));
    // The failed write leaves an error in ErrorText instead of failing the lookup.
    QVERIFY(!catalogue.ErrorText.isEmpty());
    QFile::setPermissions(file.Folder(), readOnly | QFileDevice::WriteOwner);
    QCOMPARE(file.Read(), before);
}

void TestLanguageXml::textsXml() {
    const CatalogueFile file(
        Catalogue("<texts id=\"T\"><text id=\"R&amp;D\"><ENG>Café &lt;1&gt;</ENG></text></texts>"
                  "<texts><text id=\"SECOND\"/></texts>"));
    TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
    QCOMPARE(catalogue.TextsXml(), QString()); // nothing loaded
    QVERIFY(catalogue.Load(false));
    // The first texts element is the one loaded, with its id kept.
    QCOMPARE(catalogue.Texts->Id, QStringLiteral("T"));
    // The markup is returned without indentation, with escapes such as &amp; and &lt; kept, and
    // without the second texts element.
    QCOMPARE(catalogue.TextsXml(),
             QStringLiteral("<texts id=\"T\"><text id=\"R&amp;D\"><ENG>Café &lt;1&gt;</ENG></text></texts>"));
    catalogue.LookupText(QStringLiteral("NEW"));
    // TextsXml reflects additions made in memory: NEW appears as the last text.
    QVERIFY(catalogue.TextsXml().endsWith(QStringLiteral("<text id=\"NEW\"><ENG>NEW</ENG></text></texts>")));

    // The texts element counts only as a child of the catalogue element.
    const CatalogueFile nested("<vornlanguage><x><texts/></x></vornlanguage>");
    TVornLanguageXml other(QStringLiteral("ENG"), nested.Folder());
    QVERIFY(other.Load(false));
    QCOMPARE(other.TextsXml(), QString());
}

void TestLanguageXml::rewrittenFileIsUtf8AndIndented() {
    // The file declares ISO-8859-1 and mixes in bytes of that encoding, so the name and the C text
    // are readable only if the declaration is honoured.
    const CatalogueFile file("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<vornlanguage>\n<languages>"
                             "<language id=\"FRA\" name=\"Fran\xe7"
                             "ais\"/></languages>\n  <texts>\n"
                             "<text id=\"C\"><ENG>\xb0"
                             "C</ENG><FRA>\xb0"
                             "C</FRA></text>\n</texts></vornlanguage>");
    TVornLanguageXml catalogue(QStringLiteral("FRA"), file.Folder());
    // Load(true) shows the name decoded by the declared encoding; Load(false) adds nothing, since
    // C already has its FRA child.
    QVERIFY(catalogue.Load(true));
    QCOMPARE(catalogue.Languages->First->Name, QStringLiteral("Français"));
    QVERIFY(catalogue.Load(false));
    // Adding NOUVEAU forces a full rewrite of the file.
    QCOMPARE(catalogue.LookupText(QStringLiteral("NOUVEAU")), QStringLiteral("NOUVEAU"));
    const QByteArray bytes = file.Read();
    // The rewritten file declares UTF-8 and indents each level by two spaces.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vornlanguage>\n  <languages>\n"));
    QVERIFY2(bytes.contains("name=\"Fran\xc3\xa7"
                            "ais\""),
             bytes.constData());
    // The children of C, which were on one line, each get a line of their own at six spaces, and
    // the text is now stored in UTF-8.
    QVERIFY2(bytes.contains("\n    <text id=\"C\">\n      <ENG>\xc2\xb0"
                            "C</ENG>\n"),
             bytes.constData());
    // The new text holds only the active FRA child.
    QVERIFY2(
        bytes.contains("\n    <text id=\"NOUVEAU\">\n      <FRA>NOUVEAU</FRA>\n    </text>\n  </texts>\n"),
        bytes.constData());

    TVornLanguageXml again(QStringLiteral("FRA"), file.Folder());
    QVERIFY(again.Load(false));
    QCOMPARE(again.LookupText(QStringLiteral("C")), QStringLiteral("°C"));
    // Reloading the rewritten file reads the same text and writes nothing.
    QCOMPARE(file.Read(), bytes);
}

void TestLanguageXml::otherChildNodesOfTexts() {
    // Every child node of texts counts as a text; one that is no text element has no id and
    // takes no language child.
    const CatalogueFile file(Catalogue("<texts><!-- units --><text id=\"A\"><ENG>a</ENG></text>note"
                                       "<entry id=\"B\"><ENG>b</ENG></entry></texts>"));
    const QByteArray before = file.Read();
    TVornLanguageXml catalogue(QStringLiteral("ENG"), file.Folder());
    QVERIFY(catalogue.Load(false));
    // The comment and the bare text "note" become entries with empty ids, while the entry element
    // keeps its id B although it is not named text.
    QCOMPARE(ChainIds(catalogue.Texts->First.get()), (QStringList{"", "A", "", "B"}));
    QCOMPARE(catalogue.LookupText(QStringLiteral("A")), QStringLiteral("a"));
    // The lookup matches on the id alone, so B is found in the entry element.
    QCOMPARE(catalogue.LookupText(QStringLiteral("B")), QStringLiteral("b"));
    // The file stays byte-identical, so loading added no language child to the entries with empty
    // ids.
    QCOMPARE(file.Read(), before);
}

QTEST_GUILESS_MAIN(TestLanguageXml)
#include "tst_languagexml.moc"
