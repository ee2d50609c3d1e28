#pragma once

// Internal to the recordsets: a prepared SQLite statement that finalizes
// itself, and the mapping of SQLite's failures to the engine's numbers.

#include "jet/error.h"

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

// Throws the JetError that matches SQLite's last failure on db.
[[noreturn]] void failFromSqlite(sqlite3* db, int rc);

class Stmt {
public:
    Stmt() = default;
    // Prepares sql on db; throws JetError when SQLite refuses it.
    Stmt(sqlite3* db, const QString& sql);
    ~Stmt();
    Stmt(Stmt&& other) noexcept;
    Stmt& operator=(Stmt&& other) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }
    sqlite3* db() const { return m_db; }
    explicit operator bool() const { return m_stmt != nullptr; }

    // True for a row, false at the end; throws JetError on failure.
    bool step();
    void reset();
    void bind(int index, const QVariant& storageValue); // 1-based, a value as stored
    void bindKey(int index, qint64 key);
    int columnCount() const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// The raw value of a column as SQLite holds it: qint64, double, QString,
// QByteArray or a null QVariant.
QVariant rawColumn(sqlite3_stmt* stmt, int column);

// Quotes a name for SQLite ("name").
QString quotedName(const QString& name);

} // namespace jet::rs
