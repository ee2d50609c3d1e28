// Indexes and statistics the Jet dialect has no words for. SQLite chooses an
// index by the statistics ANALYZE keeps in sqlite_stat1; without them it
// guesses, and with an album's few distinct years, places and colour codes
// it guesses badly.

#include "database.h"
#include "dbimpl.h"
#include "sqltranslate.h"

namespace jet {

namespace {

// One prepared statement with text parameters, finalized when done.
class Query {
public:
    Query(sqlite3* db, const QString& sql, const QStringList& texts = {}) : m_db(db) {
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
        if (rc != SQLITE_OK)
            throw errorFromSqlite(db, rc);
        for (int i = 0; i < texts.size(); ++i) {
            const QByteArray text = texts[i].toUtf8();
            sqlite3_bind_text(m_stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    ~Query() { sqlite3_finalize(m_stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool next() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw errorFromSqlite(m_db, rc);
        return false;
    }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

void requireWritable(const Database& db) {
    if (db.isReadOnly())
        throw JetError(Err::ReadOnly,
                       QStringLiteral("Cannot update.  Database or object is read-only."));
}

bool hasIndexNamed(sqlite3* db, const QString& name) {
    // SQLite's index names ignore the case of ASCII letters.
    Query q(db,
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND lower(name) = "
                           "lower(?1)"),
            {name});
    return q.next();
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
        Query exists(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'"));
        if (!exists.next())
            return -1;
    }
    Query q(db, QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE lower(tbl) = lower(?1)"),
            {table});
    if (!q.next())
        return -1;
    // "rows per-column-averages ...": the first number is the table's.
    const auto* stat = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
    return stat ? QByteArray(stat).split(' ').value(0).toLongLong() : -1;
}

} // namespace

QStringList Database::createMissingIndexes(const QString& table, const QList<IndexDef>& indexes) {
    d->ensureOpen();
    requireWritable(*this);
    const QString stored = tableDef(table).name;
    QStringList missing;
    for (const IndexDef& index : indexes) {
        if (!hasIndexNamed(d->db, index.name))
            missing << index.name;
    }
    if (missing.isEmpty())
        return missing;
    // All or none, and outside a transaction a failure leaves the file as it
    // was to the last byte (a plain rollback, not a released savepoint).
    const bool outermost = sqlite3_get_autocommit(d->db) != 0;
    d->run("SAVEPOINT jet_indexes");
    try {
        for (const IndexDef& index : indexes) {
            if (missing.contains(index.name))
                d->run(indexSql(stored, index, d->dialect).toUtf8().constData());
        }
        // An empty table has nothing to tell; it gets its statistics once it
        // has rows (refreshStatistics).
        Query anyRow(d->db, QStringLiteral("SELECT 1 FROM ") + sqliteQuoted(stored) +
                                QStringLiteral(" LIMIT 1"));
        if (anyRow.next())
            refreshStatistics(stored, true);
    } catch (...) {
        sqlite3_exec(d->db, outermost ? "ROLLBACK" : "ROLLBACK TO jet_indexes; RELEASE jet_indexes",
                     nullptr, nullptr, nullptr);
        noteChange();
        throw;
    }
    d->run("RELEASE jet_indexes");
    noteChange();
    return missing;
}

bool Database::refreshStatistics(const QString& table, bool force) {
    d->ensureOpen();
    requireWritable(*this);
    const QString stored = tableDef(table).name;
    if (!force) {
        const qint64 before = rowsAtStatistics(d->db, stored);
        Query count(d->db, QStringLiteral("SELECT count(*) FROM ") + sqliteQuoted(stored));
        count.next();
        const qint64 rows = sqlite3_column_int64(count.get(), 0);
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
