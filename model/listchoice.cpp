#include "model/listchoice.h"

qsizetype FindChoice(const QStringList& choices, const QString& value) {
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (value.compare(choices[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const QString& choice = choices[i];
        if (choice.size() > StoredChoiceLength &&
            value.compare(QStringView(choice).left(StoredChoiceLength), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
