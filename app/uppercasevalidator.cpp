#include "app/uppercasevalidator.h"

#include <QLineEdit>

TUpperCaseValidator::TUpperCaseValidator(int limit, QObject* parent)
    : QValidator(parent)
    , LengthLimit(limit)
    , Allowed(limit) {}

QValidator::State TUpperCaseValidator::validate(QString& input, int& pos) const {
    if (pos < 0 || pos > input.size())
        pos = int(input.size());
    // An edit puts the caret after what it inserted: what follows the caret was in the field
    // before, and so was what precedes the inserted text. Only the inserted text is cut to
    // fit, from its end; the user's own text is never cut.
    QString head = input.left(pos).toUpper();
    const QString tail = input.mid(pos).toUpper();
    if (head.size() + tail.size() > Allowed) {
        const qsizetype room = std::max<qsizetype>(0, Allowed - tail.size());
        head.truncate(room);
        // Nothing of the insertion fits (a full field): the edit is refused as a whole.
        if (head.size() + tail.size() == LastText.size() && head + tail == LastText)
            return Invalid;
    }
    input = head + tail;
    pos = int(head.size());
    // A longer text the program put in may be shortened, but never lengthened again.
    if (input.size() < Allowed && Allowed > LengthLimit)
        Allowed = std::max<qsizetype>(LengthLimit, input.size());
    LastText = input;
    return Acceptable;
}

void TUpperCaseValidator::ShowText(QLineEdit* field, const QString& text) {
    if (const auto* v = qobject_cast<const TUpperCaseValidator*>(field->validator())) {
        v->Allowed = std::max<qsizetype>(v->LengthLimit, text.size());
        v->LastText.clear();
    }
    field->setText(text);
    // A text longer than the field shows its beginning.
    field->setCursorPosition(0);
}
