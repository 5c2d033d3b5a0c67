#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The remark on one grille ("damper seized", "ceiling closed, not reachable"): one line of text,
// kept in the measurement journal and printed under the grille and in the to-do list. An empty
// remark removes it. OK gives the text (Remark()), Cancel keeps the old one.
class TGrilleRemarkDlg : public QDialog {
    Q_OBJECT
public:
    TGrilleRemarkDlg(QWidget* owner, const QString& grille, const QString& remark);

    // The typed remark as it is kept (CleanRemark).
    QString Remark() const;

private:
    QLabel* RemarkLab = nullptr;
    QLineEdit* RemarkEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};
