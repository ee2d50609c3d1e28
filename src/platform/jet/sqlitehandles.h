#pragma once

// The engine's two SQLite resources, each owned by one object that gives it
// back: a connection and a prepared statement. Every use of SQLite in the
// engine goes through them, so no handle is closed or finalized by hand and
// none is lost on the way out of a failure.

#include "jet/error.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

namespace jet {

class SqliteConnection {
public:
    SqliteConnection() = default;
    // Opens path with SQLite's open flags. Throws the JetError of SQLite's
    // failure; the handle SQLite makes even for a failed open is closed.
    SqliteConnection(const QString& path, int flags);
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* get() const { return m_db; }
    explicit operator bool() const { return m_db != nullptr; }
    // Statements still open keep the connection until they are finalized.
    void close();

    // Runs SQL that returns no rows (one or more statements); throws the
    // mapped JetError.
    void run(const char* sql) const;
    // The same, handing back SQLite's result code instead of throwing: for
    // the steps of a way back from a failure, which must not fail again.
    int tryRun(const char* sql) const;

private:
    sqlite3* m_db = nullptr;
};

// How a value as stored goes into SQLite: the one mapping that binding a
// parameter and a function's result share, so that both store a value alike.
// The sink has null(), integer(qint64), real(double), blob(const QByteArray&)
// and text(const QByteArray&) (UTF-8).
template <class Sink> void storeValue(const QVariant& value, Sink&& sink) {
    if (value.isNull()) {
        sink.null();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
        sink.integer(value.toLongLong());
        break;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        sink.integer(qint64(value.toULongLong()));
        break;
    case QMetaType::Bool:
        sink.integer(value.toBool() ? -1 : 0);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sink.real(value.toDouble());
        break;
    case QMetaType::QByteArray:
        sink.blob(value.toByteArray());
        break;
    default:
        sink.text(value.toString().toUtf8());
        break;
    }
}

class Statement {
public:
    Statement() = default;
    // Prepares sql on db and binds texts to ?1, ?2, ...; throws the JetError
    // of SQLite's refusal.
    Statement(sqlite3* db, const QString& sql, const QStringList& texts = {});
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }
    sqlite3* db() const { return m_db; }
    explicit operator bool() const { return m_stmt != nullptr; }

    // True for a row, false at the end; throws JetError on failure.
    bool step();
    // Steps to the end; returns the rows the statement changed.
    int run();
    // Ready to run again, without bindings.
    void reset();
    void bind(int index, const QVariant& storageValue); // 1-based, a value as stored
    void bindKey(int index, qint64 key);
    int columnCount() const;
    // Column values of the current row.
    QString text(int column) const;
    qint64 integer(int column) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace jet
