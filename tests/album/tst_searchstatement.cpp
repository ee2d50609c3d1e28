// The search statement: the worked examples byte for byte in both languages,
// the clauses of every kind of value, and what the statements find in a small
// album.

#include "tst_searchsupport.h"

#include "album/searchcriteria.h"
#include "album/searchrun.h"
#include "album/searchstatement.h"
#include "catalogue/textkatalog.h"
#include "jet/database.h"
#include "region/region.h"
#include "settings/module1.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using album::FurtherFilters;
using album::SearchCriteria;

// Both types travel through QTest data columns, which store values as QVariant and need them known
// as metatypes. The macro specialises a template and so has to stand outside any other namespace.
Q_DECLARE_METATYPE(album::SearchCriteria)
Q_DECLARE_METATYPE(album::FurtherFilters)

namespace {

// Follows the path of a real search: the year text is checked first, and only an accepted year
// goes on to the builder. A refusal is returned as text instead of failing here, so the comparison
// in the calling test shows the reason next to the expected statement.
QString statementFor(int sprache, const SearchCriteria& c, const FurtherFilters& f = {}) {
    const auto year = album::checkYear(c.Jahr, sprache);
    if (!std::holds_alternative<album::YearCriterion>(year))
        return QStringLiteral("year refused");
    const auto built =
        album::SearchStatement(sprache).build(c, std::get<album::YearCriterion>(year), f);
    if (const auto* refused = std::get_if<album::Refusal>(&built))
        return QStringLiteral("refused: ") + refused->message;
    return std::get<album::BuiltStatement>(built).SQL;
}

// The further filters of the third worked example: three persons, the file
// dates of March 2004, the short-name sort.
FurtherFilters threePersonsInMarch() {
    FurtherFilters f;
    // Only the first three names are used, joined by the first two connectors: Ina And Tom Or Eva.
    // The remaining entries of both lists have no effect.
    f.AnzahlPersonen = 3;
    f.TPerson = QStringList{"Ina", "Tom", "Eva", "", ""};
    f.Plus = QStringList{" And ", " Or ", " And ", " And "};
    f.optDatumEinbeziehen = true;
    // Written in the short form of the current locale, which is the form the builder reads back.
    // In the statement the same day appears as #3/1/2004#, month first, whatever the locale.
    f.txtDatumVon = platform::shortDateText(QDate(2004, 3, 1));
    f.txtDatumBis = platform::shortDateText(QDate(2004, 3, 31));
    f.OptNurNachDateiname = true;
    return f;
}

// Criteria as they are by default, with every field open. They yield only the clause for years
// from 0 on and the sort.
SearchCriteria any() {
    return SearchCriteria{};
}

} // namespace

class SearchStatementTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Folders of two sample albums, one per language, because table and column names differ
    // between them: Vadud with Jahr against EVadud with year.
    QString german, english; // the small album in both languages

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // Has to happen before dates are turned into text, as short dates depend on the default
        // locale. The data functions run after this one, so their dates come out as 01.03.2004,
        // and the refused dates further down count on the same form.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        german = dir.filePath(QStringLiteral("de"));
        english = dir.filePath(QStringLiteral("en"));
        searchsupport::makeSearchAlbum(german, 0);
        searchsupport::makeSearchAlbum(english, 3000);
    }
    // The worked examples switch the language to 3000; the tests after them expect German again.
    void cleanup() { settings::module1().Sprache = 0; }

    void workedExamples_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::addColumn<FurtherFilters>("filters");
        QTest::addColumn<QString>("statement");

        // Each example is built for both languages from the same criteria. Only the table, the
        // columns, the colour codes and the catalogue text for the persons box differ.
        for (int sprache : {0, 3000}) {
            const bool en = sprache != 0;
            const QByteArray l = en ? "English: " : "German: ";
            QTest::addRow("%s%s", l.constData(), "all any")
                << sprache << any() << FurtherFilters{}
                << (en ? "Select * from EVadud  where year >= 0 ORDER BY year,filename ASC"
                       : "Select * from Vadud  where Jahr >= 0 ORDER BY Jahr,Dateiname ASC");

            // Shows that each connector belongs to the criterion before it: SUnd is false, so "Or"
            // stands between situation and country, while the others keep "And". The trailing
            // blank of the situation is cut and the text is put in capitals.
            SearchCriteria birthday;
            birthday.Jahr = "2004";
            birthday.Situation = "geburtstag ";
            birthday.SUnd = false;
            birthday.Land = "Italien";
            birthday.SWF = en ? "C" : "F";
            birthday.Personen = "ina";
            // A whole word needs four patterns, since a name may stand in the middle, at the
            // start, alone or at the end: "% INA %", "INA %", "INA" and "% INA". The brackets keep
            // their OR apart from the connectors around them.
            birthday.VollesWort = true;
            QTest::addRow("%s%s", l.constData(), "year, situation, country, colour, person")
                << sprache << birthday << FurtherFilters{}
                << (en ? "Select * from EVadud where year = 2004 And  situation Like "
                         "\"%GEBURTSTAG%\" Or  country Like \"%ITALIEN%\" And  BWC = 'C' And  "
                         "(people Like \"% INA %\" Or  people Like \"INA %\" OR  people = \"INA\" "
                         "OR  people Like \"% INA\") ORDER BY year,filename ASC"
                       : "Select * from Vadud where Jahr = 2004 And  Situation Like "
                         "\"%GEBURTSTAG%\" Or  Land Like \"%ITALIEN%\" And  SWF = 'F' And  "
                         "(Personen Like \"% INA %\" Or  Personen Like \"INA %\" OR  Personen = "
                         "\"INA\" OR  Personen Like \"% INA\") ORDER BY Jahr,Dateiname ASC");

            // Combines the special forms: a range of years, "null" for an empty column, the
            // further filters and the term searched in every text column.
            SearchCriteria beach;
            beach.Jahr = "1990-1998";
            beach.JUnd = false;
            beach.Situation = "null";
            // This catalogue text in the persons box hands the persons over to the further
            // filters. It is looked up with the language offset, as the builder compares it with
            // the text of its own language.
            beach.Personen = Textkatalog::row(sprache + 1114);
            beach.SucheJedesFeld = true;
            // Loses its trailing blank but keeps its case, unlike situation, place, country and
            // person, which are put in capitals.
            beach.Begriff = "strand ";
            QTest::addRow("%s%s", l.constData(), "range, Null, persons, dates, term")
                << sprache << beach << threePersonsInMarch()
                << (en ? "Select * from EVadud where year between 1990 And 1998 Or  (situation "
                         "Is Null OR situation = \"\") And  (people Like \"%Ina%\" And  people "
                         "Like \"%Tom%\" Or  people Like \"%Eva%\") AND (FileDate>=#3/1/2004# "
                         "And FileDate<=#3/31/2004#) AND  (situation Like \"%strand%\" OR  "
                         "location Like \"%strand%\" OR  country Like \"%strand%\" OR  people "
                         "Like \"%strand%\" OR  filename Like \"%strand%\" OR  comment Like "
                         "\"%strand%\") ORDER BY FilenameShort ASC"
                       : "Select * from Vadud where Jahr between 1990 And 1998 Or  (Situation "
                         "Is Null OR Situation = \"\") And  (Personen Like \"%Ina%\" And  "
                         "Personen Like \"%Tom%\" Or  Personen Like \"%Eva%\") AND "
                         "(DDatum>=#3/1/2004# And DDatum<=#3/31/2004#) AND  (Situation Like "
                         "\"%strand%\" OR  Ort Like \"%strand%\" OR  Land Like \"%strand%\" OR  "
                         "Personen Like \"%strand%\" OR  Dateiname Like \"%strand%\" OR  "
                         "Kommentar Like \"%strand%\") ORDER BY DateinameKurz ASC");

            // An open year still writes its clause, so the "Or" has something to join. Since every
            // year from 0 on matches, the place then no longer narrows the search.
            SearchCriteria rome;
            rome.JUnd = false;
            rome.Ort = "rom";
            QTest::addRow("%s%s", l.constData(), "any year or a place")
                << sprache << rome << FurtherFilters{}
                << (en ? "Select * from EVadud  where year >= 0 Or  location Like \"%ROM%\" "
                         "ORDER BY year,filename ASC"
                       : "Select * from Vadud  where Jahr >= 0 Or  Ort Like \"%ROM%\" ORDER BY "
                         "Jahr,Dateiname ASC");

            // The sign is split from the number: ">2000" becomes "year > 2000". The colour code is
            // compared with = and not with Like, so SW does not match a longer code.
            SearchCriteria blackAndWhite;
            blackAndWhite.Jahr = ">2000";
            blackAndWhite.SWF = en ? "BW" : "SW";
            QTest::addRow("%s%s", l.constData(), "year above, colour code")
                << sprache << blackAndWhite << FurtherFilters{}
                << (en ? "Select * from EVadud where year > 2000 And  BWC = 'BW' ORDER BY "
                         "year,filename ASC"
                       : "Select * from Vadud where Jahr > 2000 And  SWF = 'SW' ORDER BY "
                         "Jahr,Dateiname ASC");
        }
    }
    void workedExamples() {
        QFETCH(int, sprache);
        QFETCH(SearchCriteria, criteria);
        QFETCH(FurtherFilters, filters);
        QFETCH(QString, statement);
        // Set as well as passed to the builder, so both see the same language; cleanup puts it
        // back.
        settings::module1().Sprache = sprache;
        QCOMPARE(statementFor(sprache, criteria, filters), statement);
        // The album of that language takes it.
        auto db = jet::Database::open((sprache ? english : german) + "/vadud.mdb");
        // Matching the expected text does not prove that the engine accepts it, so the statement
        // is also opened on the album of its language.
        const auto error = album::testOpen(db.get(), statement);
        // The message argument may be evaluated even when the check passes, so the description is
        // read only if there is an error.
        QVERIFY2(!error, error ? qPrintable(error->description()) : "");
    }

    // These statements take no criteria. The differences search lists records whose year does not
    // occur in their file name: InStr gives 0 when the text is not found. Unlike the built
    // statements it ends in a semicolon, which the test-open accepts.
    void fixedStatements() {
        QCOMPARE(album::SearchStatement(0).differences(),
                 QStringLiteral("SELECT Vadud.* From Vadud WHERE InStr(1, Dateiname,Jahr) = 0 "
                                "ORDER BY Jahr,Dateiname ASC;"));
        QCOMPARE(album::SearchStatement(3000).differences(),
                 QStringLiteral("SELECT EVadud.* From EVadud WHERE InStr(1, filename,year) = 0 "
                                "ORDER BY year,filename ASC;"));
        QCOMPARE(album::SearchStatement(0).defaultSqlText(),
                 QStringLiteral("Select * From Vadud ORDER BY Dateiname"));
        QCOMPARE(album::SearchStatement(3000).defaultSqlText(),
                 QStringLiteral("Select * From EVadud ORDER BY filename"));
        QCOMPARE(searchsupport::found(german, album::SearchStatement(0).differences()),
                 QStringList{"falsch.jpg"});
        QCOMPARE(searchsupport::found(english, album::SearchStatement(3000).differences()),
                 QStringList{"falsch.jpg"});
    }

    void clauses_data() {
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::addColumn<FurtherFilters>("filters");
        QTest::addColumn<QString>("clauses"); // between the year clause and the sort
        // Starts each row from open criteria and changes only what the row is about, so every
        // other field adds nothing to the expected clauses.
        auto with = [](auto change) {
            SearchCriteria c;
            change(c);
            return c;
        };
        // Blanks are cut down to an empty value, which is not the same as an open field: the
        // clause is still written, with a pattern that fits any text.
        QTest::newRow("blank situation") << with([](SearchCriteria& c) { c.Situation = "   "; })
                                         << FurtherFilters{} << " And  Situation Like \"%%\"";
        // The word is recognised in any case and with a trailing blank. Both Null and an empty
        // string are asked for, since a column without text may hold either.
        for (const char* null : {"null", "Null ", "NULL"})
            QTest::addRow("empty column %s", null)
                << with([null](SearchCriteria& c) { c.Ort = null; }) << FurtherFilters{}
                << " And  (Ort Is Null OR Ort = \"\")";
        // The colour code has no such special word; it is compared as it stands.
        QTest::newRow("colour code NULL is a value")
            << with([](SearchCriteria& c) { c.SWF = "NULL"; }) << FurtherFilters{}
            << " And  SWF = 'NULL'";
        // An open place writes no clause, and its "Or" is dropped with it. The country is joined
        // by the connector of the year, which is still "And".
        QTest::newRow("any row leaves its connector unused") << with([](SearchCriteria& c) {
            c.Ort = "beliebig";
            c.OUnd = false;
            c.Land = "x";
        }) << FurtherFilters{} << " And  Land Like \"%X%\"";
        QTest::newRow("persons any in any case")
            << with([](SearchCriteria& c) { c.Personen = "BeLiEbIg "; }) << FurtherFilters{} << "";
        // With a count of 0 the names and connectors left over from the March filters are ignored,
        // and only the dates remain.
        FurtherFilters datesOnly = threePersonsInMarch();
        datesOnly.AnzahlPersonen = 0;
        datesOnly.OptNurNachDateiname = false;
        QTest::newRow("further filters without persons")
            << with([](SearchCriteria& c) { c.Personen = "weitere filter"; }) << datesOnly
            << " AND (DDatum>=#3/1/2004# And DDatum<=#3/31/2004#)";
        // The dates do not depend on the persons box asking for further filters; they are added
        // after an ordinary name too.
        QTest::newRow("dates whatever the persons")
            << with([](SearchCriteria& c) { c.Personen = "ina"; }) << datesOnly
            << " And  Personen Like \"%INA%\" AND (DDatum>=#3/1/2004# And DDatum<=#3/31/2004#)";
        FurtherFilters five;
        five.AnzahlPersonen = 5;
        // Names from the further filters are used as typed: no capitals, and the blank in "a "
        // stays. The whole-word switch set in this row has no effect on them.
        five.TPerson = QStringList{"a ", "b", "c", "d", "e"};
        five.Plus = QStringList{" Or ", " And ", " Or ", " And "};
        QTest::newRow("five persons as typed")
            << with([](SearchCriteria& c) {
                   c.Personen = "WEITERE FILTER";
                   c.VollesWort = true;
               })
            << five
            << " And  (Personen Like \"%a %\" Or  Personen Like \"%b%\" And  Personen Like "
               "\"%c%\" Or  Personen Like \"%d%\" And  Personen Like \"%e%\")";
        // The term is joined with AND even though the year asks for "Or". An empty term is still
        // searched, giving "%%" for each of the six columns.
        QTest::newRow("empty term, year Or") << with([](SearchCriteria& c) {
            c.JUnd = false;
            c.SucheJedesFeld = true;
        }) << FurtherFilters{}
                                             << " AND  (Situation Like \"%%\" OR  Ort Like \"%%\" "
                                                "OR  Land Like \"%%\" OR  Personen Like \"%%\" OR  "
                                                "Dateiname Like \"%%\" OR  Kommentar Like \"%%\")";
        // A term alone does nothing; it counts only when searching in every field is switched on.
        QTest::newRow("term not searched")
            << with([](SearchCriteria& c) { c.Begriff = "x"; }) << FurtherFilters{} << "";
        // Values for Like stand in double quotes, so a quote inside one is doubled. Otherwise it
        // would end the value and the rest would be read as SQL.
        QTest::newRow("double quote")
            << with([](SearchCriteria& c) { c.Ort = "Café \"Zur Post\""; }) << FurtherFilters{}
            << " And  Ort Like \"%CAFÉ \"\"ZUR POST\"\"%\"";
        // The colour code stands in single quotes, so here the apostrophe is the character to
        // double. The text also keeps its lower-case letters.
        QTest::newRow("apostrophe in the colour code")
            << with([](SearchCriteria& c) { c.SWF = "F' Or 'a'='a"; }) << FurtherFilters{}
            << " And  SWF = 'F'' Or ''a''=''a'";
        // An opening bracket starts a character set in a Like pattern and is therefore written as
        // the set [[]. The closing bracket has no meaning without it and stays, as does the
        // semicolon inside the quotes.
        QTest::newRow("brackets and semicolon")
            << with([](SearchCriteria& c) { c.Land = "[x]; DROP TABLE Vadud"; }) << FurtherFilters{}
            << " And  Land Like \"%[[]X]; DROP TABLE VADUD%\"";
        // The signs % and _ are passed on unchanged, so the user can search with them.
        QTest::newRow("wildcards stay") << with([](SearchCriteria& c) { c.Ort = "r_m%a"; })
                                        << FurtherFilters{} << " And  Ort Like \"%R_M%A%\"";
        // Each of the four whole-word patterns contains the value, so the quote must be doubled in
        // all of them, including the one compared with =.
        QTest::newRow("whole word with a quote")
            << with([](SearchCriteria& c) {
                   c.Personen = "a\"b";
                   c.VollesWort = true;
               })
            << FurtherFilters{}
            << " And  (Personen Like \"% A\"\"B %\" Or  Personen Like \"A\"\"B "
               "%\" OR  Personen = \"A\"\"B\" OR  Personen Like \"% A\"\"B\")";
        // Capitals leave the sharp s as it is. Turned into SS, the pattern would hold other
        // letters than the value the user typed.
        QTest::newRow("sharp s") << with([](SearchCriteria& c) { c.Ort = "straße"; })
                                 << FurtherFilters{} << " And  Ort Like \"%STRAßE%\"";
        // Three percent signs part alternatives. They are joined by OR within brackets, so the
        // group acts as one criterion and the connector of the place, here "Or", still leads on to
        // the country.
        QTest::newRow("any of two places")
            << with([](SearchCriteria& c) {
                   c.Ort = "rom%%%paris";
                   c.OUnd = false;
                   c.Land = "x";
               })
            << FurtherFilters{}
            << " And  (Ort Like \"%ROM%\" OR  Ort Like \"%PARIS%\") Or  Land "
               "Like \"%X%\"";
        // Three ampersands part words that must all occur, in any order, within the same column.
        QTest::newRow("every of two situations")
            << with([](SearchCriteria& c) { c.Situation = "geburtstag&&&oma"; }) << FurtherFilters{}
            << " And  (Situation Like \"%GEBURTSTAG%\" AND  Situation Like \"%OMA%\")";
        // Separators at the start and end leave empty parts. Kept, each would become "%%" and
        // match any text, making the other alternatives pointless.
        QTest::newRow("empty parts dropped")
            << with([](SearchCriteria& c) { c.Land = "%%%italien%%%"; }) << FurtherFilters{}
            << " And  (Land Like \"%ITALIEN%\")";
        // When every part is empty one is kept, so the brackets are not left without a condition.
        QTest::newRow("separator alone") << with([](SearchCriteria& c) { c.Land = "&&&"; })
                                         << FurtherFilters{} << " And  (Land Like \"%%\")";
        // Each part gets its own group over the six columns, and the groups are joined by AND. The
        // two parts may therefore be found in different columns of a record.
        QTest::newRow("term of two parts") << with([](SearchCriteria& c) {
            c.SucheJedesFeld = true;
            c.Begriff = "Strand&&&Rimini ";
        }) << FurtherFilters{}
                                           << " AND  ((Situation Like \"%Strand%\" OR  Ort Like "
                                              "\"%Strand%\" OR  Land Like \"%Strand%\" OR  "
                                              "Personen Like \"%Strand%\" OR  Dateiname Like "
                                              "\"%Strand%\" OR  Kommentar Like \"%Strand%\") AND  "
                                              "(Situation Like \"%Rimini%\" OR  Ort Like "
                                              "\"%Rimini%\" OR  Land Like \"%Rimini%\" OR  "
                                              "Personen Like \"%Rimini%\" OR  Dateiname Like "
                                              "\"%Rimini%\" OR  Kommentar Like \"%Rimini%\"))";
    }
    void clauses() {
        QFETCH(SearchCriteria, criteria);
        QFETCH(FurtherFilters, filters);
        QFETCH(QString, clauses);
        // The short-name switch of a row decides the sort, so the expected ending has to follow
        // it. The beginning is fixed, as no row of this table sets a year.
        const QString sort = filters.OptNurNachDateiname
                                 ? QStringLiteral(" ORDER BY DateinameKurz ASC")
                                 : QStringLiteral(" ORDER BY Jahr,Dateiname ASC");
        const QString statement = statementFor(0, criteria, filters);
        QCOMPARE(statement,
                 QStringLiteral("Select * from Vadud  where Jahr >= 0") + clauses + sort);
        // Every clause is also given to the engine, which shows that the doubled quotes and the
        // bracket sets form valid SQL.
        auto db = jet::Database::open(german + "/vadud.mdb");
        const auto error = album::testOpen(db.get(), statement);
        QVERIFY2(!error, error ? qPrintable(error->description()) : "");
    }

    // The builder hands back the criteria in the form it used. Only trailing blanks are cut: "
    // rom" keeps its leading one and becomes " ROM". "null " comes back as "NULL", and the term
    // keeps its case.
    void criteriaAfterBuilding() {
        SearchCriteria c;
        c.Situation = "geburtstag  ";
        c.Ort = " rom";
        c.Land = "null ";
        c.Personen = "straße ";
        c.Begriff = "Strand  ";
        c.SucheJedesFeld = true;
        const auto built = album::SearchStatement(0).build(c, {}, {});
        const auto& b = std::get<album::BuiltStatement>(built);
        QCOMPARE(b.Situation, QStringLiteral("GEBURTSTAG"));
        QCOMPARE(b.Ort, QStringLiteral(" ROM"));
        QCOMPARE(b.Land, QStringLiteral("NULL"));
        QCOMPARE(b.Personen, QStringLiteral("STRAßE"));
        QCOMPARE(b.Begriff, QStringLiteral("Strand"));
    }

    void dateInAnotherFormIsRefused_data() {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        // Here the start date is the unreadable one, in the next row the end date, so both boxes
        // are tested on their own.
        QTest::newRow("ISO") << "2004-03-01"
                             << "31.03.2004";
        QTest::newRow("US order") << "01.03.2004"
                                  << "3/31/2004";
        QTest::newRow("two-digit year") << "01.03.04"
                                        << "31.03.2004";
        // With both dates unreadable the start date is the one reported.
        QTest::newRow("any") << "Beliebig"
                             << "Beliebig";
    }
    void dateInAnotherFormIsRefused() {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        FurtherFilters f;
        f.optDatumEinbeziehen = true;
        f.txtDatumVon = von;
        f.txtDatumBis = bis;
        // The refusal comes from the builder itself, so no statement is returned that lacks the
        // date limits the user asked for.
        const auto built = album::SearchStatement(0).build(any(), {}, f);
        const auto* refused = std::get_if<album::Refusal>(&built);
        QVERIFY(refused);
        QVERIFY(refused->message.startsWith(Textkatalog::row(2228) + "\r\n"));
        // The box shown is the one that could not be read.
        const bool vonBad = !platform::readShortDate(von);
        QVERIFY(refused->message.endsWith(vonBad ? von : bis));
    }

    void findsWhatTheUserMeant_data() {
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::addColumn<FurtherFilters>("filters");
        QTest::addColumn<QStringList>("found");
        auto with = [](auto change) {
            SearchCriteria c;
            change(c);
            return c;
        };
        // Listed in the order of the default sort, by year and then file name. The rows compare
        // whole lists, so they check the order as well as the selection.
        const QStringList all{"null.jpg", "eva.jpg",    "leer.jpg",   "falsch.jpg",
                              "ina.jpg",  "inatom.jpg", "marina.jpg", "tomina.jpg"};
        QTest::newRow("everything") << any() << FurtherFilters{} << all;
        // The year clause is true for every record, so joining the place by "Or" brings back the
        // whole album.
        QTest::newRow("any year or a place") << with([](SearchCriteria& c) {
            c.JUnd = false;
            c.Ort = "rom";
        }) << FurtherFilters{} << all;
        // Differs from the next row only by marina.jpg, where the letters occur inside a longer
        // name.
        QTest::newRow("person as a whole word") << with([](SearchCriteria& c) {
            c.Personen = "ina";
            c.VollesWort = true;
        }) << FurtherFilters{} << QStringList{"eva.jpg", "ina.jpg", "inatom.jpg", "tomina.jpg"};
        QTest::newRow("person inside names")
            << with([](SearchCriteria& c) { c.Personen = "ina"; }) << FurtherFilters{}
            << QStringList{"eva.jpg", "ina.jpg", "inatom.jpg", "marina.jpg", "tomina.jpg"};
        QTest::newRow("empty situation") << with([](SearchCriteria& c) { c.Situation = "Null"; })
                                         << FurtherFilters{} << QStringList{"null.jpg", "leer.jpg"};
        // Like "%%" fits an empty text but not Null, so only the first entry, null.jpg, drops out
        // while leer.jpg stays.
        QTest::newRow("blank situation: any text, not Null")
            << with([](SearchCriteria& c) { c.Situation = "  "; }) << FurtherFilters{}
            << all.mid(1);
        QTest::newRow("sharp s") << with([](SearchCriteria& c) { c.Ort = "straße"; })
                                 << FurtherFilters{} << QStringList{"eva.jpg"};
        QTest::newRow("umlaut in any case")
            << with([](SearchCriteria& c) { c.Land = "österreich"; }) << FurtherFilters{}
            << QStringList{"falsch.jpg"};
        QTest::newRow("one of two places")
            << with([](SearchCriteria& c) { c.Ort = "paris%%%rom"; }) << FurtherFilters{}
            << QStringList{"ina.jpg", "inatom.jpg", "marina.jpg", "tomina.jpg"};
        QTest::newRow("both words of a situation")
            << with([](SearchCriteria& c) { c.Situation = "oma&&&geburtstag"; }) << FurtherFilters{}
            << QStringList{"inatom.jpg"};
        // Found although no single column needs to hold both parts: the next row shows that
        // "rimini" alone leads to the same record.
        QTest::newRow("both parts of a term anywhere") << with([](SearchCriteria& c) {
            c.SucheJedesFeld = true;
            c.Begriff = "ina&&&rimini";
        }) << FurtherFilters{} << QStringList{"eva.jpg"};
        QTest::newRow("term in the comment") << with([](SearchCriteria& c) {
            c.SucheJedesFeld = true;
            c.Begriff = "RIMINI";
        }) << FurtherFilters{} << QStringList{"eva.jpg"};
        // The underscore stands for exactly one character, so "r_m" finds Rom.
        QTest::newRow("wildcard of one letter")
            << with([](SearchCriteria& c) { c.Ort = "r_m"; }) << FurtherFilters{}
            << QStringList{"ina.jpg", "marina.jpg", "tomina.jpg"};
        FurtherFilters march;
        march.optDatumEinbeziehen = true;
        // The limits are compared with >= and <=, so files dated on the first or the last day of
        // the month belong to the result.
        march.txtDatumVon = platform::shortDateText(QDate(2004, 3, 1));
        march.txtDatumBis = platform::shortDateText(QDate(2004, 3, 31));
        QTest::newRow("file dates, both ends included")
            << with([](SearchCriteria& c) { c.Personen = "WEITERE FILTER"; }) << march
            << QStringList{"inatom.jpg", "tomina.jpg"};
        FurtherFilters inaAndTom;
        inaAndTom.AnzahlPersonen = 2;
        inaAndTom.TPerson = QStringList{"Ina", "Tom", "", "", ""};
        inaAndTom.Plus = QStringList{" And ", " And ", " And ", " And "};
        // The result is in the order of the short name rather than by year, so this row also
        // covers the second sort.
        inaAndTom.OptNurNachDateiname = true;
        QTest::newRow("two persons, short-name order")
            << with([](SearchCriteria& c) { c.Personen = "WEITERE FILTER"; }) << inaAndTom
            << QStringList{"eva.jpg", "inatom.jpg", "tomina.jpg"};
        QTest::newRow("colour code after a year") << with([](SearchCriteria& c) {
            c.Jahr = ">1989";
            c.SWF = "SW";
        }) << FurtherFilters{} << QStringList{"null.jpg", "tomina.jpg"};
        QTest::newRow("range of years")
            << with([](SearchCriteria& c) { c.Jahr = "1990-1998"; }) << FurtherFilters{}
            << QStringList{"null.jpg", "eva.jpg", "leer.jpg"};
        // Every sign that could end a value is in here. The search must open and find nothing, and
        // the record count checked after each row shows that neither DELETE ran.
        QTest::newRow("quote, apostrophe, brackets, semicolon") << with([](SearchCriteria& c) {
            c.Ort = "\"'[x]; DELETE FROM Vadud";
            c.SWF = "'; DELETE FROM Vadud; '";
        }) << FurtherFilters{} << QStringList{};
    }
    void findsWhatTheUserMeant() {
        QFETCH(SearchCriteria, criteria);
        QFETCH(FurtherFilters, filters);
        QFETCH(QStringList, found);
        const QString statement = statementFor(0, criteria, filters);
        QCOMPARE(searchsupport::found(german, statement), found);
        // Checked after each row, since all rows share one album and a changed record count would
        // spoil the later ones.
        QCOMPARE(searchsupport::recordCount(german, 0), 8);
    }

    void valueWithSignsIsSearchedAsText() {
        const QString folder = dir.filePath(QStringLiteral("signs"));
        // A separate album, so the two added records do not disturb the counts and lists of the
        // shared one.
        startupfixture::makeAlbum(folder, 0);
        const QString place = QStringLiteral("O'Hara \"Bar\" [1]; Ende");
        auto bar = startupfixture::record(2004, QStringLiteral("bar.jpg"));
        bar.Ort = place;
        auto house = startupfixture::record(2004, QStringLiteral("haus.jpg"));
        house.Ort = QStringLiteral("Haus 1");
        startupfixture::addRecords(folder, 0, {bar, house});
        SearchCriteria c;
        // Lower case going in, capitals in the pattern and mixed case in the record: the match
        // shows that Like ignores case and that the apostrophe, quotes, brackets and semicolon are
        // all taken literally.
        c.Ort = place.toLower();
        QCOMPARE(searchsupport::found(folder, statementFor(0, c)), QStringList{"bar.jpg"});
        // Becomes "%[[]1]%", which asks for a real opening bracket followed by 1]. "Haus 1"
        // contains the digit but no bracket and must not be found.
        c.Ort = QStringLiteral("[1]");
        QCOMPARE(searchsupport::found(folder, statementFor(0, c)), QStringList{"bar.jpg"});
        // Unescaped, the brackets would be a set that finds any "1".
        QCOMPARE(searchsupport::found(
                     folder, QStringLiteral("Select * from Vadud where Ort Like \"%[1]%\"")),
                 QStringList({"bar.jpg", "haus.jpg"}));
        QCOMPARE(searchsupport::recordCount(folder, 0), 2);
    }
};

// The application object has to exist before the test runs. The value of qExec is passed on, so a
// failed test gives a non-zero exit code.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SearchStatementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchstatement.moc"
