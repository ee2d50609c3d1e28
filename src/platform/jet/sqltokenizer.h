#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace jet::sql {

enum class TokenKind {
    Identifier, // a bare name or keyword; `key` holds it upper-cased
    Bracketed,  // [name]; `text` holds the name without brackets
    String,     // "..." or '...'; `text` holds the value with escapes resolved
    Date,       // #...#; `text` holds the ISO form (yyyy-mm-dd[ hh:mm:ss])
    Number,
    Operator, // = <> < > <= >= + - * / \ ^ & . , ( ) ;
    Raw,      // produced by the translator: emitted as it stands
};

struct Token {
    TokenKind kind;
    QString text;
    QString key; // Identifier: upper-cased text, for keyword tests
    int pos = 0; // offset in the statement, for messages

    bool is(const char* keyword) const { return kind == TokenKind::Identifier && key == keyword; }
    bool op(const char* symbol) const { return kind == TokenKind::Operator && text == symbol; }
};

// Splits Jet SQL into tokens. Throws JetError SyntaxError for an unclosed
// literal or bracket, an impossible #date# and characters Jet does not know.
std::vector<Token> tokenize(const QString& sql);

// Reads the inside of a #date# literal: m/d/yyyy (also m/d/yy) or yyyy-mm-dd,
// each optionally followed by a time h:mm[:ss] [AM|PM]. Returns the ISO text
// ("yyyy-mm-dd", with " hh:mm:ss" when the time is not midnight), or an empty
// string when the text is not a possible date.
QString isoFromJetDate(const QString& text);
// The same text read into a date and time; invalid when impossible. A "T"
// may stand between date and time, as in stored ISO texts.
QDateTime jetDateTime(const QString& text);

} // namespace jet::sql
