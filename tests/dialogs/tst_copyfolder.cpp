/*
 * Tests CopyFolder, which copies the entries of one folder that match a wildcard into another
 * folder through a copier object. Each test gets a fresh work folder holding a program folder and
 * a card folder. The disk copier checks real results: case-insensitive matching, whole subfolders
 * with dotted folder names skipped, overwriting with modification times and permissions kept, and
 * a missing source or destination. The fake copier records the destinations it was asked for and
 * fails on chosen names, showing that the first failure stops the copy. A copier that throws shows
 * that an exception counts as a failure.
 */
#include "dialogs/copyfolder.h"
#include "platform/core/diskfoldercopier.h"
#include "platform/core/fakefoldercopier.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // QVERIFY returns only from this helper, so a failed open skips the write, and QtTest still
    // records the failure.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A missing file reads as '<missing>', so a comparison shows it by name rather than as empty
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file under the folder, relative to it, sorted.
QStringList FilesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size());
    files.sort();
    return files;
}

class TThrowingCopier : public TDiskFolderCopier {
public:
    // Throws on every file copy, so the test reaches CopyFolder's handling of exceptions.
    bool CopyFile(const QString&, const QString&) override { throw std::runtime_error("card removed"); }
};

} // namespace

class TCopyFolderTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void CopiesTheVornEntriesIgnoringCase();
    void ReplacesExistingFilesAndKeepsTheirTimes();
    void FailureStopsTheCopy();
    void FailureInAFolderStopsTheWholeCopy();
    void SourceWithoutMatchesIsASuccess();
    void AnErrorRaisedIsAFailure();

private:
    std::unique_ptr<QTemporaryDir> Work;
    QString Program; // the program's folder
    QString Card;    // the card's root
};

void TCopyFolderTest::init() {
    // Replacing the unique_ptr destroys the previous QTemporaryDir, which removes the previous
    // test's files.
    Work = std::make_unique<QTemporaryDir>();
    // Both paths end with '/', so files are named by plain concatenation.
    Program = Work->path() + "/bin/";
    Card = Work->path() + "/card/";
    QDir().mkpath(Program);
    QDir().mkpath(Card);
}

void TCopyFolderTest::CopiesTheVornEntriesIgnoringCase() {
    WriteFile(Program + "Vornix", "program");
    WriteFile(Program + "vornix-card", "tool");
    WriteFile(Program + "VORNLANGUAGE.XML", "catalogue");
    WriteFile(Program + "VornHtm.xsl", "style");
    WriteFile(Program + "other.txt", "not ours");
    // Neither other.txt nor libvorn.so begins with 'vorn', so both stay behind.
    WriteFile(Program + "libvorn.so", "not ours");
    // The storage folder: copied with everything in it, whatever the names, hidden files too;
    // folders with a dot in their names are passed over at every level.
    WriteFile(Program + "VORNDATA/P1/PROJECT.DAT", "p1");
    WriteFile(Program + "VORNDATA/P1/B1/BUILDING.DAT", "b1");
    WriteFile(Program + "VORNDATA/P1/.hidden", "h");
    WriteFile(Program + "VORNDATA/readme", "r");
    WriteFile(Program + "VORNDATA/OLD.BAK/PROJECT.DAT", "old");
    // vorn.d matches the pattern but has a dot in its name, so it is skipped, like OLD.BAK inside
    // VORNDATA.
    WriteFile(Program + "vorn.d/inside", "skipped");
    // An empty matching folder is still created on the card.
    QDir(Program).mkpath("VornEmpty");

    TDiskFolderCopier copier;
    QVERIFY(CopyFolder(copier, Program, Card, "vorn*"));
    QCOMPARE(FilesUnder(Card),
             QStringList({"VORNDATA/P1/.hidden", "VORNDATA/P1/B1/BUILDING.DAT", "VORNDATA/P1/PROJECT.DAT",
                          "VORNDATA/readme", "VORNLANGUAGE.XML", "VornHtm.xsl", "Vornix", "vornix-card"}));
    QVERIFY(QFileInfo(Card + "VornEmpty").isDir());
    QVERIFY(!QFileInfo::exists(Card + "vorn.d"));
    QCOMPARE(ReadFile(Card + "VORNDATA/P1/B1/BUILDING.DAT"), QByteArray("b1"));
}

void TCopyFolderTest::ReplacesExistingFilesAndKeepsTheirTimes() {
    WriteFile(Program + "Vornix", "new program");
    WriteFile(Program + "VORNDATA/P1/PROJECT.DAT", "new project");
    WriteFile(Program + "VORNDATA/P1/B2/BUILDING.DAT", "second");
    // The order of a record's children lies in the last-write times of their data files.
    const QDateTime older = QDateTime::currentDateTime().addDays(-3);
    const QDateTime newer = older.addSecs(2);
    // The two times are three days back and two seconds apart, so copied times cannot be mistaken
    // for the time of the copy.
    for (const auto& [path, time] : {std::pair{QStringLiteral("VORNDATA/P1/PROJECT.DAT"), older},
                                     std::pair{QStringLiteral("VORNDATA/P1/B2/BUILDING.DAT"), newer}}) {
        QFile file(Program + path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    // The longer old content checks that the file is truncated, not just overwritten from its
    // start.
    WriteFile(Card + "Vornix", "old program, longer than the new one");
    WriteFile(Card + "VORNDATA/P1/PROJECT.DAT", "old project");
    // P0 exists only on the card and must survive: the copy adds and replaces files but does not
    // empty the destination.
    WriteFile(Card + "VORNDATA/P0/PROJECT.DAT", "stays");

    TDiskFolderCopier copier;
    QVERIFY(CopyFolder(copier, Program, Card + "sub/", "vorn*")); // a missing destination is made
    QVERIFY(CopyFolder(copier, Program, Card, "vorn*"));
    QCOMPARE(ReadFile(Card + "Vornix"), QByteArray("new program"));
    QCOMPARE(ReadFile(Card + "VORNDATA/P1/PROJECT.DAT"), QByteArray("new project"));
    QCOMPARE(ReadFile(Card + "VORNDATA/P0/PROJECT.DAT"), QByteArray("stays"));
    QCOMPARE(ReadFile(Card + "sub/Vornix"), QByteArray("new program"));
    const QDateTime copiedOlder = QFileInfo(Card + "VORNDATA/P1/PROJECT.DAT").lastModified();
    const QDateTime copiedNewer = QFileInfo(Card + "VORNDATA/P1/B2/BUILDING.DAT").lastModified();
    // The copied time must match the source within one second and keep the order of the two files.
    QVERIFY(qAbs(copiedOlder.msecsTo(older)) < 1000);
    QVERIFY(copiedOlder < copiedNewer);
    // The program stays executable on the card.
    QCOMPARE(QFileInfo(Card + "Vornix").permissions(), QFileInfo(Program + "Vornix").permissions());
}

void TCopyFolderTest::FailureStopsTheCopy() {
    WriteFile(Program + "vorna.txt", "a");
    WriteFile(Program + "VORNB.TXT", "b");
    WriteFile(Program + "vornc.txt", "c");
    TFakeFolderCopier copier;
    // The file is VORNB.TXT while FailNames holds 'vornb.txt'. The expected list shows that the
    // copy stopped there, so vornc.txt is never tried.
    copier.FailNames = {"vornb.txt"};
    QVERIFY(!CopyFolder(copier, Program, Card, "vorn*"));
    // The failing file appears in Copied but is not written; only vorna.txt lands on the card.
    QCOMPARE(copier.Copied, QStringList({Card + "vorna.txt", Card + "VORNB.TXT"}));
    QCOMPARE(FilesUnder(Card), QStringList({"vorna.txt"}));
}

void TCopyFolderTest::FailureInAFolderStopsTheWholeCopy() {
    WriteFile(Program + "VORNDATA/P1/PROJECT.DAT", "p1");
    WriteFile(Program + "VORNDATA/P2/PROJECT.DAT", "p2");
    WriteFile(Program + "Vornix", "program");
    TFakeFolderCopier copier;
    copier.FailNames = {"PROJECT.DAT"};
    QVERIFY(!CopyFolder(copier, Program, Card, "vorn*"));
    // VORNDATA sorts before Vornix; the first failure inside it ends everything.
    QCOMPARE(copier.Copied, QStringList({Card + "VORNDATA/P1/PROJECT.DAT"}));
}

void TCopyFolderTest::SourceWithoutMatchesIsASuccess() {
    WriteFile(Program + "other.txt", "x");
    TDiskFolderCopier copier;
    QVERIFY(CopyFolder(copier, Program, Card, "vorn*"));
    // A source folder that does not exist also counts as success and copies nothing.
    QVERIFY(CopyFolder(copier, Program + "missing/", Card, "vorn*"));
    QVERIFY(FilesUnder(Card).isEmpty());
}

void TCopyFolderTest::AnErrorRaisedIsAFailure() {
    WriteFile(Program + "vorna.txt", "a");
    TThrowingCopier copier;
    // The runtime_error must not escape CopyFolder; it returns false instead.
    QVERIFY(!CopyFolder(copier, Program, Card, "vorn*"));
}

QTEST_GUILESS_MAIN(TCopyFolderTest)
#include "tst_copyfolder.moc"
