#pragma once

#include "database.h"
#include "dblock.h"

#include <sqlite3.h>

// The state behind a Database, shared by the files that implement it.
namespace jet {

struct Database::Impl {
    QString path;
    Dialect dialect = Dialect::Dao;
    bool readOnly = false;
    bool exclusive = false;
    sqlite3* db = nullptr;
    std::unique_ptr<detail::FileLock> lock;
    int recordsAffected = 0;
    int transactionDepth = 0;
    quint64 changes = 0;

    // Throws ObjectNotSet when the database was closed.
    void ensureOpen() const;
    // Runs SQL that returns no rows; throws the mapped JetError.
    void run(const char* sql) const;
};

} // namespace jet
