/*
 * Replaces every line break in a text with a blank, and in a plain-text memo rewrites the text
 * only when it held one, then puts the caret back.
 */
#include "app/flattext.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

QString WithoutLineBreaks(QString text) {
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u' ';
    }
    return text;
}

QString FlatMemoText(QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    const QString flat = WithoutLineBreaks(text);
    if (flat == text)
        return text;
    // Read before setPlainText moves the caret; it is restored below, clamped to the text's
    // length.
    const int caret = memo->textCursor().position();
    {
        const QSignalBlocker blocker(memo);
        memo->setPlainText(flat);
    }
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(std::min(caret, static_cast<int>(flat.size())));
    memo->setTextCursor(cursor);
    return flat;
}
