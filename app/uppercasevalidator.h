#pragma once

#include <QValidator>

// Shows typed letters upper-case in a one-line field: every text the field takes (typed or
// pasted) is turned to upper case before it is shown. Which characters a name may hold is
// decided elsewhere (the fields' change handlers).
class TUpperCaseValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
