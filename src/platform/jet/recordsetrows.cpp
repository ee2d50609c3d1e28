#include "jet/recordsetrows.h"

#include "jet/recordsetbackground.h"

#include <algorithm>
#include <system_error>

namespace jet::rs {

namespace {
// The first read is small, so the first row comes at once; later reads double
// what is there.
constexpr long FirstRead = 32;
// A statement that passes over this many rows of a table or index for each
// row it gives (an outer join that looks for what is missing, a filter few
// rows meet) would pass over them all again on each further run: after its
// first read it is read to its end at once, as a sorted result is.
constexpr long ScannedPerRow = 16;
constexpr long ScannedAtLeast = 4096;
// The first read of such a statement still stops once it has its rows, so
// that a search few records meet shows its first at once, when it passed
// over at most this many rows for them: the one further run that reads the
// rest passes over them again. A first read that passed over more has done
// much of the whole work and goes on to the end.
constexpr long FirstReadScanned = 16384;
// Keys appended one by one (new records) are searched one by one until this
// many wait for the index.
constexpr size_t UnindexedAtMost = 64;

long fullScanSteps(sqlite3_stmt* s) {
    return sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
}

bool scansMuch(sqlite3_stmt* s, long rows) {
    const long scanned = fullScanSteps(s);
    return scanned >= ScannedAtLeast && scanned > ScannedPerRow * std::max(rows, 1L);
}

} // namespace

RowStore::RowStore() = default;
RowStore::~RowStore() = default;
RowStore::RowStore(RowStore&&) noexcept = default;
RowStore& RowStore::operator=(RowStore&&) noexcept = default;

void RowStore::start(sqlite3* db, const QString& sql, Kind kind, bool resumesAfterKey,
                     qint64 keyLimit) {
    clear();
    m_db = db;
    m_sql = sql;
    m_keyLimit = keyLimit;
    m_kind = kind;
    m_resumesAfterKey = resumesAfterKey && kind == Kind::Keys;
    m_lastKey = std::numeric_limits<qint64>::min();
    m_stmt = Statement(db, sql);
    m_columns = m_stmt.columnCount();
    m_finished = false;
}

void RowStore::clear() {
    // Stopped first: it reads what this store was started on.
    m_background.reset();
    m_backgroundTried = false;
    m_stmt = Statement();
    m_finished = true;
    m_keys.clear();
    m_ascending = true;
    m_index.clear();
    m_indexed = 0;
    m_passed = false;
    m_reads = 0;
    m_readRest = false;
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

bool RowStore::readOn() {
    if (m_background) {
        if (!m_background->ended())
            return false;
        takeBackground();
    }
    if (!m_finished)
        readUntil(loaded() + std::max(FirstRead, loaded()));
    return m_finished;
}

bool RowStore::readRestInBackground(const std::function<SqliteConnection()>& open,
                                    std::function<void()> ended) {
    if (m_kind != Kind::Keys || m_finished || m_backgroundTried || !m_db ||
        !sqlite3_get_autocommit(m_db))
        return false;
    m_backgroundTried = true;
    try {
        m_background = std::make_unique<BackgroundKeys>(open(), m_sql, m_resumesAfterKey,
                                                        m_keyLimit, std::move(ended));
    } catch (const JetError&) {
        return false; // the file cannot be opened a second time
    } catch (const std::system_error&) {
        return false;
    }
    m_changesAtBackground = sqlite3_total_changes64(m_db);
    return true;
}

bool RowStore::readingInBackground() const {
    return m_background && !m_background->ended();
}

void RowStore::takeBackground() {
    const std::unique_ptr<BackgroundKeys> background = std::move(m_background);
    RowStore* read = background->wait();
    if (!read || m_finished || sqlite3_total_changes64(m_db) != m_changesAtBackground)
        return;
    settleKeys();
    // The keys read here, in their places, must be the first of those read
    // there: else a row was added, deleted or moved in between, and reading
    // on here keeps the set's rules for that.
    if (read->m_keys.size() < m_keys.size() ||
        !std::equal(m_keys.begin(), m_keys.end(), read->m_keys.begin()))
        return;
    m_keys.swap(read->m_keys);
    m_ascending = read->m_ascending;
    m_index.swap(read->m_index);
    m_indexed = read->m_indexed;
    m_lastKey = read->m_lastKey;
    m_passKey = read->m_passKey;
    m_passed = read->m_passed;
    m_finished = true;
    m_stmt = Statement();
}

long RowStore::findSorted(qint64 key) const {
    if (m_ascending) {
        const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        return at != m_keys.end() && *at == key ? long(at - m_keys.begin()) : -1;
    }
    const auto at = std::lower_bound(m_index.begin(), m_index.end(), std::pair(key, 0L));
    return at != m_index.end() && at->first == key ? at->second : -1;
}

long RowStore::indexOfKey(qint64 key) {
    settleKeys();
    long found = findSorted(key);
    if (found < 0 && !m_finished) {
        count();
        found = findSorted(key);
    }
    return found;
}

void RowStore::appendKey(qint64 key) {
    if (m_ascending && (m_keys.empty() || key > m_keys.back())) {
        m_keys.push_back(key);
        return;
    }
    if (findSorted(key) >= 0)
        return;
    for (size_t i = m_indexed; i < m_keys.size(); ++i) {
        if (m_keys[i] == key)
            return;
    }
    takeKey(key);
    if (m_keys.size() - m_indexed >= UnindexedAtMost)
        settleKeys();
}

void RowStore::removeAt(long index) {
    if (m_kind == Kind::Values) {
        m_rows.erase(m_rows.begin() + index);
        return;
    }
    settleKeys();
    m_keys.erase(m_keys.begin() + index);
    if (m_ascending)
        return;
    // The places behind the key move up by one.
    std::erase_if(m_index, [index](const std::pair<qint64, long>& e) { return e.second == index; });
    for (auto& e : m_index) {
        if (e.second > index)
            --e.second;
    }
    m_indexed = m_keys.size();
}

void RowStore::takeKey(qint64 key) {
    if (m_ascending && !m_keys.empty() && key <= m_keys.back()) {
        // The first key out of order: the index is made of the keys so far,
        // which are sorted already.
        m_ascending = false;
        m_index.clear();
        m_index.reserve(m_keys.size() * 2);
        for (size_t i = 0; i < m_keys.size(); ++i)
            m_index.emplace_back(m_keys[i], long(i));
        m_indexed = m_keys.size();
    }
    m_keys.push_back(key);
}

void RowStore::settleKeys() {
    if (m_ascending) {
        m_indexed = m_keys.size();
        return;
    }
    if (m_indexed >= m_keys.size())
        return;
    const size_t from = m_indexed;
    std::vector<std::pair<qint64, long>> fresh;
    fresh.reserve(m_keys.size() - from);
    for (size_t i = from; i < m_keys.size(); ++i)
        fresh.emplace_back(m_keys[i], long(i));
    std::sort(fresh.begin(), fresh.end());
    // A key the set held before, or one given twice since (a row moved by a
    // change between two reads), keeps its first place.
    std::vector<bool> drop;
    for (size_t j = 0; j < fresh.size(); ++j) {
        const bool again =
            (j > 0 && fresh[j].first == fresh[j - 1].first) || findSorted(fresh[j].first) >= 0;
        if (again) {
            drop.resize(m_keys.size() - from);
            drop[size_t(fresh[j].second) - from] = true;
        }
    }
    if (!drop.empty()) {
        size_t to = from;
        for (size_t i = from; i < m_keys.size(); ++i) {
            if (!drop[i - from])
                m_keys[to++] = m_keys[i];
        }
        m_keys.resize(to);
        fresh.clear();
        for (size_t i = from; i < m_keys.size(); ++i)
            fresh.emplace_back(m_keys[i], long(i));
        std::sort(fresh.begin(), fresh.end());
    }
    const auto middle = m_index.insert(m_index.end(), fresh.begin(), fresh.end());
    std::inplace_merge(m_index.begin(), middle, m_index.end());
    m_indexed = m_keys.size();
}

void RowStore::readUntil(long wanted) {
    // What needs every row waits for the read on the other thread rather
    // than reading the same rows here again.
    if (m_background && (wanted == std::numeric_limits<long>::max() || m_background->ended()))
        takeBackground();
    // A run that found keys the set held before may end short of what was
    // wanted: the next goes on where it stopped.
    while (!m_finished && loaded() < wanted) {
        if (m_readRest)
            wanted = std::numeric_limits<long>::max();
        // A statement in key order goes on after the last key. Another runs
        // again from its start: values pass over as many rows as are read,
        // keys over every row up to the last key given (a row that came in
        // before it since is not part of the set, as in a set read at once).
        // When that key is gone, a second run takes every key not yet known.
        const bool afterLast = m_kind == Kind::Keys && !m_resumesAfterKey && m_passed;
        if (!run(wanted, afterLast) && afterLast) {
            m_finished = false;
            run(wanted, false);
        }
        settleKeys();
    }
    if (m_finished)
        m_stmt = Statement();
}

bool RowStore::run(long wanted, bool afterLast) {
    if (m_resumesAfterKey)
        m_stmt.bindKey(1, m_lastKey);
    sqlite3_stmt* s = m_stmt.get();
    const qint64 last = m_passKey;
    bool passed = !afterLast;
    long skip = m_kind == Kind::Values ? loaded() : 0;
    const bool firstRead = m_reads++ == 0;
    bool toTheEnd = false;
    bool first = true;
    // Whether the statement, having given what was wanted, is read on to its
    // end now; a first read that stops leaves the rest to the next read.
    auto readsOn = [&] {
        if (!scansMuch(s, loaded()))
            return false;
        if (firstRead && fullScanSteps(s) <= FirstReadScanned) {
            m_readRest = true;
            return false;
        }
        return true;
    };
    try {
        while (toTheEnd || loaded() < wanted || (toTheEnd = readsOn())) {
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
                m_passKey = key;
                m_passed = true;
                if (key > m_keyLimit)
                    continue;
                m_lastKey = std::max(m_lastKey, key);
                if (m_ascending && (m_keys.empty() || key > m_keys.back()))
                    m_keys.push_back(key);
                else if (!m_ascending || findSorted(key) < 0)
                    takeKey(key); // checked against the others after the run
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

} // namespace jet::rs
