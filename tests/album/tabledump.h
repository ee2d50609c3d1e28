#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A table's columns and rows as text, to compare an album before and after a
// change: column names with their type numbers in table order, and every row
// as its values (type and value, "Null" for Null) in an order that does not
// depend on the table's physical order.
struct TableDump {
    QStringList columns; // "name:type"
    QList<QStringList> rows;
    bool operator==(const TableDump&) const = default;
};

// Opens the database read-only; an empty dump (no columns) when the table is
// missing.
TableDump dumpTable(const QString& databasePath, const QString& table);
QStringList tableNames(const QString& databasePath);
QByteArray fileBytes(const QString& path);
// Removes every write permission bit, the read-only attribute of other systems.
bool makeWriteProtected(const QString& path);
