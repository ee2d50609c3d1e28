#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

namespace album {

// The criteria of the search form as the user typed them, before any check.
struct SearchCriteria {
    QString Jahr = QStringLiteral("*");
    QString Situation = QStringLiteral("*");
    QString Ort = QStringLiteral("*");
    QString Land = QStringLiteral("*");
    QString SWF = QStringLiteral("*");
    QString Personen = QStringLiteral("*");
    QString Begriff;
    // Each row's connector to the next clause: true for "Und", false for "Oder".
    bool JUnd = true;
    bool SUnd = true;
    bool OUnd = true;
    bool LUnd = true;
    bool SWFUnd = true;
    bool VollesWort = false;     // a person only as a whole word
    bool SucheJedesFeld = false; // the term is searched in six columns
};

// The box a refused entry sends the focus to.
enum class CriterionBox { None, TJahr, TSituation, TOrt, TLand, TPersonen, TBegriff };

// A refused entry: its message (lines joined with CR LF) and where the focus goes.
struct Refusal {
    CriterionBox box = CriterionBox::None;
    QString message;
};

// The year as the year check read it.
struct YearCriterion {
    enum class Kind { Any, Compare, Range };
    Kind kind = Kind::Any;
    QString op;   // "=", ">" or "<" (Compare)
    QString year; // four characters as typed, upper-cased (Compare)
    QString from; // the bounds of a range, as typed
    QString to;
};

// The term of "search in every field" must not look like a date or a time:
// refused when it holds the language's date separator ("." German, "/"
// English) twice, or ":" twice.
std::optional<Refusal> checkTerm(const QString& term, int sprache);
// Whether the term is to be added to the term box's list: no entry equals it
// without regard to case.
bool termIsNew(const QStringList& entries, const QString& term);
// The entries with the term in its sorted place (the order of the criteria
// boxes: alphabetical without case, umlauts beside their base letters).
QStringList withTerm(const QStringList& entries, const QString& term);

// Situation, place, country and persons must not be exactly empty (a text of
// blanks is not empty); checked in that order.
std::optional<Refusal> checkEmpty(const SearchCriteria& criteria);
// "%%%" and "&&&" join several values: situation, place, country and the term
// may hold one of them but not both; persons hold neither.
std::optional<Refusal> checkSeparators(const SearchCriteria& criteria);
// A single year ("2004"), a bound (">2000", "<1999"), a range ("1990-1998")
// or any ("*", text 1110 in any case).
std::variant<YearCriterion, Refusal> checkYear(const QString& jahr, int sprache);

// The further filters' persons, by which of the five person boxes are
// filled (at least one): their number is the last filled box, and the boxes
// above it must all be filled, the first two in any case. A refusal keeps the
// number the check had come to.
struct PersonCount {
    enum class Refusal { None, FirstTwo, Gap };
    qint32 AnzahlPersonen = 2;
    Refusal refusal = Refusal::None;
};
PersonCount countPersons(const std::array<bool, 5>& filled);

// Upper case character by character, as the search writes its values: every
// letter keeps its place ("ß" stays "ß", where a full upper-casing would make
// "SS" and no longer find "Straße").
QString upperCased(const QString& text);
// The text with its trailing blanks removed.
QString rightTrimmed(const QString& text);
// Whether an upper-cased criterion means any value: "*" or text 1110 of the
// language, upper-cased.
bool isAnyValue(const QString& upperText, int sprache);

} // namespace album
