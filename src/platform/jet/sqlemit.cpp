/*
 * Turns tokenized Jet SQL into text that SQLite can run. Building an Emitter pairs up the
 * parentheses first; range then folds each & chain into a jet_cat call and passes the stretches
 * between chains to simple, which sends parenthesized contents back to range and single tokens to
 * token. Everything written goes through piece, which alone decides on spacing and appends to the
 * shared output, so calls must come in the order the text should read. Input that cannot be
 * expressed ends in a JetError, which leaves the output half written.
 */
#include "jet/sqlemit.h"

#include "jet/error.h"

#include <QHash>
#include <QSet>

namespace jet::sql {

namespace {

// Jet's functions and what they become on SQLite. Names SQLite knows with the
// same meaning stay; the others go to the engine's own functions.
const QHash<QString, QString>& jetFunctions() {
    // Built on first use and then shared. The lookup is exact, so a key must be spelled as
    // Token::key holds it. Two names may share a target, as CINT and CLNG do. A new jet_ target
    // also needs a function registered under that name on the connection, for each argument count
    // that queries use.
    static const QHash<QString, QString> map = {
        {QStringLiteral("INSTR"), QStringLiteral("jet_instr")},
        {QStringLiteral("LEFT"), QStringLiteral("jet_left")},
        {QStringLiteral("RIGHT"), QStringLiteral("jet_right")},
        {QStringLiteral("MID"), QStringLiteral("jet_mid")},
        {QStringLiteral("LEN"), QStringLiteral("jet_len")},
        {QStringLiteral("UCASE"), QStringLiteral("jet_ucase")},
        {QStringLiteral("LCASE"), QStringLiteral("jet_lcase")},
        {QStringLiteral("TRIM"), QStringLiteral("jet_trim")},
        {QStringLiteral("LTRIM"), QStringLiteral("jet_ltrim")},
        {QStringLiteral("RTRIM"), QStringLiteral("jet_rtrim")},
        {QStringLiteral("SPACE"), QStringLiteral("jet_space")},
        {QStringLiteral("STRCOMP"), QStringLiteral("jet_strcomp")},
        {QStringLiteral("REPLACE"), QStringLiteral("jet_replace")},
        {QStringLiteral("YEAR"), QStringLiteral("jet_year")},
        {QStringLiteral("MONTH"), QStringLiteral("jet_month")},
        {QStringLiteral("DAY"), QStringLiteral("jet_day")},
        {QStringLiteral("HOUR"), QStringLiteral("jet_hour")},
        {QStringLiteral("MINUTE"), QStringLiteral("jet_minute")},
        {QStringLiteral("SECOND"), QStringLiteral("jet_second")},
        {QStringLiteral("WEEKDAY"), QStringLiteral("jet_weekday")},
        {QStringLiteral("NOW"), QStringLiteral("jet_now")},
        {QStringLiteral("DATE"), QStringLiteral("jet_date")},
        {QStringLiteral("TIME"), QStringLiteral("jet_time")},
        {QStringLiteral("DATEVALUE"), QStringLiteral("jet_datevalue")},
        {QStringLiteral("DATESERIAL"), QStringLiteral("jet_dateserial")},
        {QStringLiteral("CDATE"), QStringLiteral("jet_datevalue")},
        {QStringLiteral("IIF"), QStringLiteral("iif")},
        {QStringLiteral("NZ"), QStringLiteral("jet_nz")},
        {QStringLiteral("ISNULL"), QStringLiteral("jet_isnull")},
        {QStringLiteral("VAL"), QStringLiteral("jet_val")},
        {QStringLiteral("CSTR"), QStringLiteral("jet_cstr")},
        {QStringLiteral("STR"), QStringLiteral("jet_str")},
        {QStringLiteral("CLNG"), QStringLiteral("jet_clng")},
        {QStringLiteral("CINT"), QStringLiteral("jet_clng")},
        {QStringLiteral("CDBL"), QStringLiteral("jet_cdbl")},
        {QStringLiteral("INT"), QStringLiteral("jet_int")},
        {QStringLiteral("FIX"), QStringLiteral("jet_fix")},
        {QStringLiteral("SGN"), QStringLiteral("jet_sgn")},
        {QStringLiteral("ABS"), QStringLiteral("abs")},
        {QStringLiteral("ROUND"), QStringLiteral("jet_round")},
        {QStringLiteral("FORMAT"), QStringLiteral("jet_format")},
        {QStringLiteral("COUNT"), QStringLiteral("count")},
        {QStringLiteral("SUM"), QStringLiteral("sum")},
        {QStringLiteral("AVG"), QStringLiteral("avg")},
        {QStringLiteral("MIN"), QStringLiteral("min")},
        {QStringLiteral("MAX"), QStringLiteral("max")},
        {QStringLiteral("FIRST"), QStringLiteral("jet_first")},
        {QStringLiteral("LAST"), QStringLiteral("jet_last")},
    };
    return map;
}

// A word listed here can be a name only in brackets. The list also decides which words may stand
// before a parenthesis without being a function: for IN ( or AND ( token writes the word through,
// while an unlisted word there is reported as an undefined function. LEFT and RIGHT are join words
// here and functions in jetFunctions; a following parenthesis tells them apart.
const QSet<QString>& keywords() {
    static const QSet<QString> set = {
        QStringLiteral("SELECT"), QStringLiteral("DISTINCT"),   QStringLiteral("DISTINCTROW"),
        QStringLiteral("ALL"),    QStringLiteral("TOP"),        QStringLiteral("PERCENT"),
        QStringLiteral("FROM"),   QStringLiteral("WHERE"),      QStringLiteral("GROUP"),
        QStringLiteral("BY"),     QStringLiteral("HAVING"),     QStringLiteral("ORDER"),
        QStringLiteral("ASC"),    QStringLiteral("DESC"),       QStringLiteral("AS"),
        QStringLiteral("AND"),    QStringLiteral("OR"),         QStringLiteral("NOT"),
        QStringLiteral("XOR"),    QStringLiteral("EQV"),        QStringLiteral("IMP"),
        QStringLiteral("IN"),     QStringLiteral("IS"),         QStringLiteral("NULL"),
        QStringLiteral("LIKE"),   QStringLiteral("BETWEEN"),    QStringLiteral("EXISTS"),
        QStringLiteral("ANY"),    QStringLiteral("SOME"),       QStringLiteral("INNER"),
        QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),      QStringLiteral("OUTER"),
        QStringLiteral("JOIN"),   QStringLiteral("ON"),         QStringLiteral("UNION"),
        QStringLiteral("INSERT"), QStringLiteral("INTO"),       QStringLiteral("VALUES"),
        QStringLiteral("UPDATE"), QStringLiteral("SET"),        QStringLiteral("DELETE"),
        QStringLiteral("CREATE"), QStringLiteral("TABLE"),      QStringLiteral("INDEX"),
        QStringLiteral("ALTER"),  QStringLiteral("DROP"),       QStringLiteral("ADD"),
        QStringLiteral("COLUMN"), QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
        QStringLiteral("KEY"),    QStringLiteral("UNIQUE"),     QStringLiteral("MOD"),
        QStringLiteral("LIMIT"),
    };
    return set;
}

bool isConstant(const Token& t) {
    return t.is("TRUE") || t.is("FALSE") || t.is("YES") || t.is("NO") || t.is("ON") || t.is("OFF");
}

} // namespace

void statementError(const QString& message) {
    throw JetError(Err::SyntaxErrorInStatement, message);
}

bool isKeyword(const Token& t) {
    return t.kind == TokenKind::Identifier && keywords().contains(t.key);
}

// Brackets lift the keyword test, so [Order] is accepted where a bare Order is refused.
QString nameOf(const Token& t, const QString& sql) {
    if (t.kind == TokenKind::Identifier && !isKeyword(t))
        return t.text;
    if (t.kind == TokenKind::Bracketed)
        return t.text;
    // The message quotes at most 30 characters of the statement from the token on. No return
    // follows because statementError is declared noreturn.
    statementError(QStringLiteral("Syntax error in statement: a name is expected at '%1'.")
                       .arg(sql.mid(t.pos, 30)));
}

// Holds for each parenthesis the index of its partner and -1 for other tokens. For ( a ( b ) ) the
// result is 5, -1, 4, -1, 2, 0. The stack of open indexes makes the innermost one pair first.
std::vector<int> matchParentheses(const std::vector<Token>& tokens) {
    std::vector<int> match(tokens.size(), -1);
    std::vector<int> open;
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (tokens[i].op("(")) {
            open.push_back(i);
        } else if (tokens[i].op(")")) {
            if (open.empty())
                throw JetError(Err::SyntaxError, QStringLiteral("Extra ) in query expression."));
            match[i] = open.back();
            match[open.back()] = i;
            open.pop_back();
        }
    }
    if (!open.empty())
        throw JetError(Err::SyntaxError,
                       QStringLiteral("Missing ), ], or Item in query expression."));
    return match;
}

// Keeps a reference to the tokens, so the caller's vector must outlive the Emitter and stay
// unchanged; the stored matches are indexes into it.
Emitter::Emitter(const std::vector<Token>& tokens)
    : m_t(tokens), m_match(matchParentheses(tokens)) {}

// Puts one blank between pieces except inside parentheses, around dots and before commas. An
// opening parenthesis is glued only after a piece marked as a word: jet_left( but IN (. The blank
// also matters for meaning: x - True becomes x - -1, whereas two adjoining minus signs would start
// an SQL comment.
void Emitter::piece(const QString& text, bool word) {
    if (!m_out.isEmpty()) {
        const QChar last = m_out.back();
        const bool glued = last == u'(' || last == u'.' || text == QLatin1String(")") ||
                           text == QLatin1String(",") || text == QLatin1String(".") ||
                           (text == QLatin1String("(") && m_lastWord);
        if (!glued)
            m_out += u' ';
    }
    m_out += text;
    m_lastWord = word;
}

void Emitter::raw(const QString& text) {
    piece(text, false);
}

// Operands of & reach over everything that binds tighter in Jet: names,
// literals, calls, parentheses and arithmetic.
bool Emitter::isOperand(int i) const {
    const Token& t = m_t[i];
    switch (t.kind) {
    case TokenKind::Identifier:
        // MOD is arithmetic and NULL is a value, so both belong to an operand; other keywords,
        // such as AND or LIKE, end it. The last test brings back LEFT( and RIGHT(, which are
        // keywords by the list but function calls here.
        return t.is("MOD") || t.is("NULL") || !isKeyword(t) ||
               (i + 1 < int(m_t.size()) && m_t[i + 1].op("(") && jetFunctions().contains(t.key));
    // Comparison signs, commas and & are absent on purpose: each of them ends an operand.
    case TokenKind::Operator:
        return t.op("+") || t.op("-") || t.op("*") || t.op("/") || t.op("\\") || t.op("^") ||
               t.op(".") || t.op("(") || t.op(")");
    default:
        return true;
    }
}

// Yes/No constants stand where a value stands; "On" is also the keyword of a
// join, so it is a constant only after an operator or an opening parenthesis.
bool Emitter::isValuePosition(int i) const {
    const bool nextDot = i + 1 < int(m_t.size()) && m_t[i + 1].op(".");
    const bool nextParen = i + 1 < int(m_t.size()) && m_t[i + 1].op("(");
    // A name before a dot is a qualifier and one before a parenthesis is a call, so neither is a
    // value.
    if (nextDot || nextParen)
        return false;
    if (i == 0)
        return !m_t[i].is("ON");
    const Token& prev = m_t[i - 1];
    // After a dot the word is a column and after AS an alias: t.Yes and AS Yes stay names.
    if (prev.op(".") || prev.is("AS"))
        return false;
    // In x = On the word follows an operator and is a value. In (a JOIN b) ON it follows a closing
    // parenthesis, which is an operator token too and so has to be excluded.
    if (m_t[i].is("ON"))
        return prev.kind == TokenKind::Operator && !prev.op(")");
    return true;
}

// Each pass handles one chain of & at this parenthesis level. For x = a + b & c the first & is
// token 5, the walk back stops at the = sign, and the output is x = jet_cat(a + b, c).
void Emitter::range(int begin, int end) {
    int i = begin;
    while (i < end) {
        int amp = -1;
        // Jumps over parentheses, so an & inside them is left to the nested call that simple or
        // the recursion makes.
        for (int k = i; k < end; ++k) {
            if (m_t[k].op("("))
                k = m_match[k];
            else if (m_t[k].op("&")) {
                amp = k;
                break;
            }
        }
        if (amp < 0) {
            simple(i, end);
            return;
        }
        // Walks back from the & while tokens can belong to its left operand, never past i, where
        // the previous chain ended. A closing parenthesis jumps to its partner, and a function
        // name before that is then taken in as well.
        int first = amp;
        for (int k = amp - 1; k >= i && isOperand(k); --k) {
            if (m_t[k].op(")"))
                k = m_match[k];
            first = k;
        }
        std::vector<std::pair<int, int>> operands{{first, amp}};
        // Gathers a & b & c into one list rather than nested calls. Each right operand ends at the
        // next & or at the first token that binds more loosely.
        int k = amp;
        while (k < end && m_t[k].op("&")) {
            const int b = k + 1;
            int e = b;
            while (e < end && isOperand(e)) {
                if (m_t[e].op("("))
                    e = m_match[e];
                ++e;
            }
            operands.emplace_back(b, e);
            k = e;
        }
        // Checked before anything of this chain is written. An empty span comes from input such as
        // a & & b, or from an & at either end.
        for (const auto& [b, e] : operands) {
            if (b >= e)
                throw JetError(Err::SyntaxError,
                               QStringLiteral("Syntax error (missing operand) in query "
                                              "expression."));
        }
        // Writes what stands before the chain; it holds no & at this level, since the search found
        // the first one.
        simple(i, first);
        piece(QStringLiteral("jet_cat"), true);
        piece(QStringLiteral("("), false);
        bool firstOperand = true;
        for (const auto& [b, e] : operands) {
            if (!firstOperand)
                piece(QStringLiteral(","), false);
            firstOperand = false;
            // An operand can contain & only inside parentheses, so this recursion always works on
            // a shorter span and ends.
            range(b, e);
        }
        piece(QStringLiteral(")"), false);
        // Goes on right behind the chain, so a & b = c & d yields two jet_cat calls with the =
        // between them.
        i = k;
    }
}

void Emitter::simple(int begin, int end) {
    for (int i = begin; i < end; ++i) {
        if (m_t[i].op("(")) {
            const int close = m_match[i];
            piece(QStringLiteral("("), false);
            range(i + 1, close);
            piece(QStringLiteral(")"), false);
            i = close;
        } else {
            token(i);
        }
    }
}

void Emitter::token(int i) {
    const Token& t = m_t[i];
    switch (t.kind) {
    case TokenKind::String: {
        QString s = t.text;
        // Doubling the quote keeps it inside the literal: O'Neil is written as 'O''Neil'.
        s.replace(u'\'', QLatin1String("''"));
        // Jet compares every text without case, also where no column is
        // involved (an expression, a literal against a literal).
        piece(u'\'' + s + QLatin1String("' COLLATE ") + QLatin1String(TextCollation), false);
        return;
    }
    case TokenKind::Date:
        piece(u'\'' + t.text + u'\'', false);
        return;
    case TokenKind::Bracketed:
        piece(sqliteQuoted(t.text), false);
        return;
    case TokenKind::Number:
    case TokenKind::Raw:
        piece(t.text, false);
        return;
    case TokenKind::Operator:
        if (t.op("&"))
            throw JetError(Err::SyntaxError,
                           QStringLiteral("Syntax error (missing operand) in query expression."));
        if (t.op(";"))
            statementError(QStringLiteral("Characters found after end of SQL statement."));
        // SQLite has no operators for Jet's integer division and power.
        if (t.op("\\") || t.op("^"))
            throw JetError(Err::SyntaxError,
                           QStringLiteral("The operator %1 is not supported in query expressions.")
                               .arg(t.text));
        piece(t.text, false);
        return;
    case TokenKind::Identifier:
        break;
    }
    // Only a following parenthesis makes a name a function, so a column called Date stays a column
    // while Date() becomes jet_date().
    const bool call = i + 1 < int(m_t.size()) && m_t[i + 1].op("(");
    if (call) {
        const auto f = jetFunctions().constFind(t.key);
        if (f != jetFunctions().constEnd()) {
            piece(*f, true);
            return;
        }
        if (!isKeyword(t))
            throw JetError(Err::UndefinedFunction,
                           QStringLiteral("Undefined function '%1' in expression.").arg(t.text));
    }
    // True, Yes and On become -1, the value jet_isnull also gives for true, so results and
    // constants compare equal.
    if (isConstant(t) && isValuePosition(i)) {
        piece(t.is("TRUE") || t.is("YES") || t.is("ON") ? QStringLiteral("-1")
                                                        : QStringLiteral("0"),
              false);
        return;
    }
    if (t.is("MOD")) {
        piece(QStringLiteral("%"), false);
        return;
    }
    // Marking keywords as no word keeps the blank before a parenthesis that follows them.
    piece(t.text, !isKeyword(t));
}

} // namespace jet::sql
