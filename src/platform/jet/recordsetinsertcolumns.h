#pragma once

// Internal to the recordsets: the columns of an INSERT that names them, as
// the row inserter and the row batch both write rows.

#include "jet/database.h"

#include <QList>
#include <QString>
#include <QStringList>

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

} // namespace jet::rs
