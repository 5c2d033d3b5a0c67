/*
 * Runs a caller's work function on a thread of its own, started when the dialog is first shown,
 * while a fixed-size dialog shows a busy bar and a Cancel button. Cancel, Escape and destruction
 * of a running dialog all go through the caller's cancel function. The dialog ends only in
 * WorkFinished, on the thread's finished signal, and closeEvent refuses to close it before then.
 * Finished and Cancelled decide the result code and whether cancelling and waiting are still
 * needed.
 */
#include "app/reportprogressdlg.h"

#include "dialogs/catalogue.h"
#include "dialogs/dialogresult.h"
#include "dialogs/dialogstyle.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// libxslt follows templates 3,000 calls deep before it stops a recursion; that needs more
// stack than some systems give a new thread.
constexpr uint WorkerStackSize = 32u * 1024 * 1024;

} // namespace

TReportProgressDlg::TReportProgressDlg(QWidget* owner, std::function<void()> work,
                                       std::function<void()> cancel)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Work(std::move(work))
    , CancelWork(std::move(cancel)) {
    setObjectName(QStringLiteral("ReportProgressDlg"));
    setWindowTitle(QStringLiteral("Vornix"));
    ApplyDialogStyle(this);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setOrientation(Qt::Horizontal);
    ProgressBar->setTextVisible(false);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    ProgressBar->setFont(font);
    ProgressBar->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; background: #ffffff; color: #000040; }"
                       "QProgressBar::chunk { background: #3a7bd5; }"));
    ProgressBar->setRange(0, 0); // no measure of progress: the gauge shows that work goes on
    ProgressBar->setFixedHeight(30);

    CancelBtn = NewNavyButton(this, "CancelBtn");
    CancelBtn->setText(CatalogueText("CANCEL"));
    connect(CancelBtn, &QPushButton::clicked, this, &TReportProgressDlg::CancelBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);
    // The 30 matches the bar's fixed height, and the two 8s match the button row's top and bottom
    // margins.
    setFixedSize(504, 30 + 8 + 25 + 8);
}

TReportProgressDlg::~TReportProgressDlg() {
    // Only a started worker that has not finished needs stopping. Waiting keeps the thread, a
    // child of this dialog, from being destroyed while it still runs. WorkFinished will not run
    // now, so the cursor pushed in showEvent is popped here.
    if (Worker != nullptr && !Finished) {
        CancelWork();
        Worker->wait();
        QGuiApplication::restoreOverrideCursor();
    }
}

void TReportProgressDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // If the dialog is shown again after being hidden, no second run starts.
    if (Worker != nullptr)
        return;
    Worker = QThread::create(Work);
    Worker->setParent(this);
    // Set before start, because the stack size only takes effect on a thread that is not yet
    // running.
    Worker->setStackSize(WorkerStackSize);
    connect(Worker, &QThread::finished, this, &TReportProgressDlg::WorkFinished);
    // Busy, not waiting: the Cancel button still answers.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    Worker->start();
}

void TReportProgressDlg::CancelBtnClick() {
    // Once cancelled, a second click or Escape does nothing, and no cancel is sent after the work
    // has ended.
    if (Finished || Cancelled)
        return;
    Cancelled = true;
    CancelBtn->setEnabled(false);
    CancelWork(); // the window closes when the work has ended
}

void TReportProgressDlg::WorkFinished() {
    QGuiApplication::restoreOverrideCursor();
    Finished = true;
    // This is the only place the dialog closes, so the result says whether the user cancelled
    // before the thread ended, even if the work ran to its end anyway.
    done(Cancelled ? ResultCancel : ResultOK);
}

void TReportProgressDlg::reject() {
    CancelBtnClick(); // Escape: as the Cancel button
}

void TReportProgressDlg::closeEvent(QCloseEvent* event) {
    // The title bar has no close button, but a close request from elsewhere is still refused while
    // the work runs.
    if (!Finished)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
