#pragma once

// Names that records read from an exchange document get. Such a name becomes a folder name on a
// card whose file system ignores case, so it is cleaned (A-Z, 0-9, "_" only), never empty, and
// never equal, ignoring case, to the name of a sibling read before it.

#include <QSet>
#include <QString>

// The names given to the children of one record, in reading order.
class TImportedNames {
public:
    // The cleaned name, or the cleaned fallback when nothing is left of it; when an earlier
    // sibling already bears it, the lowest number from 1 that makes it unique is appended. With
    // maxLength > 0 the result is at most that long (the name is shortened before the number).
    QString Take(const QString& name, const QString& fallback, int maxLength = 0);

private:
    QSet<QString> taken_; // cleaned names are upper case: equal ignoring case means equal
};
