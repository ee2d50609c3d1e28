#pragma once

#include "jet/database.h"
#include "jet/error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace jet {

// Adds many rows to one table as RowInserter does (each value converted and
// checked as an assignment to its field, the failure injector asked for each
// row), but writes them a few hundred at a time through one INSERT of many
// rows: SQLite keeps the table's cursors open through one statement, so the
// rows go in without a statement's start and end each, and keys that come
// in the order of their index go in without a search from the index's root.
// For a scratch table filled by the thousand, inside a transaction.
class RowBatch {
public:
    // Told of a row the table does not take (a key it holds already, a value
    // its checks refuse): row counts the rows add() took, from 0, and values
    // are the row's values as stored. It may throw to end the writing; the
    // rows before were written, the row and those after were not.
    using Refused =
        std::function<void(qsizetype row, const QList<QVariant>& values, const JetError& error)>;

    // columns: names of the table's columns (without case), each once.
    // Throws JetError as RowInserter's constructor does.
    RowBatch(Database& db, const QString& table, const QStringList& columns, Refused refused);
    // Rows that write() has not written yet are dropped.
    ~RowBatch();
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;

    // Takes the row of values, values[i] for columns[i], to be written by
    // the time write() returns (a full batch is written at once). Throws
    // JetError as RowInserter::add does for a value it refuses (the row is
    // not taken) and for a failure of the batch it wrote.
    void add(const QList<QVariant>& values);
    // Writes the rows taken and not yet written. Throws JetError on a
    // failure of the database; a row the table refuses goes to refused.
    void write();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace jet
