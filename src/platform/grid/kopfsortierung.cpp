#include "kopfsortierung.h"

#include "jet/error.h"
#include "jet/sqltokenizer.h"
#include "jet/sqltranslate.h"

#include <optional>
#include <vector>

namespace platform {
namespace {

// The statement's tokens, or nothing when it cannot be read as Jet SQL (an
// unclosed literal); the plain text search of the words is taken then.
std::optional<std::vector<jet::sql::Token>> tokensOf(const QString& anweisung) {
    try {
        return jet::sql::tokenize(anweisung);
    } catch (const jet::JetError&) {
        return std::nullopt;
    }
}

} // namespace

qsizetype orderByPosition(const QString& anweisung) {
    const auto tokens = tokensOf(anweisung);
    if (!tokens)
        return anweisung.indexOf(QLatin1String("ORDER BY"), 0, Qt::CaseInsensitive);
    int depth = 0;
    for (size_t i = 0; i < tokens->size(); ++i) {
        const jet::sql::Token& token = (*tokens)[i];
        if (token.op("("))
            ++depth;
        else if (token.op(")"))
            --depth;
        else if (depth == 0 && token.is("ORDER") && i + 1 < tokens->size() &&
                 (*tokens)[i + 1].is("BY"))
            return token.pos;
    }
    return -1;
}

bool enthältDesc(const QString& anweisung) {
    const auto tokens = tokensOf(anweisung);
    if (!tokens)
        return anweisung.contains(QLatin1String("DESC"), Qt::CaseInsensitive);
    for (const jet::sql::Token& token : *tokens) {
        if (token.is("DESC"))
            return true;
    }
    return false;
}

QString umsortierteAnweisung(const QString& anweisung, const QString& spalte) {
    const QString name = jet::bracketed(spalte);
    const QString klausel = enthältDesc(anweisung)
                                ? QStringLiteral(" ORDER BY ") + name + QStringLiteral(";")
                                : QStringLiteral(" ORDER BY ") + name + QStringLiteral(" DESC;");
    const qsizetype position = orderByPosition(anweisung);
    if (position >= 0)
        return anweisung.left(position) + klausel;
    // No sort clause: the statement without its closing semicolon, then the
    // clause, with the same two blanks as after a cut.
    QString rumpf = anweisung;
    while (!rumpf.isEmpty() && (rumpf.back().isSpace() || rumpf.back() == QLatin1Char(';')))
        rumpf.chop(1);
    return rumpf + QLatin1Char(' ') + klausel;
}

} // namespace platform
