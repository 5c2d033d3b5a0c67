#pragma once

// Texts stored as one line of a card file (remarks, fan type) never hold a line break: one would
// shift every line after it. Each kind of break becomes a blank, one character for one.

#include <QString>

class QLineEdit;
class QPlainTextEdit;

QString WithoutLineBreaks(QString text);

// Replaces the line breaks of a memo's text in place, without a change signal and keeping the
// caret, and returns the text.
QString FlatMemoText(QPlainTextEdit* memo);
