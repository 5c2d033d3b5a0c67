#include "app/uppercasevalidator.h"

QValidator::State TUpperCaseValidator::validate(QString& input, int& pos) const {
    input = input.toUpper();
    if (pos > input.size())
        pos = int(input.size());
    return Acceptable;
}
