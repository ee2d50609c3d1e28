#pragma once

// Internal to the recordsets: the state of one recordset, shared by the
// files that implement its parts (moves and fields, editing, finding).

#include "jet/recordset.h"
#include "jet/recordsetplan.h"
#include "jet/recordsetrows.h"
#include "jet/recordsetstmt.h"
#include "jet/recordsetwalk.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>
#include <vector>

namespace jet {

struct Recordset::Impl {
    Database* db = nullptr;
    QString source;
    RecordsetType type = RecordsetType::Dynaset;
    Dialect dialect = Dialect::Dao;
    bool open = false;
    bool updatable = false;
    long notUpdatableError = Err::NotUpdatable;
    rs::Plan plan;
    rs::RowStore rows;

    // The current record: before the first (bof), after the last (eof), or
    // row `pos`. After Delete the position stays on the deleted row (the row
    // now at `pos` is the one that followed it).
    long pos = 0;
    bool bof = true;
    bool eof = true;
    bool onDeleted = false;
    long visited = 0;        // DAO's count of rows reached so far
    bool reachedEnd = false; // the last row has been reached: the count is exact
    bool noMatch = false;

    enum class EditMode { None, Edit, Add };
    EditMode editMode = EditMode::None;
    QList<QVariant> buffer; // field values of the record being edited or added
    QList<bool> changed;

    // The raw values of one row: a row read by key or as values (a list), or
    // one of the walk's rows. False when there is none (deleted elsewhere).
    struct RowRef {
        const QList<QVariant>* list = nullptr;
        const rs::WalkRows* walk = nullptr;
        int walkRow = -1;
        explicit operator bool() const { return list || walk; }
        QVariant raw(int field) const {
            return list ? list->value(field) : walk->raw(walkRow, field);
        }
    };

    // Rows read by key, valid while neither this connection nor another
    // changed the file.
    struct CachedRow {
        bool exists = false;
        QList<QVariant> raw;
    };
    struct Stamp {
        quint64 changes = 0; // this connection's changes, as the database counts them
        quint32 version = 0; // the file's data version as this connection last saw it
        bool operator==(const Stamp&) const = default;
    };
    Statement rowsStmt;
    Statement versionStmt;
    Statement insertStmt; // the last AddNew's statement, for the next one
    QString insertSql;
    QList<bool> insertChanged; // the fields it was made for
    QList<int> insertFields;   // the field of each of its values, in order
    Statement writeStmt;       // the last update or delete of one record, for the next one
    QString writeSql;
    QString writeBase;         // its statement without the check of the record
    QString updateSql;         // the last Update's statement, without that check
    QList<bool> updateChanged; // the fields it was made for
    QList<int> updateFields;   // the field of each of its values, in order
    // Updates kept for writeCollected (collectUpdates), in the order kept.
    struct Collected {
        QString statement; // UPDATE ... SET, without the check of the record
        QList<QVariant> values;
        qint64 key = 0;
        qint64 identity = 0; // of the record as the set read it
        long row = 0;
    };
    bool collecting = false;
    std::vector<Collected> collected;
    QString collectBase; // the statement of the last kept update, and its checked text
    QString collectSql;
    QSet<qint64> collectedKeys;
    // When the file was last asked for other programs' commits (ms of the
    // coarse monotonic clock; -1: not yet). Every field read looks at it:
    // the coarse clock costs a few nanoseconds where the exact one costs
    // tens, and its few milliseconds of grain are nothing next to the
    // interval.
    qint64 versionAskedMs = -1;
    QHash<qint64, CachedRow> cache;
    Stamp cacheStamp;
    // A recordset walked record by record (MoveNext after MoveNext) reads
    // the rest of its rows in one pass of its statement (walk) instead of
    // a screenful at a time. They stay valid while neither another connection
    // nor another statement of this one changed the file; this recordset's
    // own writes and the commits of this connection leave the others valid.
    struct WalkStamp {
        quint64 changes = 0; // this connection's changes
        qint64 others = -1;  // PRAGMA data_version: the commits of other connections
        bool operator==(const WalkStamp&) const = default;
    };
    long walkSteps = 0;    // MoveNext calls since the set was (re)opened
    bool walkRead = false; // the rows were read in one pass since then
    rs::WalkRows walk;
    WalkStamp walkStamp;
    qint64 otherCommits = -1; // the last value of PRAGMA data_version
    // The identity of the record at each key when the set first read it
    // (until Requery): writes go only to that record. The rows the walk
    // handed out keep theirs in the walk (knownIdentity) until it is
    // dropped.
    QHash<qint64, qint64> identities;

    // Criteria already evaluated on a keyed recordset: the matching keys.
    QString matchCriteria;
    QSet<qint64> matchKeys;
    Stamp matchStamp;

    void checkOpen() const;
    sqlite3* handle() const;
    void openSource();
    void startRows(); // (again) from the first row
    void release();

    // Rows.
    bool hasRow(long index) { return rows.has(index); }
    long countAll() { return rows.count(); }
    bool empty() { return !rows.has(0); }
    void checkRow(long row);
    // The raw values of a row; none when its record was deleted elsewhere.
    RowRef rawRow(long row);
    void readRows(long row);
    QVariant typedValue(const RowRef& raw, int field) const;
    // The identity the set read at key (its row), if it read one.
    std::optional<qint64> knownIdentity(qint64 key, long row) const;
    // Before the walk's rows go: the identities of those handed out.
    void keepWalkIdentities();
    Stamp stamp();
    // Updates otherCommits, at most every VersionInterval ms.
    void askOtherCommits();
    WalkStamp walkStampNow() { return WalkStamp{db->changeCount(), otherCommits}; }
    // Reads every row of the set in one pass into walk.
    void readWhole();
    void dropCache();

    // Position.
    void settle(long index); // go to row index, BOF (index < 0) or EOF (past the end)
    void leaveRecord();      // a pending edit is dropped (DAO) or written (ADO) before a move
    void requireCurrent() const;
    void requireBackward() const;             // forward-only recordsets only move on
    int findField(const QString& name) const; // -1 when none; names without case
    int fieldOrThrow(const QString& name) const;
    void checkField(int index) const;

    // Editing (recordsetedit.cpp).
    void requireUpdatable() const;
    void startEdit(EditMode mode);
    void setBufferValue(int field, const QVariant& value);
    void writeEdit();
    void writeField(long row, int field, const QVariant& value);
    void deleteCurrent();
    // The identity of the record at row, reading it when not yet read;
    // throws RecordIsDeleted when it is gone.
    qint64 identityOf(long row);
    // Runs an UPDATE ... SET or a DELETE FROM (with values for its "?") on
    // the record at row, only while it is the one the set read there; throws
    // DataChanged or RecordIsDeleted when it is not.
    void writeRecord(const QString& statement, const QList<QVariant>& values, long row);
    // The statement writeRecord runs for statement (the record's check added).
    QString checkedStatement(const QString& statement) const;
    // Runs a checked statement on the record at key with the identity the
    // set read; returns its identity after the write, or throws as
    // writeRecord does (the record's cached row dropped).
    qint64 runChecked(Statement& write, const QList<QVariant>& values, qint64 key, qint64 identity);
    // Keeps an Update's write for writeCollected.
    void collect(const QString& statement, QList<QVariant> values, long row);
    void writeCollected(long* failed);
    // After a write of this recordset (the record at key, the set's row
    // `row`, or a new one) that found the file as walkBefore: the rows of the
    // walk read before it stay valid but that record's own.
    void ownWrite(const WalkStamp& walkBefore, qint64 key, long row);

    // Finding (recordsetfind.cpp).
    bool find(const QString& criteria, long from, int direction);
};

} // namespace jet
