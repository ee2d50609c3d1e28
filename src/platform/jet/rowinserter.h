#pragma once

#include "jet/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace jet {

// Adds many rows to one table through one prepared statement, the way a
// recordset's AddNew and Update add one: each value converted and checked as
// an assignment to its field is, the failure injector asked before each row.
// For a scratch table filled by the thousand: run it inside a transaction, so
// that the rows are written at once and not each on its own.
class RowInserter {
public:
    // columns: names of the table's columns (without case), each once.
    // Throws JetError: ReadOnly (3027) on a read-only database, NoSuchTable
    // (3078) for an unknown table, ItemNotFound (3265) for an unknown column.
    RowInserter(Database& db, const QString& table, const QStringList& columns);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    // Adds the row of values, values[i] for columns[i]. Throws JetError as
    // Recordset::setValue and Update do (ConversionError 3421, FieldTooSmall
    // 3163, DuplicateKey 3022, ...); a refused row writes nothing, and the
    // next row can be added.
    void add(const QList<QVariant>& values);

    // A value for columns[column] converted and checked as add() does it,
    // for addConverted(): a value that many rows share is converted once
    // for all of them. Throws JetError as add() does for a refused value.
    QVariant converted(qsizetype column, const QVariant& value) const;
    // add() for values that converted() gave, each for its column.
    void addConverted(const QList<QVariant>& converted);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace jet
