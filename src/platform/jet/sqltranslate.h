#pragma once

#include <QString>
#include <QStringList>

namespace jet {

namespace Err {
constexpr long UndefinedFunction = 3085; // a function Jet does not know
constexpr long InvalidName = 3125;       // a name that cannot be a Jet name
} // namespace Err

// The wildcards of Like: DAO's (* ? # [list]) or ADO's (% _).
enum class Dialect { Dao, Ado };

enum class StatementKind {
    Select,
    SelectInto, // make-table: SELECT ... INTO New FROM ...
    Insert,
    Update,
    Delete,
    CreateTable,
    AlterTable,
    DropTable,
    CreateIndex,
    DropIndex,
};

// One Jet statement turned into SQLite's dialect.
struct Translation {
    StatementKind kind = StatementKind::Select;
    QString sql;         // the SQLite statement; for SelectInto the SELECT part alone
    QString targetTable; // table written, created or indexed (every kind but Select), as
                         // named in the statement

    // Where an Insert's or Update's values go, so that the engine can fit a
    // value to its column's type (Null for a Yes/No field is No) without
    // parsing sql again. Names as the statement gives them, unquoted.
    // Insert: the columns named (empty when the statement names none: every
    // column in table order) and rows, the SQLite text that gives the rows (a
    // SELECT or VALUES). Update: the columns set, values the SQLite expression
    // for each, and condition what follows them ("WHERE ..." or empty).
    QStringList columns;
    QString rows;
    QStringList values;
    QString condition;
};

// Translates one statement. A trailing ";" is allowed; a second statement is
// refused. Throws JetError (SyntaxErrorInStatement, SyntaxError,
// UndefinedFunction, InvalidName) for text the engine cannot take. String
// literals and bracketed names are never rewritten inside; string literals
// carry the text collation, so comparing any text ignores case.
//
// Tables are declared with Jet's type names as SQLite's declared types:
// TEXT(n) (with the text collation and CHECK(length(col) <= n)), LONGTEXT for
// a memo (the text collation; a name holding TEXT keeps SQLite's text
// affinity),
// BIT (never Null: DEFAULT 0, Null becomes 0), BYTE, SHORT, LONG (also Jet's
// INTEGER), CURRENCY, SINGLE, DOUBLE, DATETIME, LONGBINARY, GUID; a COUNTER
// is INTEGER PRIMARY KEY AUTOINCREMENT. Key columns are NOT NULL.
Translation translate(const QString& jetSql, Dialect dialect);

// Translates a criterion (the WHERE part without the word), as FindFirst and
// the record filters take it.
QString translateCriteria(const QString& jetCriteria, Dialect dialect);

// True when the text is one SELECT statement without INTO: what a read-only
// use (test-opening a search) may run.
bool isSingleSelect(const QString& jetSql);

// Names from outside (user-defined columns): whether Jet can take the name
// at all, and its bracketed form for a Jet statement. bracketed() throws
// JetError InvalidName when the name cannot be quoted safely. A valid name
// has 1 to 64 characters, does not begin with a blank and holds none of
// . ! ` [ ] " and no control character. Jet itself would take a double
// quote, but a name holding one breaks any statement built by hand around it,
// and no name of the album needs one.
bool isValidName(const QString& name);
QString bracketed(const QString& name);
// The same name quoted for SQLite ("name").
QString sqliteQuoted(const QString& name);

// The collation the engine declares on every text column: Jet compares text
// without case, umlauts included. A name of its own, so that an SQLite program
// without the engine's comparison (the loadable extension jettext gives it to
// the sqlite3 shell) refuses to compare or sort those columns instead of
// reading and writing the indexes in another order.
inline constexpr const char* TextCollation = "jet_text";
// The name files of earlier builds declared instead: SQLite's own NOCASE,
// which compares ASCII letters only (see Database::upgradeFormat).
inline constexpr const char* EarlierTextCollation = "NOCASE";

// The rule every Yes/No column carries: never Null; it starts as No, and Null
// written to it becomes No.
inline constexpr const char* YesNoRule = "NOT NULL ON CONFLICT REPLACE DEFAULT 0";

} // namespace jet
