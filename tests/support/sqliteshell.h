#pragma once

#include <QString>
#include <QStringList>

// The sqlite3 command-line program (Debian's package sqlite3) on a file, as
// another SQLite tool would work on an album.
namespace sqliteshell {

// Runs sql (statements separated by ";") with the engine's text collation
// loaded from the extension jettext beside the programs, or without it. The
// output lines; a failure as the one line "failed: " followed by what the
// program said.
QStringList run(const QString& path, const QString& sql, bool withCollation = true);

// The extension's file, as the README's .load command names it.
QString extension();

} // namespace sqliteshell
