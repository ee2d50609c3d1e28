#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Files that stand where an album file is expected but are no album: what a
// program must refuse without writing a byte to them.
namespace nonalbumfiles {

enum class Kind {
    Empty,         // 0 bytes (SQLite would take it for an empty database)
    OtherDatabase, // an SQLite file of another program, with a NOCASE column
    Text,          // a text file
};
// Every kind with a name for a test's data row.
QList<QPair<const char*, Kind>> kinds();
// Adds the column "kind" and one data row per kind to the running test
// (a test that needs more columns builds its rows from kinds()).
void addRows();

// Writes a file of that kind at path (its folder must exist) and sets its
// modification time far into the past, so that any later write shows.
// Returns false when it could not.
bool write(const QString& path, Kind kind);

// A file's bytes and modification time (to the nanosecond).
struct State {
    QByteArray bytes;
    qint64 modifiedNs = -1;
    bool operator==(const State&) const = default;
};
State stateOf(const QString& path);

} // namespace nonalbumfiles
