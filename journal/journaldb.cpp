/*
 * Opens one named Qt SQL connection to the journal file, checks the file, sets a damaged file
 * aside and brings the schema up to date. Open runs these steps in order: mkpath, Connect,
 * CheckIntegrity, then either WAL and Migrate, or, for a damaged file, SetAside, a fresh Connect
 * and MigrateFresh. Each failing step writes Problem and sets Broken, and Begin refuses while
 * Broken is set, so later writes fail until Open or RecoverIfDamaged clears it. Begin, Commit and
 * Rollback keep InTransaction, and Exec and Fail turn a driver error into a problem kind.
 */
#include "journal/journaldb.h"

#include "journal/journalschema.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// SQLite's primary result codes that the journal tells apart.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADatabase = 26;

// Qt keeps connections in a process-wide registry keyed by name, so each instance takes a distinct
// name from the atomic counter (suffixes 0, 1, 2 and so on). Two journals in one process, even
// ones made on different threads, therefore do not share a connection.
QString NextConnectionName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("vornjournal-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Only the low byte of the native code is kept, so an extended code folds into its primary code.
// For example 261, which is 5 + 256, becomes 5 and reads as Locked. A code that is not a number,
// and any code not listed, gives Failed.
TJournalProblem::Kind KindOf(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    if (!ok)
        return TJournalProblem::Failed;
    switch (code) {
    case SqliteBusy:
    case SqliteLocked:
        return TJournalProblem::Locked;
    case SqliteReadOnly:
        return TJournalProblem::ReadOnly;
    case SqliteCorrupt:
    case SqliteNotADatabase:
        return TJournalProblem::Damaged;
    case SqliteFull:
        return TJournalProblem::Full;
    case SqliteCantOpen:
        return TJournalProblem::CannotOpen;
    default:
        return TJournalProblem::Failed;
    }
}

} // namespace

// Only stores the settings; nothing touches the file until Open.
TJournalDb::TJournalDb(const QString& path, int busyTimeoutMs)
    : FilePath(path)
    , ConnectionName(NextConnectionName())
    , BusyTimeoutMs(busyTimeoutMs) {}

// Removes the named connection from Qt's registry so the name does not linger after this object is
// gone.
TJournalDb::~TJournalDb() {
    Disconnect();
}

// Looks the connection up by name and passes false so that it is not opened. After Disconnect the
// name is no longer registered, so queries built on the result fail.
QSqlDatabase TJournalDb::Database() const {
    return QSqlDatabase::database(ConnectionName, false);
}

// The driver name decides whether the SQLite-only steps run: WAL, quick_check and BEGIN IMMEDIATE.
bool TJournalDb::IsSqlite() const {
    return Database().driverName() == QLatin1String("QSQLITE");
}

// The busy timeout is passed as a connect option, so SQLite waits up to BusyTimeoutMs for another
// writer's lock before reporting busy. With the default of 5000, a lock held for 6 seconds fails
// the statement as Locked.
bool TJournalDb::Connect() {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        Problem = {TJournalProblem::CannotOpen,
                   FilePath + QStringLiteral(": the SQLite driver of Qt is missing"),
                   {}};
        Broken = true;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
    db.setDatabaseName(FilePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    // The kind comes from the driver's code through KindOf. IsOpen stays false here, so Usable
    // reports false.
    if (!db.open()) {
        Problem = {KindOf(db.lastError()), FilePath + QStringLiteral(": ") + db.lastError().text(), {}};
        Broken = true;
        return false;
    }
    IsOpen = true;
    return true;
}

void TJournalDb::Disconnect() {
    if (QSqlDatabase::contains(ConnectionName)) {
        {
            // The handle lives in its own scope because it must be destroyed before
            // removeDatabase; otherwise Qt still sees the connection as in use. Without a
            // registered name nothing is touched, so SetAside and the destructor may both call
            // this.
            QSqlDatabase db = QSqlDatabase::database(ConnectionName, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(ConnectionName);
    }
    // A transaction cannot outlive the closed connection, so the flag is cleared together with
    // IsOpen.
    IsOpen = false;
    InTransaction = false;
}

bool TJournalDb::Open() {
    // An earlier problem is cleared first so that reopening starts from a usable state.
    Problem = TJournalProblem();
    Broken = false;
    const QFileInfo info(FilePath);
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // stops Open here.
    if (!QDir().mkpath(info.absolutePath())) {
        Problem = {TJournalProblem::CannotOpen,
                   info.absolutePath() + QStringLiteral(": the folder cannot be made"),
                   {}};
        Broken = true;
        return false;
    }
    if (!Connect())
        return false;
    // A failure that is not damage, such as the check itself hitting Locked, leaves the file in
    // place, and Open returns false.
    if (!CheckIntegrity()) {
        if (Problem.What != TJournalProblem::Damaged)
            return false;
        // A damaged journal is kept aside for a look later; the readings start anew.
        const TJournalProblem damaged = Problem;
        // The damaged problem is saved because SetAside and the fresh Connect overwrite or clear
        // Problem. It is put back with AsidePath, so the caller learns where the old file went
        // while the new journal is usable with Broken false.
        if (!SetAside())
            return false;
        Problem = TJournalProblem();
        Broken = false;
        if (!Connect() || !MigrateFresh())
            return false;
        Problem = damaged;
        Problem.AsidePath = AsidePath;
        return true;
    }
    if (IsSqlite()) {
        // Readers then never wait for a writer, nor a writer for readers. A read-only file stays
        // in its mode: its writes fail and say so.
        QSqlQuery wal(Database());
        wal.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    return Migrate();
}

// The tail of Open for a newly created file: WAL, then every migration step from version 0.
bool TJournalDb::MigrateFresh() {
    if (IsSqlite()) {
        QSqlQuery wal(Database());
        wal.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    return Migrate();
}

// Acts only when the last failure was Damaged and left the journal Broken. It then repeats Open's
// set-aside path: rename, connect to a new empty file, migrate, and keep the old problem with
// AsidePath. It returns false both when there was nothing to do and when recovery failed.
bool TJournalDb::RecoverIfDamaged() {
    if (Problem.What != TJournalProblem::Damaged || !Broken)
        return false;
    const TJournalProblem damaged = Problem;
    if (!SetAside())
        return false;
    Problem = TJournalProblem();
    Broken = false;
    if (!Connect() || !MigrateFresh())
        return false;
    Problem = damaged;
    Problem.AsidePath = AsidePath;
    return true;
}

// quick_check(1) stops at the first problem and returns one row. The row's text is "ok" for a
// sound file; any other text names the problem and becomes Detail. A non-SQLite driver is never
// checked.
bool TJournalDb::CheckIntegrity() {
    if (!IsSqlite())
        return true;
    QSqlQuery check(Database());
    // When the check cannot run at all, for example because the file is not a database, Fail
    // classifies the error. NotADatabase maps to Damaged there, so Open still sets the file aside.
    if (!check.exec(QStringLiteral("PRAGMA quick_check(1)"))) {
        Fail(&check);
        return false;
    }
    if (check.next() && check.value(0).toString() != QLatin1String("ok")) {
        Problem = {TJournalProblem::Damaged, FilePath + QStringLiteral(": ") + check.value(0).toString(), {}};
        Broken = true;
        return false;
    }
    return true;
}

bool TJournalDb::SetAside() {
    Disconnect();
    const QFileInfo info(FilePath);
    // At 10:15:00 the aside name ends in -101500.sqlite. If that name is taken, -2, -3 and so on
    // are appended after the stamp until a free name is found.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside =
        info.absolutePath() + QStringLiteral("/journal-damaged-") + stamp + QStringLiteral(".sqlite");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = info.absolutePath() + QStringLiteral("/journal-damaged-%1-%2.sqlite").arg(stamp).arg(n);
    // Disconnect above has already released the file before this rename.
    if (!QFile::rename(FilePath, aside)) {
        Problem = {
            TJournalProblem::Damaged, FilePath + QStringLiteral(": damaged, and it cannot be set aside"), {}};
        Broken = true;
        return false;
    }
    // The write-ahead log belongs to the damaged file: it goes with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString part = FilePath + QLatin1String(suffix);
        // A log file that cannot be moved is deleted instead, so the new journal at FilePath does
        // not start beside the damaged file's leftover log.
        if (QFileInfo::exists(part) && !QFile::rename(part, aside + QLatin1String(suffix)))
            QFile::remove(part);
    }
    AsidePath = aside;
    return true;
}

// All pending steps run in one write transaction: read the version (0 for a new or empty table),
// run steps[version] up to the last step, then write the step count as the version. With 2 steps
// and a file at version 1, only step 2 runs and the row is updated to 2; a fresh file runs both
// steps and inserts 2. Any failed statement rolls everything back, so a file never ends up between
// versions.
bool TJournalDb::Migrate() {
    if (!Begin())
        return false;
    if (!Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS journal_version (version INTEGER NOT NULL)"))) {
        Rollback();
        return false;
    }
    QSqlQuery read(Database());
    read.prepare(QStringLiteral("SELECT version FROM journal_version"));
    if (!Exec(read)) {
        Rollback();
        return false;
    }
    const bool hasRow = read.next();
    const int version = hasRow ? read.value(0).toInt() : 0;
    // The read statement is released before the writes that follow on the same connection.
    read.finish();
    const auto& steps = JournalMigrations();
    // A stored version above the known step count means the schema is newer than this code.
    // Nothing is changed, and the journal is marked Broken.
    if (version > int(steps.size())) {
        Rollback();
        Problem = {TJournalProblem::Failed,
                   FilePath + QStringLiteral(": written by a newer Vornix (version %1)").arg(version),
                   {}};
        Broken = true;
        return false;
    }
    for (int step = version; step < int(steps.size()); ++step) {
        for (const QString& sql : steps[size_t(step)]) {
            if (!Exec(sql)) {
                Rollback();
                return false;
            }
        }
    }
    // When no step ran, the version row is left alone and the empty transaction is committed.
    if (version < int(steps.size())) {
        QSqlQuery write(Database());
        write.prepare(hasRow ? QStringLiteral("UPDATE journal_version SET version = ?")
                             : QStringLiteral("INSERT INTO journal_version (version) VALUES (?)"));
        write.addBindValue(int(steps.size()));
        if (!Exec(write)) {
            Rollback();
            return false;
        }
    }
    return Commit();
}

// BEGIN IMMEDIATE takes SQLite's write lock at the start, waiting up to the busy timeout, rather
// than at the first write. When the journal is closed or Broken, the call is refused without
// touching the database.
bool TJournalDb::Begin() {
    if (!IsOpen || Broken)
        return false;
    if (IsSqlite()) {
        if (!Exec(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
    } else if (!Database().transaction()) {
        Fail(nullptr);
        return false;
    }
    InTransaction = true;
    return true;
}

// The flag is cleared before committing. A failed COMMIT on SQLite has already been recorded by
// Exec; other drivers record theirs through Fail. The rollback then leaves the connection outside
// any transaction.
bool TJournalDb::Commit() {
    if (!InTransaction)
        return false;
    InTransaction = false;
    if (IsSqlite() ? Exec(QStringLiteral("COMMIT")) : Database().commit())
        return true;
    if (!IsSqlite())
        Fail(nullptr);
    Rollback();
    return false;
}

// Runs even with no open transaction. The ROLLBACK's own error is ignored and leaves Problem and
// Broken as they are.
void TJournalDb::Rollback() {
    InTransaction = false;
    if (!IsOpen)
        return;
    if (IsSqlite()) {
        QSqlQuery rollback(Database());
        rollback.exec(QStringLiteral("ROLLBACK"));
    } else {
        Database().rollback();
    }
}

// Every failed query goes through Fail, so Problem holds the most recent failure.
bool TJournalDb::Exec(QSqlQuery& query) {
    if (query.exec())
        return true;
    Fail(&query);
    return false;
}

bool TJournalDb::Exec(const QString& sql) {
    QSqlQuery query(Database());
    if (query.exec(sql))
        return true;
    Fail(&query);
    return false;
}

// A null query takes the connection's last error, which covers the driver-level transaction calls.
// Setting Broken makes Begin refuse from now on, until Open or RecoverIfDamaged clears it.
void TJournalDb::Fail(const QSqlQuery* query) {
    const QSqlError error = query ? query->lastError() : Database().lastError();
    Problem = {KindOf(error), FilePath + QStringLiteral(": ") + error.text(), {}};
    Broken = true;
}
