// The user's data folder standing in for a program folder that cannot be written: which files
// it receives, when a copy is refreshed and when the user's own copy is kept; and the running
// program's own answer for a folder it cannot write.

#include "platform/core/datafolder.h"
#include "platform/core/fakeprogramlocation.h"
#include "platform/core/runningprogramlocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void Write(const QString& path, const QByteArray& content, const QDateTime& time,
           QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.flush(); // written before the time is set
    f.setFileTime(time, QFileDevice::FileModificationTime);
    f.close();
    QFile::setPermissions(path, permissions);
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QDateTime Installed(QDate(2026, 6, 1), QTime(12, 0));
const QFile::Permissions ReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
const QFile::Permissions Executable = ReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT

private slots:
    void writableProgramFolderStaysInUse() {
        QTemporaryDir dir;
        TFakeProgramLocation location(dir.path() + QLatin1String("/bin/Vornix"), QStringLiteral("/"));
        location.UserData = dir.path() + QLatin1String("/home/");
        QCOMPARE(location.DataFolder(), dir.path() + QLatin1String("/bin/"));
        QVERIFY(PrepareDataFolder(location));
        QVERIFY(!QFileInfo::exists(location.UserData));
    }

    void readOnlyProgramFolderGivesTheUserFolderItsFiles() {
        QTemporaryDir dir;
        const QString program = dir.path() + QLatin1String("/usr/lib/vornix/");
        QDir().mkpath(program);
        TFakeProgramLocation location(program + QLatin1String("Vornix"), QStringLiteral("/"));
        location.Writable = false;
        location.UserData = dir.path() + QLatin1String("/home/.local/share/Quendal/Vornix");
        const QString data = location.UserData + u'/';
        QCOMPARE(location.DataFolder(), data);

        Write(program + "Vornix", "program", Installed, Executable);
        Write(program + "vornix-card", "tool", Installed, Executable);
        Write(program + "vornlanguage.xml", "catalogue 2", Installed, ReadOnly);
        Write(program + "vornhtm.xsl", "style sheet 2", Installed, ReadOnly);
        Write(program + "VornSample.vorn", "sample 2", Installed, ReadOnly);
        Write(program + "readme.txt", "not a companion file", Installed, ReadOnly);
        QDir().mkpath(program + "vornold");
        // Already in the user's folder: an older catalogue (replaced) and a style sheet the
        // user changed after the installation (kept).
        QDir().mkpath(data);
        Write(data + "vornlanguage.xml", "catalogue 1", Installed.addDays(-30));
        Write(data + "vornhtm.xsl", "my style sheet", Installed.addDays(2));
        QFile::setPermissions(program, ReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);

        QVERIFY(PrepareDataFolder(location));
        QFile::setPermissions(program, ReadOnly | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(Read(data + "vornlanguage.xml"), QByteArray("catalogue 2"));
        QCOMPARE(Read(data + "vornhtm.xsl"), QByteArray("my style sheet"));
        QCOMPARE(Read(data + "VornSample.vorn"), QByteArray("sample 2"));
        QStringList copied = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        copied.sort();
        QCOMPARE(copied, QStringList({"VornSample.vorn", "vornhtm.xsl", "vornlanguage.xml"}));
        // The copies are the user's to change, and carry their source's time, so that a later
        // update of the installed file is recognised and the next start does not copy again.
        QVERIFY(QFileInfo(data + "vornlanguage.xml").permissions() & QFile::WriteOwner);
        QCOMPARE(QFileInfo(data + "vornlanguage.xml").lastModified(), Installed);
        Write(data + "VornSample.vorn", "sample 2, changed", Installed.addSecs(60));
        QVERIFY(PrepareDataFolder(location));
        QCOMPARE(Read(data + "VornSample.vorn"), QByteArray("sample 2, changed"));
    }

    void userFolderThatCannotBeMadeFails() {
        QTemporaryDir dir;
        Write(dir.path() + "/file", "", Installed);
        TFakeProgramLocation location(dir.path() + QLatin1String("/Vornix"), QStringLiteral("/"));
        location.Writable = false;
        location.UserData = dir.path() + QLatin1String("/file/Vornix");
        QVERIFY(!PrepareDataFolder(location));
    }

    // The running program's data folder is the application's per-user data location.
    void runningProgramUserFolder() {
        TRunningProgramLocation running;
        QVERIFY2(running.UserDataFolder().endsWith(QLatin1String("/Quendal/Vornix/")),
                 qPrintable(running.UserDataFolder()));
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Quendal"));
    app.setApplicationName(QStringLiteral("Vornix"));
    TestDataFolder test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_datafolder.moc"
