#pragma once

// SQLite's own statements (as the translator writes them, and as a file's
// schema holds them) split into tokens: only as far as is needed to find
// their clauses and words, never inside a literal or a quoted name.

#include <QString>

#include <vector>

namespace jet::sqlite {

// Space also covers comments.
enum class TokKind { Space, Word, Quoted, Literal, Number, Punct };

struct Tok {
    TokKind kind;
    int begin;
    int end;
};

std::vector<Tok> tokenize(const QString& sql);

// A Quoted token's name without its quotes; any other token's text.
QString unquoted(const QString& sql, const Tok& tok);

// Whether tok is the bare word (without case).
bool isWord(const QString& sql, const Tok& tok, const char* word);

} // namespace jet::sqlite
