#pragma once

#include <QString>
#include <QStringList>

namespace jet {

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
};

// One Jet statement turned into SQLite's dialect.
struct Translation {
    StatementKind kind = StatementKind::Select;
    QString sql;        // the SQLite statement; for SelectInto the SELECT part alone
    QString targetTable; // table written or created (Insert, Update, Delete, SelectInto,
                         // CreateTable, AlterTable, DropTable), as named in the statement
};

// Translates one statement. A trailing ";" is allowed; a second statement is
// refused. Throws JetError (SyntaxErrorInStatement, SyntaxError) for text the
// engine cannot take. String literals and bracketed names are never rewritten
// inside.
Translation translate(const QString& jetSql, Dialect dialect);

// Translates a criterion (the WHERE part without the word), as FindFirst and
// the record filters take it.
QString translateCriteria(const QString& jetCriteria, Dialect dialect);

// True when the text is one SELECT statement without INTO: what a read-only
// use (test-opening a search) may run.
bool isSingleSelect(const QString& jetSql);

// Names from outside (user-defined columns): whether Jet can take the name
// at all, and its bracketed form for a Jet statement. bracketed() throws
// JetError when the name cannot be quoted safely.
bool isValidName(const QString& name);
QString bracketed(const QString& name);
// The same name quoted for SQLite ("name").
QString sqliteQuoted(const QString& name);

// The collation the engine declares on every text column: Jet compares text
// without case, umlauts included.
inline constexpr const char* TextCollation = "JETTEXT";

} // namespace jet
