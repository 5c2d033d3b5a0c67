/*
 * Holds what the card tool's reading commands share: the failure line on err, the storage folder
 * path, loading the whole tree, and finding one live project and reading it again. LoadRoot must
 * succeed before ReadNamedProject, which searches the loaded tree and then loads that project
 * again from storage.
 */
#include "tools/cardroot.h"

#include "model/vornapp.h"
#include "model/vornproject.h"

#include <QDir>
#include <QFileInfo>

CardToolStatus Failure(QTextStream& err, const QString& message) {
    err << "vornix-card: " << message << Qt::endl;
    return CardToolFailed;
}

QString StorageFolder(const QString& root) {
    // cleanPath drops a trailing slash except on "/" itself, so the slash is added only when
    // missing: "/media/card" becomes "/media/card/VORNDATA", and "/" becomes "/VORNDATA".
    QString folder = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QLatin1String("VORNDATA");
}

std::unique_ptr<TVornApp> LoadRoot(const QString& root, QTextStream& err, CardToolStatus& status,
                                   bool recover) {
    // Set to Ok first, so a caller that gets a tree back always sees Ok.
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

// Finds the live project by name, then reads it whole from storage again. A failure writes its own
// line on err and gives null, so callers only return CardToolFailed.
TVornProject* ReadNamedProject(TVornApp& app, const QString& name, QTextStream& err) {
    auto* project = dynamic_cast<TVornProject*>(app.FindChild(name));
    if (!project || project->Deleted) {
        Failure(err, QStringLiteral("no project %1 in %2").arg(name, app.Name));
        return nullptr;
    }
    // What a command reads is what storage holds, read again as the project chooser does.
    if (!project->Load()) {
        Failure(err, QStringLiteral("%1: cannot read the project").arg(project->StoredFolderPath()));
        return nullptr;
    }
    return project;
}
