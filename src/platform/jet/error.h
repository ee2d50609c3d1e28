#pragma once

#include <QString>

#include <stdexcept>

namespace jet {

// Error numbers the programs branch on, with the engine's other numbers.
namespace Err {
constexpr long ObjectNotSet = 91;             // no recordset / object closed
constexpr long FileNotFound = 3024;           // database file missing
constexpr long CouldNotUse = 3045;            // in use by another program
constexpr long CannotOpenForWriting = 3051;   // write-protected, or opened exclusively elsewhere
constexpr long NoSuchTable = 3078;            // input table or query not found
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
constexpr long ReadOnly = 3027;               // database or object is read-only
constexpr long UpdateWithoutEdit = 3020;
constexpr long NotUpdatable = 3326;
constexpr long NotASingleSelect = 3729;       // a read-only use was given something else
constexpr long AdoOperationCanceled = long(0x80040E4E);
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

} // namespace jet
