#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

struct stat;

// Moving, copying and inspecting user files: the album's pictures and videos
// and whatever else lies below an album folder. Every program goes through
// these functions so that no step ever replaces a file it did not mean to.
//
// Results carry the system's own message of a failure (in the user's
// language); callers put it into their own message.
namespace platform::files {

// A file without write permission for this user counts as write-protected.
// Decided by the permission bits that apply to this user (owner, else group,
// else other), not by access(2): root passes access() on every file but is
// still kept from changing a file whose bits say no. Access control lists are
// not consulted. A missing file is not write-protected.
bool isWriteProtected(const QString& path);

struct FileFacts {
    qint64 size = 0;
    QDateTime modified; // local time, to the millisecond
};
// Size and last modification of a file (a symbolic link is followed); nothing
// when there is no such file or it cannot be read.
std::optional<FileFacts> readFileFacts(const QString& path);
// The day of a file's last modification in local time (readFileFacts'
// modified.date()), for a run over many files: the time zone is not looked
// up anew for each. Nothing when readFileFacts gives nothing.
std::optional<QDate> readModifiedDay(const QString& path);
// The same two from what stat() or lstat() gave for a regular file.
FileFacts fileFacts(const struct stat& st);
QDate changeDay(const struct stat& st);

enum class MoveStatus {
    Moved,
    TargetExists,  // nothing moved, both files as they were
    SourceMissing, // nothing moved
    Failed,        // nothing moved; error holds the system's message
};
struct MoveResult {
    MoveStatus status = MoveStatus::Failed;
    QString error;
    bool ok() const { return status == MoveStatus::Moved; }
};

// Moves or renames a file (a symbolic link moves as it is; folders are
// refused), never onto an existing name: the target is claimed in the same
// step that moves the file (renameat2 with RENAME_NOREPLACE; on file systems
// without it a hard link and then the old name's removal; without hard links
// a new empty file claims the name before the file is renamed over it).
// Between file systems the file is copied to a temporary file in the target
// folder, synced, given its name without replacing anything, and only then is
// the source removed. The folders are synced afterwards so that the move
// outlives a crash. The target folder must exist.
MoveResult moveFile(const QString& from, const QString& to);

enum class CopyStatus {
    Copied,
    TargetExists,         // no overwrite asked for: the existing file is untouched
    TargetWriteProtected, // overwrite asked for, but the target is write-protected
    SameFile,             // source and target are one file (same device and inode)
    SourceMissing,
    Failed, // error holds the system's message; no target was made or changed
};
// The file a copy made, as it was when the copy gave it its name: what
// undoCopy recognises it by.
struct CopiedFile {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0; // last modification, in nanoseconds since the epoch
};
struct CopyResult {
    CopyResult(CopyStatus s = CopyStatus::Failed, QString e = {}, CopiedFile m = {})
        : status(s), error(std::move(e)), made(m) {}
    CopyStatus status;
    QString error;
    CopiedFile made; // the new file (Copied)
    bool ok() const { return status == CopyStatus::Copied; }
};
struct CopyOptions {
    bool overwrite = false;
    bool createFolders = false; // make the target's missing folders first
    // Whether the copy reaches the disk before the call returns. Without it
    // the copy is complete and named for every reader at once, but a crash of
    // the machine may still lose it: a caller that copies many files turns it
    // off and calls syncFileSystem once for the lot before anything relies on
    // them (a record that names them, the user's "done").
    bool sync = true;
    // Without sync: hand the copy's data to the disk at once instead of when
    // the kernel gets round to it, without waiting for it, so that the one
    // sync at the end finds little left to write. Meant for copies made on
    // worker threads (CopyQueue), where the wait of a busy disk holds up no
    // one else.
    bool startWriteBack = false;
};

// Copies a regular file with its permission bits and its modification time.
// The copy is written to a temporary file in the target folder and synced; it
// then takes the target's name in one step: without overwrite by a no-replace
// rename (so a file that appeared meanwhile is never replaced), with
// overwrite by a rename over the old file (so the target is at every moment
// either the old or the whole new file).
CopyResult copyFile(const QString& from, const QString& to, const CopyOptions& options = {});

enum class UndoCopyStatus {
    Removed, // the copy is gone
    Gone,    // nothing was at the name any more
    Changed, // another file has the name now, or the copy was changed since: left as it is
    Failed,  // error holds the system's message; the copy stays
};
struct UndoCopyResult {
    UndoCopyStatus status = UndoCopyStatus::Failed;
    QString error;
    bool ok() const { return status == UndoCopyStatus::Removed || status == UndoCopyStatus::Gone; }
};

// Takes back a copy that this run made moments ago with copyFile, when the
// step it was made for failed (the record that was to name it could not be
// written): the copy goes again, so that no file stays without its record.
// This is no deletion of a user's file (nothing asks, nothing goes to the
// trash): the original stays where it was copied from. Only the file the copy
// made is removed, unchanged (the same file, size and modification time as
// copyFile left it); a file that took its name or was written to meanwhile
// is left alone. The copy is first taken off the name by a no-replace rename
// and looked at there, so that no file is removed that was not looked at;
// the folder is synced afterwards.
UndoCopyResult undoCopy(const QString& path, const CopiedFile& made);

// Flushes every change to the file system that holds path (a file or folder
// on it) to the disk: the copies made without sync become as durable as
// synced ones. Returns the system's message of a failure, else "".
QString syncFileSystem(const QString& path);

} // namespace platform::files
