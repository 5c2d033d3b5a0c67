#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Which answer the Return key gives in a question. Questions whose Yes deletes something answer
// No to Return, so that a key pressed out of habit never destroys data.
enum class TReturnAnswer { Yes, No };

// A yes/no question. exec() returns ResultYes, ResultNo, or ResultCancel when the window is
// closed without an answer (Escape or the close box); only Yes lets the caller go on. The
// buttons take no focus; Return gives the answer chosen at creation.
class TConfirmDlg : public QDialog {
    Q_OBJECT
public:
    // The question is shown with a final "?" added when it lacks one.
    TConfirmDlg(QWidget* owner, const QString& question, TReturnAnswer returnAnswer = TReturnAnswer::Yes);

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
