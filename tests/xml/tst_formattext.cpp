// The message format helper: catalogue texts are formats with one "%s"; nothing else in them is
// interpreted, so a translated text can never reach printf's other conversions.

#include <QTemporaryDir>
#include <QtTest>

#include "xml/formattext.h"
#include "xml/languagexml.h"

// Data-driven test of FormatText, plus one case that takes its format from a real catalogue file,
// so the function is also checked on text exactly as LookupText returns it.
class TestFormatText : public QObject {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void catalogueTextAsFormat();
};

// The rows fix the rules: the first "%s" takes the argument, each "%%" becomes one "%", and every
// other "%" sequence, a second "%s" and a trailing lone "%" are copied unchanged.
void TestFormatText::format_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one %s") << "Project %s saved."
                            << "P1"
                            << "Project P1 saved.";
    QTest::newRow("%s at both ends") << "%s"
                                     << "E:\\"
                                     << "E:\\";
    QTest::newRow("%% becomes %") << "100%% of %s"
                                  << "B1"
                                  << "100% of B1";
    // "%%" is consumed before the "s" after it is looked at, so that "s" stays a plain letter and
    // the later "%s" is the one replaced: "%%s %s" with "x" gives "%s x".
    QTest::newRow("%%s is a percent and an s") << "%%s %s"
                                               << "x"
                                               << "%s x";
    QTest::newRow("%d stays") << "%d rooms in %s"
                              << "B1"
                              << "%d rooms in B1";
    QTest::newRow("%n stays") << "%n%s%n"
                              << "B1"
                              << "%nB1%n";
    QTest::newRow("second %s stays") << "%s and %s"
                                     << "A"
                                     << "A and %s";
    QTest::newRow("lone % at the end") << "50%"
                                       << "x"
                                       << "50%";
    QTest::newRow("%ls and %5s stay") << "%ls %5s %s"
                                      << "x"
                                      << "%ls %5s x";
    // The argument is inserted without being scanned: its "%s", "%%" and "%d" appear as they are,
    // while the format's own "%%" after it still collapses to "%".
    QTest::newRow("argument inserted as it is") << "[%s] %s %%"
                                                << "%s%%%d"
                                                << "[%s%%%d] %s %";
    QTest::newRow("no %s") << "Saved."
                           << "P1"
                           << "Saved.";
    QTest::newRow("empty format") << ""
                                  << "P1"
                                  << "";
    QTest::newRow("empty argument") << "Delete %s?"
                                    << ""
                                    << "Delete ?";
    QTest::newRow("non-Latin text") << "Möchten Sie %s löschen?"
                                    << "GEBÄUDE_1"
                                    << "Möchten Sie GEBÄUDE_1 löschen?";
}

void TestFormatText::format() {
    QFETCH(QString, format);
    QFETCH(QString, argument);
    QFETCH(QString, expected);
    QCOMPARE(FormatText(format, argument), expected);
}

// The file holds only the root, the texts element and one ENG text; Load(false) reads only the
// text list, so no languages element is needed.
void TestFormatText::catalogueTextAsFormat() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("vornlanguage.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "<vornlanguage><texts><text id=\"MSG\"><ENG>%d%% of %s: %n %s</ENG></text></texts></vornlanguage>");
    file.close();
    TVornLanguageXml catalogue(QStringLiteral("ENG"), dir.path());
    QVERIFY(catalogue.Load(false));
    // "%d" and "%n" pass through, "%%" collapses, and only the first of the two "%s" receives
    // "B1".
    QCOMPARE(FormatText(catalogue.LookupText(QStringLiteral("MSG")), QStringLiteral("B1")),
             QStringLiteral("%d% of B1: %n %s"));
}

QTEST_GUILESS_MAIN(TestFormatText)
#include "tst_formattext.moc"
