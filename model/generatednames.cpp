#include "model/generatednames.h"

#include "model/catalogtext.h"
#include "model/vorn.h"

namespace {

// Whether a live child is named so, by its name or its list entry; the card's FAT ignores case.
bool InUse(const TVorn& parent, const QString& name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const TVorn* child = parent.ChildAt(i);
        if (child == nullptr || child->Deleted)
            continue;
        if (QString::compare(child->Name, name, Qt::CaseInsensitive) == 0 ||
            QString::compare(parent.EntryText(i), name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString Generated(const QString& id, const TVorn& parent) {
    const QString word = CatalogueText(id).toUpper() + u'_';
    // From the number of entries plus one upwards, the first number no live child uses: a name
    // that is in use would only be refused when the record is checked.
    for (qsizetype n = parent.ChildCount() + 1;; ++n) {
        const QString name = word + QString::number(n);
        if (!InUse(parent, name))
            return name;
    }
}

} // namespace

QString GeneratedProjectName(const TVorn& root) {
    return Generated(QStringLiteral("PROJECT"), root);
}

QString GeneratedBuildingName(const TVorn& project) {
    return Generated(QStringLiteral("BUILDING"), project);
}
