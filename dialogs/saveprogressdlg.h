#pragma once

#include <QDialog>

class QProgressBar;
class QTimer;
class TVorn;

// Writes a project into its storage folder under a modal window whose gauge advances once per
// record written. The write starts 100 ms after the window opens, so that the window is shown
// first; the window then closes itself: ResultOK when the write succeeded, else ResultCancel.
class TSaveProgressDlg : public QDialog {
    Q_OBJECT
public:
    TSaveProgressDlg(QWidget* owner, TVorn& project);

    QProgressBar* ProgressBar = nullptr;
    QTimer* StartTimer = nullptr;

    void StartTimerTimer();
    // One step of the write: advances the gauge unless it is full, and paints it at once, as no
    // window events are handled while the write runs.
    void ProgressStep();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TVorn& Project;
    bool Finished = false;
};
