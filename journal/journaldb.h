#pragma once

// The connection to the measurement journal: an SQLite file opened through Qt's SQL module in
// WAL mode (a reader beside a writer), with a busy timeout, and brought to the current schema
// by one migration step per version (journalschema.h). The SQL of the schema and the queries
// is what PostgreSQL also runs; only the connection's set-up (WAL, busy timeout, the integrity
// check, BEGIN IMMEDIATE) is SQLite's own and runs for the QSQLITE driver only.
//
// Nothing here throws or stops the caller: a journal that cannot be used says why (Problem) and
// every later call fails quietly. A damaged file is renamed with the date and time
// ("journal-damaged-20260504-101500.sqlite" beside it) and a new journal is started.

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

struct TJournalProblem {
    enum Kind { None, CannotOpen, Locked, ReadOnly, Full, Damaged, Failed };
    Kind What = None;
    QString Detail;    // the database's own words, with the file
    QString AsidePath; // where a damaged journal was set aside (also with What == None)
};

class TJournalDb {
public:
    // A lock held longer than this (by another program writing) fails the call.
    static constexpr int DefaultBusyTimeoutMs = 5000;

    TJournalDb(const QString& path, int busyTimeoutMs = DefaultBusyTimeoutMs);
    ~TJournalDb();
    TJournalDb(const TJournalDb&) = delete;
    TJournalDb& operator=(const TJournalDb&) = delete;

    // Opens (creating the folder and the file when missing) and migrates. False with Problem set.
    bool Open();
    // Open and no call has failed since. A damaged journal set aside and started anew is usable,
    // with Problem still telling where the old one went.
    bool Usable() const { return IsOpen && !Broken; }
    // After a failed call: a journal found damaged is set aside and a new one started (true).
    bool RecoverIfDamaged();
    const QString& Path() const { return FilePath; }
    QSqlDatabase Database() const;

    // A write transaction: on SQLite it takes the write lock at once (waiting up to the busy
    // timeout), so that a read inside it never has to be upgraded while another writer waits.
    bool Begin();
    bool Commit();
    void Rollback();

    // Runs a prepared query; on failure records the problem (a damaged file is set aside at once
    // and a new journal started) and returns false.
    bool Exec(QSqlQuery& query);
    bool Exec(const QString& sql);
    // Records a failure of the query (or of the database, when the query is null).
    void Fail(const QSqlQuery* query);

    // The last problem met; None while nothing went wrong.
    TJournalProblem Problem;

private:
    bool Connect();
    void Disconnect();
    bool IsSqlite() const;
    bool CheckIntegrity();
    bool SetAside();
    bool Migrate();
    bool MigrateFresh();

    QString FilePath;
    QString ConnectionName;
    QString AsidePath;
    int BusyTimeoutMs;
    bool IsOpen = false;
    bool Broken = false;
    bool InTransaction = false;
};
