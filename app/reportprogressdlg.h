#pragma once

#include <QDialog>

#include <functional>

class QProgressBar;
class QPushButton;
class QThread;

// The window shown while a report's style sheet runs: the work runs on a thread of its own, so
// the program's windows keep painting and the user can give up waiting. It has the look of the
// save progress window; its gauge moves to and fro, since a transformation tells nothing of how
// far it is, and CancelBtn (or Escape) asks the work to stop. The window closes itself once the
// work has ended, never before: ResultOK, or ResultCancel when the user cancelled.
class TReportProgressDlg : public QDialog {
    Q_OBJECT
public:
    // work runs once, on the thread, when the window is first shown; cancel is called on the
    // window's thread and must make work return soon.
    TReportProgressDlg(QWidget* owner, std::function<void()> work, std::function<void()> cancel);
    ~TReportProgressDlg() override; // cancels and waits for work still running

    void CancelBtnClick();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void WorkFinished();

    QProgressBar* ProgressBar = nullptr;
    QPushButton* CancelBtn = nullptr;
    std::function<void()> Work;
    std::function<void()> CancelWork;
    QThread* Worker = nullptr;
    bool Finished = false;
    bool Cancelled = false;
};
