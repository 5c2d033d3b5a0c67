// Help: the guide in the active language, else the English one, else an old-style help file of
// the active language; a message when none is there or none could be opened; and the guides
// the build lays beside the program.

#include "appfixture.h"
#include "formwidgets.h"

#include "app/helpfile.h"
#include "platform/fakedesktopopener.h"
#include "xml/languagexml.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// Creates or truncates the file and writes a PDF header line, so each name in a row exists as a
// non-empty file. A failed open ends only this helper, and the calling test goes on with the
// failure recorded.
void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void lookupOrder_data();
    void lookupOrder();
    void buttonOpensTheGuide();
    void buttonSaysWhenNothingCanBeOpened_data();
    void buttonSaysWhenNothingCanBeOpened();
    void guidesAreBuiltForEveryLanguage();
};

// Each row gives the files present and the one expected; an empty expectation means nothing should
// be found. Taken together, the rows set the order. DEU.pdf beats ENG.pdf and DEU.chm. Without it,
// ENG.pdf beats DEU.chm. With only help files, DEU.chm beats ENG.chm. Files of other languages are
// never chosen.
void TestHelp::lookupOrder_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");
    QTest::newRow("own language") << QStringList{"vornDEU.pdf", "vornENG.pdf", "vornDEU.chm"}
                                  << QStringLiteral("vornDEU.pdf");
    QTest::newRow("English guide next")
        << QStringList{"vornENG.pdf", "vornDEU.chm"} << QStringLiteral("vornENG.pdf");
    QTest::newRow("old help file last")
        << QStringList{"vornDEU.chm", "vornENG.chm"} << QStringLiteral("vornDEU.chm");
    QTest::newRow("other languages only") << QStringList{"vornNLD.pdf", "vornFRA.chm"} << QString();
    QTest::newRow("nothing") << QStringList{} << QString();
}

void TestHelp::lookupOrder() {
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString& name : present)
        Touch(dir.filePath(name));
    // A folder of the guide's name is no guide.
    QDir(dir.path()).mkdir(QStringLiteral("vornDEU.pdf"));
    // The folder is passed with a trailing slash, as the fixture's ProgramDir is in the tests
    // below, where it is joined directly with file names.
    const QString found = HelpFilePath(dir.path() + QLatin1Char('/'), QStringLiteral("DEU"));
    QCOMPARE(found, expected.isEmpty() ? QString() : dir.filePath(expected));
}

void TestHelp::buttonOpensTheGuide() {
    TAppFixture fixture;
    fixture.UseShippedCatalogue();
    TVornLanguageXml catalogue(QStringLiteral("FRA"), fixture.ProgramDir);
    QVERIFY(catalogue.Load(false));
    LanguageXml = &catalogue;
    // With both the French and the English guide present, only the French one is handed to the
    // opener.
    Touch(fixture.ProgramDir + QStringLiteral("vornFRA.pdf"));
    Touch(fixture.ProgramDir + QStringLiteral("vornENG.pdf"));

    auto form = fixture.MakeForm();
    TFakeDesktopOpener opener;
    form->Opener = &opener;
    HelpBtn(*form)->click();
    QCOMPARE(opener.Opened, QStringList{fixture.ProgramDir + QStringLiteral("vornFRA.pdf")});
    LanguageXml = nullptr;
}

void TestHelp::buttonSaysWhenNothingCanBeOpened_data() {
    QTest::addColumn<bool>("guidePresent");
    QTest::addColumn<QString>("expectedStart");
    QTest::newRow("no guide") << false
                              << QStringLiteral("Neben dem Programm wurde kein Benutzerhandbuch gefunden");
    QTest::newRow("no viewer") << true << QStringLiteral("Das Benutzerhandbuch ");
}

void TestHelp::buttonSaysWhenNothingCanBeOpened() {
    QFETCH(bool, guidePresent);
    QFETCH(QString, expectedStart);
    TAppFixture fixture;
    fixture.UseShippedCatalogue();
    TVornLanguageXml catalogue(QStringLiteral("DEU"), fixture.ProgramDir);
    QVERIFY(catalogue.Load(false));
    LanguageXml = &catalogue;
    if (guidePresent)
        Touch(fixture.ProgramDir + QStringLiteral("vornDEU.pdf"));

    auto form = fixture.MakeForm();
    TFakeDesktopOpener opener;
    // The fake opener reports failure. With a guide present it is still asked once, and the
    // message then says the guide could not be opened rather than that none was found.
    opener.Result = false;
    form->Opener = &opener;
    TMessageRecord message;
    AcceptMessageBox(&message);
    HelpBtn(*form)->click();
    QTRY_VERIFY(message.Shown);
    QVERIFY2(message.Text.startsWith(expectedStart), qPrintable(message.Text));
    QCOMPARE(opener.Opened.size(), guidePresent ? 1 : 0);
    LanguageXml = nullptr;
}

// The build turns each language's guide into a PDF beside the program.
void TestHelp::guidesAreBuiltForEveryLanguage() {
    for (const char* language : {"ENG", "NLD", "DEU", "FRA"}) {
        QFile pdf(QStringLiteral(VORNIX_PROGRAM_DIR "/vorn%1.pdf").arg(QLatin1String(language)));
        QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName()));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // A guide of several pages, not an empty document.
        const qsizetype pages = bytes.count("/Type /Page") - bytes.count("/Type /Pages");
        QVERIFY2(pages >= 2, qPrintable(QStringLiteral("%1: %2 pages").arg(pdf.fileName()).arg(pages)));
    }
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
