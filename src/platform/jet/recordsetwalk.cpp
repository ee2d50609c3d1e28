/*
 * Reads a statement's rows once into flat arrays and answers later questions from them. read()
 * gives each row kept a number, which indexes the arrays kept per row, and appends its fields to
 * one cell array and their text and blob bytes to one buffer. find() turns a key and its position
 * into that row number, which raw() and text() then take. drop() only marks a row, so the other
 * row numbers stay valid until clear() or the next read().
 */
#include "jet/recordsetwalk.h"

#include <QString>

#include <algorithm>

namespace jet::rs {

void WalkRows::clear() {
    m_fields = 0;
    m_keys = {};
    m_dropped = {};
    m_handedOut = {};
    m_identities = {};
    m_cells = {};
    m_bytes = {};
    m_byPosition = {};
    m_byKey = {};
    // Reset along with the map: otherwise find() would take the emptied map as complete after the
    // next read.
    m_byKeyMade = false;
}

void WalkRows::read(Statement& stmt, long expected,
                    const std::function<long(qint64 key, long n)>& position) {
    clear();
    sqlite3_stmt* s = stmt.get();
    const int columns = stmt.columnCount();
    // Key and identity are not fields: 5 columns give 3 fields, and field 1 of row 2 is cell 2 * 3
    // + 1 = 7.
    m_fields = columns - 2;
    const size_t rows = size_t(std::max(expected, 0L));
    m_keys.reserve(rows);
    m_dropped.reserve(rows);
    m_handedOut.reserve(rows);
    m_identities.reserve(rows);
    m_cells.reserve(rows * size_t(std::max(m_fields, 0)));
    m_byPosition.reserve(rows);
    // A few short texts per row (wider rows let the buffer grow).
    m_bytes.reserve(qsizetype(rows) * 64);
    long n = 0;
    while (stmt.step()) {
        const qint64 key = sqlite3_column_int64(s, 0);
        // n counts the skipped rows too, so it is the row's place in the statement's result and
        // not its row number here.
        const long at = position(key, n++);
        if (at < 0)
            continue;
        const int row = int(m_keys.size());
        m_keys.push_back(key);
        m_dropped.push_back(false);
        m_handedOut.push_back(false);
        m_identities.push_back(sqlite3_column_int64(s, columns - 1));
        // Positions may come with gaps or out of order. If 5 are known and 7 comes, the list grows
        // to 8 and positions 5 and 6 hold -1, no row.
        if (size_t(at) >= m_byPosition.size())
            m_byPosition.resize(size_t(at) + 1, -1);
        m_byPosition[size_t(at)] = row;
        for (int c = 1; c < columns - 1; ++c) {
            Cell cell;
            cell.type = sqlite3_column_type(s, c);
            switch (cell.type) {
            case SQLITE_INTEGER:
                cell.integer = sqlite3_column_int64(s, c);
                break;
            case SQLITE_FLOAT:
                cell.real = sqlite3_column_double(s, c);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                // The bytes are asked for first: a blob asked for its size
                // alone might be converted after.
                const char* bytes = cell.type == SQLITE_TEXT
                                        ? reinterpret_cast<const char*>(sqlite3_column_text(s, c))
                                        : static_cast<const char*>(sqlite3_column_blob(s, c));
                cell.size = sqlite3_column_bytes(s, c);
                // An offset and not a pointer, as the buffer may move when it grows.
                cell.offset = m_bytes.size();
                if (cell.size > 0)
                    m_bytes.append(bytes, cell.size);
                break;
            }
            default:
                cell.type = SQLITE_NULL;
                break;
            }
            // Each kept row adds exactly m_fields cells, nulls included; cell() relies on that.
            m_cells.push_back(cell);
        }
    }
}

int WalkRows::find(qint64 key, long position) const {
    if (position >= 0 && size_t(position) < m_byPosition.size()) {
        const int row = m_byPosition[size_t(position)];
        // Positions shift when the set changes, so the key has to match too. With keys 10, 20, 30
        // read at 0, 1, 2 and 10 removed from the set, find(20, 0) meets key 10 here and goes on
        // to the map, which gives row 1.
        if (row >= 0 && m_keys[size_t(row)] == key)
            return m_dropped[size_t(row)] ? -1 : row;
    }
    if (!m_byKeyMade) {
        m_byKey.reserve(qsizetype(m_keys.size()));
        // Dropped rows go into the map as well. It is built once and not updated by drop(), so
        // m_dropped is asked after each lookup.
        for (size_t row = 0; row < m_keys.size(); ++row)
            m_byKey.insert(m_keys[row], int(row));
        m_byKeyMade = true;
    }
    const auto found = m_byKey.constFind(key);
    if (found == m_byKey.constEnd() || m_dropped[size_t(*found)])
        return -1;
    return *found;
}

void WalkRows::drop(qint64 key, long position) {
    if (const int row = find(key, position); row >= 0)
        m_dropped[size_t(row)] = true;
}

// Text and blobs are copied out of the buffer, so the value stays usable after clear().
QVariant WalkRows::raw(int row, int field) const {
    const Cell& c = cell(row, field);
    switch (c.type) {
    case SQLITE_INTEGER:
        return QVariant(c.integer);
    case SQLITE_FLOAT:
        return QVariant(c.real);
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(m_bytes.constData() + c.offset, c.size));
    case SQLITE_BLOB:
        return QVariant(QByteArray(m_bytes.constData() + c.offset, c.size));
    default:
        return QVariant();
    }
}

// The bytes have no terminator, and the next value's may follow directly, so size is needed to
// read them. It is left untouched when null is returned.
const char* WalkRows::text(int row, int field, int* size) const {
    const Cell& c = cell(row, field);
    if (c.type != SQLITE_TEXT)
        return nullptr;
    *size = c.size;
    return m_bytes.constData() + c.offset;
}

} // namespace jet::rs
