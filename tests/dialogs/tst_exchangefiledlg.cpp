// The exchange file dialogs: the file name's completion list closes with its dialog.

#include "dialogs/exchangefiledlg.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class TestExchangeFileDlg : public QObject {
    Q_OBJECT

private slots:
    // Typing the start of a file name shows the completion list; choosing the file (Enter, the
    // way a user ends the dialog) or cancelling takes the list away with the dialog.
    void completionListClosesWithTheDialog_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("file chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void completionListClosesWithTheDialog() {
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* name : {"vornsample.vorn", "vornother.vorn"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        auto dialog = CreateImportDlg(nullptr);
        dialog->setDirectory(dir.path());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        QVERIFY(name->completer() != nullptr);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("vornsample.vorn"));
        QAbstractItemView* list = name->completer()->popup();
        QTRY_VERIFY(list->isVisible());

        if (accepted) {
            dialog->accept();
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QCOMPARE(dialog->FileName(), dir.filePath(QStringLiteral("vornsample.vorn")));
        } else {
            dialog->reject();
        }
        QVERIFY(!dialog->isVisible());
        QVERIFY(!list->isVisible());
    }
};

QTEST_MAIN(TestExchangeFileDlg)
#include "tst_exchangefiledlg.moc"
