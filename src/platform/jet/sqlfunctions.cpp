/*
 * Gives a SQLite connection the functions, the LIKE and the text collation that translated Jet SQL
 * relies on. registerJetFunctions installs them, and SQLite then calls them back for the rows of a
 * query. A callback that returns without setting a result yields NULL, which is how Null passes
 * through most functions here. State between calls exists only in SQLite's own storage: the
 * compiled LIKE pattern of a statement and the value held by First or Last. compareText and
 * jetLike offer the same comparison and pattern matching to C++ callers.
 */
#include "jet/sqlfunctions.h"

#include "jet/sqldates.h"
#include "jet/sqltext.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace jet {

using namespace sql;

namespace {

// ---- values -------------------------------------------------------------

QString textOf(sqlite3_value* v) {
    // SQLite converts numbers to text here. The byte count is passed along, so a text with an
    // embedded zero byte is not cut short.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns; the local array is gone
// right after.
void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Callers test this first and return at once, leaving the result at SQL NULL.
bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

bool isNumber(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// Makes the running statement fail with this message; -1 lets SQLite measure the text. Callers
// must return afterwards without setting another result.
void invalidCall(sqlite3_context* ctx) {
    sqlite3_result_error(ctx, "Invalid procedure call", -1);
}

// ---- the collation and Like ----------------------------------------------

void deletePattern(void* p) {
    // Has the signature SQLite expects of a destructor, since SQLite owns a pattern once it is
    // stored as auxiliary data.
    delete static_cast<LikePattern*>(p);
}

// like(pattern, value[, escape]): SQLite's LIKE operator calls it. The
// compiled pattern is kept with the statement while the pattern is constant.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return;
    // Zero stands for no ESCAPE clause.
    char32_t escape = 0;
    if (argc == 3) {
        const QString e = textOf(argv[2]);
        // Counting code points rather than UTF-16 units lets a character that needs a surrogate
        // pair count as one.
        const QList<uint> points = e.toUcs4();
        if (points.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = points.front();
    }
    // The cached pattern belongs to argument 0 alone, so its escape character is compared too;
    // otherwise an escape that changes between rows would meet a pattern compiled for another one.
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern || pattern->escape() != escape) {
        // The dialect travels as a number inside the user data pointer and is fixed when the
        // function is registered.
        const auto dialect = Dialect(reinterpret_cast<quintptr>(sqlite3_user_data(ctx)));
        pattern = new LikePattern(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]),
                                  dialect, escape);
        sqlite3_set_auxdata(ctx, 0, pattern, deletePattern);
        // Fetched again because sqlite3_set_auxdata may already have called deletePattern; the
        // pointer from new must not be used after that call.
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            // SQLite may drop the auxiliary data at once; compile again.
            LikePattern once(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), dialect,
                             escape);
            sqlite3_result_int(
                ctx, once.matches(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1])));
            return;
        }
    }
    sqlite3_result_int(ctx,
                       pattern->matches(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1])));
}

// ---- texts --------------------------------------------------------------

bool isAscii(const unsigned char* p, int n) {
    // Tests eight bytes at a time, then the rest singly: 11 bytes take one word and three single
    // steps. In UTF-8 each byte of a character outside ASCII has its top bit set, which is the bit
    // the mask picks out. memcpy permits a start address that is not aligned.
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (p[i] >= 0x80)
            return false;
    return true;
}

// Other bytes come back unchanged. It needs no locale, unlike tolower.
unsigned char asciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The first place of needle in text at or after from, on ASCII bytes; -1.
// Without case the needle's letters match either case; a needle without
// letters (a year's digits) is a plain byte search.
int asciiFind(const unsigned char* text, int n, const unsigned char* needle, int m, int from,
              bool withoutCase) {
    // The needle must hold at least one byte, because needle[0] is read below; instrFunction
    // answers an empty needle before it calls.
    bool letters = false;
    if (withoutCase) {
        for (int j = 0; j < m && !letters; ++j) {
            const unsigned char c = asciiLower(needle[j]);
            letters = c >= 'a' && c <= 'z';
        }
    }
    if (!letters) {
        // Texts this short are searched fastest plainly: a general memmem
        // first builds tables for the needle, on every row.
        for (int i = from; i + m <= n; ++i) {
            // Looks only at places where the whole needle still fits: with n = 10, m = 4 and i = 0
            // these are the 7 starts 0 to 6.
            const void* at = std::memchr(text + i, needle[0], size_t(n - m - i + 1));
            if (!at)
                return -1;
            // Jumps to the candidate; if the comparison fails, the loop's increment resumes one
            // byte behind it.
            i = int(static_cast<const unsigned char*>(at) - text);
            if (std::memcmp(text + i, needle, size_t(m)) == 0)
                return i;
        }
        return -1;
    }
    // With letters in the needle both sides are lowered byte by byte, and the first byte serves as
    // a quick filter.
    const unsigned char first = asciiLower(needle[0]);
    for (int i = from; i + m <= n; ++i) {
        if (asciiLower(text[i]) != first)
            continue;
        int j = 1;
        while (j < m && asciiLower(text[i + j]) == asciiLower(needle[j]))
            ++j;
        if (j == m)
            return i;
    }
    return -1;
}

// InStr([start,] s1, s2[, compare]): 1-based position of s2 in s1 from
// start, 0 when absent; compares without case unless compare is 0.
void instrFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return;
    // The argument count settles the meaning: with three or four arguments the first is the start,
    // so a compare mode can be given only together with a start.
    int start = 1;
    int first = 0;
    if (argc >= 3) {
        start = sqlite3_value_int(argv[0]);
        first = 1;
        if (start < 1) {
            invalidCall(ctx);
            return;
        }
    }
    const bool withoutCase = !(argc == 4 && sqlite3_value_int(argv[3]) == 0);
    // Searches run this on every row (a stored name against its year): texts
    // of plain ASCII, where a byte is a character, are searched in place.
    const auto* t1 = sqlite3_value_text(argv[first]);
    // The length is read after the text, because asking for the text may convert the value and the
    // length has to be that of the converted form.
    const int n1 = sqlite3_value_bytes(argv[first]);
    const auto* t2 = sqlite3_value_text(argv[first + 1]);
    const int n2 = sqlite3_value_bytes(argv[first + 1]);
    if (t1 && t2 && isAscii(t1, n1) && isAscii(t2, n2)) {
        // The start is tested before the empty needle, so searching an empty text gives 0 even for
        // an empty needle, while an empty needle in abc gives the start. For start 3, banana and
        // an, the search begins at index 2, finds index 3 and returns 4. A miss is -1 and becomes
        // 0.
        if (start > n1)
            sqlite3_result_int(ctx, 0);
        else if (n2 == 0)
            sqlite3_result_int(ctx, start);
        else
            sqlite3_result_int(ctx, asciiFind(t1, n1, t2, n2, start - 1, withoutCase) + 1);
        return;
    }
    // Other texts compare as Jet does, umlauts without case too; positions
    // count characters.
    const QString s1 = textOf(argv[first]);
    const QString s2 = textOf(argv[first + 1]);
    // The same order of tests as for ASCII, so both paths agree on the edge cases.
    if (start > s1.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    if (s2.isEmpty()) {
        sqlite3_result_int(ctx, start);
        return;
    }
    sqlite3_result_int64(
        ctx, s1.indexOf(s2, start - 1, withoutCase ? Qt::CaseInsensitive : Qt::CaseSensitive) + 1);
}

// A count beyond the length returns the whole text; a negative one is an error, which has to be
// caught here because QString would not report it.
void leftFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return;
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return invalidCall(ctx);
    resultText(ctx, textOf(argv[0]).left(n));
}

void rightFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return;
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return invalidCall(ctx);
    resultText(ctx, textOf(argv[0]).right(n));
}

// Positions count from 1, so Mid of abcdef with 2 and 3 reads from index 1 and gives bcd. Without
// a third argument the length is -1, which QString takes as up to the end; that is why a negative
// length passed by the query is rejected separately.
void midFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return;
    const qint64 start = sqlite3_value_int64(argv[1]);
    const qint64 length = argc == 3 ? sqlite3_value_int64(argv[2]) : -1;
    if (start < 1 || (argc == 3 && length < 0))
        return invalidCall(ctx);
    resultText(ctx, textOf(argv[0]).mid(start - 1, length));
}

void lenFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    // Counts UTF-16 units, so a character outside the basic plane counts as two. Left, Right and
    // Mid cut by the same units.
    sqlite3_result_int64(ctx, textOf(argv[0]).size());
}

// QString maps the case of all Unicode letters, so umlauts change as well as ASCII letters.
void ucaseFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        resultText(ctx, textOf(argv[0]).toUpper());
}

void lcaseFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        resultText(ctx, textOf(argv[0]).toLower());
}

// Jet's Trim family removes blanks only, not tabs or line breaks.
template <bool Left, bool Right>
void trimFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const QString s = textOf(argv[0]);
    // The kept part is [b, e). For a text of blanks only, the first loop that runs makes b and e
    // meet, and the result is the empty text.
    qsizetype b = 0, e = s.size();
    if (Left)
        while (b < e && s[b] == u' ')
            ++b;
    if (Right)
        while (e > b && s[e - 1] == u' ')
            --e;
    resultText(ctx, s.mid(b, e - b));
}

void spaceFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(1, argv))
        return;
    const qint64 n = sqlite3_value_int64(argv[0]);
    // The upper bound keeps a query from asking for a huge text.
    if (n < 0 || n > 65535)
        return invalidCall(ctx);
    resultText(ctx, QString(n, u' '));
}

void strcompFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(2, argv))
        return;
    int r;
    // Only an explicit compare mode of 0 compares exactly, by UTF-16 units; otherwise compareUtf8
    // decides, as it does for compareText.
    if (argc == 3 && sqlite3_value_int(argv[2]) == 0)
        r = textOf(argv[0]).compare(textOf(argv[1]));
    else
        r = compareUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]),
                        sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]));
    // The comparisons promise only a sign, so the result is reduced to -1, 0 or 1.
    sqlite3_result_int(ctx, r < 0 ? -1 : (r > 0 ? 1 : 0));
}

// Replace(s, find, with[, start[, count[, compare]]]): compares exactly
// unless compare is 1, as Jet's default.
void replaceFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return;
    QString s = textOf(argv[0]);
    const QString find = textOf(argv[1]);
    const QString with = textOf(argv[2]);
    const qint64 start = argc >= 4 ? sqlite3_value_int64(argv[3]) : 1;
    // A count of -1 replaces every match and 0 replaces none; anything below -1 is rejected.
    const qint64 count = argc >= 5 ? sqlite3_value_int64(argv[4]) : -1;
    const Qt::CaseSensitivity cs =
        argc >= 6 && sqlite3_value_int(argv[5]) == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (start < 1 || count < -1)
        return invalidCall(ctx);
    // Jet returns the text from start on, replaced.
    s = s.mid(start - 1);
    // An empty search text matches at every position, so the loop would never end without this
    // test.
    if (!find.isEmpty()) {
        qsizetype at = 0;
        qint64 done = 0;
        while ((count < 0 || done < count) && (at = s.indexOf(find, at, cs)) >= 0) {
            s.replace(at, find.size(), with);
            // Steps over the inserted text, so a replacement that contains the search text is not
            // replaced again: a to aa turns aba into aabaa. Start 3 and count 1 on banana, a to o,
            // first cut the text to nana and then give nona.
            at += with.size();
            ++done;
        }
    }
    resultText(ctx, s);
}

// a & b & ...: Jet's concatenation takes Null as the empty text; only when
// every operand is Null is the result Null.
void catFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QByteArray out;
    // Tells operands that are all Null from operands that are merely empty: the former give Null,
    // the latter an empty text.
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        any = true;
        out.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                   sqlite3_value_bytes(argv[i]));
    }
    if (any)
        sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// ---- conversions and numbers ----------------------------------------------

void nzFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc == 2)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void isnullFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Jet's true is -1, the number the Emitter writes for True.
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

// Val: the number at the start of a text, blanks ignored; 0 when none.
void valFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    if (isNumber(argv[0]))
        return sqlite3_result_value(ctx, argv[0]);
    QString s = textOf(argv[0]);
    // Blanks go from the whole text, not only its start, so "1 234 abc" is read as 1234.
    s.remove(u' ').remove(u'\t');
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    // Marks where the digits begin after an optional sign; the exponent test needs it to see that
    // something precedes the e, so e5 gives 0.
    const qsizetype digits = i;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
        ++i;
    bool fraction = false;
    if (i < s.size() && s[i] == u'.') {
        fraction = true;
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
            ++i;
    }
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E') && i > digits) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            ++j;
        // The exponent counts only if a digit follows. In 12e the e is left out and the result is
        // the integer 12, while 2e3x is read as 2e3 and gives 2000 as a floating value.
        if (j < s.size() && s[j].isDigit()) {
            fraction = true;
            i = j;
            while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
                ++i;
        }
    }
    const QString number = s.left(i);
    bool ok = false;
    // Whole numbers stay integers. One too large for 64 bits fails here and falls through to the
    // floating conversion, and so does an empty number, which ends as 0.0.
    if (!fraction) {
        const qint64 v = number.toLongLong(&ok);
        if (ok)
            return sqlite3_result_int64(ctx, v);
    }
    const double d = number.toDouble(&ok);
    sqlite3_result_double(ctx, ok ? d : 0.0);
}

void cstrFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        resultText(ctx, textOf(argv[0]));
}

void strFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const QString s = textOf(argv[0]);
    // The blank holds the place of the sign: 5 becomes " 5" and -5 stays "-5".
    resultText(ctx, s.startsWith(u'-') ? s : u' ' + s);
}

// Jet rounds halves to the even neighbour.
double bankersRound(double v, int places) {
    // nearbyint follows the current rounding mode, which by default goes to the nearest even
    // number: 2.5 gives 2, 3.5 gives 4, and 0.125 to two places passes through 12.5 and 12 to
    // 0.12.
    const double scale = std::pow(10.0, places);
    return std::nearbyint(v * scale) / scale;
}

void clngFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    // Integers skip the floating path, which could not hold every value above 2^53 exactly.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    sqlite3_result_int64(ctx, qint64(bankersRound(sqlite3_value_double(argv[0]), 0)));
}

void cdblFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
}

// std::floor and std::trunc are overloaded, so these plain functions give wholeFunction an
// unambiguous template argument. They differ below zero: -2.5 becomes -3 here and -2 with truncOf.
double floorOf(double v) {
    return std::floor(v);
}
double truncOf(double v) {
    return std::trunc(v);
}

// Int and Fix share this body. Integers come back unchanged, while other input gives a floating
// result: Int of 2.7 is 2.0.
template <double (*Op)(double)>
void wholeFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    sqlite3_result_double(ctx, Op(sqlite3_value_double(argv[0])));
}

void sgnFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const double v = sqlite3_value_double(argv[0]);
    sqlite3_result_int(ctx, v > 0 ? 1 : (v < 0 ? -1 : 0));
}

void roundFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return;
    const int places = argc == 2 ? sqlite3_value_int(argv[1]) : 0;
    if (places < 0)
        return invalidCall(ctx);
    // Places are never negative at this point, so rounding cannot change an integer.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    sqlite3_result_double(ctx, bankersRound(sqlite3_value_double(argv[0]), places));
}

// ---- a record's identity ---------------------------------------------------

// jet_row_identity(value, ...): a fingerprint of the values (FNV-1a over
// each value's type and bytes), which a recordset keeps per record to see
// that a write still meets the record it read.
void rowIdentityFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    quint64 hash = 14695981039346656037ULL;
    // The exclusive or comes before the multiplication, as FNV-1a requires, and the unsigned
    // product wraps around at 64 bits. The order of bytes matters, so the values must be passed in
    // the same order each time fingerprints are compared.
    const auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ULL;
        }
    };
    for (int i = 0; i < argc; ++i) {
        // Mixing in the type keeps 1, 1.0 and the text 1 apart. It is also all that a Null
        // contributes.
        const unsigned char type = static_cast<unsigned char>(sqlite3_value_type(argv[i]));
        mix(&type, 1);
        switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_value_int64(argv[i]);
            mix(&v, sizeof v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_value_double(argv[i]);
            mix(&v, sizeof v);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* data = type == SQLITE_TEXT
                                   ? static_cast<const void*>(sqlite3_value_text(argv[i]))
                                   : sqlite3_value_blob(argv[i]);
            const int size = sqlite3_value_bytes(argv[i]);
            // The length marks where a value ends, so the texts ab, c and a, bc feed different
            // bytes. An empty blob may come with a null pointer, which mix never reads because the
            // size is 0.
            mix(&size, sizeof size);
            mix(data, size_t(size));
            break;
        }
        default:
            break;
        }
    }
    sqlite3_result_int64(ctx, sqlite3_int64(hash));
}

// ---- First and Last ------------------------------------------------------

template <bool Last> void firstLastStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // SQLite zeroes this memory on the first row of a group, so a null slot means that no row has
    // been seen.
    auto** slot = static_cast<sqlite3_value**>(sqlite3_aggregate_context(ctx, sizeof(void*)));
    if (!slot)
        return sqlite3_result_error_nomem(ctx);
    // First keeps the value of its first row even if that is Null, because the copy of a Null is
    // still an object and the slot is no longer empty.
    if (*slot && !Last)
        return;
    // Last replaces its copy on every row; freeing a null slot does nothing. A copy is needed
    // because the arguments are valid only during this call.
    sqlite3_value_free(*slot);
    *slot = sqlite3_value_dup(argv[0]);
}

void firstLastFinal(sqlite3_context* ctx) {
    // Size 0 asks for the existing memory without allocating any, so a group without rows finds no
    // slot and gives Null.
    auto** slot = static_cast<sqlite3_value**>(sqlite3_aggregate_context(ctx, 0));
    if (slot && *slot) {
        // SQLite copies the value into the result, so the held one can be freed right after.
        sqlite3_result_value(ctx, *slot);
        sqlite3_value_free(*slot);
        *slot = nullptr;
    }
}

// One row of the registration table. A name appears once per argument count it accepts, and SQLite
// refuses a call with any other count when it prepares the statement.
struct Function {
    const char* name;
    int args; // -1: any number
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    // Chooses the flags: a function marked false is registered without SQLITE_DETERMINISTIC, so
    // SQLite may not assume that equal arguments give equal results.
    bool deterministic = true;
};

} // namespace

// Works on one connection only, so each one that runs translated SQL needs this call before it
// prepares a statement using these names.
void registerJetFunctions(sqlite3* db, Dialect dialect) {
    sqlite3_create_collation_v2(db, TextCollation, SQLITE_UTF8, nullptr, collate, nullptr);
    // Deterministic lets SQLite compute a call with constant arguments once and allows the
    // function in indexes; innocuous allows it in views and triggers even when the schema is not
    // trusted.
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    void* dialectData = reinterpret_cast<void*>(quintptr(dialect));
    // Both counts replace SQLite's built-in versions: two arguments serve LIKE, three serve LIKE
    // with ESCAPE.
    for (int args : {2, 3})
        sqlite3_create_function_v2(db, "like", args, pure, dialectData, likeFunction, nullptr,
                                   nullptr, nullptr);
    // The names must match what the Emitter writes, including jet_cat, which comes from the &
    // operator and not from its function map.
    static const Function functions[] = {
        {"jet_instr", 2, instrFunction},
        {"jet_instr", 3, instrFunction},
        {"jet_instr", 4, instrFunction},
        {"jet_left", 2, leftFunction},
        {"jet_right", 2, rightFunction},
        {"jet_mid", 2, midFunction},
        {"jet_mid", 3, midFunction},
        {"jet_len", 1, lenFunction},
        {"jet_ucase", 1, ucaseFunction},
        {"jet_lcase", 1, lcaseFunction},
        {"jet_trim", 1, trimFunction<true, true>},
        {"jet_ltrim", 1, trimFunction<true, false>},
        {"jet_rtrim", 1, trimFunction<false, true>},
        {"jet_space", 1, spaceFunction},
        {"jet_strcomp", 2, strcompFunction},
        {"jet_strcomp", 3, strcompFunction},
        {"jet_replace", -1, replaceFunction},
        {"jet_cat", -1, catFunction},
        {"jet_nz", 1, nzFunction},
        {"jet_nz", 2, nzFunction},
        {"jet_isnull", 1, isnullFunction},
        {"jet_val", 1, valFunction},
        {"jet_cstr", 1, cstrFunction},
        {"jet_str", 1, strFunction},
        {"jet_clng", 1, clngFunction},
        {"jet_cdbl", 1, cdblFunction},
        {"jet_int", 1, wholeFunction<floorOf>},
        {"jet_fix", 1, wholeFunction<truncOf>},
        {"jet_sgn", 1, sgnFunction},
        {"jet_round", 1, roundFunction},
        {"jet_round", 2, roundFunction},
        {"jet_row_identity", -1, rowIdentityFunction},
    };
    for (const Function& f : functions)
        sqlite3_create_function_v2(db, f.name, f.args, f.deterministic ? pure : SQLITE_UTF8,
                                   nullptr, f.fn, nullptr, nullptr, nullptr);
    // First and Last share the final step and differ only in the template flag. They are not
    // marked deterministic, as their result depends on the order in which rows arrive.
    sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr,
                               firstLastStep<false>, firstLastFinal, nullptr);
    sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr,
                               firstLastStep<true>, firstLastFinal, nullptr);
    registerDateFunctions(db);
}

// Registering a collation again under the same name replaces the earlier one, so this can switch
// the order on an open connection. SQLite refuses the change while statements are running. An
// index sorted under one order cannot be searched correctly under the other, so the choice has to
// fit the indexes that use this collation.
void compareEarlierTextLikeJet(sqlite3* db, bool jetOrder) {
    if (jetOrder) {
        sqlite3_create_collation_v2(db, EarlierTextCollation, SQLITE_UTF8, nullptr, collate,
                                    nullptr);
        return;
    }
    // SQLite's own NOCASE: ASCII letters without case, then the length.
    const auto asciiNocase = [](void*, int na, const void* a, int nb, const void* b) {
        // Compares only the shared length; on a tie the shorter text comes first. For abc and ABCD
        // the first three letters are equal, and 3 - 4 gives -1.
        const int r = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b),
                                       na < nb ? na : nb);
        return r ? r : na - nb;
    };
    sqlite3_create_collation_v2(db, EarlierTextCollation, SQLITE_UTF8, nullptr, asciiNocase,
                                nullptr);
}

// Gives C++ code the same order that StrComp uses by default, so sorting in memory and in a query
// agree. The result carries only a sign.
int compareText(const QString& a, const QString& b) {
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return compareUtf8(reinterpret_cast<const unsigned char*>(ua.constData()), int(ua.size()),
                       reinterpret_cast<const unsigned char*>(ub.constData()), int(ub.size()));
}

// Takes the value first, the reverse of the SQL function's argument order. The pattern is compiled
// anew on each call and no escape character is passed.
bool jetLike(const QString& value, const QString& pattern, Dialect dialect) {
    const QByteArray p = pattern.toUtf8(), v = value.toUtf8();
    const LikePattern compiled(reinterpret_cast<const unsigned char*>(p.constData()), int(p.size()),
                               dialect);
    return compiled.matches(reinterpret_cast<const unsigned char*>(v.constData()), int(v.size()));
}

} // namespace jet
