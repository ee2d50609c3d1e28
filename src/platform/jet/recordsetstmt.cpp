/*
 * Throws the recordsets' errors as JetError, turns a SQLite column into a QVariant by the type
 * SQLite reports for it, and quotes names for use in SQL.
 */
#include "jet/recordsetstmt.h"

#include <QByteArray>

namespace jet::rs {

void fail(long number, const QString& description) {
    throw JetError(number, description);
}

void failNoCurrentRecord() {
    fail(Err::NoCurrentRecord, QStringLiteral("No current record."));
}

QVariant rawColumn(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        // The pointer is fetched before the length: sqlite3_column_text may convert the value, and
        // the byte count has to be that of the UTF-8 form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    default:
        return QVariant();
    }
}

QString quotedName(const QString& name) {
    QString inner = name;
    // A quote inside the name is doubled, so a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace jet::rs
