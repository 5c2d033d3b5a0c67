// The shipped catalogue: every language has a real text for every id the program looks up, so
// no user of any language ever sees a raw id, and every message format takes exactly one
// argument.

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "xml/languagexml.h"

namespace {

// Caption marks a text shown as it stands, so it must hold no '%' at all. Format marks a text used
// as a message format, so it must hold exactly one '%', and that one must begin "%s".
enum Use { Caption, Format };

// Pairs a text id with the way the program uses its text. The tests compare the id as an exact,
// case-sensitive string against the ids in the file.
struct LookedUpId {
    const char* id;
    Use use;
};

// Every text id the program looks up. A new id goes into this table together with its texts in
// every language of resources/vornlanguage.xml. Format: used as a message format with one "%s".
const LookedUpId LookedUpIds[] = {
    {"TEMP_UNIT", Caption},
    {"LANGUAGE", Caption},
    {"FLOW_UNIT", Caption},
    {"BUILDING", Caption},
    {"BUILDING_NAME_NOT_UNIQUE", Format},
    {"CANCEL", Caption},
    {"CHANGES_SAVED_TO_HDD", Format},
    {"CHECK_CASE_TWIN", Format},
    {"CHECK_DATA_FILE_MISSING", Format},
    {"CHECK_FEW_LINES", Format},
    {"CHECK_FILE_TOO_LARGE", Format},
    {"CHECK_LINE_TOO_LONG", Format},
    {"CHECK_LINE_NOT_XML", Format},
    {"CHECK_LIST_REPEAT", Format},
    {"CHECK_NAME_NOT_FOLDER", Format},
    {"CHECK_NAME_NOT_SAVED", Format},
    {"CHECK_NAME_TOO_LONG", Format},
    {"CHECK_NAME_NOT_UTF8", Caption},
    {"CHECK_NOT_A_NUMBER", Format},
    {"CHECK_NO_PROBLEMS", Format},
    {"CHECK_PROBLEMS_FOUND", Format},
    {"CHECK_ROOM_NAME", Format},
    {"CHECK_SAME_TIME", Format},
    {"CHECK_TOO_MANY_CHILDREN", Format},
    {"CHECK_UNREADABLE", Format},
    {"CLIENT", Caption},
    {"CLONE", Caption},
    {"CLOSE", Caption},
    {"CONFIRM", Caption},
    {"DATABASE_FANPOSITIONS", Caption},
    {"DATABASE_GRILLEPOSITIONS", Caption},
    {"DATABASE_GRILLESITUATIONS", Caption},
    {"DATABASE_GRILLETYPES", Caption},
    {"DATABASE_ROOMTYPES", Caption},
    {"DATE", Caption},
    {"DEFAULT_GRILLE", Caption},
    {"DELETE", Caption},
    {"DELETE_BUILDING_CONFIRMATION", Format},
    {"DELETE_ITEM_CONFIRMATION", Format},
    {"DELETE_PROJECT_CONFIRMATION", Format},
    {"DESIGN", Caption},
    {"DESIGN_FLOW", Caption},
    {"DESIGN_FLOW_INVALID", Format},
    {"EDIT", Caption},
    {"EDIT_FANPOSITION", Caption},
    {"EDIT_GRILLEPOSITION", Caption},
    {"EDIT_GRILLESITUATION", Caption},
    {"EDIT_GRILLETYPE", Caption},
    {"EDIT_ROOMTYPE", Caption},
    {"END_WITHOUT_STORAGE_CONFIRMATION", Caption},
    {"EXECUTED_BY", Caption},
    {"EXHAUST", Caption},
    {"EXPORT", Caption},
    {"EXPORT_TEXT_NOT_XML", Format},
    {"EXPORT_FILE_NOT_READ", Format},
    {"LOGO_LEFT_OUT", Format},
    {"REPORT_FILE_NOT_READ", Format},
    {"REPORT_STYLE_SHEET_TOO_MUCH_MEMORY", Format},
    {"FAN_POSITION_IN", Caption},
    {"FAN_POSITION_OUT", Caption},
    {"FAN_TYPE", Caption},
    {"GRILLE", Caption},
    {"GRILLE_POSITION", Caption},
    {"GRILLE_SITUATION", Caption},
    {"GRILLE_TYPE", Caption},
    {"HELP", Caption},
    {"HELP_NOT_FOUND", Format},
    {"HELP_NOT_OPENED", Format},
    {"IMPORT", Caption},
    {"IMPORT_ENTITIES_DECLARED", Caption},
    {"IMPORT_NUMBER_NOT_STORABLE", Format},
    {"IMPORT_TOO_MANY_RECORDS", Format},
    {"INITIALIZING_SDCARD_FAILED", Format},
    {"ITEM_NAME", Caption},
    {"ITEM_NAME_NOT_UNIQUE", Format},
    {"LOGO_SUBTITLE", Caption},
    {"MEASURED", Caption},
    {"MEASURED_FLOW", Caption},
    {"MEASURED_TEMP", Caption},
    {"MOVE_DOWN", Caption},
    {"MOVE_UP", Caption},
    {"MOVE_ROOM_DOWN", Caption},
    {"MOVE_ROOM_UP", Caption},
    {"NEW", Caption},
    {"NO", Caption},
    {"NUMBER_OF_GRILLES_IN", Caption},
    {"NUMBER_OF_GRILLES_OUT", Caption},
    {"NUMBER_OF_ROOMS", Caption},
    {"OK", Caption},
    {"OPEN", Caption},
    {"OUTPUT_NOT_OPENED", Format},
    {"POSITION", Caption},
    {"PRINT", Caption},
    {"PROJECT", Caption},
    {"PROJECT_NAME_NOT_UNIQUE", Format},
    {"PROJECT_NUMBER", Caption},
    {"REALY_WANT_TO_DELETE_GRILLE", Format},
    {"REALY_WANT_TO_DELETE_ROOM", Format},
    {"REMARKS", Caption},
    {"RESULT", Caption},
    {"ROOM", Caption},
    {"ROOMS_AND_GRILLES", Caption},
    {"ROOM_TYPE", Caption},
    {"SAVE", Caption},
    {"SAVE_YOUR_CHANGES", Format},
    {"SELECT_BUIDLING", Caption},
    {"SELECT_BUIDLINGS", Caption},
    {"SELECT_HDD_CONFIRMATION", Format},
    {"SELECT_PROJECT", Caption},
    {"SELECT_SDCARD", Caption},
    {"SELECT_SDCARD_CONFIRMATION", Format},
    {"SELECT_SDCARD_TEXT", Caption},
    {"SHOW_TEMP", Caption},
    {"SITUATION", Caption},
    {"STORAGE_NOT_READABLE", Format},
    {"SUPPLY", Caption},
    {"THIS_COMPUTER", Caption},
    {"TOTAL_EXHAUST", Caption},
    {"TOTAL_SUPPLY", Caption},
    {"TYPE", Caption},
    {"UNITS", Caption},
    {"VORN_NUMBER", Caption},
    {"YES", Caption},
    {"M3H", Caption},
    {"LPS", Caption},
    {"CFM", Caption},
    {"C", Caption},
    {"F", Caption},
    {"SAVE_FAILED", Format},
    {"SAVE_FOLDER_NAME_UNREADABLE", Format},
    {"SAVE_FOLDER_NOT_READ", Format},
    {"SAVE_FOLDER_NOT_REMOVED", Format},
    {"SAVE_NAME_NOT_FOLDER", Format},
    {"SAVE_NAME_TOO_LONG", Format},
    {"SAVE_NO_ROOM", Format},
    {"SAVE_NO_ROOM_FREE", Format},
    {"SAVE_TOO_MANY_RECORDS", Format},
    {"REPORT_FAILED", Format},
    {"REPORT_NOT_A_FILE", Format},
    {"REPORT_OUTPUT_TOO_LARGE", Format},
    {"REPORT_STYLE_SHEET_TOO_SLOW", Format},
    // Looked up by the shipped style sheets vornhtm.xsl and vornxls.xsl in the report document.
    {"ADJUSTMENT", Caption},
    {"DESIGN_OF_MEASURED", Caption},
    {"LEGEND_SUMS", Caption},
    {"MEASURED_AGAINST_DESIGN", Caption},
    {"NO_GRILLES", Caption},
    {"TARGET_FLOW", Caption},
    {"DEVIATION", Caption},
    {"DIFFERENCE", Caption},
    {"GRILLES_MEASURED", Caption},
    {"MEASUREMENT_REPORT", Caption},
    {"NOT_MEASURED", Caption},
    {"OF", Caption},
    {"SUMMARY", Caption},
    {"TOLERANCE", Caption},
    {"TOO_HIGH", Caption},
    {"TOO_LOW", Caption},
    {"VERDICT", Caption},
    {"WITHIN_TOLERANCE", Caption},
};

// Built by joining the compile-time VORNIX_PROGRAM_DIR macro with the file name as string
// literals. everyTextOfTheFileIsInEveryLanguage reads this path directly. The other tests read the
// copy that initTestCase makes.
const QString ShippedCatalogue = QStringLiteral(VORNIX_PROGRAM_DIR "/vornlanguage.xml");

} // namespace

// Qt Test calls initTestCase first and then each private slot in order of declaration. Every test
// except everyTextOfTheFileIsInEveryLanguage depends on the copy that initTestCase puts in
// folder_.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void languages();
    void everyLanguageHasEveryText();
    void everyTextOfTheFileIsInEveryLanguage();
    void formatsTakeOneArgument();
    void unitTexts();

private:
    // Holds the copy of the catalogue. The folder and everything in it are removed when the test
    // object is destroyed.
    QTemporaryDir dir_;
    // Ends in a slash, because the copy's path is built as folder_ followed directly by the file
    // name.
    QString folder_;
};

void TestCatalogue::initTestCase() {
    // Read from a copy, so that no test run can change the shipped file.
    folder_ = dir_.path() + QLatin1Char('/');
    // QFile::copy refuses to overwrite, which is not an issue in a fresh temporary folder. If this
    // check fails, Qt Test skips every other test, because they all need the copy.
    QVERIFY(QFile::copy(ShippedCatalogue, folder_ + TVornLanguageXml::FileName));
}

void TestCatalogue::languages() {
    TVornLanguageXml catalogue(QStringLiteral("ENG"), folder_);
    // On failure, the loader's ErrorText becomes the failure message.
    QVERIFY2(catalogue.Load(true), qPrintable(catalogue.ErrorText));
    QStringList languages;
    // Walks the singly linked list of languages from First through each Next until null. Each
    // entry is collected as "Id=Name", for example "ENG=English", so the order, the codes and the
    // shown names are all checked at once.
    for (const TVornXmlNode* node = catalogue.Languages->First.get(); node != nullptr;
         node = node->Next.get())
        languages << node->Id + QLatin1Char('=') + node->Name;
    // The extra parentheses keep the commas inside the braces from being split into separate macro
    // arguments.
    QCOMPARE(languages, (QStringList{"ENG=English", "NLD=Nederlands", "DEU=Deutsch", "FRA=Français"}));
}

void TestCatalogue::everyLanguageHasEveryText() {
    QFile shipped(folder_ + TVornLanguageXml::FileName);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // The bytes of the copy before any loading. They are compared at the end to show that nothing
    // was written back to the file.
    const QByteArray before = shipped.readAll();
    for (const char* language : {"ENG", "NLD", "DEU", "FRA"}) {
        TVornLanguageXml catalogue(QString::fromLatin1(language), folder_);
        QVERIFY(catalogue.Load(false));
        for (const LookedUpId& entry : LookedUpIds) {
            const QString id = QString::fromLatin1(entry.id);
            const TVornXmlNode* node = catalogue.Texts->First.get();
            // Linear search of the loaded texts list for the id. A null node means the language
            // lacks the id, and the failure names that id.
            while (node != nullptr && node->Id != id)
                node = node->Next.get();
            QVERIFY2(node != nullptr, qPrintable(id));
            // The file's own text in this language, not a fallback.
            const QString text =
                GetChildText(static_cast<const TVornText*>(node)->Node, QString::fromLatin1(language));
            // A failure message such as "DEU CANCEL". The const char* is joined with the QString
            // built from " " and the id.
            QVERIFY2(!text.isEmpty(), qPrintable(language + (" " + id)));
            // LookupText must return exactly the file's text, not a substitute.
            QCOMPARE(catalogue.LookupText(id), text);
        }
    }
    // Complete in every language: loading and looking up added nothing to the file.
    shipped.seek(0);
    QCOMPARE(shipped.readAll(), before);
}

// Not only the ids of the table above: every text the file holds, such as one added for a new
// window, has its words in all four languages.
void TestCatalogue::everyTextOfTheFileIsInEveryLanguage() {
    // Reads the shipped file itself with a streaming reader, independently of TVornLanguageXml.
    // Texts the program does not yet look up are therefore checked as well.
    QFile file(ShippedCatalogue);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int texts = 0;
    QString id;
    QStringList languages;
    // id is non-empty only between a <text> start tag and its end tag. Meanwhile, languages
    // collects, in order, each child whose trimmed text is not empty.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("text")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            languages.clear();
        } else if (xml.isStartElement() && !id.isEmpty()) {
            const QString language = xml.name().toString();
            if (!xml.readElementText().trimmed().isEmpty())
                languages << language;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("text")) {
            // Requires exactly these four languages, once each, in this order. For example, a text
            // whose DEU is blank fails with "ID: ENG,NLD,FRA", and swapping NLD before ENG fails
            // too.
            QVERIFY2(languages == QStringList({"ENG", "NLD", "DEU", "FRA"}),
                     qPrintable(id + ": " + languages.join(',')));
            // Cleared so that start elements outside any <text> are not taken as languages.
            id.clear();
            ++texts;
        }
    }
    // atEnd also becomes true on a parse error, so the whole file counts as checked only if no
    // error was raised.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Keeps the loop from passing with nothing checked, for example if no element named text were
    // found.
    QVERIFY(texts > 100);
}

void TestCatalogue::formatsTakeOneArgument() {
    for (const char* language : {"ENG", "NLD", "DEU", "FRA"}) {
        TVornLanguageXml catalogue(QString::fromLatin1(language), folder_);
        QVERIFY(catalogue.Load(false));
        for (const LookedUpId& entry : LookedUpIds) {
            const QString text = catalogue.LookupText(QString::fromLatin1(entry.id));
            const QString where =
                QString::fromLatin1(language) + ' ' + QString::fromLatin1(entry.id) + ": " + text;
            if (entry.use == Format) {
                // Both counts must be one, so the only '%' is the one that begins "%s". For
                // example, "%s (100%)" has two '%' signs and fails, and "%d" has one '%' but no
                // "%s" and also fails.
                QVERIFY2(text.count(QStringLiteral("%s")) == 1 && text.count(QLatin1Char('%')) == 1,
                         qPrintable(where));
            } else {
                // A caption is never formatted, so any '%' in it fails.
                QVERIFY2(!text.contains(QLatin1Char('%')), qPrintable(where));
            }
        }
    }
}

void TestCatalogue::unitTexts() {
    for (const char* language : {"ENG", "NLD", "DEU", "FRA"}) {
        TVornLanguageXml catalogue(QString::fromLatin1(language), folder_);
        QVERIFY(catalogue.Load(false));
        // Unit symbols are the same in every language, including the non-ASCII "³" and "°".
        QCOMPARE(catalogue.LookupText(QStringLiteral("M3H")), QStringLiteral("m³/h"));
        QCOMPARE(catalogue.LookupText(QStringLiteral("LPS")), QStringLiteral("l/s"));
        QCOMPARE(catalogue.LookupText(QStringLiteral("CFM")), QStringLiteral("CFM"));
        QCOMPARE(catalogue.LookupText(QStringLiteral("C")), QStringLiteral("°C"));
        QCOMPARE(catalogue.LookupText(QStringLiteral("F")), QStringLiteral("°F"));
    }
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
