#pragma once

// TFrameFit: keeps a top-level window fitted to its screen while the window manager puts its
// frame around it. The frame arrives after the window is shown, and not always before the
// first expose: the fit is made again whenever the frame's margins differ from the ones the
// last fit used (first expose, moves and resizes of the window are watched), and while the
// window settles after showing also when its frame is not on the screen's available area.
// Once the window has settled a move by the user is left alone.

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

class TFrameFit : public QObject {
    Q_OBJECT

public:
    // Fits the window with the frame margins it is given.
    using TFit = std::function<void(const QMargins& frame)>;
    // The window's frame margins as the window system tells them now.
    using TFrameSource = std::function<QMargins()>;

    // Watches the shown window's native window; the fit and the frame source are the caller's.
    // `available` is the screen area the frame must stay in.
    TFrameFit(QWidget* window, const QRect& available, TFrameSource frame, TFit fit);

    // The number of fits made since showing (for tests and diagnostics).
    int Fits() const { return FitCount; }
    // Events after which a window counts as settled: a framed fit followed by this many checks
    // with the frame whole on the screen.
    static constexpr int SettledChecks = 3;
    // At most this many fits are made for a frame that stays off the screen (a window manager
    // that refuses the place must not make the window jump for ever).
    static constexpr int MaxFits = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check();
    void FitNow();
    bool FrameOnScreen(const QMargins& frame) const;

    QPointer<QWidget> Window;
    QRect Available;
    TFrameSource Frame;
    TFit Fit;
    QMargins Fitted; // the margins the last fit used
    bool FitPending = false;
    bool Framed = false; // a fit with a real frame was made
    int QuietChecks = 0; // checks since the framed fit that found the frame on the screen
    int FitCount = 0;
};
