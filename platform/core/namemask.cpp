/*
 * Matches file names against wildcard masks and finds a folder entry by name, both ignoring case.
 */
#include "platform/core/namemask.h"

#include <QDir>
#include <QFileInfo>

bool MatchesMask(const QString& name, const QString& mask) {
    // Iterative wildcard match with back-tracking to the last "*" seen: linear in practice,
    // never exponential.
    qsizetype n = 0;
    qsizetype m = 0;
    qsizetype starMask = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            // Remembers where the star stands in both texts; each later mismatch restarts after it
            // with the star taking one more name character: for "abxc" against "a*c" it takes "b",
            // then "bx", and "c" matches.
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == u'?' || name[n].toCaseFolded() == mask[m].toCaseFolded())) {
            ++n;
            ++m;
        } else if (starMask >= 0) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

QString FindEntryIgnoringCase(const QString& folder, const QString& name) {
    if (name.isEmpty())
        return {};
    // The direct look-up comes first, which is why an exact match wins.
    if (QFileInfo::exists(folder + name))
        return folder + name;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (QString::compare(entry, name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return {};
}
