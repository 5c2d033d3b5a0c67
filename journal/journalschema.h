#pragma once

// The journal's schema, one migration step per version. journal_version holds one row with the
// version the file is at; a step brings it from version n - 1 to n, and every step runs in the
// transaction that also raises the version.
//
// Portable to PostgreSQL: only INTEGER, BIGINT and TEXT, and BYTEA for the compressed
// snapshots (PostgreSQL's binary type; SQLite takes the name with its NUMERIC affinity, which
// keeps a bound blob as it is). Ids are INTEGER PRIMARY KEY and are handed out by the program
// (the largest id plus one, inside the write transaction), never by an SQLite-only
// autoincrement.
//
// Version 1:
//   journal_project   id, name, stamp (the project data file's last-write instant, 0 for a
//                     project never stored), created
//   journal_round     project_id, round_no, name, started
//   journal_grille    id, project_id, building, room, grille (stored names, upper case), the
//                     last reading's flow and temperature (tenths, NULL when not measured) and
//                     the number of readings
//   journal_reading   grille_id, flow, temp, written (the grille file's last-write instant),
//                     read_at, round_no, project_stamp
//   journal_snapshot  project_id, taken, kind (save, import, read), digest, document (the
//                     exchange document, compressed)
//
// Version 2:
//   journal_grille    + remark (the grille's remark, NULL or empty for none); a grille with a
//                     remark and no reading has a row with no last flow and 0 readings
//   journal_report    project_id, status (draft, preliminary, final), number, revision,
//                     issue_date (yyyy-MM-dd or empty), witness (1: a witness signs second, 0: the
//                     client), signer_name, signer_place, signer_date

#include <QStringList>

#include <vector>

// The statements of each step; step n is at index n - 1.
const std::vector<QStringList>& JournalMigrations();
inline int JournalSchemaVersion() {
    return int(JournalMigrations().size());
}
