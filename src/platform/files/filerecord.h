#pragma once

#include "files/fileops.h"
#include "files/trash.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace jet {
class Database;
}

namespace platform::files {

struct FileRecordResult {
    enum class Status {
        Done,             // the file is at to, the record change committed
        FileNotMoved,     // move tells why; the record was not changed
        RecordNotChanged, // error says why; the file is back at from
        FileNotMovedBack, // the commit failed and the file could not go back:
                          // it is at to while the record still names from
    };
    Status status = Status::FileNotMoved;
    MoveResult move;      // the move of the file (or of its way back)
    long errorNumber = 0; // the engine's error of the record change or commit
    QString error;        // its description
    // FileNotMoved because a link, folder or FIFO has the note's name: no
    // note is written through it, so nothing moved.
    bool noteRefused = false;
    bool ok() const { return status == Status::Done; }
};

// Moves a file and changes its record as one step, so that file and record
// never part: recordChange (statements or recordset edits on db; a failure is
// an exception) runs in a transaction of db; then the file is moved with
// moveFile (never onto an existing file); then the transaction commits.
// - The record change fails: the transaction is rolled back, the file is not
//   touched.
// - The move fails: the transaction is rolled back, the record is as it was.
// - The commit fails: the file is moved back.
// An exception other than jet::JetError and std::exception is passed on after
// the rollback.
//
// A crash between the move and the commit leaves the file at to while the
// record still names from (the engine rolls the open transaction back). The
// move is a single rename on one file system and the commit follows at once,
// so that window is short; a later check of the album finds such a record by
// its missing file.
//
// Call it outside any transaction of db: inside one, the change becomes
// durable only with the caller's commit, and a rollback there would leave the
// file moved.
//
// The commit asks the engine's failure injector (jet::askFailureInjector)
// about the statement "COMMIT" first, so tests can make it fail.
//
// With a note path, the step leaves a trace that outlives a crash: before the
// file moves, a note of the move (from, to and the caller's details) is
// written to notePath and synced; it is removed once file and record agree
// again (after the commit, a rollback or the way back). A note found at the
// next start (readMoveNote) means the program stopped in between: the file
// may be at from or at to, and the record is as the last commit left it; the
// caller looks at both and sets them right.
FileRecordResult moveFileWithRecord(jet::Database& db, const QString& from, const QString& to,
                                    const std::function<void()>& recordChange,
                                    const QString& notePath = {}, const QStringList& details = {});

// The note of a move in progress.
struct MoveNote {
    QString from;
    QString to;
    QStringList details; // what the caller needs to find the record again
};
// Writes the note (replacing an older one) and syncs it and its folder;
// false when it could not be written. Never through a link, and never over
// anything but a regular file (writeOwnFile).
bool writeMoveNote(const QString& notePath, const MoveNote& note);
// The note at notePath, or nothing when there is none (or it is unreadable).
std::optional<MoveNote> readMoveNote(const QString& notePath);
// Removes the note; true when none is left.
bool removeMoveNote(const QString& notePath);

struct FileRecordDeleteResult {
    enum class Status {
        Done,             // the file is gone (deletion says where), the record change committed
        FileNotDeleted,   // deletion tells why; the record was not changed
        RecordNotChanged, // error says why; the file is where it was (restored: it came
                          // back out of the trash)
        FileNotRestored,  // the commit failed and the file could not come back: deletion
                          // says where it is (in the trash, or gone for good)
    };
    Status status = Status::FileNotDeleted;
    DeleteResult deletion; // the delete of the file
    bool restored = false; // the file was taken back out of the trash
    long errorNumber = 0;  // the engine's error of the record change or commit
    QString error;         // its description
    bool ok() const { return status == Status::Done; }
};

// Deletes a user's file (deleteUserFile: into the trash; the caller has
// asked the user first) and changes its record as one step, in the same way:
// recordChange runs in a transaction of db; then the file goes; then the
// transaction commits.
// - The record change fails: rolled back, the file is not touched.
// - The file cannot go (missing, write-protected and not to be deleted, or
//   refused by the system): rolled back, the record is as it was.
// - The commit fails: the file is taken back out of the trash. A file that no
//   trash could take is gone for good; the result says so.
// The commit asks the failure injector about "COMMIT" first, as above.
// A file no trash can take stays with its record (FileNotDeleted, deletion
// NoTrash) unless ifNoTrash says DeleteForGood.
FileRecordDeleteResult deleteFileWithRecord(jet::Database& db, const QString& path,
                                            IfWriteProtected ifProtected,
                                            const std::function<void()>& recordChange,
                                            IfNoTrash ifNoTrash = IfNoTrash::Keep);

} // namespace platform::files
