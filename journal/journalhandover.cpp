// The hand-over kept with the journal: the report's status, number, revision, issue date and
// second signature per project, and a remark per grille. Not on the card, whose format stays as
// the instrument reads it.

#include "journal/vornjournal.h"

#include "model/vornproject.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Dates are stored as ISO text. An invalid QDate turns into an empty string and reads back as an
// invalid date.
const QLatin1String IsoDate("yyyy-MM-dd");

// The columns are NOT NULL: an empty text is bound as one, never as NULL.
QString Text(const QString& text) {
    // A null QString would bind as SQL NULL, which the NOT NULL columns reject; an empty literal
    // is not null.
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

// Only a stored project with a readable file stamp gets an identity, and a new row is made when
// the name and stamp pair is unknown. This runs inside the caller's transaction.
std::optional<qint64> TVornJournal::IdentityForWriting(const TVornProject& project) {
    const qint64 stamp = ProjectStamp(project);
    if (!Db.Usable() || project.StoredName.isEmpty() || stamp == 0)
        return std::nullopt; // never stored: no identity to keep anything under
    return IdentityOf(project.StoredName, stamp, true);
}

// With no identity, or when the first query fails, the job keeps its defaults. When only the
// remark query fails, the report fields are returned without remarks.
TReportJob TVornJournal::ReportJob(const TVornProject& project) {
    TReportJob job;
    const std::optional<qint64> id = IdentityForReading(project);
    if (!id)
        return job;
    QSqlQuery q(Db.Database());
    q.prepare(
        QStringLiteral("SELECT status, number, revision, issue_date, witness, signer_name, signer_place, "
                       "signer_date FROM journal_report WHERE project_id = ?"));
    q.addBindValue(*id);
    if (!Db.Exec(q))
        return job;
    if (q.next()) {
        // An unknown status text falls back to Draft, and the revision is clamped to
        // 0..MaxRevision.
        if (!StatusFromName(q.value(0).toString(), job.Status))
            job.Status = TReportStatus::Draft;
        job.Number = q.value(1).toString();
        job.Revision = qBound(0, q.value(2).toInt(), MaxRevision);
        job.IssueDate = QDate::fromString(q.value(3).toString(), IsoDate);
        job.Signature.Witness = q.value(4).toInt() != 0;
        job.Signature.Name = q.value(5).toString();
        job.Signature.Place = q.value(6).toString();
        job.Signature.Date = QDate::fromString(q.value(7).toString(), IsoDate);
    }
    QSqlQuery r(Db.Database());
    r.prepare(QStringLiteral("SELECT building, room, grille, remark FROM journal_grille WHERE project_id = ? "
                             "AND remark IS NOT NULL AND remark <> ''"));
    r.addBindValue(*id);
    if (!Db.Exec(r))
        return job;
    while (r.next())
        job.Remarks.insert(
            GrilleJournalKey(r.value(0).toString(), r.value(1).toString(), r.value(2).toString()),
            r.value(3).toString());
    return job;
}

// Delete and insert share one transaction, so afterwards either the new row exists or nothing
// changed. On any failure, Failed rolls back and tries recovery from damage.
bool TVornJournal::SetReportJob(const TVornProject& project, const TReportJob& job) {
    if (!Db.Begin()) {
        Failed();
        return false;
    }
    const std::optional<qint64> id = IdentityForWriting(project);
    // A project with no identity (not stored, or no stamp) rolls back through Failed and returns
    // false.
    bool ok = id.has_value();
    if (ok) {
        QSqlQuery remove(Db.Database());
        remove.prepare(QStringLiteral("DELETE FROM journal_report WHERE project_id = ?"));
        remove.addBindValue(*id);
        ok = Db.Exec(remove);
    }
    if (ok) {
        QSqlQuery insert(Db.Database());
        insert.prepare(QStringLiteral(
            "INSERT INTO journal_report (project_id, status, number, revision, issue_date, witness, "
            "signer_name, signer_place, signer_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        insert.addBindValue(*id);
        insert.addBindValue(StatusName(job.Status));
        insert.addBindValue(Text(job.Number.trimmed()));
        insert.addBindValue(qBound(0, job.Revision, MaxRevision));
        insert.addBindValue(Text(job.IssueDate.toString(IsoDate)));
        insert.addBindValue(job.Signature.Witness ? 1 : 0);
        insert.addBindValue(Text(job.Signature.Name.trimmed()));
        insert.addBindValue(Text(job.Signature.Place.trimmed()));
        insert.addBindValue(Text(job.Signature.Date.toString(IsoDate)));
        ok = Db.Exec(insert);
    }
    if (!ok || !Db.Commit()) {
        Failed();
        return false;
    }
    return true;
}

bool TVornJournal::SetRemark(const TVornProject& project, const QString& grilleKey, const QString& remark) {
    const QStringList parts = grilleKey.split(u'/');
    // The key must have three non-empty parts, building/room/grille, and each is matched in upper
    // case; for example "b1/r2/g3" matches B1, R2, G3. A malformed key returns false without
    // starting a transaction.
    if (parts.size() != 3 || parts.contains(QString()))
        return false;
    if (!Db.Begin()) {
        Failed();
        return false;
    }
    const std::optional<qint64> id = IdentityForWriting(project);
    bool ok = id.has_value();
    const QString text = CleanRemark(remark);
    if (ok) {
        QSqlQuery update(Db.Database());
        update.prepare(QStringLiteral("UPDATE journal_grille SET remark = ? WHERE project_id = ? AND "
                                      "building = ? AND room = ? AND grille = ?"));
        update.addBindValue(text);
        update.addBindValue(*id);
        for (const QString& part : parts)
            update.addBindValue(part.toUpper());
        ok = Db.Exec(update);
        // A grille without readings has no row yet: one with no reading keeps the remark.
        if (ok && update.numRowsAffected() == 0 && !text.isEmpty()) {
            const std::optional<qint64> grilleId = NextId("journal_grille");
            QSqlQuery insert(Db.Database());
            insert.prepare(
                QStringLiteral("INSERT INTO journal_grille (id, project_id, building, room, grille, "
                               "last_flow, last_temp, readings, remark) VALUES (?, ?, ?, ?, ?, NULL, "
                               "NULL, 0, ?)"));
            // value_or only fills the bind; without an id, ok below is false and the insert never
            // runs.
            insert.addBindValue(grilleId.value_or(0));
            insert.addBindValue(*id);
            for (const QString& part : parts)
                insert.addBindValue(part.toUpper());
            insert.addBindValue(text);
            ok = grilleId.has_value() && Db.Exec(insert);
        }
    }
    if (!ok || !Db.Commit()) {
        Failed();
        return false;
    }
    return true;
}
