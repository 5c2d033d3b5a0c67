#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// A yes/no question. exec() returns ResultYes, ResultNo, or ResultCancel when the window is
// closed without an answer; only Yes lets the caller go on.
class TConfirmDlg : public QDialog {
    Q_OBJECT
public:
    // The question is shown with a final "?" added when it lacks one.
    TConfirmDlg(QWidget* owner, const QString& question);

    QString Question() const { return QuestionText; }

    QLabel* QuestionLab = nullptr;
    QPushButton* YesBtn = nullptr;
    QPushButton* NoBtn = nullptr;

public slots:
    void reject() override;

private:
    void FormCreate();

    QString QuestionText;
};
