#pragma once

#include <QString>

struct sqlite3;

// What the engine writes into a file's header beyond SQLite's own: the
// number of its format, kept in SQLite's user_version. Internal to the engine.
namespace jet::detail {

namespace FileFormat {
// 1 (or 0): text columns declared with SQLite's NOCASE, holding the engine's
// order; 2: declared with the engine's own collation name.
constexpr int OwnTextCollation = 2;
constexpr int Current = OwnTextCollation;
} // namespace FileFormat

int fileFormat(sqlite3* db);

// Sets a fresh connection up for the file's format: a file of an earlier
// build gets the comparison its indexes were made with under NOCASE.
void matchFileFormat(sqlite3* db);

// The schema text with every COLLATE from (a bare word, without case) naming
// to instead; literals, quoted names and comments stay as they are.
QString renameCollation(const QString& sql, const QString& from, const QString& to);

} // namespace jet::detail
