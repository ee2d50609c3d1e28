#pragma once

#include "jet/error.h"

#include <QString>

#include <memory>
#include <sys/types.h>
#include <utility>

// Locks between programs on one database file. Each process holds one flock on
// a file (shared or exclusive) however many connections it has open: opens of
// one program never lock each other out, while another program's exclusive
// open, or an exclusive open against another program, is refused. The lock is
// independent of SQLite's own byte-range locks, which guard single writes.
namespace jet::detail {

class FileLock {
public:
    // Throws JetError: CouldNotUse (3045) when another program holds the file
    // against this open, FileNotFound (3024) when it is missing,
    // CannotOpenForWriting (3051) when it cannot be read.
    static std::unique_ptr<FileLock> acquire(const QString& path, bool exclusive);
    // Whether this process holds the file (any open through the engine).
    static bool heldHere(const QString& path);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    using Key = std::pair<dev_t, ino_t>;

private:
    FileLock(Key key, bool exclusive) : m_key(key), m_exclusive(exclusive) {}
    Key m_key;
    bool m_exclusive;
};

JetError inUseError(const QString& path);

} // namespace jet::detail
