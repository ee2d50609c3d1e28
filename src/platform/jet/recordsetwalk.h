#pragma once

// Internal to the recordsets: the rows of a keyed recordset that is walked
// record by record, read in one pass of a statement and held in one block.
//
// A walk over a whole album reads a hundred thousand rows: a list of values
// per row and a string per text would be as many allocations again, and
// freeing them as many more. Here each value is a cell (a number where it
// stands, a text or blob as its bytes in one buffer), converted when it is
// asked for.

#include "jet/recordsetstmt.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>

#include <functional>
#include <vector>

namespace jet::rs {

class WalkRows {
public:
    // Reads every row of stmt: the key in column 0, the fields after it and
    // the record's identity in the last column. position gives the place in
    // the set of the n-th row read with key (-1: not part of the set, which
    // is skipped). About `expected` rows are made room for at once.
    void read(Statement& stmt, long expected,
              const std::function<long(qint64 key, long n)>& position);
    void clear();
    bool isEmpty() const { return m_keys.empty(); }

    // The row of key, which the set holds at position; -1 when the walk did
    // not read it (or it was dropped since).
    int find(qint64 key, long position) const;
    // Drops the row of key, which the set holds at position: it is read anew
    // when asked for.
    void drop(qint64 key, long position);

    qint64 identity(int row) const { return m_identities[size_t(row)]; }
    // The set handed the row out: its identity is the one the set read at
    // its key (the walk keeps it instead of a table of the set's own).
    void handOut(int row) { m_handedOut[size_t(row)] = true; }
    bool handedOut(int row) const { return m_handedOut[size_t(row)]; }
    // Calls take(key, identity) for every row handed out and not dropped.
    template <typename Take> void forHandedOut(Take take) const {
        for (size_t row = 0; row < m_keys.size(); ++row) {
            if (m_handedOut[row] && !m_dropped[row])
                take(m_keys[row], m_identities[row]);
        }
    }
    int fieldCount() const { return m_fields; }
    // A field as SQLite holds it (rawColumn's value).
    QVariant raw(int row, int field) const;
    bool isNull(int row, int field) const { return cell(row, field).type == SQLITE_NULL; }
    // A text field's UTF-8 bytes (null for any other value); valid while
    // the rows are.
    const char* text(int row, int field, int* size) const;

private:
    struct Cell {
        int type = SQLITE_NULL;
        int size = 0; // text and blob: their length in bytes
        union {
            qint64 integer;
            double real;
            qint64 offset; // text and blob: where their bytes begin
        };
    };
    const Cell& cell(int row, int field) const {
        return m_cells[size_t(row) * size_t(m_fields) + size_t(field)];
    }

    int m_fields = 0;
    std::vector<qint64> m_keys; // per row read; a dropped row's is kept
    std::vector<bool> m_dropped;
    std::vector<bool> m_handedOut;
    std::vector<qint64> m_identities;
    std::vector<Cell> m_cells;
    QByteArray m_bytes;
    std::vector<int> m_byPosition; // the set's position -> row; -1
    // Made when a position no longer finds its row (records deleted or added
    // since): key -> row.
    mutable QHash<qint64, int> m_byKey;
    mutable bool m_byKeyMade = false;
};

} // namespace jet::rs
