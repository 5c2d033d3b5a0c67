#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The one-line editor of a list entry. The name typed passes the name filter (upper case,
// A-Z, 0-9 and "_" only); at most 10 characters may be typed, 12 for room types, while a
// longer entry put in by the program is shown and kept whole. A name that is empty or begins
// with RESULT cannot be confirmed. OK writes the field's text into the caller's text; Cancel or
// closing the window leaves it as it was.
class TEditItemDlg : public QDialog {
    Q_OBJECT
public:
    // `text` holds the initial value and receives the result on OK.
    TEditItemDlg(QWidget* owner, int kind, QString& text);

    // What may be typed into the field for that kind of list.
    static int TypingLimit(int kind);

public slots:
    // Escape and the close box give Cancel.
    void reject() override;

private:
    void FormCreate();
    void ItemEditChange();
    void OKBtnClick();

    QLabel* ItemLab = nullptr;
    QLineEdit* ItemEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    int Kind;
    QString& Text;
};
