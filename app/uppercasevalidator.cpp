#include "app/uppercasevalidator.h"

#include <QLineEdit>

TUpperCaseValidator::TUpperCaseValidator(int limit, QObject* parent)
    : QValidator(parent)
    , LengthLimit(limit)
    , Allowed(limit) {}

QValidator::State TUpperCaseValidator::validate(QString& input, int& pos) const {
    input = input.toUpper();
    if (input.size() > Allowed) {
        // A full field takes no more characters; a shorter one takes what fits.
        if (LastLength >= Allowed)
            return Invalid;
        input.truncate(Allowed);
    }
    if (input.size() < Allowed && Allowed > LengthLimit)
        Allowed = std::max<qsizetype>(LengthLimit, input.size());
    LastLength = input.size();
    if (pos > input.size())
        pos = int(input.size());
    return Acceptable;
}

void TUpperCaseValidator::ShowText(QLineEdit* field, const QString& text) {
    if (const auto* v = qobject_cast<const TUpperCaseValidator*>(field->validator())) {
        v->Allowed = std::max<qsizetype>(v->LengthLimit, text.size());
        v->LastLength = 0;
    }
    field->setText(text);
}
