#pragma once

// Internal to the recordsets: the keys of a result read to its end on a
// thread of its own, through a connection of its own, while the program's
// thread goes on with its events. A result of a million records takes about
// half a second to read; read in steps between events instead, the program
// could not answer a key for as long as the last step took.
//
// The connection is read-only and its one statement ends as soon as the
// keys are read, so it holds the file's read lock only while it reads: a
// writer (another program, or this program's own connection) waits for it
// as it would for any other reader.

#include "jet/sqlitehandles.h"

#include <QString>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

namespace jet::rs {

class RowStore;

class BackgroundKeys {
public:
    // Reads every key of sql through `connection` on a thread of its own (as
    // RowStore::start takes them). `ended` is called on that
    // thread once the read has ended, whether read, stopped or failed.
    BackgroundKeys(SqliteConnection connection, const QString& sql, bool resumesAfterKey,
                   qint64 keyLimit, std::function<void()> ended);
    // Stops the read and waits for the thread.
    ~BackgroundKeys();
    BackgroundKeys(const BackgroundKeys&) = delete;
    BackgroundKeys& operator=(const BackgroundKeys&) = delete;

    // Whether the read has ended (then wait() does not wait).
    bool ended() const { return m_ended.load(std::memory_order_acquire); }
    // Waits for the end; the keys read, or nullptr when the read failed or
    // was stopped. The keys belong to this object.
    RowStore* wait();

private:
    void read(const QString& sql, bool resumesAfterKey, qint64 keyLimit);

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ended{false};
    SqliteConnection m_connection;    // used by the thread only
    std::unique_ptr<RowStore> m_rows; // written by the thread until m_ended
    bool m_read = false;
    std::function<void()> m_onEnd;
    std::thread m_thread;
};

} // namespace jet::rs
