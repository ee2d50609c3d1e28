#pragma once

// Internal to the recordsets: how a SELECT is read. A statement over one
// table whose columns are plain columns of it is read by key (the rows'
// rowids in result order, each row read when visited, so it can be written
// back and shows later changes); any other result is read as values.

#include "jet/database.h"

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace jet::rs {

// Rows read by key in one statement: each statement on the file costs a
// lock, so rows are read a screenful at a time.
constexpr int RowsAtOnce = 32;

struct Plan {
    bool keyed = false;        // rows are keys of `table`
    QString table;             // keyed: the table written to
    QString keySql;            // keyed: the keys in result order (one column)
    bool keysResume = false;   // keySql is in key order and takes ?1, the key to begin after
    QString identity;          // keyed: the SQL of a record's identity (Database::recordIdentity)
    QString rowsSql;           // keyed: key, fields and identity of the rows whose keys are
                               // ?1 .. ?RowsAtOnce
    QString wholeSql;          // keyed: key, fields and identity of every row; empty when it
                               // cannot be written
    QString wholeUnorderedSql; // keyed: wholeSql without its ORDER BY; empty when it has none
                               // or cannot do without it
    QString matchSql;          // keyed: the keys of rows meeting a criterion appended with ")"
    QString dataSql;           // read as values: the statement itself
    QList<FieldDef> fields;
    QStringList columns;     // keyed: the column of `table` behind each field
    QList<bool> typeByValue; // a field without declared type: typed by its first value
};

// Plans the translated SELECT sqliteSelect on db. It is prepared once, so
// unknown tables and columns fail here (JetError). byKey: the caller wants the
// rows by key when the statement allows it.
Plan planSelect(const Database& db, const QString& sqliteSelect, bool byKey);

// The name a table recordset reads as SQLite's SELECT.
QString tableSelect(const QString& table);

// Whether a recordset source is a statement rather than a table name.
bool isStatement(const QString& source);

// A table name given as source, without Jet's brackets.
QString tableNameOf(const QString& source);

} // namespace jet::rs
