#pragma once

#include "database.h"
#include "dblock.h"
#include "sqlitehandles.h"

#include <sqlite3.h>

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
    int transactionDepth = 0;
    quint64 changes = 0;

    sqlite3* db() const { return connection.get(); }
    // Throws ObjectNotSet when the database was closed.
    void ensureOpen() const;
    // Runs SQL that returns no rows; throws the mapped JetError.
    void run(const char* sql) const;
};

} // namespace jet
