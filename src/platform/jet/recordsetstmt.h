#pragma once

// Internal to the recordsets: their error numbers and the raw values of
// SQLite's columns.

#include "jet/error.h"
#include "jet/sqlitehandles.h"

#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace jet::rs {

// Error numbers of the recordsets that error.h does not list.
namespace RsErr {
constexpr long InvalidArgument = 3001;
constexpr long NotAValidBookmark = 3159;
constexpr long RecordIsDeleted = 3167;
constexpr long NotSupported = 3251; // e.g. moving back in a forward-only recordset
constexpr long UnknownField = 3070; // a criterion names no field of the recordset
constexpr long ConversionError = 3421;
} // namespace RsErr

[[noreturn]] void fail(long number, const QString& description);
[[noreturn]] void failNoCurrentRecord();

// The raw value of a column as SQLite holds it: qint64, double, QString,
// QByteArray or a null QVariant.
QVariant rawColumn(sqlite3_stmt* stmt, int column);

// Quotes a name for SQLite ("name").
QString quotedName(const QString& name);

} // namespace jet::rs
