#include "jet/sqltext.h"

#include <QChar>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace jet::sql {

namespace {

struct Tables {
    std::array<unsigned char, 128> lower{};
    // Base letter of the folded code points below 0x250 (Latin letters with
    // their accents): ä -> a, é -> e.
    std::array<char32_t, 0x250> base{};
    // The case folding of the same code points, looked up rather than asked
    // of Qt for every character a sort compares.
    std::array<char32_t, 0x250> folded{};
    Tables() {
        for (int c = 0; c < 128; ++c)
            lower[c] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
        for (char32_t c = 0; c < folded.size(); ++c)
            folded[c] = QChar::toCaseFolded(c);
        for (char32_t c = 0; c < base.size(); ++c) {
            char32_t b = c;
            const QString decomposed = QChar(char16_t(c)).decomposition();
            if (!decomposed.isEmpty() && decomposed.front().unicode() < 128 &&
                decomposed.front().isLetter())
                b = decomposed.front().toCaseFolded().unicode();
            base[c] = b;
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// Decodes one UTF-8 sequence; a malformed byte stands for itself.
inline char32_t decode(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return c;
    }
    if (end - p < extra)
        return c;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return cp;
}

// Walks a text as the collation compares it: level 1 gives base letters
// (ß as two s), level 2 the folded letters.
struct Walker {
    const Tables& t; // looked up once per comparison: sorting calls this per character
    const unsigned char* p;
    const unsigned char* end;
    bool level1;
    char32_t pending = 0;

    bool next(char32_t& out) {
        if (pending) {
            out = pending;
            pending = 0;
            return true;
        }
        if (p >= end)
            return false;
        const char32_t d = decode(p, end);
        const char32_t c = d < t.folded.size() ? t.folded[d] : QChar::toCaseFolded(d);
        if (!level1) {
            out = c;
        } else if (c == U'ß') {
            out = pending = U's';
        } else {
            out = c < t.base.size() ? t.base[c] : c;
        }
        return true;
    }
};

int compareLevel(const unsigned char* a, const unsigned char* ae, const unsigned char* b,
                 const unsigned char* be, bool level1) {
    const Tables& t = tables();
    Walker wa{t, a, ae, level1}, wb{t, b, be, level1};
    for (;;) {
        char32_t x = 0, y = 0;
        const bool ha = wa.next(x), hb = wb.next(y);
        if (!ha || !hb)
            return ha == hb ? 0 : (ha ? 1 : -1);
        if (x != y)
            return x < y ? -1 : 1;
    }
}

// The first of n bytes where a and b differ, n when none does. The names
// of one album share long beginnings (the drive, the folders), and sorting
// compares many a value with its own copy: the bytes both hold alike are
// passed eight at a time.
inline int firstDifference(const unsigned char* a, const unsigned char* b, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) {
            const std::uint64_t d = x ^ y;
            if constexpr (std::endian::native == std::endian::little)
                return i + std::countr_zero(d) / 8;
            else
                return i + std::countl_zero(d) / 8;
        }
    }
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

} // namespace

char32_t foldCase(char32_t c) {
    if (c < 128)
        return tables().lower[c];
    if (c < tables().folded.size())
        return tables().folded[c];
    return QChar::toCaseFolded(c);
}

int compareUtf8(const unsigned char* a, int na, const unsigned char* b, int nb) {
    const int n = na < nb ? na : nb;
    const int same = firstDifference(a, b, n);
    if (same == n && na == nb)
        return 0;
    // Equal bytes are equal letters on both levels, but a letter of several
    // bytes may reach past them: go back to the end of the last ASCII byte,
    // where both texts start a letter.
    int i = same;
    while (i > 0 && a[i - 1] >= 0x80)
        --i;
    // Most texts are ASCII: compare those bytes without decoding. A common
    // prefix equal on both levels leaves the rest to decide.
    const auto& lower = tables().lower;
    for (; i < n; ++i) {
        const unsigned char x = a[i], y = b[i];
        if ((x | y) & 0x80)
            break;
        if (x != y) {
            const unsigned char lx = lower[x], ly = lower[y];
            if (lx != ly)
                return lx < ly ? -1 : 1;
        }
    }
    if (i == n) {
        if (na == nb)
            return 0;
        return na < nb ? -1 : 1;
    }
    const int first = compareLevel(a + i, a + na, b + i, b + nb, true);
    if (first)
        return first;
    return compareLevel(a + i, a + na, b + i, b + nb, false);
}

int collate(void*, int na, const void* a, int nb, const void* b) {
    return compareUtf8(static_cast<const unsigned char*>(a), na,
                       static_cast<const unsigned char*>(b), nb);
}

bool LikePattern::Set::contains(char32_t c) const {
    bool in = false;
    for (const auto& [lo, hi] : ranges) {
        if (c >= lo && c <= hi) {
            in = true;
            break;
        }
    }
    return in != negated;
}

LikePattern::LikePattern(const unsigned char* pattern, int bytes, Dialect dialect, char32_t escape)
    : m_escape(escape) {
    std::u32string p;
    p.reserve(bytes);
    {
        const unsigned char* s = pattern;
        const unsigned char* end = pattern + bytes;
        while (s < end)
            p.push_back(decode(s, end));
    }
    const char32_t any = dialect == Dialect::Dao ? U'*' : U'%';
    const char32_t one = dialect == Dialect::Dao ? U'?' : U'_';
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (escape && c == escape && i + 1 < n) {
            m_elements.push_back({Op::Char, foldCase(p[++i])});
        } else if (c == any) {
            if (m_elements.empty() || m_elements.back().op != Op::Any)
                m_elements.push_back({Op::Any, 0});
        } else if (c == one) {
            m_elements.push_back({Op::One, 0});
        } else if (c == U'#' && dialect == Dialect::Dao) {
            m_elements.push_back({Op::Digit, 0});
        } else if (c == U'[') {
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) {
                // An unclosed bracket is taken literally.
                m_elements.push_back({Op::Char, c});
                continue;
            }
            Set set;
            size_t j = i + 1;
            if (j < close && (p[j] == U'!' || (dialect == Dialect::Ado && p[j] == U'^'))) {
                set.negated = true;
                ++j;
            }
            if (j == close && !set.negated) {
                i = close; // Jet's [] is the empty text: it matches nothing
                continue;
            }
            for (; j < close; ++j) {
                const char32_t lo = foldCase(p[j]);
                if (j + 2 < close && p[j + 1] == U'-') {
                    const char32_t hi = foldCase(p[j + 2]);
                    set.ranges.emplace_back(lo, hi);
                    j += 2;
                } else {
                    set.ranges.emplace_back(lo, lo);
                }
            }
            m_elements.push_back({Op::Set, char32_t(m_sets.size())});
            m_sets.push_back(std::move(set));
            i = close;
        } else {
            m_elements.push_back({Op::Char, foldCase(c)});
        }
    }
}

inline bool LikePattern::matchOne(const Element& e, char32_t c) const {
    switch (e.op) {
    case Op::Char:
        return e.c == c;
    case Op::One:
        return true;
    case Op::Digit:
        return c >= U'0' && c <= U'9';
    case Op::Set:
        return m_sets[e.c].contains(c);
    case Op::Any:
        break;
    }
    return false;
}

bool LikePattern::matches(const unsigned char* text, int bytes) const {
    // Greedy match that backs up to the last "any" on a mismatch: linear for
    // the usual patterns, never exponential. The value is decoded and folded
    // as it is read, ASCII by table.
    const auto& lower = tables().lower;
    auto next = [&](const unsigned char*& p, const unsigned char* end) -> char32_t {
        if (*p < 0x80)
            return lower[*p++];
        return foldCase(decode(p, end));
    };
    const unsigned char* v = text;
    const unsigned char* const end = text + bytes;
    const size_t m = m_elements.size();
    size_t p = 0;
    size_t starP = size_t(-1);
    const unsigned char* starV = nullptr;
    while (v < end) {
        if (p < m && m_elements[p].op == Op::Any) {
            starP = p++;
            starV = v;
            continue;
        }
        const unsigned char* after = v;
        const char32_t c = next(after, end);
        if (p < m && matchOne(m_elements[p], c)) {
            ++p;
            v = after;
        } else if (starP != size_t(-1)) {
            p = starP + 1;
            next(starV, end);
            v = starV;
        } else {
            return false;
        }
    }
    while (p < m && m_elements[p].op == Op::Any)
        ++p;
    return p == m;
}

} // namespace jet::sql
