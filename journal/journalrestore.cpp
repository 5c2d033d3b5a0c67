// Giving a project back from the journal: its latest snapshot, with the latest reading of each
// grille put into the grille, saved as a new project of the storage folder.

#include "journal/vornjournal.h"

#include "model/exchange.h"
#include "model/vornapp.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVariant>

namespace {

// A grille's last flow and temperature in tenths, null when not measured.
struct TLastReading {
    QVariant Flow;
    QVariant Temp;
};

} // namespace

// Restores the newest snapshot of the newest identity with that name that has one, under asName
// cleaned, or else the upper-case original name. It checks the journal and the name, refuses a
// clash with any live project, reads the snapshot and last readings, imports them through a
// temporary file, overlays the readings, saves, and records the result. Every failure sets error
// and returns null, deleting the new child if one was made.
TVornProject* TVornJournal::Restore(TVornApp& app, const QString& projectName, const QString& asName,
                                    QString& error) {
    error.clear();
    const QString name = asName.isEmpty() ? projectName.toUpper() : CleanName(asName);
    if (!Db.Usable()) {
        error = ProblemMessage(Db.Problem.What == TJournalProblem::None
                                   ? TJournalProblem{TJournalProblem::CannotOpen, Db.Path(), {}}
                                   : Db.Problem);
        return nullptr;
    }
    if (!IsStorableName(name)) {
        error = QStringLiteral("%1 cannot name a project folder").arg(name);
        return nullptr;
    }
    // Both the child's name and its entry text are compared case-insensitively, so a clash is
    // found even when the two differ.
    for (int i = 0; i < app.ChildCount(); ++i) {
        const TVorn* other = app.ChildAt(i);
        if (other && !other->Deleted &&
            (other->Name.compare(name, Qt::CaseInsensitive) == 0 ||
             app.EntryText(i).compare(name, Qt::CaseInsensitive) == 0)) {
            error =
                QStringLiteral("a project named %1 exists in %2; choose another name").arg(name, app.Name);
            return nullptr;
        }
    }
    const std::optional<qint64> id = LatestIdentity(projectName, true);
    if (!id) {
        error = QStringLiteral("the journal holds no snapshot of %1").arg(projectName);
        return nullptr;
    }

    QByteArray document;
    QHash<QString, TLastReading> last;
    {
        QSqlQuery q(Db.Database());
        // Newest snapshot first; only the first row is read.
        q.prepare(
            QStringLiteral("SELECT document FROM journal_snapshot WHERE project_id = ? ORDER BY taken DESC"));
        q.addBindValue(*id);
        if (!Db.Exec(q) || !q.next()) {
            error = ProblemMessage(Db.Problem);
            return nullptr;
        }
        // Bytes that do not decompress give an empty array, which is caught below.
        document = qUncompress(q.value(0).toByteArray());
        QSqlQuery g(Db.Database());
        // readings > 0 leaves out rows kept only for a remark.
        g.prepare(QStringLiteral("SELECT building, room, grille, last_flow, last_temp FROM journal_grille "
                                 "WHERE project_id = ? AND readings > 0"));
        g.addBindValue(*id);
        if (!Db.Exec(g)) {
            error = ProblemMessage(Db.Problem);
            return nullptr;
        }
        while (g.next())
            last.insert(GrilleJournalKey(g.value(0).toString(), g.value(1).toString(), g.value(2).toString()),
                        TLastReading{g.value(3), g.value(4)});
    }
    if (document.isEmpty()) {
        error = QStringLiteral("the journal's snapshot of %1 cannot be read").arg(projectName);
        return nullptr;
    }

    QTemporaryFile file;
    // A short write or a failed flush counts as failure.
    if (!file.open() || file.write(document) != document.size() || !file.flush()) {
        error = QStringLiteral("%1: cannot write a temporary file").arg(file.fileName());
        return nullptr;
    }
    // The file is closed so that the import reads the flushed data by name. The temporary file is
    // removed when it goes out of scope.
    file.close();
    auto* project = static_cast<TVornProject*>(app.CreateChild(name));
    if (!ImportProject(project, file.fileName(), &error)) {
        app.DeleteChild(project);
        return nullptr;
    }
    // The snapshot was taken under the names then stored; the grilles' latest readings follow.
    for (int b = 0; b < project->ChildCount(); ++b) {
        TVorn* building = project->ChildAt(b);
        for (int r = 0; building && r < building->ChildCount(); ++r) {
            TVorn* room = building->ChildAt(r);
            for (int g = 0; room && g < room->ChildCount(); ++g) {
                auto* grille = static_cast<TVornGrille*>(room->ChildAt(g));
                const auto found = last.constFind(GrilleJournalKey(building->Name, room->Name, grille->Name));
                if (found == last.constEnd())
                    continue;
                grille->HasMeasuredFlow = !found->Flow.isNull();
                // Tenths go back to units: 123 becomes 12.3. A null value gives 0 with its Has
                // flag false.
                grille->MeasuredFlow = double(found->Flow.toLongLong()) / 10.0;
                grille->HasMeasuredTemp = !found->Temp.isNull();
                grille->MeasuredTemp = double(found->Temp.toLongLong()) / 10.0;
            }
        }
    }
    // The grilles' histories stay under the names the snapshot gave them.
    TJournalSaveCapture capture = CaptureBeforeSave(*project);
    if (!project->SaveAtInstant(QDateTime::currentMSecsSinceEpoch())) {
        error = project->ErrorText.isEmpty()
                    ? QStringLiteral("%1: cannot write the project").arg(project->FolderPath())
                    : project->ErrorText;
        project->RemoveFromDisk();
        app.DeleteChild(project);
        return nullptr;
    }
    project->NotStored = false;

    // The history goes on under the restored project when the original is gone from storage;
    // a copy beside the original starts a history of its own from what it holds now.
    bool originalStored = false;
    {
        // Finds the journal name of the identity that was restored, and checks whether a live
        // project of that name other than the new one is still in storage.
        QSqlQuery q(Db.Database());
        q.prepare(QStringLiteral("SELECT name FROM journal_project WHERE id = ?"));
        q.addBindValue(*id);
        if (Db.Exec(q) && q.next()) {
            const QString original = q.value(0).toString();
            const TVorn* stored = app.FindChild(original);
            originalStored = stored && stored != project && !stored->Deleted;
        }
    }
    // When the original is gone, the capture points at the old identity's name and stamp, so
    // RecordSave moves that history onto the restored project. When the original is still stored,
    // RecordProject gives the copy an identity of its own.
    if (!originalStored) {
        QSqlQuery q(Db.Database());
        q.prepare(QStringLiteral("SELECT name, stamp FROM journal_project WHERE id = ?"));
        q.addBindValue(*id);
        if (Db.Exec(q) && q.next()) {
            capture.Name = q.value(0).toString();
            capture.Stamp = q.value(1).toLongLong();
        }
        RecordSave(*project, capture);
    } else {
        RecordProject(*project);
    }
    return project;
}
