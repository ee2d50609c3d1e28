#pragma once

// Internal to the recordsets: the rows of a result in order, read from their
// statement as far as they are needed. Either the rows' keys (a keyed
// recordset) or their raw values.
//
// No statement stays open between two reads: an open read would hold the
// file's read lock (other programs could not write) and keep this connection
// from dropping tables. A later read runs the statement again and goes on
// where the last one stopped. A statement that had to sort its whole result
// is read to the end at once, as the sort did the work.
//
// The keys are held in one flat array in the set's order. While they come in
// ascending order (a table read by key) that array is its own index, searched
// by halving; otherwise a sorted array of (key, place) beside it is, extended
// after each read rather than per key.
//
// The keys not yet read can also be read on a thread of its own
// (BackgroundKeys), with a connection of its own: the count of a large result
// then costs the program's thread nothing. They are taken over when they
// agree with the keys read here (nothing changed in between); else the rest
// is read here, as it would have been.

#include "jet/recordsetstmt.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace jet::rs {

class BackgroundKeys;

class RowStore {
public:
    enum class Kind { Keys, Values };

    RowStore();
    ~RowStore();
    RowStore(RowStore&&) noexcept;
    RowStore& operator=(RowStore&&) noexcept;

    // Starts reading sql on db; nothing is read yet. resumesAfterKey: the
    // statement gives keys in ascending order and takes ?1, the key after
    // which to begin. keyLimit: the greatest key of the table when the set was
    // opened; rows added later are not part of it.
    void start(sqlite3* db, const QString& sql, Kind kind, bool resumesAfterKey = false,
               qint64 keyLimit = std::numeric_limits<qint64>::max());
    // Forgets the rows and the statement.
    void clear();

    // Whether row `index` exists; reads as far as needed.
    bool has(long index);
    // Every row is read.
    long count();
    // Reads on toward the end, about as many rows again as are read, so that
    // a count taken in steps between events costs about what one read to the
    // end costs. True once every row is read.
    // While keys are read on another thread it reads nothing: false until
    // that read has ended, then it takes those keys and goes on as above.
    bool readOn();
    // Reads the keys not yet read on a thread of its own, through the
    // read-only connection `open` opens (here, so that the thread touches
    // nothing of this program's database); `ended` is called on that thread
    // when it has ended. False when it does not start: the rows are
    // values, every row is read, one was started since start(), this
    // connection is inside a transaction (the other would not see what it
    // wrote), or no thread or second connection can be had. Whatever needs
    // every row (count, indexOfKey) waits for it; has() reads here meanwhile.
    bool readRestInBackground(const std::function<SqliteConnection()>& open,
                              std::function<void()> ended);
    // A read on another thread was started and has not ended.
    bool readingInBackground() const;
    long loaded() const { return long(m_kind == Kind::Keys ? m_keys.size() : m_rows.size()); }
    bool finished() const { return m_finished; }
    Kind kind() const { return m_kind; }

    qint64 key(long index) const { return m_keys[size_t(index)]; }
    const QList<QVariant>& values(long index) const { return m_rows[size_t(index)]; }
    // The position of a key (every row read first when it is not yet seen); -1.
    long indexOfKey(qint64 key);

    void appendKey(qint64 key);
    void removeAt(long index);

private:
    void readUntil(long wanted);
    // Waits for the read on the other thread and takes its keys when the
    // keys read here are the first of them and this connection changed
    // nothing since it started.
    void takeBackground();
    // One run of the statement; false when it ended before the last key read.
    bool run(long wanted, bool afterLast);
    // Appends a key the statement gave: at once while the keys ascend, else
    // unchecked until settleKeys.
    void takeKey(qint64 key);
    // The place of a key among the sorted ones (m_ascending: m_keys itself,
    // else m_index); -1.
    long findSorted(qint64 key) const;
    // Brings the keys appended since the index was last extended into it,
    // dropping those the set held before (a key keeps its first place).
    void settleKeys();

    Kind m_kind = Kind::Keys;
    bool m_resumesAfterKey = false;
    bool m_finished = true;
    qint64 m_lastKey = 0; // the greatest key read, where a resumed read goes on
    qint64 m_keyLimit = 0;
    // The last key the statement gave, where a read that runs it again from
    // its start goes on (it may be one the set held before).
    qint64 m_passKey = 0;
    bool m_passed = false;   // a key has been given
    long m_reads = 0;        // runs of the statement since start
    bool m_readRest = false; // the next read goes to the end (see run)
    Statement m_stmt;
    int m_columns = 0;
    std::vector<qint64> m_keys; // in the set's order
    bool m_ascending = true;    // m_keys ascend: they are their own index
    // Not ascending: (key, place) sorted by key for m_keys[0, m_indexed);
    // the keys after it are not checked against the others yet.
    std::vector<std::pair<qint64, long>> m_index;
    size_t m_indexed = 0;
    std::vector<QList<QVariant>> m_rows;
    sqlite3* m_db = nullptr;
    QString m_sql;
    std::unique_ptr<BackgroundKeys> m_background;
    bool m_backgroundTried = false;          // one such read per start: its keys did not fit
    sqlite3_int64 m_changesAtBackground = 0; // this connection's changes when it started
};

} // namespace jet::rs
