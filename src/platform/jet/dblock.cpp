/*
 * Keeps one table for the whole process, from a file's device and inode to the descriptor that
 * carries its flock and the counts of its holders. FileLock::acquire creates the entry or joins
 * it, raising the flock to exclusive when needed; the destructor counts down, lowers the flock
 * once no exclusive holder is left, and closes the descriptor with the last one. One mutex guards
 * the table and stays held through the flock calls too.
 */
#include "dblock.h"

#include "error.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace jet::detail {

namespace {

// The counts say what the holders asked for, holdsExclusive what the flock is: with shared 1 and
// exclusive 1 it is true.
struct LockEntry {
    int fd = -1;
    int shared = 0;
    int exclusive = 0;
    bool holdsExclusive = false;
};

std::mutex& lockMutex() {
    static std::mutex m;
    return m;
}

std::map<FileLock::Key, LockEntry>& lockTable() {
    static std::map<FileLock::Key, LockEntry> table;
    return table;
}

// flock changes a lock by dropping the old one first, so a refused upgrade
// leaves the file unlocked; take the shared lock back. Another program can only
// have slipped in when the holders that refused us closed in that instant.
void restoreShared(int fd) {
    // Waits about half a second at most, with the caller holding the mutex, so other opens and
    // closes wait as well.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

JetError inUseError(const QString& path) {
    return JetError(Err::CouldNotUse,
                    QStringLiteral("Could not use '%1'; file already in use.").arg(path));
}

std::unique_ptr<FileLock> FileLock::acquire(const QString& path, bool exclusive) {
    // A child program must not inherit the descriptor: its copy would keep the flock alive after
    // this process closed its own.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw JetError(Err::FileNotFound,
                           QStringLiteral("Could not find file '%1'.").arg(path));
        throw JetError(Err::CannotOpenForWriting,
                       QStringLiteral("The Microsoft Jet database engine cannot open the file "
                                      "'%1'.  You need permission to view its data.")
                           .arg(path));
    }
    struct stat st {};
    ::fstat(fd, &st);
    // Two paths to the same file, through a link for instance, give the same key and so share one
    // entry.
    const Key key{st.st_dev, st.st_ino};

    std::lock_guard guard(lockMutex());
    auto& table = lockTable();
    auto it = table.find(key);
    if (it == table.end()) {
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            ::close(fd);
            throw inUseError(path);
        }
        LockEntry entry;
        entry.fd = fd;
        entry.holdsExclusive = exclusive;
        it = table.emplace(key, entry).first;
    } else {
        ::close(fd);
        // A flock belongs to the open that took it, so a second descriptor would conflict with
        // this process's own first one. The stored descriptor is therefore the one to upgrade; a
        // shared open under an exclusive flock changes only the count.
        LockEntry& entry = it->second;
        if (exclusive && !entry.holdsExclusive) {
            if (::flock(entry.fd, LOCK_EX | LOCK_NB) != 0) {
                restoreShared(entry.fd);
                throw inUseError(path);
            }
            entry.holdsExclusive = true;
        }
    }
    (exclusive ? it->second.exclusive : it->second.shared) += 1;
    return std::unique_ptr<FileLock>(new FileLock(key, exclusive));
}

bool FileLock::heldHere(const QString& path) {
    // Looks the file up without opening it; a path that cannot be examined counts as not held.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    std::lock_guard guard(lockMutex());
    return lockTable().count(Key{st.st_dev, st.st_ino}) != 0;
}

FileLock::~FileLock() {
    std::lock_guard guard(lockMutex());
    auto& table = lockTable();
    const auto it = table.find(m_key);
    if (it == table.end())
        return;
    LockEntry& entry = it->second;
    (m_exclusive ? entry.exclusive : entry.shared) -= 1;
    if (entry.exclusive + entry.shared == 0) {
        ::close(entry.fd); // drops the flock
        table.erase(it);
    } else if (entry.exclusive == 0 && entry.holdsExclusive) {
        // Other programs may share the file again.
        if (::flock(entry.fd, LOCK_SH | LOCK_NB) != 0)
            restoreShared(entry.fd);
        entry.holdsExclusive = false;
    }
}

} // namespace jet::detail
