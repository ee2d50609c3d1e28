#pragma once

#include <QString>

#include <stdexcept>

struct sqlite3;

namespace jet {

// Error numbers the programs branch on, with the engine's other numbers.
namespace Err {
constexpr long SubscriptOutOfRange = 9;     // no such item in a collection (a grid column)
constexpr long TypeMismatch = 13;           // a value that is no number where one is needed
constexpr long ObjectNotSet = 91;           // no recordset / object closed
constexpr long FileNotFound = 3024;         // database file missing
constexpr long CouldNotUse = 3045;          // in use by another program
constexpr long CannotOpenForWriting = 3051; // write-protected, or opened exclusively elsewhere
constexpr long NoSuchTable = 3078;          // input table or query not found
constexpr long NoCurrentRecord = 3021;
constexpr long DuplicateKey = 3022;
constexpr long TooFewParameters = 3061;       // unknown column name
constexpr long SyntaxError = 3075;            // syntax error in an expression
constexpr long SyntaxErrorInStatement = 3131; // malformed statement
constexpr long FieldTooSmall = 3163;          // text longer than the column allows
constexpr long DatabaseExists = 3204;         // compaction target exists
constexpr long InvalidOperation = 3219;       // e.g. an action statement opened as a recordset
constexpr long ItemNotFound = 3265;           // no field or table of that name
constexpr long TableExists = 3010;
constexpr long ReadOnly = 3027; // database or object is read-only
constexpr long UpdateWithoutEdit = 3020;
constexpr long NotUpdatable = 3326;
constexpr long NotASingleSelect = 3729; // a read-only use was given something else
constexpr long AdoOperationCanceled = long(0x80040E4E);
// Further numbers the engine gives for SQLite's failures.
constexpr long ReservedError = 3000;       // anything without a Jet number of its own
constexpr long NoTransaction = 3034;       // commit or rollback without BeginTrans
constexpr long DiskError = 3043;           // read or write failed
constexpr long InvalidPath = 3044;         // folder of a new file missing
constexpr long CorruptDatabase = 3049;     // file damaged
constexpr long CannotExecuteSelect = 3065; // Execute given a SELECT
constexpr long DataChanged = 3197;         // the record changed since it was read
constexpr long AmbiguousField = 3079;      // column name found in two tables
constexpr long InjectedFailure = 3146;     // a test's failure injector refused the statement
constexpr long QueryTooLarge = 3183;       // disk full
constexpr long Locked = 3260;              // a write met another program's lock
constexpr long NullNotAllowed = 3314;      // Null in a required column
constexpr long ValidationRule = 3317;      // a row broke a rule other than a size
constexpr long NotADatabase = 3343;        // unrecognized database format
constexpr long TableDoesNotExist = 3376;   // DROP TABLE of a missing table
} // namespace Err

// An engine error: the number and the description the messages show.
class JetError : public std::runtime_error {
public:
    JetError(long number, const QString& description);
    long number() const { return m_number; }
    QString description() const { return m_description; }

private:
    long m_number;
    QString m_description;
};

// SQLite's failure rc on db (sqlite3_errmsg, extended code) as the Jet error the
// programs expect: no such table 3078, no such column 3061, a duplicate key
// 3022, a text too long for its column 3163, busy 3260, read-only 3027, ...
JetError errorFromSqlite(sqlite3* db, int rc);
// The same for a failure without a connection (rc and SQLite's message).
JetError errorFromSqlite(int rc, const QString& message);

} // namespace jet
