#include "files/filerecord.h"

#include "jet/database.h"
#include "jet/error.h"

#include <exception>
#include <optional>

namespace platform::files {
namespace {

// What went wrong with the record: the engine's number and description.
struct RecordError {
    long number = 0;
    QString description;
};

void rollbackQuietly(jet::Database& db) {
    try {
        db.rollback();
    } catch (const jet::JetError&) {
        // The transaction is gone with the connection's failure anyway.
    }
}

// Begins the transaction and runs the record change in it; on failure the
// transaction is rolled back and the error returned. An exception of another
// kind is passed on after the rollback.
std::optional<RecordError> changeInTransaction(jet::Database& db,
                                               const std::function<void()>& recordChange) {
    try {
        db.beginTrans();
    } catch (const jet::JetError& e) {
        return RecordError{e.number(), e.description()};
    }
    try {
        recordChange();
    } catch (const jet::JetError& e) {
        rollbackQuietly(db);
        return RecordError{e.number(), e.description()};
    } catch (const std::exception& e) {
        rollbackQuietly(db);
        return RecordError{0, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        rollbackQuietly(db);
        throw;
    }
    return std::nullopt;
}

// Commits; on failure rolls back and returns the error.
std::optional<RecordError> commit(jet::Database& db) {
    try {
        jet::askFailureInjector(QStringLiteral("COMMIT"));
        db.commitTrans();
    } catch (const jet::JetError& e) {
        rollbackQuietly(db);
        return RecordError{e.number(), e.description()};
    }
    return std::nullopt;
}

template <typename Result> void take(Result& result, const RecordError& error) {
    result.errorNumber = error.number;
    result.error = error.description;
}

} // namespace

FileRecordResult moveFileWithRecord(jet::Database& db, const QString& from, const QString& to,
                                    const std::function<void()>& recordChange) {
    using Status = FileRecordResult::Status;
    FileRecordResult result;
    // The record changes first, inside the transaction, so that the moment
    // in which the file has moved and the record has not is only the commit.
    if (const auto error = changeInTransaction(db, recordChange)) {
        result.status = Status::RecordNotChanged;
        take(result, *error);
        return result;
    }
    result.move = moveFile(from, to);
    if (!result.move.ok()) {
        rollbackQuietly(db);
        result.status = Status::FileNotMoved;
        return result;
    }
    if (const auto error = commit(db)) {
        take(result, *error);
        result.move = moveFile(to, from);
        result.status = result.move.ok() ? Status::RecordNotChanged : Status::FileNotMovedBack;
        return result;
    }
    result.status = Status::Done;
    return result;
}

FileRecordDeleteResult deleteFileWithRecord(jet::Database& db, const QString& path,
                                            IfWriteProtected ifProtected,
                                            const std::function<void()>& recordChange) {
    using Status = FileRecordDeleteResult::Status;
    FileRecordDeleteResult result;
    if (const auto error = changeInTransaction(db, recordChange)) {
        result.status = Status::RecordNotChanged;
        take(result, *error);
        return result;
    }
    result.deletion = deleteUserFile(path, ifProtected);
    if (!result.deletion.ok()) {
        rollbackQuietly(db);
        result.status = Status::FileNotDeleted;
        return result;
    }
    if (const auto error = commit(db)) {
        take(result, *error);
        result.status = Status::FileNotRestored;
        if (result.deletion.status == DeleteStatus::Trashed &&
            restoreFromTrash(result.deletion.trashPath, path).ok()) {
            result.status = Status::RecordNotChanged;
            result.restored = true;
        }
        return result;
    }
    result.status = Status::Done;
    return result;
}

} // namespace platform::files
