/*
 * Writes a small English catalogue from a fixed table into a temporary folder and installs a
 * TVornLanguageXml over it as the global LanguageXml. The constructor writes the file first and
 * then loads it. The destructor deletes that global and sets it back to null, and only then does
 * the folder go away.
 */
#pragma once

// A small text catalogue in a temporary folder, set up as the process-wide LanguageXml while the
// object lives, so the records' catalogue words are known to the tests.

#include "xml/languagexml.h"

#include <QFile>
#include <QTemporaryDir>

class TestCatalogue {
public:
    explicit TestCatalogue(const QString& languageId = QStringLiteral("ENG")) {
        // Pairs of text id and English text, each written out as one text element. The texts go
        // into the XML unescaped, so none may hold '<' or '&'.
        static const char* const texts[][2] = {
            {"PROJECT", "Project"},
            {"BUILDING", "Building"},
            {"ROOM", "Room"},
            {"POSITION", "Position"},
            {"TYPE", "Type"},
            {"SITUATION", "Situation"},
            {"M3H", "m³/h"},
            {"LPS", "l/s"},
            {"CFM", "CFM"},
            {"C", "°C"},
            {"F", "°F"},
            {"IMPORT_NUMBER_NOT_STORABLE", "Not imported: bad number in %s."},
            {"IMPORT_TOO_MANY_RECORDS", "Not imported: %s is too full."},
            {"IMPORT_NOT_EXCHANGE_FILE", "Not imported: not a readable Vornix exchange file (%s)."},
            {"EXPORT_NOT_WRITTEN", "Not exported: the file cannot be written (%s)."},
            {"SAVE_TOO_MANY_RECORDS", "Not saved: %s is too full."},
            {"SAVE_NAME_TAKEN", "Not saved: another program stored %s meanwhile."},
            {"SAVE_NOT_ON_CARD", "Written, but the card does not hold %s."},
            {"SAVE_FOLDER_NOT_READ", "Not saved: %s was not read."},
            {"SAVE_NO_ROOM", "Not saved: needs %s KB."},
            {"SAVE_NO_ROOM_FREE", "%s KB free."},
            {"SAVE_FOLDER_NAME_UNREADABLE", "Not saved: %s has no readable name."},
            {"SAVE_NAME_NOT_FOLDER", "Not saved: %s cannot name a folder."},
            {"SAVE_NAME_TOO_LONG", "Not saved: %s is too long."},
            {"EXPORT_TEXT_NOT_XML", "Not exported: %s holds a control character."},
            {"IMPORT_ENTITIES_DECLARED", "Not imported: entities declared."},
            {"FINAL_REPORT_UNFINISHED", "Not final: %s not measured."},
            {"SAVE_CASE_TWIN", "Not saved: %s differ in case only."},
            {"SAVE_STORAGE_LOCKED", "Not saved: locked by %s."}};
        // Only ENG is declared as a language, whatever languageId is given.
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vornlanguage><languages>"
                         "<language id=\"ENG\" name=\"English\"/></languages><texts>\n";
        for (const auto& t : texts)
            xml += QByteArray("<text id=\"") + t[0] + "\"><ENG>" + t[1] + "</ENG></text>\n";
        xml += "</texts></vornlanguage>\n";
        // dir_ is built before this body runs, so its folder already exists here.
        QFile file(dir_.filePath(QStringLiteral("vornlanguage.xml")));
        if (file.open(QIODevice::WriteOnly))
            file.write(xml);
        file.close();
        // The folder is passed with a trailing slash.
        LanguageXml = new TVornLanguageXml(languageId, dir_.path() + u'/');
        LanguageXml->Load(true);
        LanguageXml->Load(false);
    }
    // LanguageXml is set to null after the delete so that later code sees no catalogue rather than
    // a freed one.
    ~TestCatalogue() {
        delete LanguageXml;
        LanguageXml = nullptr;
    }
    TestCatalogue(const TestCatalogue&) = delete;
    TestCatalogue& operator=(const TestCatalogue&) = delete;

private:
    // Removed with the catalogue file after the destructor body has run.
    QTemporaryDir dir_;
};
