#pragma once

#include <QString>

// Stored file names and the folders they belong to.
//
// The album stores a file's name in Windows form with the folder the album
// lives in written as "+:\" ("+:\2004\a.jpg"). These functions are the one
// place that turns such a name into a path of this system.
namespace platform::files {

// The mark of the album's folder at the start of a stored name.
inline constexpr QLatin1String FolderMark{"+:\\"};

// The path a stored name stands for, as written: every "+:\" (exact) becomes
// folder and a separator, backslashes become "/". Nothing is looked up on
// disk; a name without the mark is taken as it stands.
QString nativePath(const QString& stored, const QString& folder);

// An album made on Windows may differ in letter case from its files. Returns
// path when it exists; otherwise, below the deepest level of path that exists,
// looks up each further level without regard to case (the exact spelling
// first, else the first match in name order, so the same one is taken every
// time). When some level has no match at all, or path is not absolute,
// returns path unchanged.
QString pathIgnoringCase(const QString& path);

// The one resolver of stored names: nativePath followed by pathIgnoringCase.
QString resolveStoredName(const QString& stored, const QString& folder);

// Why a name from outside was refused.
enum class NameProblem {
    None,
    NoFolderMark,  // does not start with "+:\"
    Drive,         // names a drive: "X:", a second "+:" or any other ":"
    ParentFolder,  // has a ".." step
    BadCharacter,  // holds a NUL character
    NoFileName,    // nothing after the mark
    FolderMissing, // the folder it belongs to does not exist
    Outside,       // leads out of the folder (through a symbolic link)
};

struct CheckedName {
    NameProblem problem = NameProblem::None;
    QString path; // the resolved native path; empty unless problem is None
    bool ok() const { return problem == NameProblem::None; }
};

// The form of a stored name alone, as checkOutsideName tests it first (the
// mark, no drive, no "..", a file name), without looking at the disk: for a
// step that only reads what a record names and so needs no canonical path.
NameProblem storedNameForm(const QString& stored);

// Checks a stored name that comes from outside the album itself (a record, a
// foreign album, a list file, a drop) against the folder it belongs to, and
// resolves it as resolveStoredName does. Both "\" and "/" separate folders.
// The canonical form of the result (for a file that does not exist yet, of its
// deepest existing folder) must lie inside the canonical folder: a symbolic
// link that leads out, or one that leads nowhere, counts as outside.
//
// The check holds at the moment it is made: a caller that writes into a
// folder others can change does so right after it.
CheckedName checkOutsideName(const QString& stored, const QString& folder);

} // namespace platform::files
