#include "tools/cardroot.h"

#include "model/vornapp.h"

#include <QDir>
#include <QFileInfo>

CardToolStatus Failure(QTextStream& err, const QString& message) {
    err << "vornix-card: " << message << Qt::endl;
    return CardToolFailed;
}

QString StorageFolder(const QString& root) {
    QString folder = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QLatin1String("VORNDATA");
}

std::unique_ptr<TVornApp> LoadRoot(const QString& root, QTextStream& err, CardToolStatus& status,
                                   bool recover) {
    status = CardToolOk;
    if (!QFileInfo(root).isDir()) {
        status = Failure(err, QStringLiteral("%1: no such folder").arg(root));
        return nullptr;
    }
    auto app = std::make_unique<TVornApp>(StorageFolder(root));
    app->RecoverOnLoad = recover;
    if (!app->Load()) {
        status = Failure(err, QStringLiteral("%1: cannot read the storage folder").arg(app->Name));
        return nullptr;
    }
    return app;
}
