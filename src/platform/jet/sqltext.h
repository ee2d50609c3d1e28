#pragma once

#include "jet/sqltranslate.h"

#include <string>
#include <vector>

namespace jet::sql {

// Jet's text rules on UTF-8 text as SQLite hands it over, without building
// QStrings on the way: case folding, the collation and Like.

// The simple case folding of one code point.
char32_t foldCase(char32_t c);

// The engine's text order: first by letters without case and without
// accents (ä sorts with a, ß as ss), then, among those equal so far, by
// letters without case (so ä = Ä, but ä is not a). 0 when equal.
int compareUtf8(const unsigned char* a, int na, const unsigned char* b, int nb);
// The same as SQLite's collation callback: the engine and the loadable
// extension register this one function, so both order an index alike.
int collate(void*, int na, const void* a, int nb, const void* b);

// A compiled Like pattern of one dialect.
class LikePattern {
public:
    // escape: a character that makes the next one literal, or 0.
    LikePattern(const unsigned char* pattern, int bytes, Dialect dialect, char32_t escape = 0);
    // Whether the UTF-8 text matches, without regard to case.
    bool matches(const unsigned char* text, int bytes) const;
    char32_t escape() const { return m_escape; }

private:
    enum class Op : unsigned char { Char, One, Any, Digit, Set };
    struct Element {
        Op op;
        char32_t c = 0; // Char: the folded character; Set: index into m_sets
    };
    struct Set {
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges;
        bool contains(char32_t c) const;
    };
    bool matchOne(const Element& e, char32_t c) const;

    std::vector<Element> m_elements;
    std::vector<Set> m_sets;
    char32_t m_escape;
};

} // namespace jet::sql
