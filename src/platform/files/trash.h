#pragma once

#include "files/fileops.h"

#include <QString>

// Deleting a user's file.
//
// A program deletes a user's file only after the user said Yes to a Yes/No
// question with No as the default (platform::askYesNo); then it calls
// deleteUserFile, which puts the file into the desktop's trash, from where the
// user can take it back.
namespace platform::files {

enum class DeleteStatus {
    Trashed,        // in the desktop's trash (trashPath)
    Deleted,        // no trash could take it, and the caller said so: removed for good
    NoTrash,        // no trash can take it: see IfNoTrash; the file is untouched
    WriteProtected, // refused: see IfWriteProtected; the file is untouched
    Missing,        // there is no such file
    Failed,         // error holds the system's message; the file is untouched
};
struct DeleteResult {
    DeleteStatus status = DeleteStatus::Failed;
    QString error;
    QString trashPath; // where the file now lies in the trash
    bool ok() const { return status == DeleteStatus::Trashed || status == DeleteStatus::Deleted; }
};

// What to do with a write-protected file (isWriteProtected). This layer never
// decides that on its own: a caller that meets WriteProtected asks the user
// (or follows its own rule) and calls again with Delete.
enum class IfWriteProtected { Refuse, Delete };

// What to do with a file no trash can take (none for its file system, or none
// can be made). The user was promised the trash: such a file stays unless a
// second question, which says that it goes for good and cannot be undone,
// was answered Yes; only then does the caller call again with DeleteForGood.
enum class IfNoTrash { Keep, DeleteForGood };

// Moves a file (a symbolic link as it is, never what it points to; folders
// are refused) into the desktop's trash with QFile::moveToTrash. When no
// trash can take it, it stays (NoTrash), or with DeleteForGood it is removed
// for good (Deleted); the result says which happened, so the caller can tell
// the user.
DeleteResult deleteUserFile(const QString& path,
                            IfWriteProtected ifProtected = IfWriteProtected::Refuse,
                            IfNoTrash ifNoTrash = IfNoTrash::Keep);

// Takes a file that deleteUserFile put into the trash back to its place (with
// moveFile: never onto a file that took its name meanwhile) and drops the
// trash's note of it, so the trash lists nothing that is no longer there.
MoveResult restoreFromTrash(const QString& trashPath, const QString& path);

} // namespace platform::files
