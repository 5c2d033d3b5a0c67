/*
 * Shows the gauge of a project write and runs that write once, from a single-shot timer started
 * when the window is shown. Each step callback from SaveAtInstant moves the gauge by one. The
 * Finished flag keeps the write from starting twice and keeps the window open until the write
 * ends; done then hands back the result.
 */
#include "dialogs/saveprogressdlg.h"

#include "dialogs/dialogresult.h"
#include "model/vorn.h"
#include "model/vorndate.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

TSaveProgressDlg::TSaveProgressDlg(QWidget* owner, TVorn& project)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Project(project) {
    setObjectName(QStringLiteral("SaveProgressDlg"));
    setWindowTitle(QStringLiteral("Vornix"));

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setOrientation(Qt::Horizontal);
    ProgressBar->setTextVisible(true);
    ProgressBar->setFormat(QStringLiteral("%p%"));
    ProgressBar->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    ProgressBar->setFont(font);
    ProgressBar->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; background: #ffffff; color: #000040; }"
                       "QProgressBar::chunk { background: #3a7bd5; }"));
    // The range is fixed here from the project's step count. If the write reports more steps than
    // that, ProgressStep stops at the maximum, so the gauge stays full.
    ProgressBar->setRange(0, Project.ProgressSteps());
    ProgressBar->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ProgressBar);
    setFixedSize(504, 30);

    StartTimer = new QTimer(this);
    StartTimer->setObjectName(QStringLiteral("StartTimer"));
    StartTimer->setSingleShot(true);
    StartTimer->setInterval(100);
    connect(StartTimer, &QTimer::timeout, this, &TSaveProgressDlg::StartTimerTimer);
}

void TSaveProgressDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the window again, while the timer waits or after the write, starts no second write.
    if (!Finished && !StartTimer->isActive())
        StartTimer->start();
}

void TSaveProgressDlg::StartTimerTimer() {
    StartTimer->stop();
    if (Finished)
        return;
    // The wait cursor spans the whole write and is restored before done, also when the write
    // throws.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool saved = false;
    try {
        // The notification takes no arguments; it reaches this window through the capture.
        saved = Project.SaveAtInstant(QDateTime::currentMSecsSinceEpoch(), [this] { ProgressStep(); });
    } catch (const std::exception&) {
        saved = false; // a write that broke off is a failed write
    }
    QGuiApplication::restoreOverrideCursor();
    // Finished is set before done so that closeEvent lets the window close.
    Finished = true;
    done(saved ? ResultOK : ResultCancel);
}

void TSaveProgressDlg::ProgressStep() {
    if (ProgressBar->value() < ProgressBar->maximum())
        ProgressBar->setValue(ProgressBar->value() + 1);
    ProgressBar->repaint();
}

void TSaveProgressDlg::reject() {
    // Escape does not close the window: it closes itself when the write is done.
}

void TSaveProgressDlg::closeEvent(QCloseEvent* event) {
    // Until the write ends, the close box is ignored.
    if (!Finished)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
