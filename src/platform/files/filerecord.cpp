#include "files/filerecord.h"

#include "files/ownfile.h"
#include "files/systemfile.h"
#include "jet/database.h"
#include "jet/error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <exception>
#include <unistd.h>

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

// The note's form: a first line naming it, then from, to and the details,
// one per line, UTF-8.
constexpr char kNoteHeader[] = "move in progress";

FileRecordResult moveStep(jet::Database& db, const QString& from, const QString& to,
                          const std::function<void()>& recordChange, const QString& notePath,
                          const QStringList& details, bool& noteWritten) {
    using Status = FileRecordResult::Status;
    FileRecordResult result;
    // The record changes first, inside the transaction, so that the moment
    // in which the file has moved and the record has not is only the commit.
    if (const auto error = changeInTransaction(db, recordChange)) {
        result.status = Status::RecordNotChanged;
        take(result, *error);
        return result;
    }
    // No move without its note: a crash must leave a trace.
    noteWritten = !notePath.isEmpty() && writeMoveNote(notePath, {from, to, details});
    if (!notePath.isEmpty() && !noteWritten) {
        rollbackQuietly(db);
        result.noteRefused = !absentOrRegularFile(notePath);
        result.move = {MoveStatus::Failed, detail::systemMessage(EIO)};
        result.status = Status::FileNotMoved;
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

} // namespace

bool writeMoveNote(const QString& notePath, const MoveNote& note) {
    const QStringList lines =
        QStringList{QString::fromLatin1(kNoteHeader), note.from, note.to} + note.details;
    // On the disk before it takes its name, and its name with it.
    return writeOwnFile(notePath, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8())
               .first == OwnFileStatus::Ok;
}

std::optional<MoveNote> readMoveNote(const QString& notePath) {
    QFile file(notePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A note is a few lines; anything far larger is not one.
    const QByteArray content = file.read(64 * 1024);
    QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < 3 || lines[0] != QLatin1String(kNoteHeader))
        return std::nullopt;
    return MoveNote{lines[1], lines[2], lines.mid(3)};
}

bool removeMoveNote(const QString& notePath) {
    if (!QFile::exists(notePath))
        return true;
    if (!QFile::remove(notePath))
        return false;
    detail::syncFolder(QFileInfo(notePath).absolutePath());
    return true;
}

FileRecordResult moveFileWithRecord(jet::Database& db, const QString& from, const QString& to,
                                    const std::function<void()>& recordChange,
                                    const QString& notePath, const QStringList& details) {
    bool noteWritten = false;
    const FileRecordResult result =
        moveStep(db, from, to, recordChange, notePath, details, noteWritten);
    // File and record agree again (or the caller tells the user that they
    // do not): the note has done its work.
    if (noteWritten)
        removeMoveNote(notePath);
    return result;
}

FileRecordDeleteResult deleteFileWithRecord(jet::Database& db, const QString& path,
                                            IfWriteProtected ifProtected,
                                            const std::function<void()>& recordChange,
                                            IfNoTrash ifNoTrash) {
    using Status = FileRecordDeleteResult::Status;
    FileRecordDeleteResult result;
    if (const auto error = changeInTransaction(db, recordChange)) {
        result.status = Status::RecordNotChanged;
        take(result, *error);
        return result;
    }
    result.deletion = deleteUserFile(path, ifProtected, ifNoTrash);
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
