// The main window's place on a real screen, frame included: run by scripts/with-wm.sh on an X
// server (Xvfb) with a window manager (openbox), once per screen size. The title bar must lie
// on the screen: on screens up to 720 pixels high the frame's outer corner is the screen's
// corner and the frame is 30 pixels lower than the screen; on larger screens the frame is
// centred. With VORNIX_SCREENSHOTS naming a folder, the screen is saved there as a picture.

#include "appfixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

class TestMainFormPlacement : public QObject {
    Q_OBJECT

private slots:
    void frameOnTheScreen() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager: run through scripts/with-wm.sh");
        TAppFixture fx;
        fx.ProgramInVolumeRoot();
        fx.UseShippedCatalogue();
        auto form = fx.MakeForm();
        QVERIFY(form->FormCreate());
        form->ShowOnScreen();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The window manager puts its frame around the window.
        QTRY_VERIFY(form->frameGeometry().top() < form->geometry().top());

        const QRect screen = form->screen()->geometry();
        if (ScreenSize().isValid())
            QCOMPARE(screen.size(), ScreenSize());
        if (screen.height() <= 720) {
            QTRY_COMPARE(form->frameGeometry().topLeft(), screen.topLeft());
            QTRY_COMPARE(form->frameGeometry().height(), screen.height() - 30);
        } else {
            const QSize outer = form->frameGeometry().size();
            QTRY_COMPARE(
                form->frameGeometry().topLeft(),
                QPoint(screen.left() + (screen.width() - outer.width()) / 2,
                       std::max(screen.top(), screen.top() + (screen.height() - outer.height()) / 2)));
            QCOMPARE(form->geometry().size(), QSize(TMainForm::FormWidth, TMainForm::FormHeight));
        }
        QVERIFY2(screen.contains(form->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(form->frameGeometry().x())
                                .arg(form->frameGeometry().y())
                                .arg(form->frameGeometry().width())
                                .arg(form->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));

        const QString folder = qEnvironmentVariable("VORNIX_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QTest::qWait(300);
            QDir().mkpath(folder);
            const QString file =
                QStringLiteral("%1/mainform-%2x%3.png").arg(folder).arg(screen.width()).arg(screen.height());
            QVERIFY(form->screen()->grabWindow(0).save(file));
        }
    }

private:
    // The size the wrapper started the screen with.
    static QSize ScreenSize() {
        const QStringList size = qEnvironmentVariable("VORNIX_SCREEN").split(u'x');
        return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
    }
};

QTEST_MAIN(TestMainFormPlacement)
#include "tst_mainform_placement.moc"
