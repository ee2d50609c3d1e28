#pragma once

#include "jet/sqltokenizer.h"
#include "jet/sqltranslate.h"

#include <QString>

#include <map>
#include <vector>

namespace jet::sql {

// Rewrites Jet expressions and SELECT clauses token by token into SQLite text:
// literals, dates, bracketed names, Yes/No constants, Jet functions, Mod and
// the & operator (whose operands it finds by Jet's operator precedence).
class Emitter {
public:
    explicit Emitter(const std::vector<Token>& tokens);

    // Emits tokens [begin, end), which must hold balanced parentheses.
    void range(int begin, int end);
    // Emits text as it stands, as one piece.
    void raw(const QString& text);
    QString text() const { return m_out; }

    // Index of the parenthesis matching the one at i.
    int match(int i) const { return m_match[i]; }

private:
    void simple(int begin, int end);
    void token(int i);
    void piece(const QString& text, bool word);
    bool isOperand(int i) const;
    bool isValuePosition(int i) const;

    const std::vector<Token>& m_t;
    std::vector<int> m_match;
    QString m_out;
    bool m_lastWord = false;
};

// Parenthesis matches for the tokens; throws JetError when unbalanced.
std::vector<int> matchParentheses(const std::vector<Token>& tokens);

// Whether the identifier is a word of Jet's SQL rather than a name.
bool isKeyword(const Token& t);

// The name of an Identifier or Bracketed token; throws when t is neither.
QString nameOf(const Token& t, const QString& sql);

[[noreturn]] void statementError(const QString& message);

// Data definition: CREATE TABLE, ALTER TABLE, CREATE INDEX, DROP.
Translation translateDdl(const std::vector<Token>& tokens, const QString& sql, Dialect dialect);

} // namespace jet::sql
