#pragma once

#include <QString>

// Names from outside (list files, records, foreign albums, drops) as the
// programs show them, and the bound every path of this system keeps.
//
// Such a name may be of any length: a list file may hold a line of many
// megabytes. A message box lays out its whole text, and a name that long
// takes minutes to lay out and no one can read it; so every message and log
// line shows such a name through displayName.
namespace platform::files {

// The longest name a person reads whole in a message.
inline constexpr qsizetype kDisplayLength = 300;

// The longest path the system can open, in bytes of the file system's
// encoding (PATH_MAX without its terminating NUL).
qsizetype longestPath();

// name as it is when it has at most limit characters; else its start, an
// ellipsis ("…") and its end, limit characters in all, so that the folder it
// begins with and the file name it ends with both show.
QString displayName(const QString& name, qsizetype limit = kDisplayLength);

// Whether name is longer than any path the system can open, so no file can
// have it: more than longestPath() bytes in the file system's encoding.
bool longerThanAnyPath(const QString& name);

// name as a log line holds it: whole when it could name a file, so that the
// log reads as it always has and a reader of the log finds the file by it;
// displayName when it is longer than any path, since no file has it.
QString loggedName(const QString& name);

} // namespace platform::files
