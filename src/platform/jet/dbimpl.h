#pragma once

#include "database.h"
#include "dblock.h"
#include "sqlitehandles.h"

#include <sqlite3.h>

#include <QHash>
#include <QStringList>

#include <functional>

// The state behind a Database, shared by the files that implement it.
namespace jet {

struct Database::Impl {
    QString path;
    Dialect dialect = Dialect::Dao;
    bool readOnly = false;
    bool exclusive = false;
    SqliteConnection connection;
    std::unique_ptr<detail::FileLock> lock;
    int recordsAffected = 0;
    // BeginTrans levels open, as the engine counts them; SQLite's own state
    // decides whether any is (depth()).
    int transactionDepth = 0;
    quint64 changes = 0;
    QHash<QString, QStringList> identities; // declared, by case-folded table name

    sqlite3* db() const { return connection.get(); }
    // Throws ObjectNotSet when the database was closed.
    void ensureOpen() const;
    // Runs SQL that returns no rows; throws the mapped JetError.
    void run(const char* sql) const;

    // The BeginTrans levels open. SQLite ends a transaction by itself on some
    // failures (a full disk, a rule that rolls back); then none is open
    // whatever the engine counted.
    int depth();
    // Releases a savepoint. When that fails (a commit another program's read
    // lock keeps from the disk), SQLite would keep the transaction open while
    // the caller takes it for ended, and a later statement's work would be
    // lost at close: the whole transaction is rolled back and the failure
    // reported.
    void release(const QByteArray& savepoint);
    // Runs work as a whole: on a failure nothing of it remains and the
    // failure is passed on.
    void asWhole(const char* savepoint, const std::function<void()>& work);
    // Gives the transaction up, whatever SQLite still holds of it.
    void rollbackAll();
};

} // namespace jet
