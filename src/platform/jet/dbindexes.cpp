// Indexes and statistics the Jet dialect has no words for. SQLite chooses an
// index by the statistics ANALYZE keeps in sqlite_stat1; without them it
// guesses, and with an album's few distinct years, places and colour codes
// it guesses badly.

#include "database.h"
#include "dbimpl.h"
#include "sqltranslate.h"

namespace jet {

namespace {

void requireWritable(const Database& db) {
    if (db.isReadOnly())
        throw JetError(Err::ReadOnly,
                       QStringLiteral("Cannot update.  Database or object is read-only."));
}

bool hasIndexNamed(sqlite3* db, const QString& name) {
    // SQLite's index names ignore the case of ASCII letters.
    Statement q(db,
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND lower(name) = "
                               "lower(?1)"),
                {name});
    return q.step();
}

QString indexSql(const QString& table, const IndexDef& index, Dialect dialect) {
    QStringList columns;
    for (const QString& column : index.columns)
        columns << sqliteQuoted(column);
    QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS ") + sqliteQuoted(index.name) +
                  QStringLiteral(" ON ") + sqliteQuoted(table) + QStringLiteral(" (") +
                  columns.join(QStringLiteral(", ")) + u')';
    // The condition in the very form the translator gives a statement's
    // criteria: SQLite uses such an index only for a statement whose WHERE
    // holds the same expression.
    if (!index.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + translateCriteria(index.condition, dialect);
    return sql;
}

// The number of rows the table had when its statistics were gathered; -1
// when it has none.
qint64 rowsAtStatistics(sqlite3* db, const QString& table) {
    {
        Statement exists(db,
                         QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'"));
        if (!exists.step())
            return -1;
    }
    Statement q(db, QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE lower(tbl) = lower(?1)"),
                {table});
    if (!q.step() || sqlite3_column_type(q.get(), 0) == SQLITE_NULL)
        return -1;
    // "rows per-column-averages ...": the first number is the table's.
    return q.text(0).section(u' ', 0, 0).toLongLong();
}

} // namespace

QStringList Database::createMissingIndexes(const QString& table, const QList<IndexDef>& indexes) {
    d->ensureOpen();
    requireWritable(*this);
    const QString stored = tableDef(table).name;
    QStringList missing;
    for (const IndexDef& index : indexes) {
        if (!hasIndexNamed(d->db(), index.name))
            missing << index.name;
    }
    if (missing.isEmpty())
        return missing;
    // All or none.
    try {
        d->asWhole("jet_indexes", [&] {
            for (const IndexDef& index : indexes) {
                if (missing.contains(index.name))
                    d->run(indexSql(stored, index, d->dialect).toUtf8().constData());
            }
            // An empty table has nothing to tell; it gets its statistics once
            // it has rows (refreshStatistics).
            Statement anyRow(d->db(), QStringLiteral("SELECT 1 FROM ") + sqliteQuoted(stored) +
                                          QStringLiteral(" LIMIT 1"));
            if (anyRow.step())
                refreshStatistics(stored, true);
        });
    } catch (...) {
        noteChange();
        throw;
    }
    noteChange();
    return missing;
}

bool Database::refreshStatistics(const QString& table, bool force, std::optional<qint64> counted) {
    d->ensureOpen();
    requireWritable(*this);
    const QString stored = tableDef(table).name;
    if (!force) {
        const qint64 before = rowsAtStatistics(d->db(), stored);
        qint64 rows = 0;
        if (counted) {
            rows = *counted;
        } else {
            Statement count(d->db(),
                            QStringLiteral("SELECT count(*) FROM ") + sqliteQuoted(stored));
            count.step();
            rows = count.integer(0);
        }
        // An empty table gives no statistics; a table that changed less keeps
        // SQLite's choices as they are.
        if (rows == 0 || (before >= 0 && rows <= 2 * before && 2 * rows >= before))
            return false;
    }
    d->run((QStringLiteral("ANALYZE ") + sqliteQuoted(stored)).toUtf8().constData());
    noteChange();
    return true;
}

} // namespace jet
