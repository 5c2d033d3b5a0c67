/*
 * Tests the small platform helpers: wildcard masks matched ignoring case, finding a folder entry
 * whatever the case of its name, listing and copying through TDiskFolderCopier, and the program
 * locations. One location is this test binary's own, the other a fake built from a file path and a
 * volume root. Every test except RunningLocationIsThisProgram works on a temporary folder or on
 * given paths.
 */
#include "platform/core/diskfoldercopier.h"
#include "platform/core/fakeprogramlocation.h"
#include "platform/core/namemask.h"
#include "platform/core/runningprogramlocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TPlatformCoreTest : public QObject {
    Q_OBJECT
private slots:
    void MaskMatchesIgnoringCase_data();
    void MaskMatchesIgnoringCase();
    void FindsEntryIgnoringCase();
    void EntriesFilterByMaskAndSortIgnoringCase();
    void CopyOntoItselfKeepsTheFile();
    void RunningLocationIsThisProgram();
    void FakeLocationKnowsTheVolumeRoot_data();
    void FakeLocationKnowsTheVolumeRoot();
};

// In these rows '*' matches any run of characters, dots included and none at all, '?' exactly one,
// the whole name must be covered, case is ignored for non-ASCII letters too, and an empty mask
// matches no name.
void TPlatformCoreTest::MaskMatchesIgnoringCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("matches");
    QTest::newRow("program") << "Vornix"
                             << "vorn*" << true;
    QTest::newRow("upper case") << "VORNDATA"
                                << "vorn*" << true;
    QTest::newRow("catalogue") << "vornlanguage.xml"
                               << "vorn*" << true;
    QTest::newRow("prefix only") << "vor"
                                 << "vorn*" << false;
    QTest::newRow("other name") << "xvornix"
                                << "vorn*" << false;
    QTest::newRow("star matches all") << "any.thing"
                                      << "*" << true;
    QTest::newRow("star matches no dot") << "README"
                                         << "*" << true;
    QTest::newRow("question mark") << "vornhtm.xsl"
                                   << "vorn???.XSL" << true;
    QTest::newRow("question mark needs one") << "vornhtm.xsl"
                                             << "vorn????.xsl" << false;
    // The star must reach past the first two dots, so that '.xsl' lines up with the last four
    // characters of a.b.c.xsl.
    QTest::newRow("inner star backtracks") << "a.b.c.xsl"
                                           << "*.xsl" << true;
    QTest::newRow("inner star no match") << "a.b.c.xml"
                                         << "*.xsl" << false;
    QTest::newRow("empty mask") << "a"
                                << "" << false;
    QTest::newRow("non-ASCII ignoring case") << "ÄRGER"
                                             << "är*" << true;
}

void TPlatformCoreTest::MaskMatchesIgnoringCase() {
    QFETCH(QString, name);
    QFETCH(QString, mask);
    QFETCH(bool, matches);
    QCOMPARE(MatchesMask(name, mask), matches);
}

void TPlatformCoreTest::FindsEntryIgnoringCase() {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QFile(folder + "VornLogo.BMP").open(QIODevice::WriteOnly);
    QCOMPARE(FindEntryIgnoringCase(folder, "vornlogo.bmp"), folder + "VornLogo.BMP");
    QCOMPARE(FindEntryIgnoringCase(folder, "VornLogo.BMP"), folder + "VornLogo.BMP");
    QVERIFY(FindEntryIgnoringCase(folder, "vornlogo.jpg").isEmpty());
    QVERIFY(FindEntryIgnoringCase(folder, "").isEmpty());
    // An exact match wins over another spelling of the same name.
    QFile(folder + "vornlogo.bmp").open(QIODevice::WriteOnly);
    // Both VornLogo.BMP and vornlogo.bmp now exist, as a case-sensitive file system allows; the
    // exact spelling is expected back.
    QCOMPARE(FindEntryIgnoringCase(folder, "vornlogo.bmp"), folder + "vornlogo.bmp");
}

void TPlatformCoreTest::EntriesFilterByMaskAndSortIgnoringCase() {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    for (const char* name : {"vornz.txt", "VORNA.TXT", ".vornhidden", "other.txt"})
        QFile(folder + name).open(QIODevice::WriteOnly);
    QDir(folder).mkdir("VornData");
    QVERIFY(QFile::link(folder + "VornData", folder + "vornlink"));

    // Expected: vornz.txt, VORNA.TXT and VornData match 'vorn*'; other.txt does not, .vornhidden
    // fails on its leading dot, and vornlink is a link to a folder. Sorting ignores case, so they
    // compare as vorna, vornd, vornz.
    const QList<TFolderEntry> entries = TDiskFolderCopier().Entries(folder, "vorn*");
    QStringList names;
    for (const TFolderEntry& e : entries)
        names << e.Name + (e.IsFolder ? "/" : "");
    // Hidden entries count; the link to a folder is left out so a copy cannot loop.
    QCOMPARE(names, QStringList({"VORNA.TXT", "VornData/", "vornz.txt"}));
    // With the dot in the mask the hidden file is listed, so hidden entries are not filtered out.
    QCOMPARE(TDiskFolderCopier().Entries(folder, ".vorn*").size(), 1);
    // A folder that does not exist gives an empty list.
    QVERIFY(TDiskFolderCopier().Entries(folder + "missing/", "*").isEmpty());
}

// The program run from the card it is asked to set up: every file is its own destination.
void TPlatformCoreTest::CopyOntoItselfKeepsTheFile() {
    QTemporaryDir dir;
    const QString file = dir.path() + "/vornlanguage.xml";
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("<vornlanguage/>");
    out.close();
    TDiskFolderCopier copier;
    // A copy that opened the destination for writing before reading would empty the file; the
    // content check below shows it survives both the identical path and one spelled with /./.
    QVERIFY(copier.CopyFile(file, file));
    QVERIFY(copier.CopyFile(file, dir.path() + "/./vornlanguage.xml"));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), QByteArray("<vornlanguage/>"));
}

void TPlatformCoreTest::RunningLocationIsThisProgram() {
    const TRunningProgramLocation location;
    QCOMPARE(location.FilePath(), QCoreApplication::applicationFilePath());
    // FileName is the bare name, and the test binary is built into a tests folder.
    QCOMPARE(location.FileName(), QStringLiteral("tst_platformcore"));
    QVERIFY(location.Folder().endsWith("/tests/"));
    QVERIFY(location.VolumeRoot().endsWith("/"));
    QVERIFY(location.Folder().startsWith(location.VolumeRoot()));
    QVERIFY(!location.InVolumeRoot());
}

void TPlatformCoreTest::FakeLocationKnowsTheVolumeRoot_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("inRoot");
    QTest::newRow("card root") << "/media/user/CARD/Vornix"
                               << "/media/user/CARD"
                               << "/media/user/CARD/" << true;
    QTest::newRow("folder on a card") << "/media/user/CARD/bin/Vornix"
                                      << "/media/user/CARD/"
                                      << "/media/user/CARD/bin/" << false;
    QTest::newRow("system root") << "/Vornix"
                                 << "/"
                                 << "/" << true;
    QTest::newRow("hard disk") << "/opt/vornix/Vornix"
                               << "/"
                               << "/opt/vornix/" << false;
}

// The rows give the root with and without its closing '/'; InVolumeRoot is expected true exactly
// where the program's folder equals the root.
void TPlatformCoreTest::FakeLocationKnowsTheVolumeRoot() {
    QFETCH(QString, file);
    QFETCH(QString, root);
    QFETCH(QString, folder);
    QFETCH(bool, inRoot);
    const TFakeProgramLocation location(file, root);
    QCOMPARE(location.Folder(), folder);
    QCOMPARE(location.FileName(), QStringLiteral("Vornix"));
    QCOMPARE(location.InVolumeRoot(), inRoot);
}

QTEST_GUILESS_MAIN(TPlatformCoreTest)
#include "tst_platformcore.moc"
