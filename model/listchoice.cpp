/*
 * Finds the list entry that a stored, possibly cut, value stands for, trying whole matches before
 * cut ones.
 */
#include "model/listchoice.h"

qsizetype FindChoice(const QStringList& choices, const QString& value, int storedLength) {
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (value.compare(choices[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const QString& choice = choices[i];
        // Only entries longer than the cut are tried here: an entry of that length or shorter was
        // already compared whole above.
        if (choice.size() > storedLength &&
            value.compare(QStringView(choice).left(storedLength), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype FindRoomType(const QStringList& roomTypes, const QString& value) {
    return FindChoice(roomTypes, value, StoredRoomTypeLength);
}
