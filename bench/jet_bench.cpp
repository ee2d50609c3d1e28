// Measures the album engine on a generated album of 100,000 records: the
// search statements as the search form builds them and the differences
// statement, each through the engine (ADO recordset, as the search opens it)
// against the same query written by hand for SQLite on the same file, and the
// start of the program: opening the album and counting its records; a search
// from its start to its first and to its last row; the exit's compaction.
//
//   jet_bench [--records N] [--repetitions R] [--folder DIR] [--setup SQL]...
//             [--compactions N]
//
// Without --folder the album is made in a temporary folder and removed
// afterwards; with it, an existing vadud.mdb there is used as it is. Each
// --setup statement runs on the album (SQLite, with the engine's collation)
// before measuring: a way to try an index or statistics.

#include "album/criterialists.h"
#include "album/databasestartup.h"
#include "albumdb/albumcompaction.h"
#include "albumdb/albumschema.h"
#include "bench/benchoptions.h"
#include "jet/backgroundrowcheck.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "jet/sqlfunctions.h"
#include "jet/sqlitehandles.h"
#include "jet/sqltranslate.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// Measures the album engine and hand-written SQLite on the same album file and prints the medians
// as tables. The text tables feed record(), whose INSERT statements generate() runs through the
// engine when the folder holds no album yet. main() then times pairs of work: the engine side
// through jet::Recordset, the SQLite side through rawOpen() and rawRun(). Both sides run
// alternately in the same round, and round 0 is run but not recorded. Row and value counts from
// the two sides are compared, so a pair that no longer asks the same question shows up as a "!!"
// line.
QTextStream out(stdout);

// --- The generated album ------------------------------------------------

const char* const kSituations[] = {
    "Geburtstag",       "Urlaub am Meer", "Weihnachten",  "Hochzeit",
    "Ausflug",          "Schulanfang",    "Taufe",        "Grillfest",
    "Wanderung",        "Familienfeier",  "Konfirmation", "Silvester",
    "Ostern",           "Strandtag",      "Städtereise",  "Fußballspiel",
    "Kindergeburtstag", "Skiurlaub",      "Gartenarbeit", "Umzug",
    "Einschulung",      "Jubiläum",       "Fasching",     "Radtour",
    "Museumsbesuch"};
// "Rom" is what the place searches look for with "%ROM%". Taking it out would leave those queries
// without a place to find.
const char* const kPlaces[] = {
    "München", "Köln",     "Düsseldorf",      "Bad Tölz",   "Lübeck",   "Würzburg", "Nürnberg",
    "Rom",     "Paris",    "Zürich",          "Wien",       "Garmisch", "Füssen",   "Göttingen",
    "Hamburg", "Berlin",   "Dresden",         "Venedig",    "Salzburg", "Kairo",    "Lissabon",
    "Bozen",   "Konstanz", "Mönchengladbach", "Saarbrücken"};
// Drawn independently of the place, so Paris may lie in Ägypten. "Italien" is the country that the
// second query searches for.
const char* const kCountries[] = {"Deutschland",  "Österreich", "Schweiz",  "Italien",
                                  "Frankreich",   "Spanien",    "Ägypten",  "Türkei",
                                  "Griechenland", "Dänemark",   "Portugal", "Niederlande"};
// "Ina", "Tom" and "Eva" are searched for by name. "Martina" and "Sabrina" matter too: "%INA%"
// finds them as well, while the four patterns for a whole word ("% INA %", "INA %", "INA", "%
// INA") pass them over.
const char* const kPersons[] = {"Jürgen", "Bärbel",  "Jörg",      "Ina",        "Tom",
                                "Eva",    "Martina", "Sören",     "Günther",    "Käthe",
                                "Uwe",    "Jörn",    "Hildegard", "Maximilian", "Lena",
                                "Björn",  "Gülay",   "Sabrina",   "Klaus",      "Renée"};
// "Strand" and "Oma" are search terms of the queries that look in every text field, so these words
// give the comment column rows to match.
const char* const kCommentWords[] = {"Sonne",  "Regen",     "schön", "Strand", "Berge", "Oma",
                                     "Kuchen", "Geschenke", "müde",  "lustig", "Fähre", "Brücke"};

// Takes the list as an array reference so that the compiler supplies N; a plain pointer would not
// compile. The distribution includes both ends, hence N - 1: the 25 situations give an index from
// 0 to 24.
template <typename T, size_t N> const T& pick(std::mt19937& rng, const T (&list)[N]) {
    return list[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

// Makes a text literal for the engine's SQL: wrapped in double quotes, with inner quotes doubled,
// so a"b becomes "a""b". The keyword Null must not pass through here, or it would be stored as a
// four-letter text.
QString jetText(const QString& s) {
    QString q = s;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Builds the INSERT for record n from random draws, leaving rng advanced for the next record.
// Adding, removing or moving a draw changes the values of the records that follow, and with them
// the row counts of the searches.
QString record(std::mt19937& rng, int n) {
    // Draws 0 to 99 and compares, so chance(5) is true for the five values 0 to 4. Each call uses
    // up a draw from the shared generator.
    auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    const int year = std::uniform_int_distribution<int>(1950, 2025)(rng);
    // A few records lie in another year's folder: the differences search finds them.
    const int folderYear = chance(1) ? year + 1 : year;
    // Decides three things together: the extension avi, a colour code from the video pair, and a
    // size of 640 x 480 instead of 3072 x 2048.
    const bool video = chance(4);
    // The width 5 is a minimum: record 42 becomes IMG_00042.jpg, and record 100000 becomes
    // IMG_100000.jpg without losing a digit.
    const QString shortName = QStringLiteral("IMG_%1.%2")
                                  .arg(n, 5, 10, QLatin1Char('0'))
                                  .arg(video ? QStringLiteral("avi") : QStringLiteral("jpg"));
    // Record 42 of 2004 is normally stored as +:\2004\IMG_00042.jpg. With the folder moved on to
    // 2005 the name has no 2004 in it, so InStr returns 0 and the differences query lists the
    // record.
    const QString stored = QStringLiteral("+:\\%1\\%2").arg(folderYear).arg(shortName);

    // None to four names, drawn separately, so the same name may appear twice. They are joined by
    // single spaces, which is what the search patterns for a whole person name rely on; an empty
    // list is stored as Null.
    QStringList persons;
    const int personCount = std::uniform_int_distribution<int>(0, 4)(rng);
    for (int i = 0; i < personCount; ++i)
        persons << QString::fromUtf8(pick(rng, kPersons));

    // The second chance is drawn when the first fails, so about 10 % of the records get a
    // formatted comment, 4.5 % (5 % of the other 90 %) a single plain word, and the remaining 85.5
    // % keep Null.
    QString comment = QStringLiteral("Null");
    if (chance(10)) {
        QStringList words;
        for (int i = 0; i < 8; ++i)
            words << QString::fromUtf8(pick(rng, kCommentWords));
        // Wraps the eight words in RTF markup, so that a search in the comment column has to read
        // past control words as well as text.
        comment =
            jetText(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") +
                    words.join(QLatin1Char(' ')) + QStringLiteral("\\par}"));
    } else if (chance(5)) {
        comment = jetText(QString::fromUtf8(pick(rng, kCommentWords)));
    }
    // At most 364 days after 1 January, so the date stays in the record's year: 31 December at the
    // latest, or 30 December in a leap year such as 2004.
    const QDate date = QDate(year, 1, 1).addDays(std::uniform_int_distribution<int>(0, 364)(rng));
    const QString situation =
        chance(2) ? QStringLiteral("Null") : jetText(QString::fromUtf8(pick(rng, kSituations)));
    // Photos and videos have separate codes, so the exact comparisons SWF = 'F' and SWF = 'SW'
    // find photos and leave the videos out.
    const char* const colours[] = {"F", "SW"};
    const char* const videoColours[] = {"FV", "SV"};
    // Each arg() call fills the lowest placeholders still open, so the order of the calls must
    // follow the numbers. The call with seven texts fills %3 to %9 in one pass, from situation to
    // comment. The date stands between # signs with the month first: 3/1/2004 is 1 March.
    return QStringLiteral("INSERT INTO Vadud (Merker, Jahr, Situation, Ort, Land, Personen, "
                          "Dateiname, SWF, Kommentar, DateinameKurz, DDatum, BreitePixel, "
                          "HoehePixel) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, #%11#, "
                          "%12, %13)")
        .arg(chance(5) ? QStringLiteral("True") : QStringLiteral("False"))
        .arg(year)
        .arg(situation, jetText(QString::fromUtf8(pick(rng, kPlaces))),
             jetText(QString::fromUtf8(pick(rng, kCountries))),
             persons.isEmpty() ? QStringLiteral("Null") : jetText(persons.join(QLatin1Char(' '))),
             jetText(stored),
             jetText(QLatin1String(video ? pick(rng, videoColours) : pick(rng, colours))), comment)
        .arg(jetText(shortName), date.toString(QStringLiteral("M/d/yyyy")))
        .arg(video ? 640 : 3072)
        .arg(video ? 480 : 2048);
}

// Creates the album's tables first and then fills them through the engine's own INSERT path. It
// expects that no album exists at path; main() checks that before calling.
void generate(const QString& path, int records) {
    albumdb::createAlbumDatabase(path, 0);
    auto db = jet::Database::open(path);
    // The seed is fixed, so the same build makes the same album for the same number of records,
    // and results of different runs can be compared.
    std::mt19937 rng(20040301);
    // One transaction around the whole load. Without it each INSERT would be a transaction of its
    // own with its own commit, which makes loading 100,000 rows many times slower.
    db->beginTrans();
    for (int n = 1; n <= records; ++n)
        db->execute(record(rng, n));
    db->commitTrans();
    // As the program's first start leaves it: with the statistics by which
    // SQLite chooses its indexes.
    albumdb::ensureAlbumIndexes(*db, 0);
    db->close();
}

// --- Measuring ------------------------------------------------------------

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Returns milliseconds with their fraction: 2,500,000 ns gives 2.5. Objects created inside body
// are destroyed inside it too, so closing a recordset or connection is part of the time.
double timed(const std::function<void()>& body) {
    QElapsedTimer t;
    t.start();
    body();
    return double(t.nsecsElapsed()) / 1e6;
}

// One search in both dialects. The two texts must select the same rows; main() compares their
// counts and prints a "!!" line when they differ.
struct Query {
    const char* name;
    QString jet;    // as the search builds it
    QString sqlite; // the same written by hand for SQLite
};

// A connection as someone writing for SQLite directly would open it: the
// text collation and Like of the columns registered, nothing else.
jet::SqliteConnection rawOpen(const QString& path) {
    try {
        jet::SqliteConnection db(path, SQLITE_OPEN_READWRITE);
        // Needed for more than Like: rawListStatement() names the jet_text collation, and main()
        // also runs the engine's translated statements on such a connection. SQLite would refuse a
        // statement with an unknown collation or function.
        jet::registerJetFunctions(db.get(), jet::Dialect::Ado);
        return db;
    } catch (const jet::JetError& e) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(e.description()));
        std::exit(1);
    }
}

// Prepares, steps to the first row and reads its columns; or, with all, steps
// through every row. Returns the rows stepped.
long rawRun(const jet::SqliteConnection& db, const QString& sql, bool all) {
    try {
        jet::Statement stmt(db.get(), sql);
        long rows = 0;
        while (stmt.step()) {
            ++rows;
            if (!all) {
                // SQLite delivers column values on request. Asking for each one as text makes the
                // first-row time include fetching the values, as the engine side does with
                // rs.value().
                for (int i = 0; i < stmt.columnCount(); ++i)
                    sqlite3_column_text(stmt.get(), i);
                break;
            }
        }
        return rows;
    } catch (const jet::JetError& e) {
        std::fprintf(stderr, "%s\n  %s\n", qPrintable(e.description()), qPrintable(sql));
        std::exit(1);
    }
}

// Runs statements written for SQLite on the album (trying an index, say).
void runSetup(const QString& path, const QStringList& statements) {
    const jet::SqliteConnection db = rawOpen(path);
    for (const QString& sql : statements) {
        try {
            db.run(sql.toUtf8().constData());
        } catch (const jet::JetError& e) {
            std::fprintf(stderr, "%s\n  %s\n", qPrintable(e.description()), qPrintable(sql));
            std::exit(1);
        }
    }
}

QString adoConnectionString(const QString& path) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;"
                          "Persist Security Info=False")
        .arg(path);
}

// One criteria list as the search form reads it: a recordset on the
// statement, walked from the first row to the last.
long readList(jet::Connection& ado, const QString& statement) {
    jet::Recordset rs(ado.database(), statement, jet::RecordsetType::Dynaset);
    long values = 0;
    while (!rs.isEOF()) {
        if (!rs.value(0).isNull())
            ++values;
        rs.MoveNext();
    }
    return values;
}

// The same list written by hand for SQLite, with the condition written as
// the album's index for the list has it.
QString rawListStatement(album::CriteriaList list, const albumdb::AlbumNames& names) {
    const QString column = album::criteriaStatement(list, names).section(QLatin1Char(' '), 2, 2);
    const QString plain = column.section(QLatin1Char('.'), 1);
    QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(plain, names.table());
    if (list != album::CriteriaList::Jahr)
        sql += QStringLiteral(" WHERE NOT %1 = '' COLLATE jet_text").arg(plain);
    return sql + QStringLiteral(" ORDER BY ") + plain;
}

// Two decimals below 10 and one from there on: 9.876 prints as 9.88, and 12.34 as 12.3. The number
// alone is returned, so main() can also use it for seconds.
QString ms(double v) {
    return QString::number(v, 'f', v < 10 ? 2 : 1);
}

// The engine's share: in per cent, or, where SQLite needs less than a
// millisecond, in milliseconds (what the engine adds to a search answered at
// once from an index is its fixed work: planning the recordset, reading the
// first keys and rows).
QString percent(double layer, double raw) {
    if (raw < 1.0)
        return QStringLiteral("%1%2 ms").arg(layer >= raw ? "+" : "").arg(layer - raw, 0, 'f', 2);
    return QStringLiteral("%1 %").arg((layer - raw) / raw * 100, 0, 'f', 0);
}

// 30 ms against 20 ms gives 1.50. A raw time of zero gives a dash instead of a division by zero.
QString ratio(double layer, double raw) {
    return raw > 0 ? QString::number(layer / raw, 'f', 2) : QStringLiteral("-");
}

// Fills up to the width but does not cut: a longer text stays whole and pushes the rest of its
// line to the right. Query names should therefore stay below 40 characters.
QString pad(const QString& s, int width) {
    return s.leftJustified(width, QLatin1Char(' '), false);
}
QString rpad(const QString& s, int width) {
    return s.rightJustified(width, QLatin1Char(' '), false);
}

} // namespace

// Runs the sections one after another, each with its own table. The compaction comes last because
// it replaces the album file that the sections before it read.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int records = 100000;
    int repetitions = 15;
    QString folder;
    QStringList setup;
    int compactions = 3;
    bench::Options options(QStringLiteral(
        "Measures the album engine against SQLite on a generated album: the search statements, "
        "the criteria lists and the start-up's work on the album."));
    options.addRecords(records);
    options.addRepetitions(repetitions);
    options.addFolder(QStringLiteral("the album"), folder);
    options.addTexts(QStringLiteral("setup"), QStringLiteral("SQL"),
                     QStringLiteral("run a statement for SQLite (with the engine's collation) on "
                                    "the album before measuring; any number of times"),
                     setup);
    options.addNumber(QStringLiteral("compactions"), QStringLiteral("N"),
                      QStringLiteral("rounds of the exit's compaction against VACUUM INTO (the "
                                     "album is replaced by its compacted copy); 0: none"),
                      compactions, 0);
    // Options are registered before this call and their variables read after it; the compaction
    // flag and the folder below depend on what the command line set.
    options.parse(app.arguments());
    const bool compaction = compactions > 0;
    // Declared outside the try block, so on a normal return it is destroyed after the connections
    // opened inside the block, and the album in it is no longer in use when the folder is removed.
    QTemporaryDir temporary;
    if (folder.isEmpty())
        folder = temporary.path();
    const QString path = QDir(folder).filePath(QStringLiteral("vadud.mdb"));

    try {
        // An album already in the folder is kept, and the number of records asked for then has no
        // effect; the row counts in the tables show its real contents.
        if (!QFileInfo::exists(path)) {
            out << "Generating " << records << " records ... " << Qt::flush;
            const double t = timed([&] { generate(path, records); });
            out << ms(t / 1000) << " s through the engine\n";
        }
        if (!setup.isEmpty()) {
            const double t = timed([&] { runSetup(path, setup); });
            out << "Set-up statements: " << ms(t) << " ms\n";
        }
        out << "Album: " << QFileInfo(path).size() / 1024 << " KiB, " << repetitions
            << " repetitions, medians in ms\n\n";

        // When changing a query, change both forms. And binds more tightly than Or in both
        // dialects, so the second query means (2004 and birthday) or (Italy and code F and Ina).
        // The Jet form writes texts in double quotes and dates as #3/1/2004#; the SQLite form
        // compares the same day as '2004-03-01'.
        const QList<Query> queries = {
            {"all criteria any", "Select * from Vadud  where Jahr >= 0 ORDER BY Jahr,Dateiname ASC",
             "SELECT * FROM Vadud WHERE Jahr >= 0 ORDER BY Jahr, Dateiname"},
            {"year, situation, country, code, person",
             R"(Select * from Vadud where Jahr = 2004 And  Situation Like "%GEBURTSTAG%" Or  )"
             R"(Land Like "%ITALIEN%" And  SWF = 'F' And  (Personen Like "% INA %" Or  )"
             R"(Personen Like "INA %" OR  Personen = "INA" OR  Personen Like "% INA") ORDER )"
             R"(BY Jahr,Dateiname ASC)",
             "SELECT * FROM Vadud WHERE Jahr = 2004 AND Situation LIKE '%GEBURTSTAG%' OR Land "
             "LIKE '%ITALIEN%' AND SWF = 'F' AND (Personen LIKE '% INA %' OR Personen LIKE 'INA "
             "%' OR Personen = 'INA' OR Personen LIKE '% INA') ORDER BY Jahr, Dateiname"},
            {"range, Null, persons, dates, term",
             R"(Select * from Vadud where Jahr between 1990 And 1998 Or  (Situation Is Null OR )"
             R"(Situation = "") And  (Personen Like "%Ina%" And  Personen Like "%Tom%" Or  )"
             R"(Personen Like "%Eva%") AND (DDatum>=#3/1/2004# And DDatum<=#3/31/2004#) AND  )"
             R"((Situation Like "%strand%" OR  Ort Like "%strand%" OR  Land Like "%strand%" OR  )"
             R"(Personen Like "%strand%" OR  Dateiname Like "%strand%" OR  Kommentar Like )"
             R"("%strand%") ORDER BY DateinameKurz ASC)",
             "SELECT * FROM Vadud WHERE Jahr BETWEEN 1990 AND 1998 OR (Situation IS NULL OR "
             "Situation = '') AND (Personen LIKE '%Ina%' AND Personen LIKE '%Tom%' OR Personen "
             "LIKE '%Eva%') AND (DDatum >= '2004-03-01' AND DDatum <= '2004-03-31') AND "
             "(Situation LIKE '%strand%' OR Ort LIKE '%strand%' OR Land LIKE '%strand%' OR "
             "Personen LIKE '%strand%' OR Dateiname LIKE '%strand%' OR Kommentar LIKE "
             "'%strand%') ORDER BY DateinameKurz"},
            {"any year or a place",
             R"(Select * from Vadud  where Jahr >= 0 Or  Ort Like "%ROM%" ORDER BY Jahr,Dateiname ASC)",
             "SELECT * FROM Vadud WHERE Jahr >= 0 OR Ort LIKE '%ROM%' ORDER BY Jahr, Dateiname"},
            {"year above, colour code",
             "Select * from Vadud where Jahr > 2000 And  SWF = 'SW' ORDER BY Jahr,Dateiname ASC",
             "SELECT * FROM Vadud WHERE Jahr > 2000 AND SWF = 'SW' ORDER BY Jahr, Dateiname"},
            // Further forms the search builds, with the default "Und".
            {"a year and a place",
             R"(Select * from Vadud where Jahr = 2004 And  Ort Like "%ROM%" ORDER BY Jahr,Dateiname ASC)",
             "SELECT * FROM Vadud WHERE Jahr = 2004 AND Ort LIKE '%ROM%' ORDER BY Jahr, Dateiname"},
            {"any year and a person",
             R"(Select * from Vadud  where Jahr >= 0 And  Personen Like "%INA%" ORDER BY )"
             R"(Jahr,Dateiname ASC)",
             "SELECT * FROM Vadud WHERE Jahr >= 0 AND Personen LIKE '%INA%' ORDER BY Jahr, "
             "Dateiname"},
            {"any year and a term in every field",
             R"(Select * from Vadud  where Jahr >= 0 AND  (Situation Like "%Oma%" OR  Ort Like )"
             R"("%Oma%" OR  Land Like "%Oma%" OR  Personen Like "%Oma%" OR  Dateiname Like )"
             R"("%Oma%" OR  Kommentar Like "%Oma%") ORDER BY Jahr,Dateiname ASC)",
             "SELECT * FROM Vadud WHERE Jahr >= 0 AND (Situation LIKE '%Oma%' OR Ort LIKE "
             "'%Oma%' OR Land LIKE '%Oma%' OR Personen LIKE '%Oma%' OR Dateiname LIKE '%Oma%' OR "
             "Kommentar LIKE '%Oma%') ORDER BY Jahr, Dateiname"},
            {"differences of year and file name",
             "SELECT Vadud.* From Vadud WHERE InStr(1, Dateiname,Jahr) = 0 ORDER BY "
             "Jahr,Dateiname ASC;",
             "SELECT * FROM Vadud WHERE instr(Dateiname, Jahr) = 0 ORDER BY Jahr, Dateiname"},
        };

        // Both connections stay open through the whole query loop, so opening the album is not
        // part of the search times; opening is measured in sections of its own further down.
        jet::Connection ado;
        ado.open(adoConnectionString(path));
        jet::SqliteConnection raw = rawOpen(path);

        out << pad("search", 40) << rpad("rows", 7) << " | " << rpad("layer", 8)
            << rpad("sqlite", 8) << rpad("overhead", 10) << " | " << rpad("layer", 8)
            << rpad("sqlite", 8) << rpad("overhead", 10) << "\n";
        out << pad("", 40) << rpad("", 7) << " | " << pad("  first row (open + row 1)", 26) << " | "
            << pad("  full count (MoveLast)", 26) << "\n";
        // The sums repeat the column widths: 40 for the name, 7 for the rows, 3 for each " | " and
        // 26 for a group of 8 + 8 + 10. A changed column width has to be changed here as well.
        out << QString(40 + 7 + 3 + 26 + 3 + 26, QLatin1Char('-')) << "\n";

        // Medians in milliseconds, collected during the query loop and printed afterwards as a
        // second table, so that the main table is not interrupted.
        struct Breakdown {
            QString name;
            double translate, first, count;
        };
        QList<Breakdown> breakdown;
        for (const Query& q : queries) {
            // Where the engine's time goes: translating the statement, and
            // SQLite running the engine's translation instead of the
            // hand-written query (the Jet functions and collations it calls).
            std::vector<double> translate, translatedFirst, translatedCount;
            // Translated once outside the timing, so the two runs of this text measure SQLite
            // alone. The translation inside the loop is timed separately and its result dropped.
            const QString translated = jet::translate(q.jet, jet::Dialect::Ado).sql;
            // The bound is inclusive because round 0 is not recorded: 15 repetitions make 16
            // rounds and 15 values for the median.
            for (int r = 0; r <= repetitions; ++r) {
                const double t = timed([&] { jet::translate(q.jet, jet::Dialect::Ado); });
                const double f = timed([&] { rawRun(raw, translated, false); });
                const double c = timed([&] { rawRun(raw, translated, true); });
                if (r > 0) {
                    translate.push_back(t);
                    translatedFirst.push_back(f);
                    translatedCount.push_back(c);
                }
            }
            breakdown.append({QString::fromUtf8(q.name), median(translate), median(translatedFirst),
                              median(translatedCount)});

            std::vector<double> layerFirst, rawFirst, layerCount, rawCount;
            long layerRows = 0, rawRows = 0;
            for (int r = 0; r <= repetitions; ++r) {
                // The first round warms the caches and is not counted.
                const double lf = timed([&] {
                    // A new recordset for each measurement, so opening it counts towards the first
                    // row. Reading all fields matches what rawRun() does with the first row.
                    jet::Recordset rs(ado.database(), q.jet, jet::RecordsetType::Dynaset);
                    if (!rs.isEOF()) {
                        for (int i = 0; i < rs.fieldCount(); ++i)
                            rs.value(i);
                    }
                });
                const double rf = timed([&] { rawRun(raw, q.sqlite, false); });
                const double lc = timed([&] {
                    jet::Recordset rs(ado.database(), q.jet, jet::RecordsetType::Dynaset);
                    if (!rs.isEOF())
                        rs.MoveLast();
                    // RecordCount is read after MoveLast has gone to the end, so that it covers
                    // the whole result. BOF and EOF together mean an empty result, which is
                    // counted as 0 without asking.
                    layerRows = rs.isBOF() && rs.isEOF() ? 0 : rs.RecordCount();
                });
                const double rc = timed([&] { rawRows = rawRun(raw, q.sqlite, true); });
                if (r > 0) {
                    layerFirst.push_back(lf);
                    rawFirst.push_back(rf);
                    layerCount.push_back(lc);
                    rawCount.push_back(rc);
                }
            }
            // Compares the counts of the last round. A difference is reported and the run goes on;
            // the times of that query then compare unequal work.
            if (layerRows != rawRows)
                out << "!! " << q.name << ": the engine found " << layerRows
                    << " rows, the hand-written query " << rawRows << "\n";
            const double lf = median(layerFirst), rf = median(rawFirst);
            const double lc = median(layerCount), rc = median(rawCount);
            out << pad(QString::fromUtf8(q.name), 40) << rpad(QString::number(layerRows), 7)
                << " | " << rpad(ms(lf), 8) << rpad(ms(rf), 8) << rpad(percent(lf, rf), 10) << " | "
                << rpad(ms(lc), 8) << rpad(ms(rc), 8) << rpad(percent(lc, rc), 10) << "\n";
        }
        // The sections below open connections of their own, and by the time the compaction
        // replaces the file, none opened here is still in use.
        ado.close();
        raw.close();

        out << "\nWhere the time goes: translating the statement, and SQLite running the "
               "engine's translation\n";
        out << pad("search", 40) << rpad("translate", 10) << rpad("first row", 11)
            << rpad("full count", 12) << "\n";
        out << QString(40 + 10 + 11 + 12, QLatin1Char('-')) << "\n";
        for (const Breakdown& b : breakdown)
            out << pad(b.name, 40) << rpad(ms(b.translate), 10) << rpad(ms(b.first), 11)
                << rpad(ms(b.count), 12) << "\n";

        // A search as the user meets it: from its start (the recordset
        // opened as the search opens it) to its first row read, and on the
        // same recordset to its last row read, against SQLite stepping the
        // hand-written query to its first row and on to its last.
        out << "\nA search from its start: to the first row, and on to the last row (one "
               "recordset)\n";
        out << pad("search", 40) << rpad("layer", 8) << rpad("sqlite", 8) << rpad("ratio", 7)
            << " | " << rpad("layer", 8) << rpad("sqlite", 8) << rpad("ratio", 7) << "\n";
        out << pad("", 40) << pad("  start -> first row", 23) << " | "
            << pad("  start -> last row", 23) << "\n";
        out << QString(40 + 23 + 3 + 23, QLatin1Char('-')) << "\n";
        {
            jet::Connection c;
            c.open(adoConnectionString(path));
            const jet::SqliteConnection db = rawOpen(path);
            auto readRow = [](jet::Recordset& rs) {
                for (int i = 0; i < rs.fieldCount(); ++i)
                    rs.value(i);
            };
            for (const Query& q : queries) {
                std::vector<double> layerFirst, layerLast, rawFirst, rawLast;
                for (int r = 0; r <= repetitions; ++r) {
                    QElapsedTimer t;
                    // All four values are read from a running clock, so the time to the last row
                    // includes the time to the first: 3 ms to the first row and 40 ms more to the
                    // last are reported as 3 and 43.
                    double lf = 0, ll = 0, rf = 0, rl = 0;
                    t.start();
                    {
                        jet::Recordset rs(c.database(), q.jet, jet::RecordsetType::Dynaset);
                        if (!rs.isEOF())
                            readRow(rs);
                        lf = double(t.nsecsElapsed()) / 1e6;
                        if (!rs.isEOF()) {
                            rs.MoveLast();
                            readRow(rs);
                        }
                        // Read before the recordset goes out of scope, so closing it is not
                        // counted here, unlike in the sections that use timed().
                        ll = double(t.nsecsElapsed()) / 1e6;
                    }
                    // Restarted after the recordset is gone, so that closing it is not charged to
                    // SQLite.
                    t.restart();
                    {
                        jet::Statement stmt(db.get(), q.sqlite);
                        bool any = stmt.step();
                        for (int i = 0; any && i < stmt.columnCount(); ++i)
                            sqlite3_column_text(stmt.get(), i);
                        rf = double(t.nsecsElapsed()) / 1e6;
                        // The any test guards an empty result: stepping a finished statement again
                        // would make SQLite start the query over. The body is empty because
                        // stepping itself is the work being measured.
                        while (any && stmt.step()) {
                        }
                        rl = double(t.nsecsElapsed()) / 1e6;
                    }
                    if (r > 0) {
                        layerFirst.push_back(lf);
                        layerLast.push_back(ll);
                        rawFirst.push_back(rf);
                        rawLast.push_back(rl);
                    }
                }
                const double lf = median(layerFirst), rf = median(rawFirst);
                const double ll = median(layerLast), rl = median(rawLast);
                out << pad(QString::fromUtf8(q.name), 40) << rpad(ms(lf), 8) << rpad(ms(rf), 8)
                    << rpad(ratio(lf, rf), 7) << " | " << rpad(ms(ll), 8) << rpad(ms(rl), 8)
                    << rpad(ratio(ll, rl), 7) << "\n";
            }
            c.close();
        }

        // The start of the main program: open the album, open the set-up's
        // recordset on the album table and move to its last record.
        std::vector<double> layerStart, rawStart;
        long counted = 0;
        for (int r = 0; r <= repetitions; ++r) {
            // Includes opening and closing the connection on both sides. The engine side has to
            // reach the last record to count, whereas SQLite answers count(*) with a single row.
            const double l = timed([&] {
                jet::Connection c;
                c.open(
                    QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;").arg(path));
                jet::Recordset rs(c.database(), QStringLiteral("Select * FROM Vadud"),
                                  jet::RecordsetType::Dynaset);
                rs.MoveLast();
                counted = rs.RecordCount();
            });
            const double s = timed([&] {
                const jet::SqliteConnection db = rawOpen(path);
                rawRun(db, QStringLiteral("SELECT count(*) FROM Vadud"), false);
            });
            if (r > 0) {
                layerStart.push_back(l);
                rawStart.push_back(s);
            }
        }
        const double l = median(layerStart), s = median(rawStart);
        out << "\n"
            << pad("open the album and count its records", 40) << rpad(QString::number(counted), 7)
            << " | " << rpad(ms(l), 8) << rpad(ms(s), 8) << rpad(percent(l, s), 10) << "\n";

        // The search form's lists: each read as the form reads it, against
        // SQLite reading the same distinct values.
        const albumdb::AlbumNames names(0);
        // Runs parallel to listNames: the loop below uses k for both and has the number 6 written
        // out, so a new list needs a change in all three places.
        const album::CriteriaList lists[] = {
            album::CriteriaList::Jahr, album::CriteriaList::Situation,
            album::CriteriaList::Ort,  album::CriteriaList::Land,
            album::CriteriaList::SWF,  album::CriteriaList::Personen};
        const char* const listNames[] = {"year",    "situation",   "place",
                                         "country", "colour code", "persons"};
        out << "\n"
            << pad("criteria list", 40) << rpad("values", 7) << " | " << rpad("layer", 8)
            << rpad("sqlite", 8) << rpad("overhead", 10) << "\n";
        out << QString(40 + 7 + 3 + 26, QLatin1Char('-')) << "\n";
        {
            jet::Connection c;
            c.open(adoConnectionString(path));
            jet::SqliteConnection db = rawOpen(path);
            for (int k = 0; k < 6; ++k) {
                const QString statement = album::criteriaStatement(lists[k], names);
                const QString rawStatement = rawListStatement(lists[k], names);
                std::vector<double> layer, rawTimes;
                // Set inside the timed calls, so after the loop they hold the counts of the last
                // round, which are then compared.
                long values = 0, rawValues = 0;
                for (int r = 0; r <= repetitions; ++r) {
                    const double lt = timed([&] { values = readList(c, statement); });
                    const double rt = timed([&] { rawValues = rawRun(db, rawStatement, true); });
                    if (r > 0) {
                        layer.push_back(lt);
                        rawTimes.push_back(rt);
                    }
                }
                if (values != rawValues)
                    out << "!! " << listNames[k] << ": the engine read " << values
                        << " values, the hand-written query " << rawValues << "\n";
                const double lt = median(layer), rt = median(rawTimes);
                out << pad(QString::fromUtf8(listNames[k]), 40) << rpad(QString::number(values), 7)
                    << " | " << rpad(ms(lt), 8) << rpad(ms(rt), 8) << rpad(percent(lt, rt), 10)
                    << "\n";
            }
            db.close();
            c.close();
        }

        // The search form's start as far as the album goes, as the start-up
        // does it: open it through both connections, the set-up recordset on
        // its first record, the file-name check's one pass on a thread of its
        // own while the six criteria lists are read (and sorted for their
        // boxes) and the user-defined columns, then its answer.
        std::vector<double> listsTimes, startupTimes;
        for (int r = 0; r <= repetitions; ++r) {
            const double lt = timed([&] {
                jet::Connection c;
                c.open(adoConnectionString(path));
                album::readCriteriaLists(c, names);
            });
            const double st = timed([&] {
                jet::Connection c;
                c.open(adoConnectionString(path));
                auto dao = jet::Database::open(path);
                // Kept open while the lists are read, as a further recordset on the same
                // connection.
                std::unique_ptr<jet::Recordset> rs = std::make_unique<jet::Recordset>(
                    c.database(), QStringLiteral("Select * FROM Vadud"),
                    jet::RecordsetType::Dynaset);
                rs->MoveFirst();
                // Declared after the database it is given, so it is destroyed first. It is started
                // before the lists are read so that both can overlap.
                jet::BackgroundRowCheck namesCheck(
                    *dao, album::DatabaseStartup::disagreeingNamesStatement(0));
                // Hides the outer array of the same name; here it holds the values read. The
                // sorted entries are dropped, since only the time for making them is wanted.
                const album::CriteriaLists lists = album::readCriteriaLists(c, names);
                for (const QStringList* list : {&lists.TJahr, &lists.TSituation, &lists.TOrt,
                                                &lists.TLand, &lists.TSWF, &lists.TPersonen})
                    album::sortedCriteriaEntries(*list);
                album::readUserDefinedColumns(*dao, names);
                // Asked last, so any part of the check that outlasts the reading of the lists
                // still counts towards the start-up time.
                namesCheck.hasRow();
            });
            if (r > 0) {
                listsTimes.push_back(lt);
                startupTimes.push_back(st);
            }
        }
        out << "\n"
            << pad("open the album and fill the six lists", 40) << rpad("", 7) << " | "
            << rpad(ms(median(listsTimes)), 8) << "\n";
        out << pad("the search form's start (album work)", 40) << rpad("", 7) << " | "
            << rpad(ms(median(startupTimes)), 8) << "\n";

        // The exit's compaction (copy, check, sync, rename into place)
        // against SQLite's VACUUM INTO alone, taken in turns; and the exit
        // of a run that wrote nothing to an album without free pages.
        if (compaction) {
            std::vector<double> exitTimes, vacuumTimes, unchangedTimes;
            const QString copy = QDir(folder).filePath(QStringLiteral("vacuum-into.mdb"));
            // Receives the folder rather than the file's path, while the other steps of this
            // section work with the path itself.
            const albumdb::AlbumCompaction albumCompaction(folder);
            // Round 0 also matters for the contents: once its compaction has replaced the album,
            // the counted rounds start from an album that is already compact.
            for (int r = 0; r <= compactions; ++r) {
                // VACUUM INTO refuses a target file that already has contents, so a copy left by
                // an interrupted run must go first. The second removal below cleans up after this
                // round.
                QFile::remove(copy);
                const double v = timed([&] {
                    const jet::SqliteConnection db = rawOpen(path);
                    // The target is bound as a parameter, so a quote character in the folder's
                    // name needs no escaping.
                    jet::Statement vacuum(db.get(), QStringLiteral("VACUUM INTO ?1"), {copy});
                    vacuum.run();
                });
                QFile::remove(copy);
                const double e = timed([&] {
                    if (!albumCompaction.compact(false))
                        out << "!! the exit's compaction did not replace the album\n";
                });
                // Must be taken after the compaction and before the next call. It marks the state
                // of the freshly compacted album, so the call with this mark should find nothing
                // written since and return false.
                const jet::WriteMark mark = jet::writeMark(path);
                const double u = timed([&] {
                    if (albumCompaction.compact(false, mark))
                        out << "!! an unchanged compact album was compacted\n";
                });
                if (r > 0) {
                    vacuumTimes.push_back(v);
                    exitTimes.push_back(e);
                    unchangedTimes.push_back(u);
                }
            }
            const double e = median(exitTimes), v = median(vacuumTimes);
            // The ratio shows what copying, checking and renaming cost beyond the bare VACUUM
            // INTO: 300 ms against 200 ms prints 1.50.
            out << "\n"
                << pad("the exit's compaction", 40) << rpad("", 7) << " | " << rpad(ms(e), 8)
                << rpad(ms(v), 8) << rpad(ratio(e, v), 7) << "  (VACUUM INTO alone)\n";
            out << pad("the exit, nothing written, no free pages", 40) << rpad("", 7) << " | "
                << rpad(ms(median(unchangedTimes)), 8) << "\n";
        }

        // Printed as a yardstick for the reader. The program does not test its figures against
        // these goals, and neither a missed goal nor a "!!" line changes the exit code.
        out << "\nGoals: at most 30 % over SQLite, first row of a search within 50 ms, "
               "open and count within 100 ms, the search form usable within 1 s.\n";
    } catch (const jet::JetError& e) {
        // Reached by engine errors from generating the album or from the engine side of a
        // measurement. Errors in rawOpen(), rawRun() and runSetup() are handled there and end the
        // program directly.
        std::fprintf(stderr, "engine error %ld: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
