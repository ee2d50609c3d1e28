/*
 * Wraps a SQLite connection and a prepared statement in move-only objects, so that a handle is
 * given back once and a failure leaves as a JetError. A Statement is prepared on a raw sqlite3
 * pointer, bound by index, then stepped, and can be reset for another round. It keeps that pointer
 * without owning it, because error details and change counts belong to the connection. Values
 * reach SQLite through storeValue, for which bind supplies the sink.
 */
#include "jet/sqlitehandles.h"

#include <QByteArray>
#include <QFile>

#include <utility>

namespace jet {

// ---- SqliteConnection -------------------------------------------------------

SqliteConnection::SqliteConnection(const QString& path, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite hands back a handle (for its message) even when it cannot
        // open the file; it is ours to close.
        const JetError error = errorFromSqlite(db, rc);
        // A constructor that throws gets no destructor call, so the handle has to be closed here,
        // after the error has been taken from it.
        sqlite3_close_v2(db);
        throw error;
    }
    m_db = db;
}

SqliteConnection::~SqliteConnection() {
    close();
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        // The handle held so far goes first. Without the self-test, a move onto itself would close
        // the connection it means to keep.
        close();
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

void SqliteConnection::close() {
    if (m_db)
        sqlite3_close_v2(std::exchange(m_db, nullptr));
}

void SqliteConnection::run(const char* sql) const {
    const int rc = tryRun(sql);
    if (rc != SQLITE_OK)
        throw errorFromSqlite(m_db, rc);
}

int SqliteConnection::tryRun(const char* sql) const {
    if (!m_db)
        return SQLITE_MISUSE;
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

// ---- Statement ----------------------------------------------------------------

Statement::Statement(sqlite3* db, const QString& sql, const QStringList& texts) : m_db(db) {
    const QByteArray utf8 = sql.toUtf8();
    // Empty SQL, or SQL that is only a comment, prepares with SQLITE_OK and leaves m_stmt null;
    // operator bool tells the difference.
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(std::exchange(m_stmt, nullptr));
        throw errorFromSqlite(db, rc);
    }
    for (int i = 0; i < texts.size(); ++i)
        bind(i + 1, texts[i]);
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        // The connection is not owned, so the pointer is copied and other keeps its own.
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Taken before the reset, so that it describes the failed step and not a later call on the
    // same connection.
    const JetError error = errorFromSqlite(m_db, rc);
    sqlite3_reset(m_stmt);
    throw error;
}

int Statement::run() {
    while (step()) {
    }
    // SQLite counts for the connection's latest INSERT, UPDATE or DELETE, so the number means
    // something only after such a statement.
    return sqlite3_changes(m_db);
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    // sqlite3_reset alone keeps the bindings; once cleared, a parameter not bound again reads as
    // NULL.
    sqlite3_clear_bindings(m_stmt);
}

void Statement::bind(int index, const QVariant& value) {
    // The sink for storeValue. SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is
    // needed because storeValue passes temporaries that are gone before the statement is stepped.
    struct Binder {
        sqlite3_stmt* stmt;
        int index;
        void null() { sqlite3_bind_null(stmt, index); }
        void integer(qint64 n) { sqlite3_bind_int64(stmt, index, n); }
        void real(double d) { sqlite3_bind_double(stmt, index, d); }
        void blob(const QByteArray& b) {
            sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()),
                                SQLITE_TRANSIENT);
        }
        void text(const QByteArray& t) {
            sqlite3_bind_text64(stmt, index, t.constData(), sqlite3_uint64(t.size()),
                                SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    };
    storeValue(value, Binder{m_stmt, index});
}

void Statement::bindKey(int index, qint64 key) {
    sqlite3_bind_int64(m_stmt, index, key);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Statement::text(int column) const {
    // A NULL column yields a null pointer and length 0, which becomes a null QString.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                             sqlite3_column_bytes(m_stmt, column));
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

} // namespace jet
