/*
 * Runs statements directly on the engine's SQLite handle and returns one column as text. Both plan
 * functions end in rowsOf(), which turns a JetError into a row.
 */
#include "sqliteprobe.h"

#include "jet/database.h"
#include "jet/sqlitehandles.h"
#include "jet/sqltranslate.h"

namespace sqliteprobe {

namespace {
// Column `column` of every row of sql; a failure as the row "error: ...".
QStringList rowsOf(jet::Database& db, const QString& sql, int column) {
    QStringList rows;
    try {
        jet::Statement stmt(db.handle(), sql);
        while (stmt.step())
            rows << stmt.text(column);
    } catch (const jet::JetError& e) {
        // Rows read before the failure are dropped, so the error stands alone.
        return {QStringLiteral("error: ") + e.description()};
    }
    return rows;
}
} // namespace

QStringList column(jet::Database& db, const QString& sql) {
    return rowsOf(db, sql, 0);
}

QString plan(jet::Database& db, const QString& sql) {
    // Column 3 of SQLite's query plan output is the detail text.
    return rowsOf(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, 3).join(QLatin1String("; "));
}

QString jetPlan(jet::Database& db, const QString& jetSql) {
    return plan(db, jet::translate(jetSql, db.dialect()).sql);
}

} // namespace sqliteprobe
