#include "jet/recordsetrows.h"

#include <algorithm>

namespace jet::rs {

namespace {
// The first read is small, so the first row comes at once; later reads double
// what is there.
constexpr long FirstRead = 32;
// A statement that passes over this many rows of a table or index for each
// row it gives (an outer join that looks for what is missing, a filter few
// rows meet) would pass over them all again on its next run: it is read to
// its end at once, as a sorted result is.
constexpr long ScannedPerRow = 16;
constexpr long ScannedAtLeast = 4096;
} // namespace

void RowStore::start(sqlite3* db, const QString& sql, Kind kind, bool resumesAfterKey,
                     qint64 keyLimit) {
    clear();
    m_keyLimit = keyLimit;
    m_kind = kind;
    m_resumesAfterKey = resumesAfterKey && kind == Kind::Keys;
    m_lastKey = std::numeric_limits<qint64>::min();
    m_stmt = Statement(db, sql);
    m_columns = m_stmt.columnCount();
    m_finished = false;
}

void RowStore::clear() {
    m_stmt = Statement();
    m_finished = true;
    m_keys.clear();
    m_index.clear();
    m_indexValid = true;
    m_rows.clear();
}

bool RowStore::has(long index) {
    if (index < 0)
        return false;
    if (index >= loaded() && !m_finished)
        readUntil(index + 1 + std::max(FirstRead, loaded()));
    return index < loaded();
}

long RowStore::count() {
    readUntil(std::numeric_limits<long>::max());
    return loaded();
}

long RowStore::indexOfKey(qint64 key) {
    if (!m_indexValid)
        rebuildIndex();
    auto found = m_index.constFind(key);
    if (found == m_index.constEnd() && !m_finished) {
        count();
        found = m_index.constFind(key);
    }
    return found == m_index.constEnd() ? -1 : found.value();
}

void RowStore::appendKey(qint64 key) {
    if (!m_indexValid)
        rebuildIndex();
    if (m_index.contains(key))
        return;
    m_index.insert(key, long(m_keys.size()));
    m_keys.push_back(key);
}

void RowStore::removeAt(long index) {
    if (m_kind == Kind::Keys) {
        m_keys.erase(m_keys.begin() + index);
        m_indexValid = false;
    } else {
        m_rows.erase(m_rows.begin() + index);
    }
}

void RowStore::readUntil(long wanted) {
    if (m_finished || loaded() >= wanted)
        return;
    if (m_kind == Kind::Keys && !m_indexValid)
        rebuildIndex();
    // A statement in key order goes on after the last key. Another runs again
    // from its start: values pass over as many rows as are read, keys over
    // every row up to the last key read (a row that came in before it since
    // is not part of the set, as in a set read at once). When that key is
    // gone, a second run takes every key not yet known.
    const bool afterLast = m_kind == Kind::Keys && !m_resumesAfterKey && !m_keys.empty();
    if (!run(wanted, afterLast) && afterLast) {
        m_finished = false;
        run(wanted, false);
    }
    if (m_finished)
        m_stmt = Statement();
}

namespace {

bool scansMuch(sqlite3_stmt* s, long rows) {
    const long scanned = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
    return scanned >= ScannedAtLeast && scanned > ScannedPerRow * std::max(rows, 1L);
}

} // namespace

bool RowStore::run(long wanted, bool afterLast) {
    if (m_resumesAfterKey)
        m_stmt.bindKey(1, m_lastKey);
    sqlite3_stmt* s = m_stmt.get();
    const qint64 last = afterLast ? m_keys.back() : 0;
    bool passed = !afterLast;
    long skip = m_kind == Kind::Values ? loaded() : 0;
    bool toTheEnd = false;
    bool first = true;
    try {
        while (toTheEnd || loaded() < wanted || (toTheEnd = scansMuch(s, loaded()))) {
            if (!m_stmt.step()) {
                m_finished = true;
                break;
            }
            if (first) {
                // A result that had to be sorted as a whole is read to its
                // end now: running it again would sort again.
                first = false;
                toTheEnd = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_SORT, 0) > 0;
            }
            if (m_kind == Kind::Keys) {
                const qint64 key = sqlite3_column_int64(s, 0);
                if (!passed) {
                    passed = key == last;
                    continue;
                }
                if (key > m_keyLimit)
                    continue;
                m_lastKey = std::max(m_lastKey, key);
                // A key read before (a row moved by a change in between)
                // keeps its first place.
                if (!m_index.contains(key)) {
                    m_index.insert(key, long(m_keys.size()));
                    m_keys.push_back(key);
                }
            } else if (skip > 0) {
                --skip;
            } else {
                QList<QVariant> values;
                values.reserve(m_columns);
                for (int i = 0; i < m_columns; ++i)
                    values.append(rawColumn(s, i));
                m_rows.push_back(std::move(values));
            }
        }
    } catch (...) {
        m_stmt.reset();
        throw;
    }
    // Gives the read lock back until the next read.
    m_stmt.reset();
    return passed;
}

void RowStore::rebuildIndex() {
    m_index.clear();
    m_index.reserve(qsizetype(m_keys.size()));
    for (size_t i = 0; i < m_keys.size(); ++i)
        m_index.insert(m_keys[i], long(i));
    m_indexValid = true;
}

} // namespace jet::rs
