/*
 * Splits SQL into tokens that cover the text without gaps and hold only positions, and reads names
 * and words back from them. unquoted and isWord therefore need the same, unchanged string that
 * tokenize was given. No input is refused: a quote or block comment left open runs to the end of
 * the text.
 */
#include "jet/sqlitetokens.h"

namespace jet::sqlite {

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

int skipQuoted(const QString& sql, int i, QChar close) {
    // i is at the opening character; a doubled closing character is escaped.
    ++i;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // A closing bracket has no escape, so [a]] ends at its first one, while 'it''s' stays
            // one literal.
            if (close != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return int(sql.size());
}

} // namespace

std::vector<Tok> tokenize(const QString& sql) {
    std::vector<Tok> toks;
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        const int begin = i;
        TokKind kind = TokKind::Punct;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            kind = TokKind::Space;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The line break is left for the next round, so two Space tokens can follow each
            // other.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            kind = TokKind::Space;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            kind = TokKind::Space;
        } else if (c == QLatin1Char('\'')) {
            i = skipQuoted(sql, i, c);
            kind = TokKind::Literal;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            i = skipQuoted(sql, i, c);
            kind = TokKind::Quoted;
        } else if (c == QLatin1Char('[')) {
            i = skipQuoted(sql, i, QLatin1Char(']'));
            kind = TokKind::Quoted;
        } else if (c.isDigit()) {
            // Letters are taken too, so that 0x1F and 1.5e3 stay whole.
            while (i < n && (isWordChar(sql[i]) || sql[i] == QLatin1Char('.')))
                ++i;
            kind = TokKind::Number;
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            kind = TokKind::Word;
        } else {
            // One character per token: <= comes out as two.
            ++i;
        }
        toks.push_back({kind, begin, i});
    }
    return toks;
}

QString unquoted(const QString& sql, const Tok& tok) {
    QString text = sql.mid(tok.begin, tok.end - tok.begin);
    if (tok.kind == TokKind::Quoted && text.size() >= 2) {
        // The last character tells the quoting style: "a""b" becomes a"b, while a bracketed name
        // has nothing to undouble.
        const QChar close = text.back();
        text = text.mid(1, text.size() - 2);
        if (close != QLatin1Char(']'))
            text.replace(QString(2, close), QString(close));
    }
    return text;
}

bool isWord(const QString& sql, const Tok& tok, const char* word) {
    // The kind is tested first, so a quoted "select" is a name and not the word.
    return tok.kind == TokKind::Word &&
           QStringView(sql)
                   .mid(tok.begin, tok.end - tok.begin)
                   .compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace jet::sqlite
