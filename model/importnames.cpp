/*
 * Cleans a name and makes it unique among its siblings by appending the lowest free number.
 */
#include "model/importnames.h"

#include "model/vorn.h"

QString TImportedNames::Take(const QString& name, const QString& fallback, int maxLength) {
    QString base = CleanName(name);
    if (base.isEmpty())
        base = CleanName(fallback);
    if (maxLength > 0)
        base.truncate(maxLength);
    QString result = base;
    for (int number = 1; result.isEmpty() || taken_.contains(result); ++number) {
        const QString suffix = QString::number(number);
        // With limit 4 and ABCD taken this gives ABC1, since the base is cut to leave room for the
        // number; an empty base gives just the number.
        result = (maxLength > 0 ? base.left(qMax(0, maxLength - int(suffix.size()))) : base) + suffix;
    }
    taken_.insert(result);
    return result;
}
