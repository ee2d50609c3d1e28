#pragma once

#include "album/searchcriteria.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <variant>

namespace album {

// What the search reads of the further-filter dialog.
struct FurtherFilters {
    qint32 AnzahlPersonen = 0; // 0, or 2 to 5
    QStringList TPerson = QStringList(5);
    QStringList Plus = QStringList(4, QStringLiteral(" And ")); // Plus1 to Plus4
    bool optDatumEinbeziehen = false;
    QString txtDatumVon;
    QString txtDatumBis;
    bool OptNurNachDateiname = false;
};

// A built statement with the criteria texts the search form shows afterwards.
struct BuiltStatement {
    QString SQL;
    QString Situation, Ort, Land, Personen; // right-trimmed and upper-cased
    QString Begriff;                        // right-trimmed
};

// Builds the search statement over the album table from criteria that passed
// their checks, in the names of the album's language. Every value stands in
// its literal with its double quotes (apostrophes in the colour code)
// doubled; a value's "[" is written "[[]" so that it is searched as itself,
// while its "%" and "_" stay wildcards.
class SearchStatement {
public:
    explicit SearchStatement(int sprache);

    // A refusal only for a date of the further filters that is not in the
    // short date form.
    std::variant<BuiltStatement, Refusal> build(const SearchCriteria& criteria,
                                                const YearCriterion& year,
                                                const FurtherFilters& filters) const;

    // The records whose stored file name does not hold their year.
    QString differences() const;
    // The text of the SQL box after a reset.
    QString defaultSqlText() const;

    // A value inside a double-quoted Like pattern.
    static QString likeValue(const QString& value);
    // A value inside a double-quoted literal.
    static QString quotedValue(const QString& value);

private:
    QString like(const QString& column, const QString& value) const;
    QString emptyColumn(const QString& column) const;
    QString wholeWord(const QString& column, const QString& value) const;
    // A value of several parts joined by "%%%" (any part) or "&&&" (every
    // part): a parenthesised group of tests, one per part; test() gives the
    // test of one part with its leading blank.
    QString partsGroup(const QString& value,
                       const std::function<QString(const QString& part)>& test) const;
    QString termTests(const QString& term) const;

    int m_sprache;
    QString m_table, m_jahr, m_situation, m_ort, m_land, m_personen, m_dateiname, m_swf,
        m_kommentar, m_dateinameKurz, m_dDatum;
    QString m_furtherFilters;
};

// Whether a criterion holds one of the separators of several values.
bool holdsSeveralValues(const QString& text);

} // namespace album
