#include "jet/recordsetbackground.h"

#include "jet/recordsetrows.h"

#include <utility>

namespace jet::rs {

namespace {
// SQLite's steps between two looks at whether the read is to stop: a stop
// takes effect within well under a millisecond.
constexpr int StepsPerLook = 1000;
} // namespace

BackgroundKeys::BackgroundKeys(SqliteConnection connection, const QString& sql,
                               bool resumesAfterKey, qint64 keyLimit, std::function<void()> ended)
    : m_connection(std::move(connection)), m_rows(std::make_unique<RowStore>()),
      m_onEnd(std::move(ended)) {
    // Throws std::system_error when no thread can be had; nothing runs then.
    m_thread = std::thread([this, sql, resumesAfterKey, keyLimit] {
        read(sql, resumesAfterKey, keyLimit);
        m_ended.store(true, std::memory_order_release);
        if (m_onEnd)
            m_onEnd();
    });
}

BackgroundKeys::~BackgroundKeys() {
    m_stop.store(true, std::memory_order_relaxed);
    if (m_thread.joinable())
        m_thread.join();
}

RowStore* BackgroundKeys::wait() {
    if (m_thread.joinable())
        m_thread.join();
    return m_read ? m_rows.get() : nullptr;
}

void BackgroundKeys::read(const QString& sql, bool resumesAfterKey, qint64 keyLimit) {
    const SqliteConnection connection = std::move(m_connection);
    try {
        sqlite3_progress_handler(
            connection.get(), StepsPerLook,
            [](void* stop) { return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0; },
            &m_stop);
        m_rows->start(connection.get(), sql, RowStore::Kind::Keys, resumesAfterKey, keyLimit);
        // One run of the statement from its start to its end.
        m_rows->count();
        m_read = m_rows->finished() && !m_stop.load();
    } catch (...) {
        // Stopped, or the file could not be read here: the program's own
        // connection reads the rest as before.
        m_read = false;
    }
    // The statement goes before its connection (keys read to the end hold
    // none any more).
    if (!m_read)
        m_rows->clear();
}

} // namespace jet::rs
