#pragma once

#include <QValidator>

// The name filter of a one-line field: every text the field takes (typed, pasted or set by the
// program) is shown upper-case, and what the user adds is kept to the field's length limit the
// way a length-limited field does it: typing into a full field adds nothing, and a paste replaces
// the selection and is inserted at the caret, cut to what fits; the text already there stays.
// Which characters a name may hold is decided elsewhere (the fields' change handlers, which run
// the filter only on fields that carry this validator).
//
// The limit is kept here and not with QLineEdit::setMaxLength, because that also cuts a text the
// program puts into the field: a longer project number read from an exchange file would lose its
// tail when the project is opened. `ShowText` puts such a text in whole; the user can then shorten
// it but not lengthen it.
class QLineEdit;

class TUpperCaseValidator : public QValidator {
    Q_OBJECT

public:
    TUpperCaseValidator(int limit, QObject* parent);
    int Limit() const { return LengthLimit; }
    State validate(QString& input, int& pos) const override;

    // Puts a text into the field whole, even when it is longer than the limit, with the caret at
    // its beginning so that a long text shows how it starts.
    static void ShowText(QLineEdit* field, const QString& text);

private:
    int LengthLimit;
    // The longest text the field may hold now: the limit, or a longer text the program put in.
    mutable qsizetype Allowed;
    // The text last accepted, to tell an edit that adds nothing (refused) from one that fits.
    mutable QString LastText;
};
