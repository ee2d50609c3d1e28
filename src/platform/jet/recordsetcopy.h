#pragma once

#include "jet/database.h"
#include "jet/recordset.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3_context;
struct sqlite3_value;

namespace jet {

// Copies records of a recordset into a table of another database file in one
// statement per call, where a run of AddNew, setValue and Update per record
// costs a statement per record (which for a large album costs several times
// what the copy itself does). Each value goes through the very conversions a
// setValue of the value the recordset reads would apply to the target column
// (type, range, a text too long for its column), so the rows written are the
// rows the record-by-record copy writes.
//
// The source must be a recordset read by key over one table (a Dynaset or a
// Table recordset; possible() tells), and the copied fields plain columns of
// that table. The source file is attached to the target's connection for the
// copier's lifetime: create it outside any transaction of target and destroy
// it after the transaction ended (SQLite attaches and detaches only then).
class RowCopy {
public:
    struct Column {
        int field = -1;         // the source recordset's field
        QString target;         // the target table's column
        bool emptyTextAsNull{}; // a value that comes out as the empty text is stored as Null
    };

    // Whether source can be copied from by key at all.
    static bool possible(const Recordset& source);

    // Throws JetError: InvalidOperation when source cannot be copied from or
    // target is in a transaction, ItemNotFound when target's table lacks a
    // column (or the source a field), and SQLite's failures to attach the
    // source's file.
    RowCopy(Recordset& source, Database& target, const QString& table,
            const QList<Column>& columns);
    ~RowCopy();
    RowCopy(const RowCopy&) = delete;
    RowCopy& operator=(const RowCopy&) = delete;

    // Appends the source records with these keys (bookmarks of the source),
    // in this order, to the target table: all of them or, on a failure
    // (JetError, the first value that could not be converted or stored, or a
    // record no longer there), none. Asks the failure injector about the
    // statement first.
    void append(const QList<Bookmark>& keys);

private:
    struct Conversion {
        int sourceType = FieldType::Text; // the type the recordset reads the value as
        FieldDef target;
        bool emptyTextAsNull = false;
    };
    static void convert(sqlite3_context* context, int count, sqlite3_value** values);

    Database& m_target;
    QString m_insert;
    std::vector<Conversion> m_conversions;
    std::optional<JetError> m_failure; // the conversion that stopped the statement
    bool m_attached = false;
    bool m_keysMade = false;
    bool m_functionMade = false;
    void release();
};

} // namespace jet
