/*
 * Checks the save-progress window against a fake project whose Save records how it was called. The
 * window is built around a project and sizes its gauge at two steps per record. On open it starts
 * a 100 ms single-shot timer whose firing runs the project's Save with a progress callback, and
 * each callback moves the gauge one step, capped at its maximum. The window then closes itself
 * with ResultOK, or with ResultCancel when Save returns false or throws, showing the wait cursor
 * only during Save. Escape and close() do not end it before the save.
 */
#include "dialogfixture.h"
#include "dialogs/dialogresult.h"
#include "dialogs/saveprogressdlg.h"
#include "model/vorn.h"
#include "model/vorndate.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

namespace {

// A project whose write calls the progress notification a given number of times and watches
// the window's gauge while it does.
class TFakeProject : public TVorn {
public:
    // Adds children B1 to Bn below P1 through CreateChild, so TFakeProject(2) is three records
    // and, at two steps each, a gauge maximum of 6.
    explicit TFakeProject(int children)
        : TVorn("P1", nullptr) {
        for (int i = 0; i < children; ++i)
            CreateChild(QStringLiteral("B%1").arg(i + 1));
    }
    TVorn* CreateChild(const QString& name) override {
        return AppendChild(name, std::make_unique<TFakeProject>(0));
    }
    bool ReadXml(const DomNode&) override { return false; }
    // Counts the call and keeps the stamp and the override cursor's shape. It then calls the
    // progress notification Notifications times, noting the gauge after each call when Bar is set.
    // A throw comes only after all the notifications.
    bool Save(double timeStamp, const ProgressNotify& progress) override {
        ++Saves;
        Stamp = timeStamp;
        CursorDuringSave =
            QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : -1;
        for (int i = 0; i < Notifications; ++i) {
            if (progress)
                progress();
            if (Bar)
                Seen.append(Bar->value());
        }
        if (Throw)
            throw std::runtime_error("disk gone");
        return Result;
    }

    int Notifications = 0;
    bool Result = true;
    bool Throw = false;
    QProgressBar* Bar = nullptr;
    QList<int> Seen;
    int Saves = 0;
    double Stamp = 0;
    // Stays -2 when Save never ran; Save writes -1 when no override cursor was set.
    int CursorDuringSave = -2;
};

} // namespace

class TSaveProgressDlgTest : public QObject {
    Q_OBJECT
private slots:
    void GaugeNeverPassesItsMaximum_data();
    void GaugeNeverPassesItsMaximum();
    void FailedWriteClosesWithCancel();
    void WriteStartsFromTheTimerAfterTheWindowOpened();
    void WindowCannotBeClosedByTheUser();
};

void TSaveProgressDlgTest::GaugeNeverPassesItsMaximum_data() {
    QTest::addColumn<int>("notifications");
    QTest::addColumn<int>("final");
    // One record and two children: 3 records, two steps each.
    QTest::newRow("fewer") << 4 << 4;
    QTest::newRow("exactly") << 6 << 6;
    QTest::newRow("many more") << 40 << 6;
}

void TSaveProgressDlgTest::GaugeNeverPassesItsMaximum() {
    QFETCH(int, notifications);
    QFETCH(int, final);
    TFakeProject project(2);
    project.Notifications = notifications;
    TSaveProgressDlg dialog(nullptr, project);
    // Bar can only be set once the window exists, since the gauge is the window's member.
    project.Bar = dialog.ProgressBar;
    QCOMPARE(dialog.ProgressBar->minimum(), 0);
    QCOMPARE(dialog.ProgressBar->maximum(), 6);
    QCOMPARE(dialog.ProgressBar->value(), 0);

    QCOMPARE(dialog.exec(), int(ResultOK));
    QCOMPARE(project.Saves, 1);
    QCOMPARE(project.Seen.size(), notifications);
    for (int i = 0; i < project.Seen.size(); ++i)
        QCOMPARE(project.Seen[i], qMin(i + 1, 6));
    QCOMPARE(dialog.ProgressBar->value(), final);
}

void TSaveProgressDlgTest::FailedWriteClosesWithCancel() {
    TFakeProject failing(0);
    failing.Result = false;
    QCOMPARE(TSaveProgressDlg(nullptr, failing).exec(), int(ResultCancel));

    // A throwing Save still ends exec with ResultCancel, and the wait cursor is taken down in both
    // failing cases.
    TFakeProject throwing(0);
    throwing.Throw = true;
    QCOMPARE(TSaveProgressDlg(nullptr, throwing).exec(), int(ResultCancel));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TSaveProgressDlgTest::WriteStartsFromTheTimerAfterTheWindowOpened() {
    TFakeProject project(1);
    project.Notifications = 2;
    TSaveProgressDlg dialog(nullptr, project);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vornix"));
    QCOMPARE(dialog.size(), QSize(504, 30));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.ProgressBar->objectName(), QStringLiteral("ProgressBar"));
    QCOMPARE(dialog.StartTimer->objectName(), QStringLiteral("StartTimer"));
    QCOMPARE(dialog.StartTimer->interval(), 100);
    QVERIFY(dialog.StartTimer->isSingleShot());
    QVERIFY(!dialog.StartTimer->isActive());

    const double before = NowDateTime();
    dialog.open();
    // open() only starts the timer; Save runs later from the event loop, once the window is shown.
    QVERIFY(dialog.StartTimer->isActive());
    QCOMPARE(project.Saves, 0);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.ProgressBar->setValue(2); // a look at the gauge part-way
    Screenshot(&dialog, "saveprogressdlg");
    // Reset so the final value comes from Save alone: one child gives two records and a maximum of
    // 4, and two notifications leave the gauge at 2.
    dialog.ProgressBar->setValue(0);
    QTRY_COMPARE(project.Saves, 1);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(ResultOK));
    QCOMPARE(project.CursorDuringSave, int(Qt::WaitCursor));
    QVERIFY(!QGuiApplication::overrideCursor());
    // The stamp is now, in days since 30 December 1899.
    QVERIFY(project.Stamp >= before && project.Stamp <= NowDateTime());
    QCOMPARE(dialog.ProgressBar->value(), 2);
}

void TSaveProgressDlgTest::WindowCannotBeClosedByTheUser() {
    TFakeProject project(0);
    TSaveProgressDlg dialog(nullptr, project);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Neither Escape nor close() hides the window or starts the save early; only the timer's save
    // ends it, with ResultOK.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    QVERIFY(dialog.isVisible());
    QCOMPARE(project.Saves, 0);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(project.Saves, 1);
    QCOMPARE(dialog.result(), int(ResultOK));
}

QTEST_MAIN(TSaveProgressDlgTest)
#include "tst_saveprogressdlg.moc"
