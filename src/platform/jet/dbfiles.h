#pragma once

#include <QString>

// File-system steps the engine needs to keep an album safe: durable writes and
// the write protection rule. Internal to the engine.
namespace jet::detail {

// The file's folder ("." for a bare name).
QString folderOf(const QString& path);

// Flushes a file's content, or a folder's entries, to the disk. Throws JetError
// (DiskError) when the system cannot.
void syncFile(const QString& path);
void syncFolder(const QString& folder);

// Renames from to to only when to does not exist. Returns false with errno EEXIST
// when it does; throws nothing.
bool renameNoReplace(const QString& from, const QString& to);

// Bytes 24..27 of an SQLite file: the counter every committed change moves.
// Returns -1 when the file cannot be read.
qint64 changeCounter(const QString& path);

// Bytes 36..39 of an SQLite file: the number of its free pages. Returns -1
// when the file cannot be read.
qint64 freePageCount(const QString& path);

} // namespace jet::detail
