/*
 * Turns Jet's CREATE, ALTER and DROP statements, already split into tokens, into SQLite's wording.
 * translateDdl pairs the parentheses, then picks a builder by the leading words; the builder
 * checks the syntax by token position and fills a Translation with the kind, the target table and
 * the SQL. Columns pass through readColumn into a ColumnDef, and columnSql writes them out, so
 * CREATE TABLE and ADD COLUMN share the same rules. Nothing is run here, and a statement that
 * breaks a rule leaves through ddlError or a JetError.
 */
#include "jet/error.h"
#include "jet/sqlemit.h"

namespace jet {

using namespace sql;

namespace {

// A Jet column type as the engine declares it on SQLite.
struct ColumnType {
    QString declared; // kept as SQLite's declared type, read back for DAO types
    int daoType = 10;
    bool text = false;
    int size = 0; // TEXT(n)
    bool counter = false;
};

// One row of the table below: the name a statement may use, the type written to SQLite, and the
// DAO type number the rest of the code tests.
struct TypeName {
    const char* jet;
    const char* declared;
    int daoType;
};

// Jet's type names and synonyms. Memo is declared LONGTEXT (Jet's own
// synonym) because SQLite gives text affinity only to type names holding
// TEXT, CHAR or CLOB; under MEMO a text of digits would turn into a number.
constexpr TypeName typeNames[] = {
    {"TEXT", "TEXT", 10},
    {"VARCHAR", "TEXT", 10},
    {"CHAR", "TEXT", 10},
    {"CHARACTER", "TEXT", 10},
    {"ALPHANUMERIC", "TEXT", 10},
    {"STRING", "TEXT", 10},
    {"NCHAR", "TEXT", 10},
    {"NVARCHAR", "TEXT", 10},
    {"MEMO", "LONGTEXT", 12},
    {"LONGTEXT", "LONGTEXT", 12},
    {"LONGCHAR", "LONGTEXT", 12},
    {"NOTE", "LONGTEXT", 12},
    {"NTEXT", "LONGTEXT", 12},
    {"BIT", "BIT", 1},
    {"YESNO", "BIT", 1},
    {"LOGICAL", "BIT", 1},
    {"LOGICAL1", "BIT", 1},
    {"BOOLEAN", "BIT", 1},
    {"BYTE", "BYTE", 2},
    {"TINYINT", "BYTE", 2},
    {"INTEGER1", "BYTE", 2},
    {"SHORT", "SHORT", 3},
    {"SMALLINT", "SHORT", 3},
    {"INTEGER2", "SHORT", 3},
    {"LONG", "LONG", 4},
    {"INTEGER", "LONG", 4},
    {"INT", "LONG", 4},
    {"INTEGER4", "LONG", 4},
    {"COUNTER", "INTEGER", 4},
    {"AUTOINCREMENT", "INTEGER", 4},
    {"CURRENCY", "CURRENCY", 5},
    {"MONEY", "CURRENCY", 5},
    {"SINGLE", "SINGLE", 6},
    {"REAL", "SINGLE", 6},
    {"FLOAT4", "SINGLE", 6},
    {"IEEESINGLE", "SINGLE", 6},
    {"DOUBLE", "DOUBLE", 7},
    {"FLOAT", "DOUBLE", 7},
    {"FLOAT8", "DOUBLE", 7},
    {"IEEEDOUBLE", "DOUBLE", 7},
    {"NUMBER", "DOUBLE", 7},
    {"DATETIME", "DATETIME", 8},
    {"DATE", "DATETIME", 8},
    {"TIME", "DATETIME", 8},
    {"TIMESTAMP", "DATETIME", 8},
    {"LONGBINARY", "LONGBINARY", 11},
    {"BINARY", "LONGBINARY", 11},
    {"OLEOBJECT", "LONGBINARY", 11},
    {"GENERAL", "LONGBINARY", 11},
    {"IMAGE", "LONGBINARY", 11},
    {"BLOB", "LONGBINARY", 11},
    {"GUID", "GUID", 15},
    {"UNIQUEIDENTIFIER", "GUID", 15},
};

// The comparison is exact and the table is in capitals, so key must be in capitals too.
const TypeName* findType(const QString& key) {
    for (const TypeName& t : typeNames)
        if (key == QLatin1String(t.jet))
            return &t;
    return nullptr;
}

// A text type without a size gets 255: CHAR(20) is declared TEXT(20), a bare VARCHAR TEXT(255).
// Other types keep size 0, which means no length check.
ColumnType columnType(const TypeName& name, int size) {
    ColumnType type;
    type.daoType = name.daoType;
    type.text = name.daoType == 10 || name.daoType == 12;
    // The declared type INTEGER is the mark of a counter. Jet's own INTEGER is declared LONG for
    // that reason; another row declared INTEGER would become an autoincrement key.
    type.counter = QLatin1String(name.declared) == QLatin1String("INTEGER");
    if (name.daoType == 10) {
        type.size = size > 0 ? size : 255;
        type.declared = QStringLiteral("TEXT(%1)").arg(type.size);
    } else {
        type.declared = QLatin1String(name.declared);
    }
    return type;
}

[[noreturn]] void ddlError(const QString& message) {
    statementError(message);
}

// Reads a type at t[i] (with its size) and moves i past it.
ColumnType readType(const std::vector<Token>& t, int& i, int end, const QString& sql,
                    Dialect dialect) {
    // end is exclusive, and i is tested against it before each token is read.
    if (i >= end || t[i].kind != TokenKind::Identifier)
        ddlError(QStringLiteral("Syntax error in field definition: a type is expected."));
    const TypeName* name = findType(t[i].key);
    if (!name)
        ddlError(
            QStringLiteral("Syntax error in field definition: unknown type '%1'.").arg(t[i].text));
    ++i;
    int size = 0;
    if (i < end && t[i].op("(")) {
        // Only the text types of DAO type 10 take a size, and it must be exactly "(", a number and
        // ")"; LONG(4) or MEMO(10) is refused.
        if (name->daoType != 10 || i + 2 >= end || t[i + 1].kind != TokenKind::Number ||
            !t[i + 2].op(")"))
            ddlError(QStringLiteral("Syntax error in field definition at '%1'.")
                         .arg(sql.mid(t[i].pos, 30)));
        bool ok = false;
        size = t[i + 1].text.toInt(&ok);
        // ok is false for a number that is not whole, such as 2.5, so it fails like one outside 1
        // to 255.
        if (!ok || size < 1 || size > 255)
            ddlError(QStringLiteral("Size of field '%1' is too long.").arg(t[i + 1].text));
        i += 3;
    }
    // A text without size is Text(255) for DAO, but a memo for ADO's
    // ANSI-92 mode.
    if (name->daoType == 10 && size == 0 && dialect == Dialect::Ado)
        return columnType(*findType(QStringLiteral("MEMO")), 0);
    return columnType(*name, size);
}

QString columnSql(const QString& name, const ColumnType& type, const QString& constraints) {
    const QString quoted = sqliteQuoted(name);
    // SQLite accepts AUTOINCREMENT only on a column spelled INTEGER PRIMARY KEY. The collected
    // constraints are dropped here, otherwise COUNTER PRIMARY KEY would name the key twice.
    if (type.counter)
        return quoted + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString s = quoted + u' ' + type.declared;
    if (type.text)
        s += QLatin1String(" COLLATE ") + QLatin1String(TextCollation);
    s += constraints;
    // SQLite does not enforce the n in TEXT(n), so a CHECK does: TEXT(20) refuses a text of 21
    // characters. A Null passes, because the comparison is then Null, not false.
    if (type.size > 0)
        s += QStringLiteral(" CHECK (length(%1) <= %2)").arg(quoted).arg(type.size);
    return s;
}

// A parenthesised list of column names (with ASC/DESC when sorted is set).
QString columnList(const std::vector<Token>& t, int open, int close, const QString& sql,
                   bool sorted, QStringList* names = nullptr) {
    // open and close are the positions of the two parentheses. Names are quoted for the SQL, while
    // the optional names list receives them unquoted for comparing with the columns.
    QStringList parts;
    int j = open + 1;
    while (j < close) {
        const QString name = nameOf(t[j], sql);
        QString part = sqliteQuoted(name);
        if (names)
            names->append(name);
        ++j;
        // Without sorted, ASC or DESC stays unread and fails the comma test below, so a key's
        // column list cannot carry a sort order.
        if (sorted && j < close && (t[j].is("ASC") || t[j].is("DESC")))
            part += u' ' + t[j++].key;
        parts.append(part);
        if (j < close && !t[j].op(","))
            ddlError(QStringLiteral("Syntax error in the column list at '%1'.")
                         .arg(sql.mid(t[j].pos, 30)));
        ++j;
    }
    if (parts.isEmpty())
        ddlError(QStringLiteral("The column list is empty."));
    return u'(' + parts.join(QStringLiteral(", ")) + u')';
}

// A column between reading and writing. NOT NULL is kept as a flag and not in constraints, because
// a table-level key read later can also demand it; columnSql then writes it once.
struct ColumnDef {
    QString name;
    ColumnType type;
    QString constraints;
    bool primaryKey = false;
    bool notNull = false;
};

// Reads a column's constraints: [CONSTRAINT name] PRIMARY KEY | UNIQUE |
// NOT NULL, NULL, and Jet's WITH COMPRESSION, which SQLite does not need.
void readColumnConstraints(const std::vector<Token>& t, int i, int end, const QString& sql,
                           ColumnDef& col) {
    // Clauses may come in any order and number; each round reads one, with its name if it has one.
    while (i < end) {
        QString named;
        if (t[i].is("CONSTRAINT")) {
            if (i + 1 >= end)
                ddlError(QStringLiteral("CONSTRAINT needs a name."));
            named = QStringLiteral(" CONSTRAINT ") + sqliteQuoted(nameOf(t[i + 1], sql));
            i += 2;
        }
        // Each branch tests the range again, as a CONSTRAINT name may have been the last token;
        // that case ends in the error with an empty excerpt.
        if (i + 1 < end && t[i].is("PRIMARY") && t[i + 1].is("KEY")) {
            col.constraints += named + QStringLiteral(" PRIMARY KEY");
            col.primaryKey = true;
            i += 2;
        } else if (i < end && t[i].is("UNIQUE")) {
            col.constraints += named + QStringLiteral(" UNIQUE");
            i += 1;
        } else if (i + 1 < end && t[i].is("NOT") && t[i + 1].is("NULL")) {
            col.notNull = true;
            // A bare NULL asks for what SQLite does by default, so nothing is written. It is
            // refused after CONSTRAINT name, as is WITH COMPRESSION, since no clause would carry
            // the name.
            i += 2;
        } else if (named.isEmpty() && i < end && t[i].is("NULL")) {
            i += 1;
        } else if (named.isEmpty() && i + 1 < end && t[i].is("WITH") &&
                   (t[i + 1].is("COMPRESSION") || t[i + 1].is("COMP"))) {
            i += 2;
        } else {
            ddlError(QStringLiteral("Syntax error in field definition at '%1'.")
                         .arg(i < end ? sql.mid(t[i].pos, 30) : QString()));
        }
    }
}

// Needs at least one token between begin and end: t[begin] is read unchecked. Both callers make
// sure of it first.
ColumnDef readColumn(const std::vector<Token>& t, int begin, int end, const QString& sql,
                     Dialect dialect) {
    ColumnDef col;
    col.name = nameOf(t[begin], sql);
    if (!isValidName(col.name))
        throw JetError(Err::InvalidName, QStringLiteral("'%1' is not a valid name.").arg(col.name));
    int i = begin + 1;
    // readType moves i past the type and its size, so the constraints are read from where it
    // stopped.
    col.type = readType(t, i, end, sql, dialect);
    readColumnConstraints(t, i, end, sql, col);
    return col;
}

// Adds the rules that follow from the flags and the type, then leaves the layout to the overload
// above. For a counter that overload ignores them all.
QString columnSql(const ColumnDef& col) {
    QString constraints = col.constraints;
    // SQLite lets a key column hold Null unless told otherwise; Jet does not.
    if (col.notNull || col.primaryKey)
        constraints += QStringLiteral(" NOT NULL");
    // A Yes/No field is never Null in Jet: it starts as No, and Null written
    // to it becomes No.
    if (col.type.daoType == 1)
        constraints += u' ' + QLatin1String(YesNoRule);
    return columnSql(col.name, col.type, constraints);
}

Translation createTable(const std::vector<Token>& t, const QString& sql,
                        const std::vector<int>& match, Dialect dialect) {
    Translation tr;
    tr.kind = StatementKind::CreateTable;
    if (t.size() < 4)
        ddlError(QStringLiteral("Syntax error in CREATE TABLE statement."));
    tr.targetTable = nameOf(t[2], sql);
    if (!isValidName(tr.targetTable))
        throw JetError(Err::InvalidName,
                       QStringLiteral("'%1' is not a valid name.").arg(tr.targetTable));
    const int open = 3;
    // The bracket opened after the name must close on the last token, so nothing may follow the
    // field list.
    if (!t[open].op("(") || match[open] != int(t.size()) - 1)
        ddlError(QStringLiteral("Syntax error in CREATE TABLE statement."));
    const int close = match[open];
    std::vector<ColumnDef> columns;
    QStringList tableConstraints;
    QStringList keyColumns;
    int itemStart = open + 1;
    // Cuts the list into items at the outer commas; j runs up to close itself, which ends the last
    // item as a comma would.
    for (int j = open + 1; j <= close; ++j) {
        if (j < close && t[j].op("(")) {
            // Jumps to the partner bracket, so the comma in PRIMARY KEY (a, b) does not split the
            // item.
            j = match[j];
            continue;
        }
        if (j < close && !t[j].op(","))
            continue;
        const int b = itemStart, e = j;
        itemStart = j + 1;
        // Catches an empty list, a doubled comma and a comma before the closing bracket.
        if (b >= e)
            ddlError(QStringLiteral("Syntax error in CREATE TABLE statement."));
        int k = b;
        QString named;
        if (t[k].is("CONSTRAINT")) {
            if (k + 1 >= e)
                ddlError(QStringLiteral("CONSTRAINT needs a name."));
            named = QStringLiteral("CONSTRAINT ") + sqliteQuoted(nameOf(t[k + 1], sql)) + u' ';
            k += 2;
        }
        const bool primary = k + 1 < e && t[k].is("PRIMARY") && t[k + 1].is("KEY");
        const bool unique = k < e && t[k].is("UNIQUE");
        if (primary || unique) {
            // The column list must be the rest of the item: its bracket has to close on the item's
            // last token, e - 1.
            const int listOpen = k + (primary ? 2 : 1);
            if (listOpen >= e || !t[listOpen].op("(") || match[listOpen] != e - 1)
                ddlError(QStringLiteral("Syntax error in CONSTRAINT clause."));
            QStringList names;
            const QString list = columnList(t, listOpen, e - 1, sql, false, &names);
            if (primary)
                keyColumns += names;
            tableConstraints.append(
                named + (primary ? QStringLiteral("PRIMARY KEY ") : QStringLiteral("UNIQUE ")) +
                list);
        } else if (!named.isEmpty()) {
            // A name in front promises a table constraint, so the item is not tried as a column.
            ddlError(QStringLiteral("Only PRIMARY KEY and UNIQUE constraints are supported."));
        } else {
            columns.push_back(readColumn(t, b, e, sql, dialect));
        }
    }
    if (columns.empty())
        ddlError(QStringLiteral("A table needs at least one field."));
    QStringList parts;
    for (ColumnDef& col : columns) {
        // Done after all items are read, because a key may be listed before or after its columns.
        // SQLite would let these key columns hold Null. Names are matched without regard to case.
        for (const QString& key : keyColumns)
            if (key.compare(col.name, Qt::CaseInsensitive) == 0)
                col.notNull = true;
        // A counter is always written as the primary key, and SQLite allows one per table, so a
        // separate PRIMARY KEY clause is refused even if it names the counter.
        if (col.type.counter && !keyColumns.isEmpty())
            ddlError(QStringLiteral("A COUNTER field must be the table's only primary key."));
        parts.append(columnSql(col));
    }
    // SQLite wants table constraints after all columns, whatever order the statement had.
    parts += tableConstraints;
    tr.sql = QStringLiteral("CREATE TABLE ") + sqliteQuoted(tr.targetTable) + QStringLiteral(" (") +
             parts.join(QStringLiteral(", ")) + u')';
    return tr;
}

Translation alterTable(const std::vector<Token>& t, const QString& sql, Dialect dialect) {
    Translation tr;
    tr.kind = StatementKind::AlterTable;
    if (t.size() < 5)
        ddlError(QStringLiteral("Syntax error in ALTER TABLE statement."));
    tr.targetTable = nameOf(t[2], sql);
    // The word COLUMN is optional: the field starts at token 4, or at 5 when COLUMN is there. The
    // second length test catches a statement that ends on that word.
    int k = 4;
    if (k < int(t.size()) && t[k].is("COLUMN"))
        ++k;
    if (k >= int(t.size()))
        ddlError(QStringLiteral("Syntax error in ALTER TABLE statement."));
    const QString head = QStringLiteral("ALTER TABLE ") + sqliteQuoted(tr.targetTable);
    if (t[3].is("ADD")) {
        if (t[k].is("CONSTRAINT") || t[k].is("PRIMARY"))
            ddlError(QStringLiteral("Adding a constraint to a table is not supported."));
        const ColumnDef col = readColumn(t, k, int(t.size()), sql, dialect);
        // SQLite's ADD COLUMN takes no PRIMARY KEY or UNIQUE column, and a counter is always a
        // key.
        if (col.primaryKey || col.constraints.contains(QLatin1String("UNIQUE")) || col.type.counter)
            ddlError(QStringLiteral("A key or counter field cannot be added to a table."));
        tr.sql = head + QStringLiteral(" ADD COLUMN ") + columnSql(col);
    } else if (t[3].is("DROP")) {
        // Exactly one token may be left, so one statement drops one column, and DROP CONSTRAINT
        // name fails here too.
        if (k + 1 != int(t.size()))
            ddlError(QStringLiteral("Syntax error in ALTER TABLE statement."));
        tr.sql = head + QStringLiteral(" DROP COLUMN ") + sqliteQuoted(nameOf(t[k], sql));
    } else {
        ddlError(QStringLiteral("Only ADD COLUMN and DROP COLUMN are supported in ALTER TABLE."));
    }
    return tr;
}

Translation createIndex(const std::vector<Token>& t, const QString& sql,
                        const std::vector<int>& match) {
    Translation tr;
    tr.kind = StatementKind::CreateIndex;
    int k = 1;
    bool unique = false;
    if (t[k].is("UNIQUE")) {
        unique = true;
        ++k;
    }
    // CREATE [UNIQUE] INDEX name ON table (columns) [WITH ...]
    if (k + 4 >= int(t.size()) || !t[k].is("INDEX") || !t[k + 2].is("ON") || !t[k + 4].op("("))
        ddlError(QStringLiteral("Syntax error in CREATE INDEX statement."));
    const QString index = nameOf(t[k + 1], sql);
    tr.targetTable = nameOf(t[k + 3], sql);
    const int open = k + 4, close = match[open];
    const QString columns = columnList(t, open, close, sql, true);
    int w = close + 1;
    if (w < int(t.size())) {
        // Jet's index options: PRIMARY makes it unique; the Null rules are
        // what SQLite does anyway or what NOT NULL columns give.
        if (!t[w].is("WITH") || w + 1 >= int(t.size()))
            ddlError(QStringLiteral("Syntax error in CREATE INDEX statement."));
        // Options may repeat and stand in any order. DISALLOW NULL and IGNORE NULL are two tokens
        // each, hence the extra step of w; they are read and leave no trace in the SQL.
        for (++w; w < int(t.size()); ++w) {
            if (t[w].is("PRIMARY"))
                unique = true;
            else if ((t[w].is("DISALLOW") || t[w].is("IGNORE")) && w + 1 < int(t.size()) &&
                     t[w + 1].is("NULL"))
                ++w;
            else
                ddlError(QStringLiteral("Syntax error in CREATE INDEX statement."));
        }
    }
    tr.sql = QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) +
             QStringLiteral("INDEX ") + sqliteQuoted(index) + QStringLiteral(" ON ") +
             sqliteQuoted(tr.targetTable) + u' ' + columns;
    return tr;
}

Translation drop(const std::vector<Token>& t, const QString& sql) {
    // The exact token counts refuse anything left over after the name.
    if (t.size() == 3 && t[1].is("TABLE")) {
        Translation tr;
        tr.kind = StatementKind::DropTable;
        tr.targetTable = nameOf(t[2], sql);
        tr.sql = QStringLiteral("DROP TABLE ") + sqliteQuoted(tr.targetTable);
        return tr;
    }
    if (t.size() == 5 && t[1].is("INDEX") && t[3].is("ON")) {
        Translation tr;
        tr.kind = StatementKind::DropIndex;
        tr.targetTable = nameOf(t[4], sql);
        // SQLite's DROP INDEX has no ON clause, so the table is reported only through targetTable.
        tr.sql = QStringLiteral("DROP INDEX ") + sqliteQuoted(nameOf(t[2], sql));
        return tr;
    }
    ddlError(QStringLiteral("Syntax error in DROP TABLE or DROP INDEX."));
}

} // namespace

namespace sql {

Translation translateDdl(const std::vector<Token>& t, const QString& sql, Dialect dialect) {
    // For each bracket, match gives the position of its partner in t, which lets the builders jump
    // over a list or test where it ends.
    const std::vector<int> match = matchParentheses(t);
    if (t.size() >= 2 && t[0].is("CREATE") && t[1].is("TABLE"))
        return createTable(t, sql, match, dialect);
    // UNIQUE alone is enough to choose createIndex, which then checks that INDEX follows.
    if (t.size() >= 2 && t[0].is("CREATE") && (t[1].is("INDEX") || t[1].is("UNIQUE")))
        return createIndex(t, sql, match);
    if (t.size() >= 2 && t[0].is("ALTER") && t[1].is("TABLE"))
        return alterTable(t, sql, dialect);
    if (t[0].is("DROP"))
        return drop(t, sql);
    ddlError(QStringLiteral("Syntax error in CREATE TABLE or ALTER TABLE statement."));
}

} // namespace sql

} // namespace jet
