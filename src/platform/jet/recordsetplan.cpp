#include "jet/recordsetplan.h"

#include "jet/recordsetstmt.h"
#include "jet/recordsetvalues.h"
#include "jet/sqlitetokens.h"

#include <sqlite3.h>

#include <vector>

namespace jet::rs {

using sqlite::isWord;
using sqlite::Tok;
using sqlite::tokenize;
using sqlite::TokKind;
using sqlite::unquoted;

namespace {

struct Shape {
    bool select = false;
    bool distinct = false;
    bool oneTable = false; // FROM names one table (an alias allowed), no join
    bool grouped = false;  // GROUP BY, HAVING, WINDOW or a compound at the top level
    bool ordered = false;  // ORDER BY at the top level
    bool limited = false;  // LIMIT at the top level
    int listBegin = 0;     // the result columns
    int fromBegin = -1;    // the word FROM
    int fromItemEnd = -1;  // end of the FROM item
    int orderBegin = -1;   // the word ORDER of a top-level ORDER BY
    int whereBegin = -1;   // the word WHERE of the top level
    QString fromTable;     // the table's name, unquoted
};

Shape shapeOf(const QString& sql) {
    Shape shape;
    std::vector<Tok> toks;
    for (const Tok& tok : tokenize(sql)) {
        if (tok.kind != TokKind::Space)
            toks.push_back(tok);
    }
    if (toks.empty() || !isWord(sql, toks[0], "SELECT"))
        return shape;
    shape.select = true;
    size_t i = 1;
    if (i < toks.size() && isWord(sql, toks[i], "DISTINCT")) {
        shape.distinct = true;
        ++i;
    } else if (i < toks.size() && isWord(sql, toks[i], "ALL")) {
        ++i;
    }
    shape.listBegin = i < toks.size() ? toks[i].begin : int(sql.size());
    int depth = 0;
    bool inFromItem = false;
    std::vector<Tok> item;
    for (; i < toks.size(); ++i) {
        const Tok& tok = toks[i];
        const QChar c = sql[tok.begin];
        if (tok.kind == TokKind::Punct && c == QLatin1Char('(')) {
            ++depth;
        } else if (tok.kind == TokKind::Punct && c == QLatin1Char(')')) {
            --depth;
        }
        if (depth > 0 || (tok.kind == TokKind::Punct && c == QLatin1Char(')'))) {
            if (inFromItem)
                item.push_back(tok);
            continue;
        }
        const bool clause =
            isWord(sql, tok, "WHERE") || isWord(sql, tok, "GROUP") || isWord(sql, tok, "HAVING") ||
            isWord(sql, tok, "ORDER") || isWord(sql, tok, "LIMIT") || isWord(sql, tok, "WINDOW") ||
            isWord(sql, tok, "UNION") || isWord(sql, tok, "EXCEPT") ||
            isWord(sql, tok, "INTERSECT") || (tok.kind == TokKind::Punct && c == QLatin1Char(';'));
        if (shape.fromBegin < 0 && isWord(sql, tok, "FROM")) {
            shape.fromBegin = tok.begin;
            inFromItem = true;
            continue;
        }
        if (inFromItem && clause) {
            inFromItem = false;
            shape.fromItemEnd = tok.begin;
        }
        if (inFromItem)
            item.push_back(tok);
        if (isWord(sql, tok, "GROUP") || isWord(sql, tok, "HAVING") || isWord(sql, tok, "WINDOW") ||
            isWord(sql, tok, "UNION") || isWord(sql, tok, "EXCEPT") ||
            isWord(sql, tok, "INTERSECT")) {
            shape.grouped = true;
        }
        if (isWord(sql, tok, "WHERE") && shape.whereBegin < 0 && shape.fromBegin >= 0)
            shape.whereBegin = tok.begin;
        if (isWord(sql, tok, "ORDER") && !shape.ordered) {
            shape.ordered = true;
            shape.orderBegin = tok.begin;
        }
        if (isWord(sql, tok, "LIMIT"))
            shape.limited = true;
    }
    if (shape.fromBegin < 0)
        return shape;
    if (inFromItem)
        shape.fromItemEnd = int(sql.size());
    // One table: a name, optionally followed by an alias ("Vadud AS v", "Vadud v").
    const auto isName = [](const Tok& tok) {
        return tok.kind == TokKind::Word || tok.kind == TokKind::Quoted;
    };
    if (!item.empty() && isName(item[0])) {
        if (item.size() == 1 ||
            (item.size() == 2 && isName(item[1]) && !isWord(sql, item[1], "JOIN")) ||
            (item.size() == 3 && isWord(sql, item[1], "AS") && isName(item[2]))) {
            shape.oneTable = !isWord(sql, item[0], "JOIN");
            shape.fromTable = unquoted(sql, item[0]);
        }
    }
    return shape;
}

// Jet names a result column that is an expression without alias Expr1000,
// Expr1001, ...; SQLite would give the expression's text.
bool looksLikeExpression(const QString& name) {
    if (name.isEmpty() || name[0].isDigit())
        return true;
    for (const QChar c : name) {
        if (QStringLiteral("()+-*/|'\"<>=,&").contains(c))
            return true;
    }
    return false;
}

QString text(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// Whether SQLite would sort the result of sql as a whole.
bool sorts(sqlite3* db, const QString& sql) {
    Statement plan(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    while (plan.step()) {
        if (plan.text(3).contains(QLatin1String("TEMP B-TREE")))
            return true;
    }
    return false;
}

// The keys of a set ordered by one column of its table, ascending, in two
// parts that SQLite can read in order without sorting them: the records
// without a value (they come first) and those with one, through an index of
// the column that holds only values that are there (the album's index of its
// file names). Sorting a whole album's keys costs a large part of a walk over
// it, and a grid's Requery sorted them all again. Only for a whole table: a
// condition that few records meet is cheaper to test on every record first
// and sort after than in the index's order (check H's, for one). Empty when
// the statement has another form, or SQLite would sort either way.
QString keysInIndexOrder(sqlite3* db, const QString& sql, const Shape& shape, const Plan& plan) {
    if (!shape.ordered || shape.limited || shape.orderBegin < 0 || shape.fromItemEnd < 0 ||
        shape.whereBegin >= 0)
        return {};
    const QString order = sql.mid(shape.orderBegin);
    std::vector<Tok> toks;
    for (const Tok& tok : tokenize(order)) {
        if (tok.kind != TokKind::Space)
            toks.push_back(tok);
    }
    // ORDER BY name [ASC]
    if (toks.size() < 3 || toks.size() > 4 || !isWord(order, toks[1], "BY") ||
        (toks[2].kind != TokKind::Word && toks[2].kind != TokKind::Quoted) ||
        (toks.size() == 4 && !isWord(order, toks[3], "ASC")))
        return {};
    const QString column = unquoted(order, toks[2]);
    // A result column of that name that is not the table's column would
    // order by something else.
    for (int i = 0; i < plan.fields.size(); ++i) {
        if (plan.fields[i].name.compare(column, Qt::CaseInsensitive) == 0 &&
            plan.columns[i].compare(column, Qt::CaseInsensitive) != 0)
            return {};
    }
    const QString fromItem =
        sql.mid(shape.fromBegin + 4, shape.fromItemEnd - shape.fromBegin - 4).trimmed();
    const QString name = quotedName(column);
    const QString split = QStringLiteral("SELECT rowid AS __jetkey, ") + name +
                          QStringLiteral(" FROM ") + fromItem + QStringLiteral(" WHERE ") + name +
                          QStringLiteral(" IS NULL UNION ALL SELECT rowid, ") + name +
                          QStringLiteral(" FROM ") + fromItem + QStringLiteral(" WHERE ") + name +
                          QStringLiteral(" IS NOT NULL ORDER BY 2");
    try {
        if (sorts(db, plan.keySql) && !sorts(db, split))
            return split;
    } catch (const JetError&) {
        // Read as before.
    }
    return {};
}

} // namespace

Plan planSelect(const Database& database, const QString& sqliteSelect, bool byKey) {
    sqlite3* db = database.handle();
    QString sql = sqliteSelect.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();

    Plan plan;
    plan.dataSql = sql;
    Statement stmt(db, sql); // reports unknown tables and columns
    sqlite3_stmt* s = stmt.get();
    const int columns = sqlite3_column_count(s);

    const Shape shape = shapeOf(sql);
    bool plain = shape.select && !shape.distinct && !shape.grouped && shape.oneTable &&
                 shape.fromItemEnd >= 0 && columns > 0;
    QString table;
    int expressions = 0;
    for (int i = 0; i < columns; ++i) {
        const QString origin = text(sqlite3_column_origin_name(s, i));
        const QString owner = text(sqlite3_column_table_name(s, i));
        QString name = text(sqlite3_column_name(s, i));
        if (origin.isEmpty() && looksLikeExpression(name))
            name = QStringLiteral("Expr%1").arg(1000 + expressions++);
        const QString declType = text(sqlite3_column_decltype(s, i));
        plan.fields.append(fieldDefFromDeclaredType(name, declType));
        plan.typeByValue.append(declType.isEmpty());
        plan.columns.append(origin);
        if (origin.isEmpty() || owner.isEmpty())
            plain = false;
        else if (table.isEmpty())
            table = owner;
        else if (table.compare(owner, Qt::CaseInsensitive) != 0)
            plain = false;
    }
    // A name that two fields share (a join of tables with a column of the same
    // name) is qualified by its table, as Jet names them: Temp_Haken.Dateiname.
    QStringList names;
    for (const FieldDef& field : plan.fields)
        names.append(field.name.toCaseFolded());
    for (int i = 0; i < columns; ++i) {
        const QString owner = text(sqlite3_column_table_name(s, i));
        if (!owner.isEmpty() && names.count(names[i]) > 1)
            plan.fields[i].name = owner + QLatin1Char('.') + plan.fields[i].name;
    }
    // A view names other tables than its own; only a table's rows have keys.
    if (plain && table.compare(shape.fromTable, Qt::CaseInsensitive) != 0)
        plain = false;
    if (!plain || !byKey) {
        // Rows of one table without an order come in the table's natural
        // order, read by key or not.
        if (plain && !shape.ordered && !shape.limited)
            plan.dataSql += QStringLiteral(" ORDER BY rowid");
        plan.columns.clear();
        return plan;
    }

    const QString list = sql.mid(shape.listBegin, shape.fromBegin - shape.listBegin).trimmed();
    const QString fromItem =
        sql.mid(shape.fromBegin + 4, shape.fromItemEnd - shape.fromBegin - 4).trimmed();
    const QString fromOn = sql.mid(shape.fromBegin);
    // The statement itself, with the key in front, decides the order (aliases
    // in ORDER BY keep their meaning); rows without an order come in the
    // table's natural order.
    plan.keySql = QStringLiteral("SELECT __jetkey FROM (SELECT rowid AS __jetkey, ") + list +
                  QLatin1Char(' ') + fromOn + QLatin1Char(')');
    if (!shape.ordered) {
        plan.keySql += QStringLiteral(" WHERE __jetkey > ?1 ORDER BY __jetkey");
        plan.keysResume = true;
    }
    QStringList identity;
    for (const QString& column : database.recordIdentity(table))
        identity.append(quotedName(column));
    plan.identity = QStringLiteral("jet_row_identity(") + identity.join(QStringLiteral(", ")) +
                    QLatin1Char(')');
    QStringList marks;
    for (int i = 1; i <= RowsAtOnce; ++i)
        marks.append(QStringLiteral("?%1").arg(i));
    plan.rowsSql = QStringLiteral("SELECT rowid AS __jetkey, ") + list + QStringLiteral(", ") +
                   plan.identity + QStringLiteral(" FROM ") + fromItem +
                   QStringLiteral(" WHERE rowid IN (") + marks.join(QLatin1Char(',')) +
                   QLatin1Char(')');
    plan.wholeSql = QStringLiteral("SELECT rowid AS __jetkey, ") + list + QStringLiteral(", ") +
                    plan.identity + QLatin1Char(' ') + fromOn;
    // The same rows in the table's order: a set that knows its keys places
    // each row by its key and needs no second sort. Not with a LIMIT, which
    // takes its rows by the order.
    if (shape.ordered && !shape.limited && shape.orderBegin > shape.fromBegin) {
        plan.wholeUnorderedSql =
            QStringLiteral("SELECT rowid AS __jetkey, ") + list + QStringLiteral(", ") +
            plan.identity + QLatin1Char(' ') +
            sql.mid(shape.fromBegin, shape.orderBegin - shape.fromBegin).trimmed();
    }
    plan.matchSql = QStringLiteral("SELECT __jetkey FROM (SELECT rowid AS __jetkey, ") + list +
                    QStringLiteral(" FROM ") + fromItem + QStringLiteral(") WHERE (");
    // Both must compile; a source that cannot be read by key is read as values.
    try {
        Statement keys(db, plan.keySql);
        Statement row(db, plan.rowsSql);
    } catch (const JetError&) {
        plan.keySql.clear();
        plan.keysResume = false;
        plan.identity.clear();
        plan.rowsSql.clear();
        plan.wholeSql.clear();
        plan.wholeUnorderedSql.clear();
        plan.matchSql.clear();
        plan.columns.clear();
        return plan;
    }
    if (const QString keys = keysInIndexOrder(db, sql, shape, plan); !keys.isEmpty())
        plan.keySql = keys;
    // Without it every row is read as it is visited.
    for (QString* whole : {&plan.wholeSql, &plan.wholeUnorderedSql}) {
        if (whole->isEmpty())
            continue;
        try {
            if (Statement(db, *whole).columnCount() != columns + 2)
                whole->clear();
        } catch (const JetError&) {
            whole->clear();
        }
    }
    if (plan.wholeSql.isEmpty())
        plan.wholeUnorderedSql.clear();
    plan.keyed = true;
    plan.table = table;
    for (bool& byValue : plan.typeByValue)
        byValue = false;
    return plan;
}

QString tableSelect(const QString& table) {
    return QStringLiteral("SELECT * FROM ") + quotedName(table);
}

bool isStatement(const QString& source) {
    const QString trimmed = source.trimmed();
    int i = 0;
    while (i < trimmed.size() && trimmed[i] == QLatin1Char('('))
        ++i;
    int end = i;
    while (end < trimmed.size() && trimmed[end].isLetter())
        ++end;
    const QString word = trimmed.mid(i, end - i).toUpper();
    static const QStringList verbs = {QStringLiteral("SELECT"),     QStringLiteral("INSERT"),
                                      QStringLiteral("UPDATE"),     QStringLiteral("DELETE"),
                                      QStringLiteral("CREATE"),     QStringLiteral("ALTER"),
                                      QStringLiteral("DROP"),       QStringLiteral("TRANSFORM"),
                                      QStringLiteral("PARAMETERS"), QStringLiteral("WITH")};
    return end < trimmed.size() && !trimmed[end].isLetterOrNumber() && verbs.contains(word);
}

QString tableNameOf(const QString& source) {
    QString name = source.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

} // namespace jet::rs
