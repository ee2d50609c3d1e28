#include "files/filerecord.h"

#include "jet/database.h"
#include "jet/error.h"

#include <exception>

namespace platform::files {
namespace {

using Status = FileRecordResult::Status;

void rollbackQuietly(jet::Database& db) {
    try {
        db.rollback();
    } catch (const jet::JetError&) {
        // The transaction is gone with the connection's failure anyway.
    }
}

FileRecordResult recordFailure(Status status, long number, const QString& description) {
    FileRecordResult result;
    result.status = status;
    result.errorNumber = number;
    result.error = description;
    return result;
}

} // namespace

FileRecordResult moveFileWithRecord(jet::Database& db, const QString& from, const QString& to,
                                    const std::function<void()>& recordChange) {
    try {
        db.beginTrans();
    } catch (const jet::JetError& e) {
        return recordFailure(Status::RecordNotChanged, e.number(), e.description());
    }
    // The record changes first, inside the transaction, so that the moment
    // in which the file has moved and the record has not is only the commit.
    try {
        recordChange();
    } catch (const jet::JetError& e) {
        rollbackQuietly(db);
        return recordFailure(Status::RecordNotChanged, e.number(), e.description());
    } catch (const std::exception& e) {
        rollbackQuietly(db);
        return recordFailure(Status::RecordNotChanged, 0, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        rollbackQuietly(db);
        throw;
    }

    FileRecordResult result;
    result.move = moveFile(from, to);
    if (!result.move.ok()) {
        rollbackQuietly(db);
        result.status = Status::FileNotMoved;
        return result;
    }
    try {
        jet::askFailureInjector(QStringLiteral("COMMIT"));
        db.commitTrans();
    } catch (const jet::JetError& e) {
        rollbackQuietly(db);
        result = recordFailure(Status::RecordNotChanged, e.number(), e.description());
        result.move = moveFile(to, from);
        if (!result.move.ok())
            result.status = Status::FileNotMovedBack;
        return result;
    }
    result.status = Status::Done;
    return result;
}

} // namespace platform::files
