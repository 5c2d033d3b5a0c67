#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TVornProject;

// The building selection window of the project's reports: one ticked item per live building of
// the report project. OK (the print button, also for the spreadsheet) marks every unticked
// building of the report project deleted, so the report leaves it out, and closes with ResultOK;
// Cancel closes with ResultCancel and changes nothing. Return presses the print button while it
// is enabled, Escape cancels; the buttons take no focus, the check list keeps it.
class TSelectBldsDlg : public QDialog {
    Q_OBJECT
public:
    // The report project must outlive the window.
    TSelectBldsDlg(QWidget* owner, TVornProject& report);

    void BldBoxClickCheck();
    void PrnBtnClick();

public slots:
    // The close box, like Escape, answers Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();

    QListWidget* BldBox = nullptr;
    QPushButton* PrnBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    TVornProject& Report;
};
