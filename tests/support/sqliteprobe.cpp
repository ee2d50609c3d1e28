#include "sqliteprobe.h"

#include "jet/database.h"
#include "jet/sqltranslate.h"

#include <sqlite3.h>

namespace sqliteprobe {

QStringList column(jet::Database& db, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db.handle()))};
    QStringList rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return rows;
}

QString plan(jet::Database& db, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray explain = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), explain.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db.handle()));
    QStringList steps;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
    return steps.join(QLatin1String("; "));
}

QString jetPlan(jet::Database& db, const QString& jetSql) {
    return plan(db, jet::translate(jetSql, db.dialect()).sql);
}

} // namespace sqliteprobe
