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
    Deleted,        // no trash could take it: removed for good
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

// Moves a file (a symbolic link as it is, never what it points to; folders
// are refused) into the desktop's trash with QFile::moveToTrash. Only when no
// trash can take it (none for its file system, or none can be made) is it
// removed for good; the result says which happened, so the caller can tell
// the user.
DeleteResult deleteUserFile(const QString& path,
                            IfWriteProtected ifProtected = IfWriteProtected::Refuse);

// Takes a file that deleteUserFile put into the trash back to its place (with
// moveFile: never onto a file that took its name meanwhile) and drops the
// trash's note of it, so the trash lists nothing that is no longer there.
MoveResult restoreFromTrash(const QString& trashPath, const QString& path);

} // namespace platform::files
