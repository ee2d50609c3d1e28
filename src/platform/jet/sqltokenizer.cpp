/*
 * Turns the text of a query into tokens in a single pass, dropping white space and keeping the
 * position where each token starts. Text it cannot read throws a JetError with the offending
 * place, so a caller gets either the complete list or none. Dates between # signs go through
 * isoFromJetDate and jetDateTime, and their tokens carry the ISO form instead of what was written.
 */
#include "jet/sqltokenizer.h"

#include "jet/error.h"
#include "jet/sqldates.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace jet::sql {

namespace {

[[noreturn]] void failAt(const QString& sql, int pos, const QString& what) {
    throw JetError(
        Err::SyntaxError,
        QStringLiteral("Syntax error (%1) in query expression '%2'.").arg(what, sql.mid(pos, 40)));
}

bool isIdentStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isIdentPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Two-digit years as Jet reads them: 00-29 this century, 30-99 the last.
int fullYear(int year, int digits) {
    // The count of digits written decides, not the value: 29 becomes 2029 and 30 becomes 1930, but
    // 0029 stays the year 29.
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

} // namespace

QDateTime jetDateTime(const QString& text) {
    // Groups 1 to 3 are month, day and year with slashes, 4 to 6 year, month and day with hyphens,
    // 7 to 9 hour, minute and second, 10 the half of the day. The ^ among the separators lets a
    // time stand without a date.
    static const QRegularExpression form(
        QStringLiteral(R"(^(?:(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})|(\d{4})-(\d{1,2})-(\d{1,2}))?)"
                       R"((?:(?:\s+|T|^)(\d{1,2}):(\d{2})(?::(\d{2}))?\s*(AM|PM|A|P)?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(text.trimmed());
    const bool hasDate = m.capturedLength(1) || m.capturedLength(4);
    const bool hasTime = m.capturedLength(7) > 0;
    // Both halves of the pattern are optional, so an empty text matches and has to be turned away
    // here.
    if (!m.hasMatch() || (!hasDate && !hasTime))
        return {};
    QDate date(1899, 12, 30); // Jet's day zero: a time alone lies on it
    if (m.capturedLength(1)) {
        // Month comes before day: 3/4/99 is 4 March 1999.
        date = QDate(fullYear(m.captured(3).toInt(), int(m.capturedLength(3))),
                     m.captured(1).toInt(), m.captured(2).toInt());
    } else if (m.capturedLength(4)) {
        date = QDate(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    }
    // The pattern checks only digits; a day such as 2/30/2024 is caught here.
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    if (hasTime) {
        int hour = m.captured(7).toInt();
        const QString half = m.captured(10).toUpper();
        if (!half.isEmpty()) {
            // With a half of the day given, the hour must be on the twelve-hour clock, so 0 AM and
            // 13 PM give no date.
            if (hour < 1 || hour > 12)
                return {};
            // The remainder turns 12 into 0 before the half is added: 12 AM is 0, 12 PM is 12 and
            // 3 PM is 15.
            hour = hour % 12 + (half.startsWith(u'P') ? 12 : 0);
        }
        time = QTime(hour, m.captured(8).toInt(), m.capturedLength(9) ? m.captured(9).toInt() : 0);
        if (!time.isValid())
            return {};
    }
    return QDateTime(date, time);
}

QString isoFromJetDate(const QString& text) {
    const QDateTime dt = jetDateTime(text);
    // An empty result stands for an unreadable date; tokenize relies on that to raise its error.
    return dt.isValid() ? isoText(dt) : QString();
}

std::vector<Token> tokenize(const QString& sql) {
    std::vector<Token> tokens;
    const int n = int(sql.size());
    int i = 0;
    auto push = [&](TokenKind kind, QString text, int pos) {
        Token t{kind, std::move(text), {}, pos};
        // Only plain identifiers get the upper-case key; for other kinds, bracketed names
        // included, it stays empty.
        if (kind == TokenKind::Identifier)
            t.key = t.text.toUpper();
        tokens.push_back(std::move(t));
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int start = i;
        if (c == u'"' || c == u'\'') {
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    failAt(sql, start, QStringLiteral("missing closing quote"));
                if (sql[i] == c) {
                    // A doubled quote stands for one: 'it''s' gives it's. The other kind of quote
                    // is an ordinary character inside.
                    if (i + 1 < n && sql[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += sql[i++];
            }
            push(TokenKind::String, value, start);
        } else if (c == u'[') {
            const int close = int(sql.indexOf(u']', i + 1));
            if (close < 0)
                failAt(sql, start, QStringLiteral("missing closing bracket"));
            const QString name = sql.mid(i + 1, close - i - 1);
            // The name ends at the first closing bracket, so [a[b] arrives here as a[b and is
            // refused, as is [].
            if (name.isEmpty() || name.contains(u'['))
                failAt(sql, start, QStringLiteral("invalid bracketed name"));
            push(TokenKind::Bracketed, name, start);
            i = close + 1;
        } else if (c == u'#') {
            const int close = int(sql.indexOf(u'#', i + 1));
            if (close < 0)
                failAt(sql, start, QStringLiteral("missing closing #"));
            const QString iso = isoFromJetDate(sql.mid(i + 1, close - i - 1));
            if (iso.isEmpty())
                failAt(sql, start, QStringLiteral("invalid date"));
            push(TokenKind::Date, iso, start);
            // A dot starts a number only when a digit follows, as in .5; otherwise it is an
            // operator. A sign is a token of its own.
            i = close + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && sql[i].isDigit())
                ++i;
            if (i < n && sql[i] == u'.') {
                ++i;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                int j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                // The exponent is taken only if it has a digit. In 1e the position stays at the e,
                // and the test below refuses it.
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            // Without this, 12abc would split into a number and a name.
            if (i < n && isIdentPart(sql[i]))
                failAt(sql, start, QStringLiteral("invalid number"));
            push(TokenKind::Number, sql.mid(start, i - start), start);
        } else if (isIdentStart(c)) {
            while (i < n && isIdentPart(sql[i]))
                ++i;
            push(TokenKind::Identifier, sql.mid(start, i - start), start);
        } else {
            // Tried before the single characters, or <= would come out as < and =.
            static const QString twoChar[] = {QStringLiteral("<>"), QStringLiteral("<="),
                                              QStringLiteral(">=")};
            bool done = false;
            for (const QString& op : twoChar) {
                if (QStringView(sql).mid(i, 2) == op) {
                    push(TokenKind::Operator, op, start);
                    i += 2;
                    done = true;
                    break;
                }
            }
            if (done)
                continue;
            if (QStringLiteral("=<>+-*/\\^&.,();").contains(c)) {
                push(TokenKind::Operator, QString(c), start);
                ++i;
            } else {
                failAt(sql, start, QStringLiteral("unexpected character"));
            }
        }
    }
    return tokens;
}

} // namespace jet::sql
