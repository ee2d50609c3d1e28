/*
 * Checks what was typed into the search form before a statement is built from it, and keeps the
 * list of search terms. The functions hold no state: a check returns either a refusal, with the
 * box to focus and the message to show, or its result. Query runs the checks for term, empty boxes
 * and separators first and the year check later, and stops at the first refusal.
 */
#include "searchcriteria.h"

#include "catalogue/textkatalog.h"
#include "settings/module1.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace album {
namespace {

const QString kCriteriaCrLf = QStringLiteral("\r\n");
// A criterion may use one of these two separators but not both; the persons box may use neither.
const QString kSeparatorAny = QStringLiteral("%%%");
const QString kSeparatorEvery = QStringLiteral("&&&");

Refusal refusedWith(CriterionBox box, const QString& message) {
    return Refusal{box, message};
}

// A year or bound "reads as a number" when it is a whole number, blanks
// around it allowed: it goes into the statement without quotes, so nothing
// else may pass.
bool readsAsWholeNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^ *[+-]?[0-9]+ *$"));
    return number.match(text).hasMatch();
}

bool holdsBothSeparators(const QString& text) {
    return text.contains(kSeparatorAny) && text.contains(kSeparatorEvery);
}

} // namespace

std::optional<Refusal> checkTerm(const QString& term, int sprache) {
    // Language 0 counts dots, the others slashes. With language 0 the term "1.2.3" is refused and
    // "1/2/3" passes; two colons are refused in either case.
    const QChar separator = sprache == 0 ? QLatin1Char('.') : QLatin1Char('/');
    if (term.count(separator) >= 2 || term.count(QLatin1Char(':')) >= 2)
        return refusedWith(CriterionBox::TBegriff, settings::text(2117) + kCriteriaCrLf +
                                                       settings::text(2118) + kCriteriaCrLf +
                                                       settings::text(2119) + kCriteriaCrLf +
                                                       settings::text(2120));
    return std::nullopt;
}

bool termIsNew(const QStringList& entries, const QString& term) {
    return std::none_of(entries.begin(), entries.end(), [&term](const QString& entry) {
        return entry.compare(term, Qt::CaseInsensitive) == 0;
    });
}

// The entries must already be in this German, case-blind order, because the place is found by
// binary search. Works on a copy, and a term equal to an entry goes behind it.
QStringList withTerm(const QStringList& entries, const QString& term) {
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList result = entries;
    const auto at = std::upper_bound(
        result.begin(), result.end(), term,
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    result.insert(at, term);
    return result;
}

std::optional<Refusal> checkEmpty(const SearchCriteria& c) {
    // The rows are tested in this order and the first empty box is reported. Year and term are not
    // tested here.
    const std::pair<const QString*, std::pair<CriterionBox, int>> rows[] = {
        {&c.Situation, {CriterionBox::TSituation, 2121}},
        {&c.Ort, {CriterionBox::TOrt, 2122}},
        {&c.Land, {CriterionBox::TLand, 2123}},
        {&c.Personen, {CriterionBox::TPersonen, 2124}},
    };
    for (const auto& [text, refused] : rows) {
        if (text->isEmpty())
            return refusedWith(refused.first, settings::text(refused.second));
    }
    return std::nullopt;
}

std::optional<Refusal> checkSeparators(const SearchCriteria& c) {
    if (holdsBothSeparators(c.Situation))
        return refusedWith(CriterionBox::TSituation, settings::text(2125));
    if (holdsBothSeparators(c.Ort))
        return refusedWith(CriterionBox::TOrt, settings::text(2125));
    if (holdsBothSeparators(c.Land))
        return refusedWith(CriterionBox::TLand, settings::text(2125));
    if (c.Personen.contains(kSeparatorAny) || c.Personen.contains(kSeparatorEvery))
        return refusedWith(CriterionBox::TPersonen, settings::text(2126));
    if (holdsBothSeparators(c.Begriff))
        return refusedWith(CriterionBox::TBegriff, settings::text(2125));
    return std::nullopt;
}

std::variant<YearCriterion, Refusal> checkYear(const QString& jahr, int sprache) {
    // Upper case lets the catalogue's word for any value match however it was typed.
    QString y = upperCased(jahr);
    YearCriterion year;
    if (isAnyValue(y, sprache))
        return year;
    const Refusal notAYear = refusedWith(CriterionBox::TJahr, settings::text(2127));
    const Refusal notARange = refusedWith(CriterionBox::TJahr, settings::text(2128));
    year.kind = YearCriterion::Kind::Compare;
    year.op = QStringLiteral("=");
    if (y.contains(QLatin1Char('>'))) {
        year.op = QStringLiteral(">");
        // The sign and four characters make five: ">1999" gives the operator ">" and "1999". A
        // sign at the end, as in "1999>", leaves "999>", which the number check below refuses.
        if (y.size() != 5)
            return notAYear;
        y = y.right(4);
    }
    if (y.contains(QLatin1Char('<'))) {
        year.op = QStringLiteral("<");
        if (y.size() != 5)
            return notAYear;
        y = y.right(4);
    }
    // A dash in fifth place marks a range, such as "1990-1999". After a comparison sign only four
    // characters are left, so the two forms cannot be combined.
    if (y.indexOf(QLatin1Char('-')) == 4) {
        if (y.size() != 9)
            return notARange;
        year.kind = YearCriterion::Kind::Range;
        year.op.clear();
        year.from = y.left(4);
        year.to = y.right(4);
        // The bounds are compared as text, which for four plain digits gives the order of the
        // numbers. Equal bounds are refused.
        if (!readsAsWholeNumber(year.from) || !readsAsWholeNumber(year.to) ||
            !(year.from < year.to))
            return notARange;
        return year;
    }
    if (y.size() != 4 || !readsAsWholeNumber(y))
        return notAYear;
    year.year = y;
    return year;
}

// Persons are counted from 1, the array from 0. The number can be set along with a refusal: with
// 1, 2 and 5 filled it ends at 5 with Gap, so the refusal has to be looked at first.
PersonCount countPersons(const std::array<bool, 5>& filled) {
    auto f = [&filled](int person) { return filled[person - 1]; };
    PersonCount count;
    if (!f(1) || !f(2)) {
        count.refusal = PersonCount::Refusal::FirstTwo;
        return count;
    }
    if (!f(3) && !f(4) && !f(5))
        return count;
    count.AnzahlPersonen = 3;
    if (f(3) && !f(4) && !f(5))
        return count;
    count.AnzahlPersonen = 4;
    if (f(4)) {
        if (!f(3)) {
            count.refusal = PersonCount::Refusal::Gap;
            return count;
        }
        if (!f(5))
            return count;
    }
    count.AnzahlPersonen = 5;
    if (!f(3) || !f(4))
        count.refusal = PersonCount::Refusal::Gap;
    return count;
}

QString upperCased(const QString& text) {
    // Works on whole code points, so characters outside the basic plane are converted too. Each
    // gives exactly one character: "ß" stays "ß", where QString::toUpper() would make "SS".
    QList<uint> characters = text.toUcs4();
    for (uint& c : characters)
        c = QChar::toUpper(char32_t(c));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                             characters.size());
}

QString rightTrimmed(const QString& text) {
    // Only blanks at the end go; tabs and leading blanks stay, and a text of blanks becomes empty.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// The caller passes text already put through upperCased(). The word is read from row 1110 for
// language 0, 1111 for language 1.
bool isAnyValue(const QString& upperText, int sprache) {
    return upperText == QLatin1String("*") ||
           upperText == upperCased(Textkatalog::row(sprache + 1110));
}

} // namespace album
