#pragma once

#include <QPlainTextEdit>

// A multi-line remarks field with a vertical scroll bar in which the Enter key does not break
// the line: the key goes on to the window instead. Ctrl+Enter still starts a new line, and
// pasted text keeps its line breaks.
class TMemoEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemoEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
