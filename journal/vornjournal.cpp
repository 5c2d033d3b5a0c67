/*
 * Records what happens to stored projects in the journal through TJournalDb: saves, imports,
 * readings, measurement rounds. It also answers queries for history, readings and the names that
 * have snapshots. A project is identified by its upper-case stored name together with the
 * last-write stamp of its data file. Each write therefore resolves that identity first through
 * IdentityOf, inside a Begin/Commit transaction. RecordGrilles compares each live grille with the
 * last values kept in journal_grille and writes a reading only on a change. Any failed write goes
 * through Failed, which rolls back and sets a damaged file aside.
 */
#include "journal/vornjournal.h"

#include "model/cardtimes.h"
#include "model/catalogtext.h"
#include "model/vornbuilding.h"
#include "model/vorngrille.h"
#include "model/vornproject.h"
#include "model/vornroom.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

// Readings are kept as whole tenths, for example 4.06 becomes 41 through llround. A missing value
// is a typed null, so it binds as SQL NULL rather than 0.
QVariant NullableTenths(bool present, double value) {
    if (!present)
        return QVariant(QMetaType::fromType<qint64>());
    return QVariant(qint64(std::llround(value * 10.0)));
}

// Two nulls match and a null never matches a number; otherwise the integer values are compared.
// Unchanged grilles are skipped this way.
bool SameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toLongLong() == b.toLongLong();
}

// Calls f(building, room, grille) for every live grille of the project, in the tree's order.
template <typename F> void ForEachLiveGrille(const TVornProject& project, F f) {
    // A deleted building or room skips its whole subtree, whatever its grilles' own flags say.
    for (int b = 0; b < project.ChildCount(); ++b) {
        const auto* building = static_cast<const TVornBuilding*>(project.ChildAt(b));
        if (!building || building->Deleted)
            continue;
        for (int r = 0; r < building->ChildCount(); ++r) {
            const TVornRoom* room = building->RoomAt(r);
            if (!room || room->Deleted)
                continue;
            for (int g = 0; g < room->ChildCount(); ++g) {
                const TVornGrille* grille = room->GrilleAt(g);
                if (grille && !grille->Deleted)
                    f(*building, *room, *grille);
            }
        }
    }
}

// Keys are built from StoredName rather than Name, so they match the names on disk that
// journal_grille rows carry.
QString StoredKey(const TVorn& building, const TVorn& room, const TVorn& grille) {
    return GrilleJournalKey(building.StoredName, room.StoredName, grille.StoredName);
}

// Reads six columns starting at first, in ReadingColumns' order. A null written instant becomes
// -1, and a reading whose round has no row gets the empty name the LEFT JOIN's null gives.
TJournalReading ReadingOf(const QSqlQuery& q, int first) {
    TJournalReading r;
    r.HasFlow = !q.value(first).isNull();
    r.FlowTenths = q.value(first).toLongLong();
    r.HasTemp = !q.value(first + 1).isNull();
    r.TempTenths = q.value(first + 1).toLongLong();
    r.Written = q.value(first + 2).isNull() ? -1 : q.value(first + 2).toLongLong();
    r.ReadAt = q.value(first + 3).toLongLong();
    r.Round = q.value(first + 4).toInt();
    r.RoundName = q.value(first + 5).toString();
    return r;
}

// The reading columns ReadingOf takes, from journal_reading r and journal_round n.
const char* const ReadingColumns = "r.flow, r.temp, r.written, r.read_at, r.round_no, n.name";

} // namespace

// Follows the XDG base directory rule: XDG_DATA_HOME when it is set and absolute, otherwise
// ~/.local/share, with the journal in a fixed folder below it.
QString TVornJournal::DefaultPath() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/Quendal/Vornix/journal.sqlite");
}

TVornJournal::TVornJournal(const QString& path, int busyTimeoutMs)
    : Db(path, busyTimeoutMs) {}

TVornJournal::~TVornJournal() = default;

bool TVornJournal::Open() {
    // Opened is set even when Db.Open fails.
    Opened = true;
    return Db.Open();
}

// Each problem goes to the caller at most once. A set-aside journal is reported once per aside
// path, so a second set-aside is reported again. Once any other problem has been reported, later
// ones return None.
TJournalProblem TVornJournal::TakeProblem() {
    const TJournalProblem& p = Db.Problem;
    if (p.What == TJournalProblem::None)
        return {};
    // A damaged journal set aside is told for each place it went to; other problems once.
    if (p.What == TJournalProblem::Damaged && !p.AsidePath.isEmpty()) {
        if (p.AsidePath == ReportedAside)
            return {};
        ReportedAside = p.AsidePath;
        return p;
    }
    if (Reported != TJournalProblem::None)
        return {};
    Reported = p.What;
    return p;
}

// Chooses the set-aside text with the native path as its argument, or the not-available text with
// the detail.
QString TVornJournal::ProblemMessage(const TJournalProblem& problem) {
    if (problem.What == TJournalProblem::None)
        return QString();
    const bool setAside = problem.What == TJournalProblem::Damaged && !problem.AsidePath.isEmpty();
    const QString argument = setAside ? QDir::toNativeSeparators(problem.AsidePath) : problem.Detail;
    const QString message =
        CatalogueMessage(setAside ? "JOURNAL_SET_ASIDE" : "JOURNAL_NOT_AVAILABLE", argument);
    // The path or the reason is told even by a catalogue whose text lacks its place.
    return message.contains(argument) ? message : message + QStringLiteral(" (") + argument + u')';
}

// Rollback comes first, so the connection is outside any transaction before RecoverIfDamaged
// disconnects and renames the file.
void TVornJournal::Failed() {
    Db.Rollback();
    Db.RecoverIfDamaged();
}

// 0 means not stored, or no readable file time; the identity lookups treat 0 as a project never
// saved.
qint64 TVornJournal::ProjectStamp(const TVornProject& project) {
    if (project.NotStored)
        return 0;
    qint64 instant = 0;
    return CardFileTimes().LastWriteInstant(project.StoredDataFilePath(), instant) ? instant : 0;
}

// Wraps the project's XML in the exchange root with CRLF line ends; the empty last line adds a
// trailing CRLF. Returns false when the project cannot be written as XML.
bool TVornJournal::ExchangeDocument(TVornProject& project, QByteArray& bytes) {
    QStringList lines{QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<VORNDATA><PROJECTS>")};
    if (!project.WriteXml(lines))
        return false;
    lines.append(QStringLiteral("</PROJECTS></VORNDATA>"));
    lines.append(QString());
    bytes = lines.join(QLatin1String("\r\n")).toUtf8();
    return true;
}

// An id is the table's largest plus one, or 1 for an empty table. It is called inside the write
// transaction, whose immediate lock keeps another writer from taking the same id.
std::optional<qint64> TVornJournal::NextId(const char* table) {
    QSqlQuery q(Db.Database());
    q.prepare(QStringLiteral("SELECT MAX(id) FROM ") + QLatin1String(table));
    if (!Db.Exec(q))
        return std::nullopt;
    return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() + 1 : 1;
}

// When several rows share the name and stamp, the newest id wins. With create, a missing pair gets
// a new row whose created time is now.
std::optional<qint64> TVornJournal::IdentityOf(const QString& name, qint64 stamp, bool create) {
    QSqlQuery q(Db.Database());
    q.prepare(QStringLiteral("SELECT id FROM journal_project WHERE name = ? AND stamp = ? ORDER BY id DESC"));
    q.addBindValue(name.toUpper());
    q.addBindValue(stamp);
    if (!Db.Exec(q))
        return std::nullopt;
    if (q.next())
        return q.value(0).toLongLong();
    if (!create)
        return std::nullopt;
    const std::optional<qint64> id = NextId("journal_project");
    if (!id)
        return std::nullopt;
    QSqlQuery insert(Db.Database());
    insert.prepare(
        QStringLiteral("INSERT INTO journal_project (id, name, stamp, created) VALUES (?, ?, ?, ?)"));
    insert.addBindValue(*id);
    insert.addBindValue(name.toUpper());
    insert.addBindValue(stamp);
    insert.addBindValue(QDateTime::currentMSecsSinceEpoch());
    if (!Db.Exec(insert))
        return std::nullopt;
    return id;
}

// The stamp is ignored: this is the newest identity of the name, optionally only among those that
// have a snapshot.
std::optional<qint64> TVornJournal::LatestIdentity(const QString& name, bool withSnapshot) {
    QSqlQuery q(Db.Database());
    q.prepare(withSnapshot
                  ? QStringLiteral("SELECT p.id FROM journal_project p WHERE p.name = ? AND EXISTS "
                                   "(SELECT 1 FROM journal_snapshot s WHERE s.project_id = p.id) "
                                   "ORDER BY p.id DESC")
                  : QStringLiteral("SELECT id FROM journal_project WHERE name = ? ORDER BY id DESC"));
    q.addBindValue(name.toUpper());
    if (!Db.Exec(q) || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

// Unlike IdentityForWriting, this skips the NotStored check and never creates a row; a file with
// no readable time gives stamp 0.
std::optional<qint64> TVornJournal::IdentityForReading(const TVornProject& project) {
    if (!Db.Usable())
        return std::nullopt;
    // Only the project as stored: another project of the same name (another card's) is not it.
    // A report's copy of a project is not stored itself, but names the stored project's file.
    qint64 stamp = 0;
    if (!CardFileTimes().LastWriteInstant(project.StoredDataFilePath(), stamp))
        stamp = 0;
    return IdentityOf(project.StoredName, stamp, false);
}

// Returns the highest round, 1 when no round has been started, or -1 when the query fails.
int TVornJournal::CurrentRound(qint64 projectId) {
    QSqlQuery q(Db.Database());
    q.prepare(QStringLiteral("SELECT MAX(round_no) FROM journal_round WHERE project_id = ?"));
    q.addBindValue(projectId);
    if (!Db.Exec(q))
        return -1;
    return q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 1;
}

bool TVornJournal::HasSnapshot(qint64 projectId) {
    QSqlQuery q(Db.Database());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM journal_snapshot WHERE project_id = ?"));
    q.addBindValue(projectId);
    return Db.Exec(q) && q.next() && q.value(0).toLongLong() > 0;
}

// kind is save, import or read. The digest is the SHA-256 hex of the uncompressed document, and
// the stored document is compressed with qCompress.
bool TVornJournal::StoreSnapshot(qint64 projectId, TVornProject& project, const char* kind, qint64 taken) {
    QByteArray document;
    // A project holding a text XML cannot carry has no snapshot; its readings are still kept.
    if (!ExchangeDocument(project, document))
        return true;
    QSqlQuery q(Db.Database());
    q.prepare(QStringLiteral("INSERT INTO journal_snapshot (project_id, taken, kind, digest, document) "
                             "VALUES (?, ?, ?, ?, ?)"));
    q.addBindValue(projectId);
    q.addBindValue(taken);
    q.addBindValue(QString::fromLatin1(kind));
    q.addBindValue(
        QString::fromLatin1(QCryptographicHash::hash(document, QCryptographicHash::Sha256).toHex()));
    q.addBindValue(qCompress(document));
    return Db.Exec(q);
}

// Loads every journal_grille row of the project, keyed by stored names, then handles each live
// grille. An unknown grille with no value is skipped, and an unknown measured one gets a new row
// with 1 reading. A known grille with unchanged values is skipped, and a changed one has its last
// values and count raised. Every insert or update also adds a journal_reading row. Returns the
// number of readings written, or -1 after any failure.
int TVornJournal::RecordGrilles(TVornProject& project, qint64 projectId, qint64 stamp, qint64 readAt) {
    const int round = CurrentRound(projectId);
    if (round < 0)
        return -1;
    struct Known {
        qint64 Id;
        QVariant Flow;
        QVariant Temp;
        int Readings;
    };
    QHash<QString, Known> known;
    {
        QSqlQuery q(Db.Database());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT id, building, room, grille, last_flow, last_temp, readings "
                                 "FROM journal_grille WHERE project_id = ?"));
        q.addBindValue(projectId);
        if (!Db.Exec(q))
            return -1;
        while (q.next())
            known.insert(
                GrilleJournalKey(q.value(1).toString(), q.value(2).toString(), q.value(3).toString()),
                Known{q.value(0).toLongLong(), q.value(4), q.value(5), q.value(6).toInt()});
    }
    // The next id is fetched once and then counted up locally. For example, with MAX(id) 7, three
    // new grilles get 8, 9 and 10.
    std::optional<qint64> nextId;
    QSqlQuery reading(Db.Database());
    reading.prepare(QStringLiteral("INSERT INTO journal_reading (grille_id, flow, temp, written, read_at, "
                                   "round_no, project_stamp) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery update(Db.Database());
    update.prepare(
        QStringLiteral("UPDATE journal_grille SET last_flow = ?, last_temp = ?, readings = ? WHERE id = ?"));
    QSqlQuery insert(Db.Database());
    insert.prepare(
        QStringLiteral("INSERT INTO journal_grille (id, project_id, building, room, grille, last_flow, "
                       "last_temp, readings) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"));
    int recorded = 0;
    bool ok = true;
    ForEachLiveGrille(project, [&](const TVorn& building, const TVorn& room, const TVornGrille& grille) {
        // After a failure the remaining grilles are skipped.
        if (!ok)
            return;
        const QVariant flow = NullableTenths(grille.HasMeasuredFlow, grille.MeasuredFlow);
        const QVariant temp = NullableTenths(grille.HasMeasuredTemp, grille.MeasuredTemp);
        const QString key = StoredKey(building, room, grille);
        const auto found = known.constFind(key);
        qint64 grilleId = 0;
        if (found == known.constEnd()) {
            // A grille never measured has nothing to keep yet.
            if (flow.isNull() && temp.isNull())
                return;
            if (!nextId)
                nextId = NextId("journal_grille");
            if (!nextId) {
                ok = false;
                return;
            }
            grilleId = (*nextId)++;
            insert.addBindValue(grilleId);
            insert.addBindValue(projectId);
            insert.addBindValue(building.StoredName.toUpper());
            insert.addBindValue(room.StoredName.toUpper());
            insert.addBindValue(grille.StoredName.toUpper());
            insert.addBindValue(flow);
            insert.addBindValue(temp);
            ok = Db.Exec(insert);
            // The cache is updated so a later grille with the same stored key in this pass is
            // compared with this row.
            known.insert(key, Known{grilleId, flow, temp, 1});
        } else {
            if (SameValue(found->Flow, flow) && SameValue(found->Temp, temp))
                return;
            grilleId = found->Id;
            update.addBindValue(flow);
            update.addBindValue(temp);
            update.addBindValue(found->Readings + 1);
            update.addBindValue(grilleId);
            ok = Db.Exec(update);
            known.insert(key, Known{grilleId, flow, temp, found->Readings + 1});
        }
        if (!ok)
            return;
        reading.addBindValue(grilleId);
        reading.addBindValue(flow);
        reading.addBindValue(temp);
        // written is the instant the grille's file was loaded, NULL when unknown.
        reading.addBindValue(grille.LoadedFileInstant ? QVariant(*grille.LoadedFileInstant)
                                                      : QVariant(QMetaType::fromType<qint64>()));
        reading.addBindValue(readAt);
        reading.addBindValue(round);
        reading.addBindValue(stamp);
        ok = Db.Exec(reading);
        recorded += ok ? 1 : 0;
    });
    return ok ? recorded : -1;
}

// A negative readAt means now. With snapshot, a project with no snapshot yet gets one of kind
// read; a project that already has one does not get another.
int TVornJournal::RecordProject(TVornProject& project, qint64 readAt, bool snapshot) {
    if (!Db.Usable() || project.NotStored)
        return -1;
    if (readAt < 0)
        readAt = QDateTime::currentMSecsSinceEpoch();
    const qint64 stamp = ProjectStamp(project);
    if (!Db.Begin()) {
        Failed();
        return -1;
    }
    const std::optional<qint64> id = IdentityOf(project.StoredName, stamp, true);
    const int recorded = id ? RecordGrilles(project, *id, stamp, readAt) : -1;
    // A project first met here (saved elsewhere, or before the journal) is kept as read.
    const bool kept =
        recorded >= 0 && (!snapshot || HasSnapshot(*id) || StoreSnapshot(*id, project, "read", readAt));
    if (!kept || !Db.Commit()) {
        Failed();
        return -1;
    }
    return recorded;
}

// Must run before the save changes stored names. It pairs each grille pointer with its old key,
// and RecordSave reads the new keys through those pointers, so the grilles must still exist then.
TJournalSaveCapture TVornJournal::CaptureBeforeSave(const TVornProject& project) {
    TJournalSaveCapture capture;
    capture.Name = project.StoredName;
    capture.Stamp = ProjectStamp(project);
    ForEachLiveGrille(project, [&](const TVorn& building, const TVorn& room, const TVornGrille& grille) {
        capture.Grilles.emplace_back(&grille, StoredKey(building, room, grille));
    });
    return capture;
}

// Finds the identity under the captured name and stamp, or makes one under the new name and stamp.
// It then moves that identity to the new name and stamp so the history carries on.
bool TVornJournal::RecordSave(TVornProject& project, const TJournalSaveCapture& before) {
    if (!Db.Usable())
        return false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 stamp = ProjectStamp(project);
    if (!Db.Begin()) {
        Failed();
        return false;
    }
    const auto ok = [&]() -> bool {
        std::optional<qint64> id = IdentityOf(before.Name, before.Stamp, false);
        if (!id)
            id = IdentityOf(project.StoredName, stamp, true);
        if (!id)
            return false;
        QSqlQuery move(Db.Database());
        move.prepare(QStringLiteral("UPDATE journal_project SET name = ?, stamp = ? WHERE id = ?"));
        move.addBindValue(project.StoredName.toUpper());
        move.addBindValue(stamp);
        move.addBindValue(*id);
        if (!Db.Exec(move))
            return false;

        // Each grille's history follows the grille to the names it was saved under. The history
        // of a grille that is gone steps aside (its name marked with "-" and its id), so that a
        // grille given its name later starts a history of its own.
        QHash<QString, QString> renamed;
        // liveBefore holds every key live at capture time; a row outside it belongs to a grille
        // that is gone.
        QSet<QString> liveBefore;
        for (const auto& [grille, oldKey] : before.Grilles) {
            liveBefore.insert(oldKey);
            const TVorn* room = grille->Parent;
            const TVorn* building = room ? room->Parent : nullptr;
            if (!building)
                continue;
            const QString newKey = StoredKey(*building, *room, *grille);
            if (newKey != oldKey)
                renamed.insert(oldKey, newKey);
        }
        const QSet<QString> taken(renamed.cbegin(), renamed.cend());
        struct Row {
            qint64 Id;
            QString Key;
        };
        std::vector<Row> rows;
        QSqlQuery q(Db.Database());
        q.prepare(
            QStringLiteral("SELECT id, building, room, grille FROM journal_grille WHERE project_id = ?"));
        q.addBindValue(*id);
        if (!Db.Exec(q))
            return false;
        while (q.next())
            rows.push_back(
                Row{q.value(0).toLongLong(),
                    GrilleJournalKey(q.value(1).toString(), q.value(2).toString(), q.value(3).toString())});
        QSqlQuery set(Db.Database());
        set.prepare(
            QStringLiteral("UPDATE journal_grille SET building = ?, room = ?, grille = ? WHERE id = ?"));
        for (const Row& row : rows) {
            QStringList parts = row.Key.split(u'/');
            if (parts.size() != 3)
                continue;
            // For example, grille G1 saved as G2 moves row B/R/G1 to B/R/G2. A row not live before
            // and not yet marked becomes B/R/-G1#17 for id 17. Rows already marked, and live rows
            // that were not renamed, are left alone.
            if (renamed.contains(row.Key)) {
                parts = renamed.value(row.Key).split(u'/');
            } else if (!liveBefore.contains(row.Key) && !parts[2].startsWith(u'-')) {
                // The grille is gone: its history stays, under a name no grille can take.
                parts[2] = u'-' + parts[2] + u'#' + QString::number(row.Id);
            } else {
                continue;
            }
            set.addBindValue(parts[0]);
            set.addBindValue(parts[1]);
            set.addBindValue(parts[2]);
            set.addBindValue(row.Id);
            if (!Db.Exec(set))
                return false;
        }
        // The snapshot and the readings are written in the same transaction as the renames.
        return StoreSnapshot(*id, project, "save", now) && RecordGrilles(project, *id, stamp, now) >= 0;
    }();
    if (!ok || !Db.Commit()) {
        Failed();
        return false;
    }
    return true;
}

// Imports use stamp 0. Older stamp-0 rows of the same name get stamp -id (id 5 becomes -5), which
// is unique per row, so the lookup by name and 0 finds none and makes a fresh identity.
bool TVornJournal::RecordImport(TVornProject& project) {
    if (!Db.Usable())
        return false;
    if (!Db.Begin()) {
        Failed();
        return false;
    }
    // An earlier import of the same name that was never saved stays apart from this one.
    QSqlQuery retire(Db.Database());
    retire.prepare(QStringLiteral("UPDATE journal_project SET stamp = -id WHERE name = ? AND stamp = 0"));
    retire.addBindValue(project.Name.toUpper());
    bool ok = Db.Exec(retire);
    std::optional<qint64> id;
    if (ok)
        id = IdentityOf(project.Name, 0, true);
    ok = id && StoreSnapshot(*id, project, "import", QDateTime::currentMSecsSinceEpoch());
    if (!ok || !Db.Commit()) {
        Failed();
        return false;
    }
    return true;
}

// Appends round current + 1. With no round yet, CurrentRound gives 1, so the first round started
// is 2; round 1 holds the readings taken before it.
bool TVornJournal::NewRound(const TVornProject& project, const QString& name, qint64 started) {
    if (!Db.Usable())
        return false;
    if (!Db.Begin()) {
        Failed();
        return false;
    }
    const std::optional<qint64> id = IdentityOf(project.StoredName, ProjectStamp(project), true);
    bool ok = id.has_value();
    if (ok) {
        const int current = CurrentRound(*id);
        ok = current > 0;
        if (ok) {
            QSqlQuery q(Db.Database());
            q.prepare(QStringLiteral(
                "INSERT INTO journal_round (project_id, round_no, name, started) VALUES (?, ?, ?, ?)"));
            q.addBindValue(*id);
            q.addBindValue(current + 1);
            q.addBindValue(name);
            q.addBindValue(started);
            ok = Db.Exec(q);
        }
    }
    if (!ok || !Db.Commit()) {
        Failed();
        return false;
    }
    return true;
}

std::vector<std::pair<int, QString>> TVornJournal::Rounds(const TVornProject& project) {
    std::vector<std::pair<int, QString>> rounds;
    const std::optional<qint64> id = IdentityForReading(project);
    if (!id)
        return rounds;
    QSqlQuery q(Db.Database());
    q.prepare(
        QStringLiteral("SELECT round_no, name FROM journal_round WHERE project_id = ? ORDER BY round_no"));
    q.addBindValue(*id);
    if (!Db.Exec(q))
        return rounds;
    while (q.next())
        rounds.emplace_back(q.value(0).toInt(), q.value(1).toString());
    return rounds;
}

// An empty building matches all buildings, because the bound empty text makes the first test true.
// Rows come in reading-time order, with ties broken by grille id.
std::vector<TJournalHistoryRow> TVornJournal::HistoryOf(qint64 projectId, const QString& building) {
    std::vector<TJournalHistoryRow> rows;
    QSqlQuery q(Db.Database());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT g.building, g.room, g.grille, ") + QLatin1String(ReadingColumns) +
        QStringLiteral(" FROM journal_reading r JOIN journal_grille g ON g.id = r.grille_id "
                       "LEFT JOIN journal_round n ON n.project_id = g.project_id AND n.round_no = r.round_no "
                       "WHERE g.project_id = ? AND (? = '' OR g.building = ?) "
                       "ORDER BY r.read_at, g.id"));
    // A null text would bind as NULL, which equals nothing.
    const QString filter = building.isEmpty() ? QStringLiteral("") : building.toUpper();
    q.addBindValue(projectId);
    q.addBindValue(filter);
    q.addBindValue(filter);
    if (!Db.Exec(q))
        return rows;
    while (q.next())
        rows.push_back(TJournalHistoryRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                          ReadingOf(q, 3)});
    return rows;
}

std::vector<TJournalHistoryRow> TVornJournal::History(const TVornProject& project, const QString& building) {
    const std::optional<qint64> id = IdentityForReading(project);
    return id ? HistoryOf(*id, building) : std::vector<TJournalHistoryRow>();
}

// Looks up by name only: the newest identity of the name, with or without a snapshot.
std::vector<TJournalHistoryRow> TVornJournal::History(const QString& projectName, const QString& building) {
    if (!Db.Usable())
        return {};
    const std::optional<qint64> id = LatestIdentity(projectName, false);
    return id ? HistoryOf(*id, building) : std::vector<TJournalHistoryRow>();
}

// Rows come oldest first, so a grille's first row becomes First and its last row becomes Last,
// while Count counts them all.
TReportReadings TVornJournal::Readings(const TVornProject& project) {
    TReportReadings readings;
    const std::optional<qint64> id = IdentityForReading(project);
    if (!id)
        return readings;
    for (const TJournalHistoryRow& row : HistoryOf(*id, QString())) {
        TGrilleReadings& g = readings[GrilleJournalKey(row.Building, row.Room, row.Grille)];
        if (g.Count++ == 0)
            g.First = row.Reading;
        g.Last = row.Reading;
    }
    return readings;
}

// Each name with at least one snapshot, listed once and sorted; these are the names Restore can
// find a snapshot for.
QStringList TVornJournal::SnapshotProjects() {
    QStringList names;
    if (!Db.Usable())
        return names;
    QSqlQuery q(Db.Database());
    q.prepare(QStringLiteral("SELECT DISTINCT p.name FROM journal_project p JOIN journal_snapshot s "
                             "ON s.project_id = p.id ORDER BY p.name"));
    if (!Db.Exec(q))
        return names;
    while (q.next())
        names.append(q.value(0).toString());
    return names;
}
