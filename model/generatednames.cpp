#include "model/generatednames.h"

#include "model/catalogtext.h"
#include "model/vorn.h"

namespace {

QString Generated(const QString& id, const TVorn& parent) {
    return CatalogueText(id).toUpper() + u'_' + QString::number(parent.ChildCount() + 1);
}

} // namespace

QString GeneratedProjectName(const TVorn& root) {
    return Generated(QStringLiteral("PROJECT"), root);
}

QString GeneratedBuildingName(const TVorn& project) {
    return Generated(QStringLiteral("BUILDING"), project);
}
