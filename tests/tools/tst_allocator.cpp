// The programs allocate through mimalloc, the libraries they load included: the report's speed
// rests on it, and a link line that lost the allocator would build and pass every other test.

#include <libxml/xmlmemory.h>
#include <mimalloc.h>

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestAllocator : public QObject {
    Q_OBJECT

private slots:
    // mimalloc names itself on standard error when it starts in a process, before main runs.
    void programsStartWithIt_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("card tool") << QStringLiteral("vornix-card");
        QTest::newRow("window") << QStringLiteral("Vornix");
    }
    void programsStartWithIt() {
        QFETCH(QString, program);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MIMALLOC_VERBOSE"), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setReadChannel(QProcess::StandardError);
        process.start(QStringLiteral(VORNIX_PROGRAM_DIR "/") + program, {QStringLiteral("--help")});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        QByteArray err;
        while (!err.contains("mimalloc: process init") && process.waitForReadyRead(10000))
            err += process.readAllStandardError();
        err += process.readAllStandardError();
        process.kill();
        process.waitForFinished();
        QVERIFY2(err.contains("mimalloc: process init"), err.left(2000).constData());
    }

    // In this process too: libxml2's allocations, Qt's and operator new's come from its heap.
    void librariesAllocateFromIt() {
        void* xml = xmlMalloc(64);
        QVERIFY(mi_is_in_heap_region(xml));
        xmlFree(xml);
        const QByteArray bytes(100, 'x');
        QVERIFY(mi_is_in_heap_region(bytes.constData()));
        const auto owned = std::make_unique<int>(7);
        QVERIFY(mi_is_in_heap_region(owned.get()));
    }
};

QTEST_GUILESS_MAIN(TestAllocator)
#include "tst_allocator.moc"
