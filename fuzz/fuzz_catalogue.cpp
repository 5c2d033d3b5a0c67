// Fuzzes the text catalogue. The input's first line is the active language id (as the settings
// hand it over), its second line the text ids to look up, separated by blanks, and the rest the
// content of vornlanguage.xml. The catalogue loads its language list and its text list, looks up
// the ids and so rewrites its own file with every text it had to add, then reads its text list
// again as a language switch does and looks the ids up once more.
//
// Whatever the file holds, nothing may crash. A file that loaded must load again after the
// catalogue rewrote it, with the same texts for the same ids, and every id looked up must be in
// it (the rewrite keeps everything and adds what was missing).

#include "fuzztempdir.h"

#include "xml/languagexml.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace {

struct Catalogue {
    explicit Catalogue(const QString& languageId)
        : Xml(languageId, FuzzTempDir()) {
        LanguageXml = &Xml;
    }
    ~Catalogue() { LanguageXml = nullptr; }
    TVornLanguageXml Xml;
};

QStringList LanguageNames(const TVornLanguageXml& catalogue) {
    QStringList names;
    if (catalogue.Languages) {
        for (const TVornXmlNode* node = catalogue.Languages->First.get(); node; node = node->Next.get())
            names << node->Id + u'=' + node->Name;
    }
    return names;
}

bool HoldsText(const TVornLanguageXml& catalogue, const QString& id) {
    if (!catalogue.Texts)
        return false;
    for (const TVornXmlNode* node = catalogue.Texts->First.get(); node; node = node->Next.get()) {
        if (node->Id == id)
            return true;
    }
    return false;
}

// The second line's ids; the program's own ids are upper-case ASCII, but a "nameid" of the file
// can be any attribute text, so the ids keep whatever characters an XML text can hold.
QStringList Ids(const QByteArray& line) {
    QStringList ids;
    for (const QByteArray& word : line.split(' ')) {
        QString id = QString::fromUtf8(word);
        id.removeIf([](QChar c) { return c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE; });
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype firstEnd = input.indexOf('\n');
    if (firstEnd < 0 || firstEnd > 16)
        return 0;
    const qsizetype secondEnd = input.indexOf('\n', firstEnd + 1);
    if (secondEnd < 0 || secondEnd - firstEnd > 200)
        return 0;
    const QString languageId = QString::fromUtf8(input.left(firstEnd));
    const QStringList ids = Ids(input.mid(firstEnd + 1, secondEnd - firstEnd - 1));

    ClearFuzzTempDir();
    const QString path = FuzzTempDir() + QStringLiteral("vornlanguage.xml");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(input.mid(secondEnd + 1));
    }

    QStringList texts;
    QStringList languages;
    bool loaded = false;
    {
        Catalogue first(languageId);
        loaded = first.Xml.Load(true);
        languages = LanguageNames(first.Xml);
        loaded = first.Xml.Load(false) && loaded;
        for (const QString& id : ids)
            first.Xml.LookupText(id);
        // A language switch reads the text list again, with the texts added so far.
        first.Xml.Load(false);
        for (const QString& id : ids)
            texts << first.Xml.LookupText(id);
        first.Xml.TextsXml();
    }
    if (!loaded)
        return 0;

    Catalogue second(languageId);
    if (!second.Xml.Load(true))
        FuzzFinding("the catalogue no longer loads after it rewrote its file");
    if (LanguageNames(second.Xml) != languages)
        FuzzFinding("the language list reads differently after the catalogue rewrote its file");
    if (!second.Xml.Load(false))
        FuzzFinding("the catalogue no longer loads after it rewrote its file");
    if (second.Xml.Texts) {
        for (const QString& id : ids) {
            if (!HoldsText(second.Xml, id))
                FuzzFinding("an id that was looked up is missing from the rewritten catalogue");
        }
    }
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (second.Xml.LookupText(ids[i]) != texts[i])
            FuzzFinding("a text reads differently after the catalogue rewrote its file");
    }
    return 0;
}
