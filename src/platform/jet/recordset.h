#pragma once

#include "jet/database.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace jet {

// Table: a whole table by its name. Dynaset: an updatable set of keys whose
// rows are read when visited, so changes show. Snapshot: a fixed copy.
// ForwardOnly: a snapshot that only moves forward. ADO's static cursor is a
// Snapshot that stays updatable; its dynamic cursor a Dynaset.
enum class RecordsetType { Table, Dynaset, Snapshot, ForwardOnly };

// A position in a recordset that survives re-sorting of another recordset on
// the same rows: the row's key in its table.
using Bookmark = qint64;

// A recordset over a table or a statement, with DAO's and ADO's moves:
// isBOF/isEOF, MoveFirst/Last/Next/Previous, RecordCount (exact after MoveLast;
// before that the rows visited so far, as DAO counts), fields by name
// (without case) and index, AddNew/Edit/Update/CancelUpdate/Delete,
// FindFirst/FindNext/FindPrevious/FindLast with Jet criteria, bookmarks.
// A statement over one table (no join, DISTINCT or GROUP BY) is updatable;
// its rows keep their key, so the row a grid shows can be written back.
// Opening an action statement: DAO throws InvalidOperation, ADO runs it and
// gives a closed recordset (isOpen() false).
// The first row is there at once: a large result is read as it is visited.
//
// Rules beyond DAO's names:
// - A keyed recordset shows a change of this database at its next read, and a
//   change committed by another connection or program within a moment (the
//   file is asked at most every 50 ms). Its set of keys stays as read until
//   Requery: rows added elsewhere are not in it, rows deleted elsewhere give
//   3167 "Record is deleted" (valueAt gives a null value for them).
// - ADO (the database's dialect) edits the current record as soon as a field
//   is set and writes a pending edit when the record is left; DAO needs Edit
//   or AddNew first (else 3020) and drops an edit that is left without Update.
// - Errors besides those named below: 3001 a row number out of range, 3159 a
//   bookmark not in the set, 3167 the record is deleted, 3251 a backward move
//   or a search in a forward-only recordset, 3421 a value that cannot be of
//   the field's type, 3070 a criterion naming no field.
// - A recordset must be closed or destroyed before its Database is destroyed;
//   after Database::close() every use throws ObjectNotSet.
class Recordset {
public:
    // source: a table name or a SELECT statement in Jet SQL. Throws JetError:
    // NoSuchTable (3078) for an unknown table, TooFewParameters (3061) for an
    // unknown column, syntax errors, ObjectNotSet when db is closed.
    Recordset(Database& db, const QString& source, RecordsetType type = RecordsetType::Dynaset);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool isOpen() const;
    void close();
    QString source() const; // the text it was opened with
    RecordsetType type() const;
    bool updatable() const;

    bool isBOF() const; // BOF (EOF is a C macro, so both carry "is")
    bool isEOF() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);
    long RecordCount() const;
    // 0-based position of the current record; -1 at BOF/EOF.
    long AbsolutePosition() const;
    void setAbsolutePosition(long position);

    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const; // -1 when none
    FieldDef fieldDef(int index) const;
    // Values of the current record: null QVariant for Null, qint64 for whole
    // numbers and Yes/No (-1/0), double, QString, QDate/QDateTime for dates.
    // Throws NoCurrentRecord at BOF/EOF, ItemNotFound for an unknown name.
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    // Sets a field of the record being edited or added.
    void setValue(int index, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);

    void AddNew();
    void Edit();
    void Update(); // writes the record; the added record becomes current
    void CancelUpdate();
    bool editing() const;
    void Delete(); // the current record; the position stays on the deleted row until a move
    void Requery();

    // Edits of many records kept and written together (a walk that brings
    // every record up to date): while on, Update of an Edit converts and
    // checks its values and asks the failure injector as for its write, but
    // keeps the write; writeCollected writes the kept ones. Written in the
    // order of the table, each record's page is rewritten once where the
    // walk's order would rewrite each page again and again. Until then this
    // recordset shows the kept records as they were; a record edited again
    // before writeCollected throws InvalidOperation (its first write would
    // meet the second's check). Turning it off or closing drops what is kept.
    void collectUpdates(bool on);
    long collectedUpdates() const;
    // Writes the kept updates, each only to the record this set read (as
    // Update), in one savepoint (outside a transaction: in one transaction
    // of their own). When one fails, the ones kept before it stay written,
    // in the order they were kept, and no other: it throws that update's
    // JetError, and *failed is its number among the kept (from 0). A failure
    // that ends the transaction itself (a full disk) leaves none of them.
    // Nothing stays kept afterwards either way.
    void writeCollected(long* failed = nullptr);

    bool FindFirst(const QString& criteria);
    bool FindNext(const QString& criteria);
    bool FindPrevious(const QString& criteria);
    bool FindLast(const QString& criteria);
    bool NoMatch() const;

    Bookmark bookmark() const; // throws NoCurrentRecord at BOF/EOF
    void setBookmark(Bookmark bookmark);

    // For a grid that binds to the recordset: rows by position, without
    // moving the current record. rowCount() reads every key.
    long rowCount();
    // A large result is counted in steps, so that its first record shows at
    // once: whether every row is read (rowCount and RecordCount then answer
    // without reading), the rows read so far, and one further step (about as
    // many rows again as are read; true once every row is read). hasRow reads
    // only as far as the row.
    bool allRowsRead() const;
    long rowsRead() const;
    bool readOn();
    // The rows not yet read of a keyed set, read on a thread of its own
    // through a connection of its own, so that counting a large result costs
    // this thread nothing; `ended` is called on that thread when that read
    // has ended. Meanwhile readOn reads nothing and answers false; after it,
    // readOn takes those rows (or reads on here, when the set changed in
    // between). False when it does not start (see RowStore); readOn then
    // counts in steps.
    bool readRestInBackground(std::function<void()> ended);
    bool readingInBackground() const;
    bool hasRow(long row);
    QVariant valueAt(long row, int index);
    // Writes one field of a row through the recordset's update rules.
    void setValueAt(long row, int index, const QVariant& value);
    Bookmark bookmarkAt(long row);
    long rowOf(Bookmark bookmark); // -1 when not in the set

private:
    friend class RowCopy; // reads the plan of the rows it copies
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace jet
