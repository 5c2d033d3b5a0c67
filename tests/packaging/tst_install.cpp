// The installed layout: `cmake --install` into a temporary prefix gives the program folder with
// the program, the card tool and every companion file of the build's program folder; the two
// commands in bin/ reach them through their links; the desktop entry and the AppStream file
// pass their validators; the icon is there in every size.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

struct Ran {
    int Status = -1;
    QByteArray Output;
};

Ran Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(240000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

const QString AppId = QStringLiteral("com.quendal.vornix");

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString prefix;

private slots:
    void initTestCase() {
        prefix = dir.path() + QLatin1String("/usr");
        const Ran install = Run(QStringLiteral(VORNIX_CMAKE_COMMAND),
                                {"--install", QStringLiteral(VORNIX_BUILD_DIR), "--prefix", prefix});
        QVERIFY2(install.Status == 0, install.Output.constData());
    }

    void programFolderHoldsTheProgramAndEveryCompanionFile() {
        const QString folder = prefix + QLatin1String("/lib/vornix/");
        QVERIFY(QFileInfo(folder + "Vornix").isExecutable());
        QVERIFY(QFileInfo(folder + "vornix-card").isExecutable());
        const QStringList companions = QStringLiteral(VORNIX_COMPANION_FILES).split(u'|', Qt::SkipEmptyParts);
        QVERIFY(companions.contains(QStringLiteral(VORNIX_PROGRAM_DIR "/vornlanguage.xml")));
        for (const QString& file : companions) {
            const QString name = QFileInfo(file).fileName();
            QVERIFY2(QFileInfo(folder + name).isFile(), qPrintable(name));
            QCOMPARE(QFileInfo(folder + name).size(), QFileInfo(file).size());
        }
    }

    // bin/ holds relative links, so the layout works wherever the prefix lies (a package
    // unpacked into a scratch folder included); the tool finds its catalogue through them.
    void commandsInBinReachTheProgramFolder() {
        for (const char* name : {"vornix", "vornix-card"}) {
            const QFileInfo link(prefix + QLatin1String("/bin/") + QLatin1String(name));
            QVERIFY2(link.isSymLink(), name);
            QVERIFY(!link.symLinkTarget().isEmpty());
            QVERIFY(QFileInfo(link.symLinkTarget()).isExecutable());
            QVERIFY(link.symLinkTarget().startsWith(prefix + QLatin1String("/lib/vornix/")));
        }
        char target[4096] = {};
        QVERIFY(::readlink(QFile::encodeName(prefix + "/bin/vornix").constData(), target, sizeof target - 1) >
                0);
        QCOMPARE(QByteArray(target), QByteArray("../lib/vornix/Vornix"));
        const Ran help = Run(prefix + QLatin1String("/bin/vornix-card"), {"--help"});
        QCOMPARE(help.Status, 0);
        QVERIFY(help.Output.contains("vornix-card check ROOT"));
        QTemporaryDir empty;
        QDir().mkpath(empty.path() + QLatin1String("/VORNDATA"));
        // A command that needs the catalogue: it is found beside the linked program.
        const Ran check = Run(prefix + QLatin1String("/bin/vornix-card"), {"check", empty.path()});
        QVERIFY2(check.Status == 0, check.Output.constData());
    }

    void desktopEntryAndMetainfoValidate() {
        const QString desktop =
            prefix + QLatin1String("/share/applications/") + AppId + QLatin1String(".desktop");
        const QString metainfo =
            prefix + QLatin1String("/share/metainfo/") + AppId + QLatin1String(".metainfo.xml");
        QVERIFY(QFileInfo(desktop).isFile());
        QVERIFY(QFileInfo(metainfo).isFile());
        const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
        QVERIFY2(!validate.isEmpty() && !appstream.isEmpty(), "scripts/deps.sh installs both validators");
        const Ran d = Run(validate, {desktop});
        QVERIFY2(d.Status == 0 && d.Output.trimmed().isEmpty(), d.Output.constData());
        const Ran a = Run(appstream, {"validate", "--no-net", "--pedantic", metainfo});
        QVERIFY2(a.Status == 0, a.Output.constData());
        // The entry starts the command that the install puts into bin/, with the installed icon.
        QFile entry(desktop);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        QVERIFY(text.contains("\nExec=vornix\n"));
        QVERIFY(text.contains("\nIcon=" + AppId.toLatin1() + "\n"));
    }

    void iconInEverySize() {
        const QString icons = prefix + QLatin1String("/share/icons/hicolor/");
        QVERIFY(QFileInfo(icons + "scalable/apps/" + AppId + ".svg").isFile());
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QString png =
                icons + QStringLiteral("%1x%1/apps/").arg(size) + AppId + QLatin1String(".png");
            const QImage image(png);
            QVERIFY2(!image.isNull(), qPrintable(png));
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY(image.hasAlphaChannel());
        }
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
