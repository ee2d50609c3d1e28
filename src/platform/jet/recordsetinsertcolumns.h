#pragma once

// Internal to the recordsets: the columns of an INSERT that names them and
// the checks of its rows, as the row inserter and the row batch both write
// rows.

#include "jet/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace jet::rs {

struct InsertColumns {
    QList<FieldDef> fields; // the field of each value, in order
    QString head;           // INSERT INTO table (columns) VALUES
    QString row;            // (?, ?, ...)
};

// The fields of table's columns (names without case, each once), with the
// checks every insert makes first: an open album that may be written, and
// columns the table has. Throws JetError.
InsertColumns insertColumns(Database& db, const QString& table, const QStringList& columns);

// The album is still open. Throws JetError.
void checkOpen(const Database& db);
// What every row handed to an insert passes first: the album still open,
// and one value for each column. Throws JetError.
void checkRow(const Database& db, qsizetype values, qsizetype columns);
// A value as an insert stores it in field: converted and checked as an
// assignment to the field. Throws JetError for a value the field refuses.
QVariant storedValue(const QVariant& value, const FieldDef& field);

} // namespace jet::rs
