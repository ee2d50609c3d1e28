/*
 * Turns one Jet SQL statement, or a bare criterion, into SQLite text by editing a list of tokens
 * rather than the string itself. A statement is tokenized, checked to stand alone and then handed
 * on by its first word. The query and data-changing paths first run rewriteSelects and only then
 * read tokens by position, because the rewrite shifts indexes; an Emitter then writes the chosen
 * token ranges as text. CREATE, ALTER and DROP go straight to translateDdl. The paths that write
 * data also record the target table and, for INSERT and UPDATE, the columns and value texts. No
 * state survives between calls.
 */
#include "jet/sqltranslate.h"

#include "jet/error.h"
#include "jet/sqlemit.h"

namespace jet {

using namespace sql;

namespace {

// Finds keyword in [from, end) at the nesting level of from. On an opening parenthesis it jumps to
// the partner given by match, so a FROM inside a subquery in the select list is not taken for the
// outer one. Gives -1 when there is none.
int sameLevelFind(const std::vector<Token>& t, const std::vector<int>& match, int from, int end,
                  const char* keyword) {
    for (int j = from; j < end; ++j) {
        if (t[j].op("("))
            j = match[j];
        else if (t[j].is(keyword))
            return j;
    }
    return -1;
}

bool isClauseEnd(const Token& t) {
    return t.is("WHERE") || t.is("GROUP") || t.is("ORDER") || t.is("HAVING") || t.is("UNION");
}

// Whether the FROM clause of the SELECT at s reads more than one table.
bool fromJoins(const std::vector<Token>& t, const std::vector<int>& match, int s, int end) {
    const int from = sameLevelFind(t, match, s + 1, end, "FROM");
    if (from < 0)
        return false;
    // A comma counts only at depth 0, so one inside a subquery or a function call does not make a
    // second table. JOIN counts at any depth, because joins are often wrapped: FROM (A INNER JOIN
    // B ON ...) is found at depth 1.
    int depth = 0;
    for (int j = from + 1; j < end; ++j) {
        if (t[j].op("("))
            ++depth;
        else if (t[j].op(")"))
            --depth;
        else if (depth == 0 && (isClauseEnd(t[j]) || t[j].op(",")))
            return t[j].op(",");
        else if (t[j].is("JOIN"))
            return true;
    }
    return false;
}

// The key stays empty and the kind is Raw, so neither is() nor op() matches such a token in a
// later pass. pos keeps the place in the original statement for messages.
Token rawToken(const QString& text, int pos) {
    return Token{TokenKind::Raw, text, {}, pos};
}

// Jet's SELECT words that SQLite spells otherwise: DISTINCTROW, TOP n and the
// make-table INTO. Every SELECT, subqueries too, is rewritten; INTO only on
// the outermost one, and only when into is given.
std::vector<Token> rewriteSelects(const std::vector<Token>& t, const QString& sql, QString* into) {
    const std::vector<int> match = matchParentheses(t);
    const int n = int(t.size());
    std::vector<int> parent(n, -1);
    {
        // Stack of the parentheses open at i. A closing one is popped before parent is recorded
        // and an opening one pushed after, so both belong to the level around them. A parent of -1
        // means the outermost level.
        std::vector<int> open;
        for (int i = 0; i < n; ++i) {
            if (t[i].op(")"))
                open.pop_back();
            parent[i] = open.empty() ? -1 : open.back();
            if (t[i].op("("))
                open.push_back(i);
        }
    }
    // Edits are only noted here, by original index, and applied in the last loop. That keeps match
    // and parent valid while the remaining SELECTs are handled. before has n + 1 entries so that
    // something can also be placed after the last token.
    std::vector<bool> drop(n, false);
    std::vector<std::vector<Token>> before(n + 1);
    std::vector<Token> replaced = t;
    for (int s = 0; s < n; ++s) {
        if (!t[s].is("SELECT"))
            continue;
        // A subquery ends at the parenthesis that closes it, the outermost SELECT at the end of
        // the tokens.
        const int end = parent[s] >= 0 ? match[parent[s]] : n;
        int k = s + 1;
        if (k < end && t[k].is("DISTINCTROW")) {
            // Jet's DISTINCTROW on one table returns every row; over a join
            // it drops repeated rows as DISTINCT does.
            if (fromJoins(t, match, s, end))
                replaced[k] = rawToken(QStringLiteral("DISTINCT"), t[k].pos);
            else
                drop[k] = true;
            ++k;
        } else if (k < end && (t[k].is("DISTINCT") || t[k].is("ALL"))) {
            ++k;
        }
        if (k < end && t[k].is("TOP")) {
            if (k + 1 >= end || t[k + 1].kind != TokenKind::Number || t[k + 1].text.contains(u'.'))
                statementError(QStringLiteral("The TOP clause needs a whole number."));
            if (k + 2 < end && t[k + 2].is("PERCENT"))
                statementError(QStringLiteral("TOP ... PERCENT is not supported."));
            drop[k] = drop[k + 1] = true;
            // SQLite takes the row count at the end of the query. SELECT TOP 5 a FROM T has six
            // tokens, so LIMIT 5 goes into before[6] and the result reads SELECT a FROM T LIMIT 5.
            // In a subquery it lands just before the closing parenthesis.
            before[end].push_back(rawToken(QStringLiteral("LIMIT ") + t[k + 1].text, t[k].pos));
            k += 2;
        }
        const int from = sameLevelFind(t, match, k, end, "FROM");
        // INTO is looked for only between the select list's start and FROM. The INTO of INSERT
        // INTO stands before its SELECT and is therefore never met here.
        const int intoAt = sameLevelFind(t, match, k, from < 0 ? end : from, "INTO");
        if (intoAt >= 0) {
            if (!into || parent[s] >= 0 || intoAt + 1 >= end)
                statementError(QStringLiteral("INTO is not allowed here."));
            *into = nameOf(t[intoAt + 1], sql);
            if (intoAt + 2 < end && t[intoAt + 2].is("IN"))
                statementError(QStringLiteral("Tables in other databases are not supported."));
            // With the word and the name gone, a plain SELECT is left; the caller learns the table
            // through into.
            drop[intoAt] = drop[intoAt + 1] = true;
        }
    }
    std::vector<Token> out;
    out.reserve(n + 2);
    // Runs to n inclusive, one past the last token, to put out what was placed at the very end.
    for (int i = 0; i <= n; ++i) {
        for (const Token& b : before[i])
            out.push_back(b);
        if (i < n && !drop[i])
            out.push_back(replaced[i]);
    }
    return out;
}

QString quotedName(const Token& t, const QString& sql) {
    return sqliteQuoted(nameOf(t, sql));
}

// Requires keyword at token i; running past the end is an error too, with an empty quotation.
// Otherwise the message quotes up to 30 characters of the original statement, which works after
// rewriting because tokens keep their pos.
void expect(const std::vector<Token>& t, int i, const char* keyword, const QString& sql) {
    if (i >= int(t.size()) || !t[i].is(keyword))
        statementError(QStringLiteral("Syntax error in statement: %1 expected at '%2'.")
                           .arg(QLatin1String(keyword),
                                i < int(t.size()) ? sql.mid(t[i].pos, 30) : QString()));
}

Translation translateSelect(const std::vector<Token>& tokens, const QString& sql) {
    Translation tr;
    QString into;
    const std::vector<Token> t = rewriteSelects(tokens, sql, &into);
    Emitter e(t);
    e.range(0, int(t.size()));
    tr.sql = e.text();
    // into stays empty unless the outermost SELECT had an INTO; the kind then remains the default,
    // Select.
    if (!into.isEmpty()) {
        tr.kind = StatementKind::SelectInto;
        tr.targetTable = into;
    }
    return tr;
}

Translation translateInsert(const std::vector<Token>& tokens, const QString& sql) {
    Translation tr;
    tr.kind = StatementKind::Insert;
    const std::vector<Token> t = rewriteSelects(tokens, sql, nullptr);
    expect(t, 1, "INTO", sql);
    if (t.size() < 3)
        statementError(QStringLiteral("INSERT INTO needs a table."));
    tr.targetTable = nameOf(t[2], sql);
    Emitter e(t);
    e.raw(QStringLiteral("INSERT INTO"));
    e.raw(sqliteQuoted(tr.targetTable));
    int k = 3;
    if (k < int(t.size()) && t[k].is("IN"))
        statementError(QStringLiteral("Tables in other databases are not supported."));
    // A parenthesis right after the table opens a column list unless SELECT follows it: INSERT
    // INTO T (SELECT ...) names no columns, and the parenthesis belongs to the row source.
    if (k < int(t.size()) && t[k].op("(") && !(k + 1 < int(t.size()) && t[k + 1].is("SELECT"))) {
        const int close = e.match(k);
        e.raw(QStringLiteral("("));
        // Names and commas must alternate. For (a, b) the flag goes true, false, true, false and
        // the list is accepted; () and (a,) both end with a name still expected and are refused.
        bool expectName = true;
        for (int j = k + 1; j < close; ++j) {
            if (expectName) {
                // A column may carry its table: T.col names col.
                if (j + 2 < close && t[j + 1].op("."))
                    j += 2;
                tr.columns.append(nameOf(t[j], sql));
                e.raw(quotedName(t[j], sql));
            } else if (t[j].op(",")) {
                e.raw(QStringLiteral(","));
            } else {
                statementError(QStringLiteral("Syntax error in the column list of INSERT INTO."));
            }
            expectName = !expectName;
        }
        if (expectName)
            statementError(QStringLiteral("Syntax error in the column list of INSERT INTO."));
        e.raw(QStringLiteral(")"));
        k = close + 1;
    }
    if (k >= int(t.size()) || !(t[k].is("SELECT") || t[k].is("VALUES") || t[k].op("(")))
        statementError(QStringLiteral("INSERT INTO needs SELECT or VALUES."));
    e.range(k, int(t.size()));
    tr.sql = e.text();
    // A second Emitter, since the first already holds the INSERT INTO head and the column list;
    // this one yields the row source alone.
    Emitter rows(t);
    rows.range(k, int(t.size()));
    tr.rows = rows.text();
    return tr;
}

// The assignments of UPDATE's SET list (from the token after SET): each
// column with its value as SQLite text, and the rest of the statement. Leaves
// tr unchanged when the list is not plain "name = value, ...".
void readAssignments(const std::vector<Token>& t, int from, const QString& sql, Translation& tr) {
    const std::vector<int> match = matchParentheses(t);
    const int n = int(t.size());
    // Collected locally and copied to tr only after the last early return, so a list that cannot
    // be read leaves no half-filled result.
    QStringList columns, values;
    int j = from;
    while (j < n) {
        if (j + 1 >= n ||
            !(t[j].kind == TokenKind::Identifier || t[j].kind == TokenKind::Bracketed) ||
            isKeyword(t[j]) || !t[j + 1].op("="))
            return;
        const QString column = nameOf(t[j], sql);
        const int begin = j + 2;
        int end = begin;
        // The value runs to the next comma or WHERE outside parentheses. In a = IIf(x, 1, 2), b =
        // 3 the jump to the closing parenthesis passes over the inner commas, and the value of a
        // ends at the comma before b.
        while (end < n && !t[end].op(",") && !t[end].is("WHERE")) {
            if (t[end].op("("))
                end = match[end];
            ++end;
        }
        if (end == begin)
            return;
        Emitter value(t);
        value.range(begin, end);
        columns.append(column);
        values.append(value.text());
        j = end;
        if (j < n && t[j].op(","))
            ++j;
        else
            break;
    }
    if (columns.isEmpty())
        return;
    // j now stands on the token that ended the last value, so what remains is the WHERE part, kept
    // with its keyword.
    if (j < n) {
        Emitter rest(t);
        rest.range(j, n);
        tr.condition = rest.text();
    }
    tr.columns = columns;
    tr.values = values;
}

Translation translateUpdate(const std::vector<Token>& tokens, const QString& sql) {
    Translation tr;
    tr.kind = StatementKind::Update;
    std::vector<Token> t = rewriteSelects(tokens, sql, nullptr);
    if (t.size() < 3)
        statementError(QStringLiteral("UPDATE needs a table and SET."));
    tr.targetTable = nameOf(t[1], sql);
    // The table has to be a single token directly followed by SET; a join or a list of tables puts
    // something else at index 2.
    if (!t[2].is("SET"))
        statementError(QStringLiteral("UPDATE over a join is not supported."));
    // SQLite takes the column alone as the target of SET: T.col = ... loses T.
    const std::vector<int> match = matchParentheses(t);
    std::vector<bool> drop(t.size(), false);
    // True at the start of the list and after each comma outside parentheses, the places where a
    // column to be set stands. In SET T.a = T.b only the first T. is dropped; the value keeps its
    // qualifier, and so does everything from WHERE on.
    bool atTarget = true;
    for (int j = 3; j < int(t.size()); ++j) {
        if (t[j].op("(")) {
            j = match[j];
            atTarget = false;
            continue;
        }
        if (t[j].is("WHERE"))
            break;
        if (atTarget && j + 2 < int(t.size()) && t[j + 1].op(".") &&
            (t[j].kind == TokenKind::Identifier || t[j].kind == TokenKind::Bracketed))
            drop[j] = drop[j + 1] = true;
        atTarget = t[j].op(",");
    }
    std::vector<Token> kept;
    for (int j = 0; j < int(t.size()); ++j)
        if (!drop[j])
            kept.push_back(t[j]);
    Emitter e(kept);
    e.raw(QStringLiteral("UPDATE"));
    e.raw(sqliteQuoted(tr.targetTable));
    // Nothing before index 3 is ever dropped, so SET is still at 2 and the first assignment at 3.
    // readAssignments matches the parentheses anew because indexes in kept differ from those in t.
    e.range(2, int(kept.size()));
    tr.sql = e.text();
    readAssignments(kept, 3, sql, tr);
    return tr;
}

Translation translateDelete(const std::vector<Token>& tokens, const QString& sql) {
    Translation tr;
    tr.kind = StatementKind::Delete;
    const std::vector<Token> t = rewriteSelects(tokens, sql, nullptr);
    // DELETE FROM T, DELETE * FROM T, DELETE T.* FROM T.
    int from = 1;
    // Steps over what stands between DELETE and FROM: from becomes 2 for DELETE * and 4 for DELETE
    // T.*, and stays 1 when FROM follows at once.
    if (from < int(t.size()) && t[from].op("*"))
        from += 1;
    else if (from + 2 < int(t.size()) && t[from + 1].op(".") && t[from + 2].op("*"))
        from += 3;
    expect(t, from, "FROM", sql);
    if (from + 1 >= int(t.size()))
        statementError(QStringLiteral("DELETE needs a table."));
    tr.targetTable = nameOf(t[from + 1], sql);
    const int rest = from + 2;
    // Only WHERE or the end may follow the table. Without a WHERE, rest equals the token count and
    // the range emitted below is empty.
    if (rest < int(t.size()) && !t[rest].is("WHERE"))
        statementError(QStringLiteral("DELETE over a join is not supported."));
    Emitter e(t);
    e.raw(QStringLiteral("DELETE FROM"));
    e.raw(sqliteQuoted(tr.targetTable));
    e.range(rest, int(t.size()));
    tr.sql = e.text();
    return tr;
}

// The tokens of one statement: a trailing ";" goes, anything after it is
// refused, and nothing at all is refused.
std::vector<Token> statementTokens(const QString& jetSql) {
    std::vector<Token> t = tokenize(jetSql);
    // Just one semicolon is taken off, so ";;" is refused by the loop below, while a lone ";"
    // leaves nothing and is refused as empty. A semicolon within a string literal is part of a
    // String token and does not count.
    if (!t.empty() && t.back().op(";"))
        t.pop_back();
    for (const Token& tok : t)
        if (tok.op(";"))
            statementError(QStringLiteral("Characters found after end of SQL statement."));
    if (t.empty())
        statementError(QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', "
                                      "'PROCEDURE', 'SELECT', or 'UPDATE'."));
    return t;
}

} // namespace

Translation translate(const QString& jetSql, Dialect dialect) {
    const std::vector<Token> t = statementTokens(jetSql);
    const Token& first = t.front();
    if (first.is("SELECT"))
        return translateSelect(t, jetSql);
    if (first.is("INSERT"))
        return translateInsert(t, jetSql);
    if (first.is("UPDATE"))
        return translateUpdate(t, jetSql);
    if (first.is("DELETE"))
        return translateDelete(t, jetSql);
    if (first.is("CREATE") || first.is("ALTER") || first.is("DROP"))
        return translateDdl(t, jetSql, dialect);
    // Nothing is returned after this call: here, as at the other checks, the code relies on
    // statementError throwing.
    statementError(QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', "
                                  "'PROCEDURE', 'SELECT', or 'UPDATE'."));
}

QString translateCriteria(const QString& jetCriteria, Dialect) {
    const std::vector<Token> tokens = tokenize(jetCriteria);
    // Stricter than for a statement: even a trailing semicolon is refused, since a criterion is
    // only a piece of one.
    for (const Token& tok : tokens)
        if (tok.op(";"))
            statementError(QStringLiteral("Characters found after end of SQL statement."));
    if (tokens.empty())
        throw JetError(Err::SyntaxError, QStringLiteral("The criteria are empty."));
    // A criterion may hold subqueries, so their TOP and DISTINCTROW need the same rewriting; an
    // INTO in them is refused.
    const std::vector<Token> t = rewriteSelects(tokens, jetCriteria, nullptr);
    Emitter e(t);
    e.range(0, int(t.size()));
    return e.text();
}

// Runs the whole translation and looks at the kind, so a SELECT that cannot be translated gives
// false as well, and a make-table query fails by its kind SelectInto. Exceptions other than
// JetError pass through.
bool isSingleSelect(const QString& jetSql) {
    try {
        return translate(jetSql, Dialect::Dao).kind == StatementKind::Select;
    } catch (const JetError&) {
        return false;
    }
}

bool isValidName(const QString& name) {
    // The empty test comes first because front() needs at least one character. size() counts
    // UTF-16 units, so a character outside the basic plane uses two of the 64.
    if (name.isEmpty() || name.size() > 64 || name.front() == u' ')
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'.' || c == u'!' || c == u'`' ||
            c == u'[' || c == u']' || c == u'"')
            return false;
    }
    return true;
}

QString bracketed(const QString& name) {
    if (!isValidName(name))
        throw JetError(Err::InvalidName,
                       QStringLiteral("'%1' is not a valid name. Make sure that it does not "
                                      "include invalid characters or punctuation and that it "
                                      "is not too long.")
                           .arg(name));
    // Nothing needs escaping here, because isValidName has already refused both brackets.
    return u'[' + name + u']';
}

// Takes any name without checking it and doubles the quotes inside, as SQL requires: a"b becomes
// "a""b".
QString sqliteQuoted(const QString& name) {
    QString q = name;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

} // namespace jet
