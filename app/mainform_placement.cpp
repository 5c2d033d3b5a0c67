// The main window's place on the screen. The window is placed by its frame, title bar included,
// so that the title bar with the close button is on the screen even on small screens. The
// window manager adds the frame only after the window is shown: the fit is made before with no
// frame and again once the frame is known.

#include "app/mainform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

QMargins FrameMargins(const QWidget* window) {
    return window->windowHandle() != nullptr ? window->windowHandle()->frameMargins() : QMargins();
}

// Fits the window once more when its frame becomes known, then goes away. The window manager
// puts the frame around the window before it maps it, so the frame is known when the window is
// first exposed; it watches moves and resizes too.
class TFrameFit : public QObject {
public:
    TFrameFit(TMainForm* form, const QRect& screen)
        : QObject(form)
        , Form(form)
        , Screen(screen) {
        form->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) {
            const QMargins frame = FrameMargins(Form);
            if (!frame.isNull()) {
                watched->removeEventFilter(this);
                // Not while the window system's event is being handled.
                QMetaObject::invokeMethod(
                    Form, [form = Form, screen = Screen, frame] { form->FitToScreen(screen, frame); },
                    Qt::QueuedConnection);
                deleteLater();
            }
        }
        return false;
    }

private:
    TMainForm* Form;
    QRect Screen;
};

} // namespace

void TMainForm::FitToScreen(const QRect& screen, const QMargins& frame) {
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    QRect client;
    if (screen.height() <= 720) {
        client = QRect(screen.x() + frame.left(), screen.y() + frame.top(), FormWidth,
                       std::max(FormMinHeight, screen.height() - 30 - frameHeight));
    } else {
        // Centred at the designed size; a screen lower than the frame keeps the title bar on it.
        const QSize outer(FormWidth + frameWidth, FormHeight + frameHeight);
        const int x = screen.x() + (screen.width() - outer.width()) / 2;
        const int y = std::max(screen.y(), screen.y() + (screen.height() - outer.height()) / 2);
        client = QRect(x + frame.left(), y + frame.top(), FormWidth, FormHeight);
    }
    setGeometry(client);
}

void TMainForm::ShowOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        show();
        return;
    }
    winId(); // the window exists from here on, frame or not
    new TFrameFit(this, screen->geometry());
    show();
}
