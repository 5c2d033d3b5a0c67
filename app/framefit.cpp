#include "app/framefit.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

TFrameFit::TFrameFit(QWidget* window, const QRect& available, TFrameSource frame, TFit fit)
    : QObject(window)
    , Window(window)
    , Available(available)
    , Frame(std::move(frame))
    , Fit(std::move(fit)) {
    window->winId(); // the native window exists from here on, frame or not
    window->windowHandle()->installEventFilter(this);
    window->installEventFilter(this);
}

bool TFrameFit::eventFilter(QObject* /*watched*/, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
        Check();
    return false;
}

bool TFrameFit::FrameOnScreen(const QMargins& frame) const {
    if (!Available.isValid())
        return true;
    // A window wider or higher than the area (its smallest size) may stick out right or below.
    const QRect outer = Window->geometry().marginsAdded(frame);
    QRect area = Available;
    area.setWidth(std::max(area.width(), outer.width()));
    area.setHeight(std::max(area.height(), outer.height()));
    return area.contains(outer);
}

void TFrameFit::Check() {
    if (Window == nullptr || FitPending || !Window->isVisible())
        return;
    const QMargins frame = Frame ? Frame() : QMargins();
    const bool settled = Framed && QuietChecks >= SettledChecks;
    bool fit = frame != Fitted || FitCount == 0;
    if (!fit && !settled && !FrameOnScreen(frame))
        fit = FitCount < MaxFits;
    if (!fit) {
        if (Framed)
            ++QuietChecks;
        return;
    }
    // Not while the window system's event is being handled: the fit moves the window.
    FitPending = true;
    QMetaObject::invokeMethod(this, &TFrameFit::FitNow, Qt::QueuedConnection);
}

void TFrameFit::FitNow() {
    FitPending = false;
    if (Window == nullptr)
        return;
    // The frame as it is now: it may have changed again since the check.
    const QMargins frame = Frame ? Frame() : QMargins();
    Fitted = frame;
    if (!frame.isNull())
        Framed = true;
    QuietChecks = 0;
    ++FitCount;
    Fit(frame);
}
