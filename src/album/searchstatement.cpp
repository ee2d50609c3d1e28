/*
 * Turns checked search criteria into the text of a Select statement without running it. The
 * constructor fetches the table and column names for one language, and the other methods only read
 * them. build() first refuses unreadable dates, then appends to one string in a fixed order: year,
 * situation, place, country, colour code, persons, date range, term, sort order. The column tests
 * start with a blank, which a group cuts off after its opening parenthesis.
 */
#include "searchstatement.h"

#include "album/searchdates.h"
#include "albumdb/albumschema.h"
#include "catalogue/textkatalog.h"
#include "region/region.h"
#include "settings/module1.h"

namespace album {
namespace {

const QString kPartsAny = QStringLiteral("%%%");
const QString kPartsEvery = QStringLiteral("&&&");
const QChar kQuote = QLatin1Char('"');

QString rowConnector(bool und) {
    return und ? QStringLiteral(" And ") : QStringLiteral(" Or ");
}

} // namespace

bool holdsSeveralValues(const QString& text) {
    return text.contains(kPartsAny) || text.contains(kPartsEvery);
}

SearchStatement::SearchStatement(int sprache) {
    const albumdb::AlbumNames names(sprache);
    m_table = names.table();
    m_jahr = names.year();
    m_situation = names.situation();
    m_ort = names.place();
    m_land = names.country();
    m_personen = names.persons();
    m_dateiname = names.fileName();
    m_swf = names.colourCode();
    m_kommentar = names.comment();
    m_dateinameKurz = names.shortFileName();
    m_dDatum = names.fileDate();
    // Upper-cased because build() compares it with the upper-cased persons criterion to see
    // whether the further filters' persons apply.
    m_furtherFilters = upperCased(Textkatalog::row(sprache + 1114));
    m_sprache = sprache;
}

// For example a[1 becomes a[[]1; replace() does not look again at text it inserted, so the new
// brackets are not escaped a second time.
QString SearchStatement::likeValue(const QString& value) {
    QString v = quotedValue(value);
    v.replace(QLatin1Char('['), QLatin1String("[[]"));
    return v;
}

QString SearchStatement::quotedValue(const QString& value) {
    QString v = value;
    v.replace(kQuote, QLatin1String("\"\""));
    return v;
}

QString SearchStatement::like(const QString& column, const QString& value) const {
    return QLatin1Char(' ') + column + QLatin1String(" Like \"%") + likeValue(value) +
           QLatin1String("%\"");
}

QString SearchStatement::emptyColumn(const QString& column) const {
    return QLatin1String(" (") + column + QLatin1String(" Is Null OR ") + column +
           QLatin1String(" = \"\")");
}

// Only blanks bound a word, so four tests are needed: inside the text, at its start, as the whole
// text and at its end. ANNA finds "ANNA MARIA" but not "ANNA, MARIA". The equality test takes
// quotedValue() because "[" is no wildcard there.
QString SearchStatement::wholeWord(const QString& column, const QString& value) const {
    const QString like = QLatin1String(" Like \"");
    const QString v = likeValue(value);
    return QLatin1String(" (") + column + like + QLatin1String("% ") + v + QLatin1String(" %\"") +
           QLatin1String(" Or ") + QLatin1Char(' ') + column + like + v + QLatin1String(" %\"") +
           QLatin1String(" OR ") + QLatin1Char(' ') + column + QLatin1String(" = \"") +
           quotedValue(value) + QLatin1String("\"") + QLatin1String(" OR ") + QLatin1Char(' ') +
           column + like + QLatin1String("% ") + v + QLatin1String("\")");
}

QString SearchStatement::partsGroup(const QString& value,
                                    const std::function<QString(const QString& part)>& test) const {
    const bool anyPart = value.contains(kPartsAny);
    const QString joiner = anyPart ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    QStringList parts = value.split(anyPart ? kPartsAny : kPartsEvery);
    // "a%%%" means "a": an empty part would match every text.
    parts.removeAll(QString());
    // A value made of separators alone leaves no parts; one empty part keeps front() valid below.
    if (parts.isEmpty())
        parts << QString();
    QString group = QLatin1String(" (") + test(parts.front()).mid(1);
    for (qsizetype i = 1; i < parts.size(); ++i)
        group += joiner + test(parts[i]);
    return group + QLatin1Char(')');
}

// The tests come without parentheses of their own; callers must add them, since And binds tighter
// than Or.
QString SearchStatement::termTests(const QString& term) const {
    QString tests;
    for (const QString* column :
         {&m_situation, &m_ort, &m_land, &m_personen, &m_dateiname, &m_kommentar}) {
        tests += tests.isEmpty() ? like(*column, term).mid(1)
                                 : QLatin1String(" OR ") + like(*column, term);
    }
    return tests;
}

std::variant<BuiltStatement, Refusal> SearchStatement::build(const SearchCriteria& c,
                                                             const YearCriterion& year,
                                                             const FurtherFilters& filters) const {
    QString dateRange;
    if (filters.optDatumEinbeziehen) {
        // Both dates are tested before anything is built; the dereferences below rely on this loop
        // having returned for an unreadable one.
        for (const QString* text : {&filters.txtDatumVon, &filters.txtDatumBis}) {
            if (!platform::readShortDate(*text))
                return Refusal{CriterionBox::None,
                               settings::text(2228) + QLatin1String("\r\n") + *text};
        }
        dateRange = QLatin1String(" AND (") + m_dDatum + QLatin1String(">=#") +
                    statementDate(*platform::readShortDate(filters.txtDatumVon)) +
                    QLatin1String("# And ") + m_dDatum + QLatin1String("<=#") +
                    statementDate(*platform::readShortDate(filters.txtDatumBis)) +
                    QLatin1String("#)");
    }

    BuiltStatement built;
    QString s = QLatin1String("Select * from ") + m_table + QLatin1Char(' ');
    // Each kind writes a where with a condition, even Any, so that later clauses can simply start
    // with a connector.
    switch (year.kind) {
    case YearCriterion::Kind::Any:
        s += QLatin1String(" where ") + m_jahr + QLatin1String(" >= 0");
        break;
    case YearCriterion::Kind::Compare:
        s += QLatin1String("where ") + m_jahr + QLatin1Char(' ') + year.op + QLatin1Char(' ') +
             year.year;
        break;
    case YearCriterion::Kind::Range:
        s += QLatin1String("where ") + m_jahr + QLatin1String(" between ") + year.from +
             QLatin1String(" And ") + year.to;
        break;
    }
    // Holds the connector of the last row that wrote a clause. With "Und" at the year, a situation
    // with "Oder", place "*" and a country, the text reads year And situation Or country; the
    // place's connector is dropped.
    QString pending = rowConnector(c.JUnd);

    struct Row {
        const QString& text;
        const QString& column;
        bool und;
        QString& normalised;
    };
    const Row rows[] = {{c.Situation, m_situation, c.SUnd, built.Situation},
                        {c.Ort, m_ort, c.OUnd, built.Ort},
                        {c.Land, m_land, c.LUnd, built.Land}};
    for (const Row& row : rows) {
        const QString t = upperCased(rightTrimmed(row.text));
        // This writes into built, so the form gets the normalised text back even for a row that
        // adds no clause.
        row.normalised = t;
        if (t == QLatin1String("NULL")) {
            s += pending + emptyColumn(row.column);
        } else if (!isAnyValue(t, m_sprache)) {
            const QString& column = row.column;
            if (holdsSeveralValues(t))
                s += pending + partsGroup(t, [this, &column](const QString& part) {
                         return like(column, part);
                     });
            else
                s += pending + like(column, t);
        } else {
            continue;
        }
        pending = rowConnector(row.und);
    }

    if (!isAnyValue(c.SWF, m_sprache)) {
        // The colour code is compared for equality in a single-quoted literal and goes in as
        // given, neither trimmed nor upper-cased.
        QString swf = c.SWF;
        swf.replace(QLatin1Char('\''), QLatin1String("''"));
        s += pending + QLatin1Char(' ') + m_swf + QLatin1String(" = '") + swf + QLatin1Char('\'');
        pending = rowConnector(c.SWFUnd);
    }

    const QString p = upperCased(rightTrimmed(c.Personen));
    built.Personen = p;
    if (p == QLatin1String("NULL")) {
        s += pending + emptyColumn(m_personen);
    } else if (p == m_furtherFilters) {
        const int n = filters.AnzahlPersonen;
        // Any other count adds no persons clause. With 3 persons, Plus entry 0 stands between
        // persons 0 and 1, entry 1 between persons 1 and 2.
        if (n >= 2 && n <= 5) {
            s += pending + QLatin1String(" (") + like(m_personen, filters.TPerson.value(0)).mid(1);
            for (int i = 1; i < n; ++i)
                s += filters.Plus.value(i - 1) + like(m_personen, filters.TPerson.value(i));
            s += QLatin1Char(')');
        }
    } else if (!isAnyValue(p, m_sprache)) {
        s += pending + QString(c.VollesWort ? wholeWord(m_personen, p) : like(m_personen, p));
    }

    s += dateRange;

    built.Begriff = c.Begriff;
    if (c.SucheJedesFeld) {
        // The term is trimmed but not upper-cased; without the search in every field it adds no
        // clause and goes back as typed.
        const QString term = rightTrimmed(c.Begriff);
        built.Begriff = term;
        s += QLatin1String(" AND ");
        if (holdsSeveralValues(term))
            s += partsGroup(term, [this](const QString& part) {
                // Each part gets its own six-column group, so with "&&&" the parts may be found in
                // different columns of one record.
                return QString(QLatin1String(" (") + termTests(part) + QLatin1Char(')'));
            });
        else
            s += QLatin1String(" (") + termTests(term) + QLatin1Char(')');
    }

    if (filters.OptNurNachDateiname)
        s += QLatin1String(" ORDER BY ") + m_dateinameKurz + QLatin1String(" ASC");
    else
        s += QLatin1String(" ORDER BY ") + m_jahr + QLatin1Char(',') + m_dateiname +
             QLatin1String(" ASC");
    built.SQL = s;
    return built;
}

// InStr gives the year's position in the file name, or 0 when absent: for year 2004, IMG_2003 is
// listed and IMG_2004 is not.
QString SearchStatement::differences() const {
    return QLatin1String("SELECT ") + m_table + QLatin1String(".* From ") + m_table +
           QLatin1String(" WHERE InStr(1, ") + m_dateiname + QLatin1Char(',') + m_jahr +
           QLatin1String(") = 0") + QLatin1String(" ORDER BY ") + m_jahr + QLatin1Char(',') +
           m_dateiname + QLatin1String(" ASC;");
}

QString SearchStatement::defaultSqlText() const {
    return QLatin1String("Select * From ") + m_table + QLatin1String(" ORDER BY ") + m_dateiname;
}

} // namespace album
