// The main window's place on the screen. The window is placed by its frame, title bar included,
// so that the title bar with the close button is on the screen even on small screens. The
// window manager adds the frame only after the window is shown, and it may come after the first
// expose: TFrameFit fits the window again whenever the frame it knows changes.

#include "app/framefit.h"
#include "app/mainform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

void TMainForm::FitToScreen(const QRect& screen, const QMargins& frame, const QRect& available) {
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
    // The frame stays on the available area (a panel of the desktop may take part of the
    // screen): it is moved in, and made lower where it is higher than the area.
    const QRect area = available.isValid() ? available : screen;
    QRect outer = client.marginsAdded(frame);
    if (outer.height() > area.height())
        outer.setHeight(std::max(FormMinHeight + frameHeight, area.height()));
    outer.moveLeft(
        std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    outer.moveTop(
        std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    setGeometry(outer.marginsRemoved(frame));
}

void TMainForm::SetFrameSource(std::function<QMargins()> source) {
    FrameSource = std::move(source);
}

void TMainForm::ShowOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        show();
        return;
    }
    const QRect geometry = screen->geometry();
    const QRect available = screen->availableGeometry();
    TFrameFit::TFrameSource frame = FrameSource;
    if (!frame)
        frame = [this] {
            return windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
        };
    delete Fitter;
    Fitter = new TFrameFit(this, available, std::move(frame), [this, geometry, available](const QMargins& m) {
        FitToScreen(geometry, m, available);
    });
    show();
}
