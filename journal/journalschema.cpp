/*
 * Holds the journal's schema as an ordered list of migration steps, built once on the first call
 * and returned by reference. Migrate runs the entries from a file's stored version onward, so a
 * file already at version n never reruns steps 1 to n. A step that files may already carry
 * therefore keeps its statements, and a change is added as a new entry at the end, which raises
 * JournalSchemaVersion by one. Step 2 alters the journal_grille table that step 1 creates, so the
 * order matters.
 */
#include "journal/journalschema.h"

// A function-local static is built once, with thread-safe initialisation, and every later call
// reuses it.
const std::vector<QStringList>& JournalMigrations() {
    static const std::vector<QStringList> steps{
        // 1: projects, rounds, grilles with their last reading, readings, snapshots.
        QStringList{
            QStringLiteral("CREATE TABLE journal_project (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                           "stamp BIGINT NOT NULL, created BIGINT NOT NULL)"),
            QStringLiteral("CREATE INDEX journal_project_name ON journal_project (name, stamp)"),
            QStringLiteral(
                "CREATE TABLE journal_round (project_id INTEGER NOT NULL, round_no INTEGER NOT NULL, "
                "name TEXT NOT NULL, started BIGINT NOT NULL, PRIMARY KEY (project_id, round_no))"),
            QStringLiteral(
                "CREATE TABLE journal_grille (id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL, "
                "building TEXT NOT NULL, room TEXT NOT NULL, grille TEXT NOT NULL, "
                "last_flow BIGINT, last_temp BIGINT, readings INTEGER NOT NULL)"),
            QStringLiteral("CREATE INDEX journal_grille_project ON journal_grille (project_id)"),
            QStringLiteral(
                "CREATE TABLE journal_reading (grille_id INTEGER NOT NULL, flow BIGINT, temp BIGINT, "
                "written BIGINT, read_at BIGINT NOT NULL, round_no INTEGER NOT NULL, "
                "project_stamp BIGINT NOT NULL)"),
            QStringLiteral("CREATE INDEX journal_reading_grille ON journal_reading (grille_id)"),
            QStringLiteral(
                "CREATE TABLE journal_snapshot (project_id INTEGER NOT NULL, taken BIGINT NOT NULL, "
                "kind TEXT NOT NULL, digest TEXT NOT NULL, document BYTEA NOT NULL)"),
            QStringLiteral("CREATE INDEX journal_snapshot_project ON journal_snapshot (project_id)"),
        },
        // 2: the report's status and second signature per project, a remark per grille.
        QStringList{
            QStringLiteral("ALTER TABLE journal_grille ADD COLUMN remark TEXT"),
            QStringLiteral(
                "CREATE TABLE journal_report (project_id INTEGER PRIMARY KEY, status TEXT NOT NULL, "
                "number TEXT NOT NULL, revision INTEGER NOT NULL, issue_date TEXT NOT NULL, "
                "witness INTEGER NOT NULL, signer_name TEXT NOT NULL, signer_place TEXT NOT NULL, "
                "signer_date TEXT NOT NULL)"),
        },
    };
    return steps;
}
