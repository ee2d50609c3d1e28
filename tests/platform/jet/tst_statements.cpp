// Every statement the programs run against an album, run through the engine
// the way the program runs it, on a small album, checked for the effect the
// program relies on.
//
// One row per statement. A row names the album it starts from, how the
// program runs the statement (DAO execute, DAO or ADO recordset, a DAO find
// on an open recordset), the statements that have run before it in the same
// procedure, and what must hold afterwards: the error the program branches
// on, the rows a recordset delivers, or the answer of a query after an action.
//
// Rows are written for a German album; a row added with addBoth() also runs
// on an English album with every table and column name taken from the
// catalogue's English rows, as the programs build their statements.

#include "albumdb/albumschema.h"
#include "catalogue/textkatalog.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "jet/sqltranslate.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The numeric value of a fixture doubles as the key into the test's template albums and as the
// number in the template's file name, so two fixtures must not share a value.
enum class Fixture {
    German,
    English,
    GermanBeforeMarker, // an album made before the marker column existed
};

// How the program runs the statement.
enum class Run {
    // The one kind that records the number of affected rows; for the others that number stays at
    // -1, so a row that sets `affected` has to run this way.
    DaoExecute,
    DaoDynaset,     // DAO OpenRecordset with default options, a data control
    DaoSnapshot,    // a read-only lookup
    // Read in a single pass, without the jump to the last record, so the RecordCount comparison is
    // skipped for these rows.
    DaoForwardOnly, // forward-only recordset on a table's name
    DaoTable,       // table recordset on a table's name
    // Each match is collected in the order of `source`, which makes the expected value depend on
    // the ORDER BY of that recordset as well as on the criteria.
    DaoFind,        // FindFirst, then FindNext, with the statement as criteria on `source`
    AdoDynamic,     // ADO recordset, dynamic cursor (an action statement runs)
    AdoStatic,      // ADO recordset, static cursor
};

// What must hold after the statement. The probe is one of:
//   "rows"          the number of rows of the statement's recordset
//   "fields"        the statement's recordset fields as name:type[:size]
//   "<field>"       the values of that field, row by row; "~<field>" compares
//                   them without case (names that differ only in case tie in
//                   a sort, so either may come first)
//   "table:<name>"  the table's fields as name:type[:size], or <missing>
//   "tables"        every table of the album, sorted
//   "SELECT ..."    the first column of that query, run afterwards through DAO
// Values are joined with "|"; Null reads <null>, the empty text <empty>. A
// result in braces is compared without regard to row order.
struct Expect {
    QString probe;
    QString result;
};

// Zero already means that no error is expected, so this needs a value of its own. It is used where
// the statement has to fail but the number is not checked; statement() tests for it before it
// compares error numbers.
constexpr long AnyError = -1;

// The rows are written with designated initializers, which C++ accepts only in declaration order.
// Moving a member here breaks the rows that name it, and a new member needs a default so that
// existing rows can leave it out.
struct Case {
    Fixture fixture = Fixture::German;
    Run run = Run::DaoDynaset;
    QString sql;
    QList<Expect> expect = {};
    QStringList before = {}; // run first, through DAO execute, each must succeed
    QString source = {};     // DaoFind: the recordset that is searched
    long error = 0;          // the JetError number expected, AnyError, or 0 for none
    int affected = -1;       // the rows DAO execute reports, -1: not checked
    // Ties the row to jet::isSingleSelect: the statement must count as a single SELECT exactly
    // when `error` is 0. Whatever that answer is, the statement is afterwards also run as `run`
    // says.
    bool testOpen = false;   // a search statement: the search test-opens it through DAO first
};

} // namespace

// The macro specializes a Qt template and therefore has to stand at global scope, which is why the
// unnamed namespace is closed before it and opened again after it. QTest needs the type registered
// to keep a Case in a data column.
Q_DECLARE_METATYPE(Case)

namespace {

// The German names of the album and their catalogue ids, to build the English
// form of a statement by name.
const int kNameIds[] = {2529, 2524, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030,
                        1031, 1032, 1106, 1107, 2525, 2527, 2528, 2523, 2526};

// Works on plain text, not on parsed SQL: a German name standing as a whole word inside a quoted
// value is replaced too. Matching is case-sensitive, so a name written in another case stays as it
// is. Statements, probes and expected results pass through the same function, which keeps them
// consistent with each other.
QString toEnglish(QString text) {
    static const auto names = [] {
        QList<std::pair<QRegularExpression, QString>> list;
        for (int id : kNameIds) {
            const QString german = Textkatalog::row(id);
            // The word boundaries keep a short name from being replaced inside a longer one. The
            // underscore counts as a word character, so the pattern for Vadud leaves
            // Vadud_ErsterTreffer alone but matches in Vadud.Dateiname, where the dot ends the
            // word. Escaping makes the catalogue text match literally.
            list.append({QRegularExpression(
                             QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(german))),
                         Textkatalog::row(id + Textkatalog::EnglishOffset)});
        }
        // The list is built on the first call and kept, so the patterns are compiled once although
        // each English row translates several texts.
        return list;
    }();
    // The pairs are applied one after the other to the same text, so an English name put in by an
    // earlier pair is seen by the later patterns. A new id in kNameIds must not have a German name
    // that equals the English name of an earlier one.
    for (const auto& [pattern, english] : names)
        text.replace(pattern, english);
    return text;
}

// Takes the case by value, so the German row of the caller stays unchanged. The expected error,
// the affected count and the way of running are carried over: both languages must behave alike.
Case inEnglish(Case c) {
    c.fixture = Fixture::English;
    c.sql = toEnglish(c.sql);
    c.source = toEnglish(c.source);
    for (QString& s : c.before)
        s = toEnglish(s);
    // Probe and result are both translated, because a probe may be a field name or a query, and a
    // result may be a list of field names such as Jahr:4.
    for (Expect& e : c.expect)
        e = {toEnglish(e.probe), toEnglish(e.result)};
    return c;
}

void add(const QString& tag, const Case& c) {
    QTest::newRow(qPrintable(tag)) << c;
}

// Use this only for statements whose names come from the catalogue. A row that tests a fixed
// German or English name, for instance that Vadud is missing from an English album, belongs in
// add(), since translation would turn it into a name that exists.
void addBoth(const QString& tag, const Case& c) {
    add(tag, c);
    add(tag + QStringLiteral(" [English]"), inEnglish(c));
}

// ---------------------------------------------------------------------------
// The fixture album: ten records covering letter case, umlauts, Null and the
// empty text, a name that differs from another only in case, an apostrophe
// and a double quote, marked records, and a user-defined column added after
// the first-match table was made.

const QString kUserColumn = QStringLiteral("Anlass der Aufnahme");

// Merker is left out because the album made before the marker column has no such field; the other
// fixtures put it in front. The thirteen names must stay in the order of the literals in each
// record of kRows.
const char* const kColumns =
    "Jahr, Situation, Ort, Land, Personen, Dateiname, SWF, Kommentar, "
    "DateinameKurz, DDatum, BreitePixel, HoehePixel, [Anlass der Aufnahme]";

struct FixtureRow {
    // Kept apart from `values` so that the same record can be inserted with or without a marker.
    // The text goes into the statement as a Jet literal.
    const char* merker;
    const char* values; // Jet literals of kColumns
};

// Many expected results are worked out from these ten records, so a change here reaches far. Two
// records deliberately disagree with their folder: urlaub.jpg has the year 2003 under 2004,
// DOPPELT.jpg has 2000 under 2001. The dates 3/1, 3/31 and 4/1/2004 test the ends of a range, and
// Martina and Sabrina contain "ina" without being the person Ina.
const FixtureRow kRows[] = {
    {"True", R"(2004, "Geburtstag", "Rom", "Italien", "Ina Tom", "+:\2004\geburtstag.jpg", "F", )"
             R"("{\rtf1\ansi Am Strand\par}", "geburtstag.jpg", #3/1/2004#, 1024, 768, "Feier")"},
    {"False", R"(2004, "geburtstag von Oma", "München", "Deutschland", "Martina", )"
              R"("+:\2004\oma.jpg", "SW", Null, "oma.jpg", #3/31/2004#, 800, 600, )"
              R"("""Runder"" Geburtstag")"},
    {"False", R"(1995, Null, "Rom", "ITALIEN", "Eva Ina", "+:\1995\strand.jpg", "F", Null, )"
              R"("Strand.jpg", #4/1/2004#, Null, Null, "")"},
    {"False", R"(1998, "", "Köln", "Deutschland", "Ina", "+:\1998\köln.avi", "FV", "Kölner Dom", )"
              R"("köln.avi", #7/4/1998#, 320, 240, Null)"},
    {"True", R"(2003, "Urlaub", "Bad Tölz", "Deutschland", "Tom Eva", "+:\2004\urlaub.jpg", "sw", )"
             R"(Null, "urlaub.jpg", #8/15/2003#, 640, 480, "Reise")"},
    {"False", R"(2001, "Fest ""Sommer""", "Paris", "Frankreich", "Ina Eva Tom", )"
              R"("+:\2001\doppelt.jpg", "SW", Null, "doppelt.jpg", #6/21/2001#, 1600, 1200, Null)"},
    {"False", R"(2000, "Fest", "Paris", "Frankreich", Null, "+:\2001\DOPPELT.jpg", "C", Null, )"
              R"("DOPPELT.jpg", #6/22/2001#, 1600, 1200, Null)"},
    {"False", R"(2002, "Ausflug", "Kairo", "Ägypten", "INA", "+:\2002\O'Brien.jpg", "BW", Null, )"
              R"("O'Brien.jpg", #1/10/2002#, 1024, 768, Null)"},
    {"False", R"(Null, "Sonstiges", "Rom", "Italien", Null, "+:\ohne_jahr.jpg", "F", Null, )"
              R"("ohne_jahr.jpg", Null, Null, Null, Null)"},
    {"False", R"(2005, "", "Ostsee", "Deutschland", "Sabrina Tom", "+:\2005\Strand_Ostsee.jpg", )"
              R"("F", Null, "Strand_Ostsee.jpg", #3/31/2004#, 2048, 1536, Null)"},
};

// Fourteen widths, one record each. The count is repeated as the affected rows of the deletion
// test and the sequence in kWidthValues, so all three have to change together.
const int kWidths[] = {600, 500, 1000, 1000, 1000, 3000, 3000, 500, 0, 0, 1000, 1000, 1000, 1500};

// Returns the statements that fill an album which albumdb::createAlbumDatabase has just made.
// Their order matters: columns exist before the inserts that name them, and Vadud is filled before
// the first-match table is copied from it.
QStringList fixtureStatements(Fixture fixture) {
    QStringList s;
    if (fixture == Fixture::GermanBeforeMarker) {
        // The freshly created table has the marker, so it is replaced by one without it. The
        // user-defined column is part of the CREATE here instead of being added later; it still
        // comes last, as in the other albums.
        s << "DROP TABLE Vadud"
          << "CREATE TABLE Vadud (Jahr LONG, Situation TEXT(255), Ort TEXT(255), Land TEXT(255), "
             "Personen TEXT(255), Dateiname TEXT(255), SWF TEXT(255), Kommentar MEMO, "
             "DateinameKurz TEXT(255), DDatum DATETIME, BreitePixel LONG, HoehePixel LONG, "
             "[Anlass der Aufnahme] TEXT(50))";
        for (const FixtureRow& row : kRows)
            s << QStringLiteral("INSERT INTO Vadud (%1) VALUES (%2)")
                     .arg(QLatin1String(kColumns), QString::fromUtf8(row.values));
    } else {
        // The column the maintenance program's dialog adds, after the
        // first-match table was made.
        s << "ALTER TABLE Vadud ADD COLUMN [" + kUserColumn + "] TEXT(50);";
        for (const FixtureRow& row : kRows)
            s << QStringLiteral("INSERT INTO Vadud (Merker, %1) VALUES (%2, %3)")
                     .arg(QLatin1String(kColumns), QLatin1String(row.merker),
                          QString::fromUtf8(row.values));
        // The columns are listed by name because Vadud has one column more than the first-match
        // table at this point, so a SELECT * would not fit. The year 2004 picks two records,
        // geburtstag.jpg and oma.jpg, which is the count the conversion test expects later.
        s << "INSERT INTO Vadud_ErsterTreffer SELECT Merker, Jahr, Situation, Ort, Land, "
             "Personen, Dateiname, SWF, Kommentar, DateinameKurz, DDatum, BreitePixel, "
             "HoehePixel FROM Vadud WHERE Jahr = 2004";
    }
    // The tests read these records back without ORDER BY and expect this sequence, so they must be
    // inserted in the order of kWidths.
    for (int width : kWidths)
        s << QStringLiteral("INSERT INTO SpaltenBreite (SpaltenBreite) VALUES (%1)").arg(width);
    // Left over from a run of the maintenance program's check for files
    // without a record.
    for (const char* name :
         {R"(+:\2004\GEBURTSTAG.JPG)", R"(+:\2006\neu.jpg)", R"(+:\mouse01.ico)"})
        s << QStringLiteral(R"(INSERT INTO Temp_Haken (Dateiname, Merker) VALUES ("%1", False))")
                 .arg(QLatin1String(name));
    // The list is written in German throughout and translated as a whole at the end, so the
    // English album holds the same records and every later count applies to both.
    if (fixture == Fixture::English) {
        for (QString& statement : s)
            statement = toEnglish(statement);
    }
    return s;
}

// ---------------------------------------------------------------------------
// Reading results.

QString text(const QVariant& v) {
    // Null has to be handled before the conversion to a string: an empty QVariant turns into an
    // empty string too, and the two cases could then no longer be told apart in an expected
    // result.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        // A date without a time of day is shown as the date alone.
        return t.time() == QTime(0, 0) ? t.date().toString(Qt::ISODate)
                                       : t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    const QString s = v.toString();
    // The placeholder keeps an empty text visible in a joined list, where it would otherwise be
    // nothing between two bars.
    return s.isEmpty() ? QStringLiteral("<empty>") : s;
}

// The size is given for text fields alone, so Ort reads Ort:10:255 while the memo field reads
// Kommentar:12 and the year Jahr:4. The numbers are the values of jet::FieldType.
QString fieldText(const jet::FieldDef& f) {
    QString s = f.name + QLatin1Char(':') + QString::number(f.type);
    if (f.type == jet::FieldType::Text)
        s += QLatin1Char(':') + QString::number(f.size);
    return s;
}

// The rows a recordset delivered, read completely so that it can be closed.
struct Rows {
    QStringList names;
    QList<jet::FieldDef> fields;
    // One list per record, in the order of `names`; column() relies on the position in `names`
    // being the position in each of these lists.
    QList<QVariantList> values;
    long recordCount = -1; // RecordCount after MoveLast, -1 when not taken

    // Copies the values of the record the recordset stands on and does not move it; the caller
    // positions it first.
    void take(const jet::Recordset& rs) {
        QVariantList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.value(i);
        values << row;
    }
    // Appends to the lists, so it must be called once per recordset. A second call would double
    // the names.
    void describe(const jet::Recordset& rs) {
        for (int i = 0; i < rs.fieldCount(); ++i) {
            names << rs.fieldName(i);
            fields << rs.fieldDef(i);
        }
    }
};

// Field names and types are read before any move, so an empty recordset still has its columns and
// can be probed by name. The result holds copies, and nothing in it refers to the recordset after
// the return.
Rows readAll(jet::Recordset& rs, bool forwardOnly) {
    Rows r;
    r.describe(rs);
    // BOF and EOF together mean that there are no records, and MoveLast would then raise an error.
    // In DAO, RecordCount is reliable only after the last record has been visited, so the count is
    // taken there and the position goes back to the start for the reading loop.
    if (!forwardOnly && !(rs.isBOF() && rs.isEOF())) {
        rs.MoveLast();
        r.recordCount = rs.RecordCount();
        rs.MoveFirst();
    }
    while (!rs.isEOF()) {
        r.take(rs);
        rs.MoveNext();
    }
    return r;
}

// Joins one column of the records, for example "Rom|Rom|Paris". Field names are compared without
// case, as Jet does. The name is taken by value because a leading tilde is cut off before the
// lookup.
QString column(const Rows& rows, QString name) {
    const bool fold = name.startsWith(QLatin1Char('~'));
    if (fold)
        name.remove(0, 1);
    int index = -1;
    for (int i = 0; i < rows.names.size(); ++i) {
        if (rows.names[i].compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    }
    // An unknown field is answered with a text instead of an error. The comparison then fails in
    // the usual way, and its message lists the fields that were there.
    if (index < 0)
        return QStringLiteral("<no field %1 among %2>")
            .arg(name, rows.names.join(QLatin1Char(',')));
    QStringList out;
    for (const QVariantList& row : rows.values)
        out << text(row.value(index));
    // Folding is applied to the joined text as a whole and not to the expected one, so the
    // expected value of a "~" probe has to be written in lower case already.
    const QString joined = out.join(QLatin1Char('|'));
    return fold ? joined.toCaseFolded() : joined;
}

// Asks for the table first because a missing one is a legitimate answer: the failed copy of the
// first-match table is checked by expecting <missing>.
QString tableText(const jet::Database& db, const QString& name) {
    if (!db.hasTable(name))
        return QStringLiteral("<missing>");
    QStringList out;
    for (const jet::FieldDef& f : db.tableDef(name).fields)
        out << fieldText(f);
    return out.join(QLatin1Char('|'));
}

QString tablesText(const jet::Database& db) {
    QStringList out;
    for (const jet::TableDef& t : db.tableDefs()) {
        // System tables are no part of the album, as DAO programs skip MSys*.
        if (!t.name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) &&
            !t.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            out << t.name;
    }
    // Sorted without case, so expected lists follow that order too: ErsterStart comes before
    // EVadud because r precedes v, whereas a comparison by character code would put the capital V
    // first.
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return out.join(QLatin1Char('|'));
}

// Returns the expected text ready for comparison and may rewrite `actual` on the way. With
// "{DOPPELT.jpg|urlaub.jpg}" the braces are cut off and both sides are split at the bars, sorted
// and joined again; without a leading brace both stay as they are. A value that itself contains a
// bar would be split as well.
QString sortedIfUnordered(const QString& expected, QString& actual) {
    if (!expected.startsWith(QLatin1Char('{')))
        return expected;
    auto sorted = [](const QString& s) {
        QStringList parts = s.split(QLatin1Char('|'));
        parts.sort();
        return parts.join(QLatin1Char('|'));
    };
    actual = sorted(actual);
    return sorted(expected.mid(1, expected.size() - 2));
}

QString adoConnectionString(const QString& path) {
    return QStringLiteral(
               "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False")
        .arg(path);
}

// ---------------------------------------------------------------------------
// The statements of the language conversion, as the conversion builds them.

const QString kToEnglish1 =
    "SELECT Vadud.Merker AS Marker,Vadud.Jahr AS year,Vadud.Situation AS situation,Vadud.Ort AS "
    "location,Vadud.Land AS country,Vadud.Personen AS people,Vadud.Dateiname AS filename,Vadud.SWF "
    "AS BWC,Vadud.Kommentar AS comment,Vadud.DateinameKurz AS FilenameShort,Vadud.DDatum AS "
    "FileDate,Vadud.BreitePixel AS WidthPixel,Vadud.HoehePixel AS HightPixel Into EVadud FROM "
    "Vadud;";
// The same copy with one user-defined column appended to the list before Into. Such a column keeps
// its name in both languages and has to be bracketed because of the blanks.
const QString kToEnglish1User =
    "SELECT Vadud.Merker AS Marker,Vadud.Jahr AS year,Vadud.Situation AS situation,Vadud.Ort AS "
    "location,Vadud.Land AS country,Vadud.Personen AS people,Vadud.Dateiname AS filename,Vadud.SWF "
    "AS BWC,Vadud.Kommentar AS comment,Vadud.DateinameKurz AS FilenameShort,Vadud.DDatum AS "
    "FileDate,Vadud.BreitePixel AS WidthPixel,Vadud.HoehePixel AS HightPixel,Vadud.[Anlass der "
    "Aufnahme] as [Anlass der Aufnahme] Into EVadud FROM Vadud;";
// Table and column share one name on both sides, so the statement tests that the engine tells
// SpaltenBreite the table from SpaltenBreite the column, and the alias from the target.
const QString kToEnglish2 =
    "SELECT SpaltenBreite.SpaltenBreite AS ColumnWidth Into ColumnWidth FROM SpaltenBreite;";
const QString kToEnglish3 =
    "SELECT ErsterStart.ErsterStart AS FirstStart,ErsterStart.DatumBreiteHoehe "
    "AS DateWidthHeight Into FirstStart FROM ErsterStart;";
const QString kToEnglish4 =
    "SELECT Vadud_ErsterTreffer.Merker AS Marker,Vadud_ErsterTreffer.Jahr AS "
    "year,Vadud_ErsterTreffer.Situation AS situation,Vadud_ErsterTreffer.Ort AS "
    "location,Vadud_ErsterTreffer.Land AS country,Vadud_ErsterTreffer.Personen AS "
    "people,Vadud_ErsterTreffer.Dateiname AS filename,Vadud_ErsterTreffer.SWF AS "
    "BWC,Vadud_ErsterTreffer.Kommentar AS comment,Vadud_ErsterTreffer.DateinameKurz AS "
    "FilenameShort,Vadud_ErsterTreffer.DDatum AS FileDate,Vadud_ErsterTreffer.BreitePixel AS "
    "WidthPixel,Vadud_ErsterTreffer.HoehePixel AS HightPixel Into Vadud_FirstMatch FROM "
    "Vadud_ErsterTreffer;";
// Names the user-defined column in a table that was created before the column was added to Vadud
// alone. The statement therefore has to fail, and the test for it also checks that no half-made
// target is left.
const QString kToEnglish4User =
    "SELECT Vadud_ErsterTreffer.Merker AS Marker,Vadud_ErsterTreffer.Jahr AS "
    "year,Vadud_ErsterTreffer.Situation AS situation,Vadud_ErsterTreffer.Ort AS "
    "location,Vadud_ErsterTreffer.Land AS country,Vadud_ErsterTreffer.Personen AS "
    "people,Vadud_ErsterTreffer.Dateiname AS filename,Vadud_ErsterTreffer.SWF AS "
    "BWC,Vadud_ErsterTreffer.Kommentar AS comment,Vadud_ErsterTreffer.DateinameKurz AS "
    "FilenameShort,Vadud_ErsterTreffer.DDatum AS FileDate,Vadud_ErsterTreffer.BreitePixel AS "
    "WidthPixel,Vadud_ErsterTreffer.HoehePixel AS HightPixel,Vadud_ErsterTreffer.[Anlass der "
    "Aufnahme] as [Anlass der Aufnahme] Into Vadud_FirstMatch FROM Vadud_ErsterTreffer;";
// The file name is the primary key, as in the German scratch table; that key is what keeps a name
// from being stored twice.
const QString kTempHook = "CREATE TABLE Temp_Hook (filename TEXT(255) CONSTRAINT MyFieldConstraint "
                          "PRIMARY KEY, marker BIT );";

// Lists the fixed columns alone, so a user-defined column of the English album does not reach the
// new table. The expected field list of the test ends with HoehePixel accordingly.
const QString kToGerman1 =
    "SELECT EVadud.Marker AS Merker,EVadud.year AS Jahr,EVadud.situation AS "
    "Situation,EVadud.location AS Ort,EVadud.country AS Land,EVadud.people AS "
    "Personen,EVadud.filename AS Dateiname,EVadud.BWC AS SWF,EVadud.comment AS "
    "Kommentar,EVadud.FilenameShort AS DateinameKurz,EVadud.FileDate AS DDatum,EVadud.WidthPixel "
    "AS BreitePixel,EVadud.HightPixel AS HoehePixel Into Vadud FROM EVadud;";
// The alias is spelled with a small b although the target table has a capital one. The new field
// must take the spelling of the alias, which the test checks as Spaltenbreite:4.
const QString kToGerman2 =
    "SELECT ColumnWidth.ColumnWidth AS Spaltenbreite Into SpaltenBreite FROM ColumnWidth;";
const QString kToGerman3 =
    "SELECT FirstStart.FirstStart AS ErsterStart,FirstStart.DateWidthHeight AS "
    "DatumBreiteHoehe Into ErsterStart FROM FirstStart;";
const QString kToGerman4 =
    "SELECT Vadud_FirstMatch.Marker AS Merker,Vadud_FirstMatch.year AS "
    "Jahr,Vadud_FirstMatch.situation AS Situation,Vadud_FirstMatch.location AS "
    "Ort,Vadud_FirstMatch.country AS Land,Vadud_FirstMatch.people AS "
    "Personen,Vadud_FirstMatch.filename AS Dateiname,Vadud_FirstMatch.BWC AS "
    "SWF,Vadud_FirstMatch.comment AS Kommentar,Vadud_FirstMatch.FilenameShort AS "
    "DateinameKurz,Vadud_FirstMatch.FileDate AS DDatum,Vadud_FirstMatch.WidthPixel AS "
    "BreitePixel,Vadud_FirstMatch.HightPixel AS HoehePixel Into Vadud_ErsterTreffer FROM "
    "Vadud_FirstMatch;";
const QString kTempHaken = "CREATE TABLE Temp_Haken (Dateiname TEXT(255) CONSTRAINT "
                           "MyFieldConstraint PRIMARY KEY, Merker BIT );";

// The one-time migration's statements b to h, in order.
const QStringList kMigration = {
    "DELETE * FROM Temp_Haken;",
    "INSERT INTO Temp_haken ( Dateiname ) SELECT Vadud.Dateiname FROM Vadud;",
    "SELECT Temp_Haken.Merker, Vadud.* INTO NeuVadud FROM Vadud INNER JOIN Temp_Haken ON "
    "Vadud.Dateiname = Temp_Haken.Dateiname;",
    "DROP TABLE Vadud",
    "DROP TABLE Vadud_ErsterTreffer",
    "SELECT NeuVadud.* INTO Vadud FROM NeuVadud;",
    "SELECT NeuVadud.* INTO Vadud_ErsterTreffer FROM NeuVadud;",
};

// The test of kMigration[n] calls this with n, so that exactly the steps before it have run. With
// 7 it returns the whole list, which is the state in which NeuVadud can be dropped.
QStringList migrationUpTo(int count) {
    return kMigration.mid(0, count);
}

// Also the expected order of the fields: the marker comes first, and the migration has to
// reproduce exactly this list from a table without it.
const QString kAlbumFields =
    "Merker:1|Jahr:4|Situation:10:255|Ort:10:255|Land:10:255|Personen:10:255|Dateiname:10:255|"
    "SWF:10:255|Kommentar:12|DateinameKurz:10:255|DDatum:8|BreitePixel:4|HoehePixel:4";
const QString kEnglishAlbumFields =
    "Marker:1|year:4|situation:10:255|location:10:255|country:10:255|people:10:255|"
    "filename:10:255|BWC:10:255|comment:12|FilenameShort:10:255|FileDate:8|WidthPixel:4|"
    "HightPixel:4";
// Starts with the separator so that it can be appended to either field list. The size of 50 comes
// from the statements that add the column in the fixtures.
const QString kUserField = "|Anlass der Aufnahme:10:50";
const QString kWidthValues = "600|500|1000|1000|1000|3000|3000|500|0|0|1000|1000|1000|1500";

// Rows of the fixture in the order of Jahr, then Dateiname (years only).
const QString kByYear = "Strand.jpg|köln.avi|DOPPELT.jpg|doppelt.jpg|O'Brien.jpg|urlaub.jpg|"
                        "geburtstag.jpg|oma.jpg|Strand_Ostsee.jpg";
// Rows of the fixture in the order of Dateiname, without case.
const QString kByName = R"(+:\1995\strand.jpg|+:\1998\köln.avi|+:\2001\doppelt.jpg|)"
                        R"(+:\2001\doppelt.jpg|+:\2002\o'brien.jpg|+:\2004\geburtstag.jpg|)"
                        R"(+:\2004\oma.jpg|+:\2004\urlaub.jpg|+:\2005\strand_ostsee.jpg|)"
                        R"(+:\ohne_jahr.jpg)";

// Runs in two stages. initTestCase() makes one template album per fixture; statement() then runs
// once for each row of statement_data(), on a copy of its own. A row can therefore delete records
// or drop tables without affecting another one, and rows can be run singly or in any order.
class StatementsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Filled by initTestCase() and read by freshAlbum(). The albums named here must stay
    // unchanged, since later rows start from them.
    QHash<int, QString> templates; // a made album per fixture, copied for every row
    // QFile::copy does not overwrite an existing file, so each copy needs a new name.
    int serial = 0;

    // Returns an empty path when the copy fails, also when the fixture has no template;
    // statement() checks for that before it opens anything. The copies stay in the temporary
    // directory until the test object is destroyed.
    QString freshAlbum(Fixture fixture) {
        const QString copy = dir.filePath(QStringLiteral("album%1.mdb").arg(++serial));
        if (!QFile::copy(templates.value(int(fixture)), copy))
            return {};
        return copy;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        const std::pair<Fixture, int> kinds[] = {{Fixture::German, 0},
                                                 {Fixture::English, Textkatalog::EnglishOffset},
                                                 {Fixture::GermanBeforeMarker, 0}};
        for (const auto& [fixture, sprache] : kinds) {
            const QString path = dir.filePath(QStringLiteral("template%1.mdb").arg(int(fixture)));
            try {
                albumdb::createAlbumDatabase(path, sprache);
                auto db = jet::Database::open(path);
                for (const QString& s : fixtureStatements(fixture)) {
                    // The inner handler is there to name the statement that failed; the outer one
                    // covers creating, opening and closing the album, where there is no statement
                    // to report.
                    try {
                        db->execute(s);
                    } catch (const jet::JetError& e) {
                        QFAIL(qPrintable(QStringLiteral("fixture statement %1 failed: %2 (%3)")
                                             .arg(s, e.description())
                                             .arg(e.number())));
                    }
                }
                // Closed before the path is recorded, so the file is no longer open when the rows
                // start copying it.
                db->close();
            } catch (const jet::JetError& e) {
                QFAIL(qPrintable(
                    QStringLiteral("fixture album: %1 (%2)").arg(e.description()).arg(e.number())));
            }
            templates.insert(int(fixture), path);
        }
    }

    void statement_data();
    void statement();

private:
    // Static because an answer depends on its arguments alone. The name is also that of its second
    // parameter, which hides the function inside the body.
    static QString probe(jet::Database& dao, const QString& probe, const Rows& rows, bool haveRows);
};

void StatementsTest::statement_data() {
    // The column name has to match the variable in QFETCH in statement(), which looks the value up
    // by that name.
    QTest::addColumn<Case>("c");
    using enum Run;

    // --- Start-up of the main program -------------------------------------
    addBoth("start-up: recordset of the set-up",
            {.run = AdoStatic, .sql = "SELECT * FROM Vadud", .expect = {{"rows", "10"}}});
    addBoth("start-up: empty-album test moves to the last record",
            {.run = AdoDynamic, .sql = "Select * FROM Vadud", .expect = {{"rows", "10"}}});
    addBoth("start-up: marker check",
            {.sql = "SELECT Merker From Vadud;", .expect = {{"rows", "10"}}});
    // Jet takes a name it cannot resolve for a parameter. A missing column is therefore reported
    // as too few parameters and not as an unknown field, and the same holds for the other rows
    // that ask for a column the album lacks.
    add("start-up: marker check fails on an album made before the marker column",
        {.fixture = Fixture::GermanBeforeMarker,
         .sql = "SELECT Merker From Vadud;",
         .error = jet::Err::TooFewParameters});
    addBoth("start-up and check 1: version 9 check of the short name",
            {.sql = "SELECT DateinameKurz From Vadud;", .expect = {{"rows", "10"}}});
    addBoth("start-up and check 1: version 9 check of the file date",
            {.sql = "SELECT DDatum From Vadud;", .expect = {{"rows", "10"}}});
    add("check 1: version 9 check fails on a column the album lacks",
        {.fixture = Fixture::English,
         .sql = "SELECT DateinameKurz From EVadud;",
         .error = jet::Err::TooFewParameters});
    addBoth("start-up: short-name check, all rows",
            {.sql = "SELECT Vadud.* From Vadud", .expect = {{"rows", "10"}}});
    // All ten must be found, including the record whose path ends in strand.jpg while its short
    // name is Strand.jpg. A comparison with case would deliver nine.
    addBoth("start-up: short-name check, names that hold their short name (without case)",
            {.sql = "SELECT Vadud.* From Vadud WHERE InStr(1,Dateiname,DateinameKurz)<>0;",
             .expect = {{"rows", "10"}}});
    // InStr with a Null argument gives Null, and Null<>0 is not True, so the changed record drops
    // out of the result: nine of ten remain.
    add("start-up: short-name check does not count a Null short name",
        {.sql = "SELECT Vadud.* From Vadud WHERE InStr(1,Dateiname,DateinameKurz)<>0;",
         .expect = {{"rows", "9"}},
         .before = {
             R"(UPDATE Vadud SET DateinameKurz = Null WHERE Dateiname = "+:\2004\oma.jpg")"}});
    add("viewer start-up: language probe finds no English table in a German album",
        {.run = DaoForwardOnly, .sql = "EVadud", .error = jet::Err::NoSuchTable});
    add("viewer start-up: language probe opens the English table", {.fixture = Fixture::English,
                                                                    .run = DaoForwardOnly,
                                                                    .sql = "EVadud",
                                                                    .expect = {{"rows", "10"}}});

    // --- Criteria lists of the search form --------------------------------
    addBoth("criteria list: years",
            {.run = AdoDynamic,
             .sql = "SELECT distinct Vadud.Jahr FROM Vadud ORDER BY Jahr;",
             .expect = {{"Jahr", "<null>|1995|1998|2000|2001|2002|2003|2004|2005"}}});
    // Comparing Null with '' gives Null, and Not Null is still not True. The condition therefore
    // removes the record without a situation along with the two empty ones, which leaves seven
    // values.
    addBoth("criteria list: situations, without case, no empty texts",
            {.run = AdoDynamic,
             .sql = "SELECT DISTINCT Vadud.Situation From Vadud WHERE ((Not "
                    "(Vadud.Situation)='')) ORDER BY Situation;",
             .expect = {{"Situation", R"(Ausflug|Fest|Fest "Sommer"|Geburtstag|)"
                                      R"(geburtstag von Oma|Sonstiges|Urlaub)"}}});
    addBoth(
        "criteria list: places, umlauts",
        {.run = AdoDynamic,
         .sql = "SELECT DISTINCT Vadud.Ort FROM Vadud WHERE ((Not (Vadud.Ort)='')) ORDER BY Ort;",
         .expect = {{"Ort", "Bad Tölz|Kairo|Köln|München|Ostsee|Paris|Rom"}}});
    // Italien and ITALIEN fall into one entry. Which of the two spellings is delivered is not
    // fixed, hence the comparison without case.
    addBoth("criteria list: countries, one entry per spelling without case, Ä with A",
            {.run = AdoDynamic,
             .sql = "SELECT DISTINCT Vadud.Land FROM Vadud WHERE ((Not (Vadud.Land)='')) ORDER "
                    "BY Land;",
             .expect = {{"~Land", "ägypten|deutschland|frankreich|italien"}}});
    addBoth(
        "criteria list: colour codes",
        {.run = AdoDynamic,
         .sql = "SELECT DISTINCT Vadud.SWF FROM Vadud WHERE ((Not (Vadud.SWF)='')) ORDER BY SWF;",
         .expect = {{"~SWF", "bw|c|f|fv|sw"}}});
    addBoth(
        "criteria list and further filters: persons",
        {.run = AdoDynamic,
         .sql = "SELECT DISTINCT Vadud.Personen FROM Vadud WHERE ((Not (Vadud.Personen)='')) "
                "ORDER BY Personen;",
         .expect = {{"~Personen", "eva ina|ina|ina eva tom|ina tom|martina|sabrina tom|tom eva"}}});
    addBoth("user-defined columns: fields of the album table",
            {.run = DaoTable, .sql = "Vadud", .expect = {{"fields", kAlbumFields + kUserField}}});

    // --- The search --------------------------------------------------------
    addBoth("search: all criteria any",
            {.run = AdoDynamic,
             .sql = "Select * from Vadud  where Jahr >= 0 ORDER BY Jahr,Dateiname ASC",
             .expect = {{"DateinameKurz", kByYear}},
             .testOpen = true});
    // And binds more tightly than Or. The first half finds geburtstag.jpg and oma.jpg from 2004;
    // the second needs Italy, colour code F and the person Ina, which adds Strand.jpg.
    // ohne_jahr.jpg meets the first two of these conditions but has no persons, so it stays out.
    // ADO uses % as the wildcard.
    addBoth("search: year, situation, country, colour code, whole-word person",
            {.run = AdoDynamic,
             .sql =
                 R"(Select * from Vadud where Jahr = 2004 And  Situation Like "%GEBURTSTAG%" Or  )"
                 R"(Land Like "%ITALIEN%" And  SWF = 'F' And  (Personen Like "% INA %" Or  )"
                 R"(Personen Like "INA %" OR  Personen = "INA" OR  Personen Like "% INA") ORDER )"
                 R"(BY Jahr,Dateiname ASC)",
             .expect = {{"DateinameKurz", "Strand.jpg|geburtstag.jpg|oma.jpg"}},
             .testOpen = true});
    // The years 1990 to 1998 alone bring in Strand.jpg and köln.avi. The rest after Or is one
    // chain of conditions, met by Strand_Ostsee.jpg: empty situation, "Sabrina Tom" containing
    // both Ina and Tom, dated 3/31/2004, and strand in its path. Strand.jpg would fail this chain
    // by its date, 4/1/2004, but has already been found by its year.
    addBoth("search: year range, empty situation, three persons, file dates, term",
            {.run = AdoDynamic,
             .sql = R"(Select * from Vadud where Jahr between 1990 And 1998 Or  (Situation Is )"
                    R"(Null OR Situation = "") And  (Personen Like "%Ina%" And  Personen Like )"
                    R"("%Tom%" Or  Personen Like "%Eva%") AND (DDatum>=#3/1/2004# And )"
                    R"(DDatum<=#3/31/2004#) AND  (Situation Like "%strand%" OR  Ort Like )"
                    R"("%strand%" OR  Land Like "%strand%" OR  Personen Like "%strand%" OR  )"
                    R"(Dateiname Like "%strand%" OR  Kommentar Like "%strand%") ORDER BY )"
                    R"(DateinameKurz ASC)",
             .expect = {{"DateinameKurz", "köln.avi|Strand.jpg|Strand_Ostsee.jpg"}},
             .testOpen = true});
    // Null >= 0 is not True, so a search over all years by itself leaves out ohne_jahr.jpg. The
    // place Rom brings it back, and Null sorts before all years.
    addBoth("search: any year or a place finds records without a year too",
            {.run = AdoDynamic,
             .sql = R"(Select * from Vadud  where Jahr >= 0 Or  Ort Like "%ROM%" ORDER BY )"
                    R"(Jahr,Dateiname ASC)",
             .expect = {{"DateinameKurz", "ohne_jahr.jpg|" + kByYear}},
             .testOpen = true});
    addBoth(
        "search: year above and colour code without case",
        {.run = AdoDynamic,
         .sql = "Select * from Vadud where Jahr > 2000 And  SWF = 'SW' ORDER BY Jahr,Dateiname ASC",
         .expect = {{"DateinameKurz", "doppelt.jpg|urlaub.jpg|oma.jpg"}},
         .testOpen = true});
    addBoth("search: differences of year and file name",
            {.run = AdoDynamic,
             .sql = "SELECT Vadud.* From Vadud WHERE InStr(1, Dateiname,Jahr) = 0 ORDER BY "
                    "Jahr,Dateiname ASC;",
             .expect = {{"DateinameKurz", "DOPPELT.jpg|urlaub.jpg"}},
             .testOpen = true});
    addBoth("search: default text of the statement box",
            {.run = AdoDynamic,
             .sql = "Select * From Vadud ORDER BY Dateiname",
             .expect = {{"~Dateiname", kByName}},
             .testOpen = true});
    addBoth("search: place typed with an umlaut in lower case",
            {.run = AdoDynamic,
             .sql = R"(Select * from Vadud  where Jahr >= 0 And  Ort Like "%KÖLN%" ORDER BY )"
                    R"(Jahr,Dateiname ASC)",
             .expect = {{"DateinameKurz", "köln.avi"}},
             .testOpen = true});
    // Eight records remain of ten: ohne_jahr.jpg goes because of its year and Strand.jpg because
    // its situation is Null, while the two with an empty situation stay.
    add("search: a blank situation box matches every text, the empty one too, but no Null",
        {.run = AdoDynamic,
         .sql = R"(Select * from Vadud  where Jahr >= 0 And  Situation Like "%%" ORDER BY )"
                R"(Jahr,Dateiname ASC)",
         .expect = {{"DateinameKurz", "köln.avi|DOPPELT.jpg|doppelt.jpg|O'Brien.jpg|urlaub.jpg|"
                                      "geburtstag.jpg|oma.jpg|Strand_Ostsee.jpg"}},
         .testOpen = true});
    // Inside a literal in double quotes, two of them stand for one, so the pattern looks for FEST
    // "SOMMER".
    add("search: a value with a double quote searches for it",
        {.run = AdoDynamic,
         .sql = R"(Select * from Vadud  where Jahr >= 0 And  Situation Like "%FEST ""SOMMER""%" )"
                R"(ORDER BY Jahr,Dateiname ASC)",
         .expect = {{"DateinameKurz", "doppelt.jpg"}},
         .testOpen = true});
    // The semicolon stands inside a literal, so the test for a single SELECT has to read quotes
    // and not merely look for the character. No situation contains one, hence no rows but no error
    // either.
    add("search: a value holding a semicolon is one statement",
        {.run = AdoDynamic,
         .sql = R"(Select * from Vadud  where Jahr >= 0 And  Situation Like "%;%" ORDER BY )"
                R"(Jahr,Dateiname ASC)",
         .expect = {{"rows", "0"}},
         .testOpen = true});
    // The four patterns cover the name in the middle, at the start, alone and at the end. "Ina
    // Tom" matches the second and "Eva Ina" the fourth, but Martina and Sabrina match none, since
    // no blank stands before their "ina".
    add("search: person as a whole word",
        {.run = AdoDynamic,
         .sql = R"(Select * from Vadud  where Jahr >= 0 And  (Personen Like "% INA %" Or  )"
                R"(Personen Like "INA %" OR  Personen = "INA" OR  Personen Like "% INA") ORDER )"
                R"(BY Jahr,Dateiname ASC)",
         .expect = {{"DateinameKurz",
                     "Strand.jpg|köln.avi|doppelt.jpg|O'Brien.jpg|geburtstag.jpg"}},
         .testOpen = true});
    // Both ends belong to the range: 3/1/2004 and 3/31/2004 are delivered, 4/1/2004 is not. Jet
    // reads date literals as month, day, year.
    add("search: file dates alone, both ends included, short-name sort",
        {.run = AdoDynamic,
         .sql = "Select * from Vadud  where Jahr >= 0 AND (DDatum>=#3/1/2004# And "
                "DDatum<=#3/31/2004#) ORDER BY DateinameKurz ASC",
         .expect = {{"DateinameKurz", "geburtstag.jpg|oma.jpg|Strand_Ostsee.jpg"}},
         .testOpen = true});
    // After the refusal the statement is still passed to OpenRecordset, which must raise the
    // error, and the count shows that no record was deleted on the way.
    add("search: edited to a deletion, refused by the test-open",
        {.sql = "DELETE * FROM Vadud",
         .expect = {{"SELECT Count(*) FROM Vadud", "10"}},
         .error = jet::Err::InvalidOperation,
         .testOpen = true});
    add("search: edited to two statements, refused by the test-open",
        {.sql = "Select * from Vadud; DELETE * FROM Vadud",
         .expect = {{"SELECT Count(*) FROM Vadud", "10"}},
         .error = AnyError,
         .testOpen = true});
    // The table list is compared instead of a count, because after a successful DROP a count could
    // not even be read.
    add("search: edited to a statement that drops the album, refused by the test-open",
        {.sql = R"(Select * from Vadud where Ort = "x"; DROP TABLE Vadud)",
         .expect = {{"tables", "ErsterStart|SpaltenBreite|Temp_Haken|Vadud|Vadud_ErsterTreffer"}},
         .error = AnyError,
         .testOpen = true});

    // --- The list window ---------------------------------------------------
    addBoth("marker button: set every marker",
            {.run = AdoDynamic,
             .sql = "UPDATE Vadud SET Vadud.Merker = True;",
             .expect = {{"SELECT DISTINCT Merker FROM Vadud", "-1"}}});
    // The fixture holds markers of both values, so a single distinct value proves that the update
    // reached all records. True reads as -1 and False as 0.
    addBoth("marker button: clear every marker",
            {.run = AdoDynamic,
             .sql = "UPDATE Vadud SET Vadud.Merker = False;",
             .expect = {{"SELECT DISTINCT Merker FROM Vadud", "0"}}});
    addBoth("re-sort: first header click sorts descending",
            {.run = AdoDynamic,
             .sql = "Select * from Vadud  where Jahr >= 0  ORDER BY [Ort] DESC;",
             .expect = {{"Ort", "Rom|Rom|Paris|Paris|Ostsee|München|Köln|Kairo|Bad Tölz"}}});
    addBoth("re-sort: next header click sorts ascending",
            {.run = AdoDynamic,
             .sql = "Select * from Vadud  where Jahr >= 0   ORDER BY [Jahr];",
             .expect = {{"Jahr", "1995|1998|2000|2001|2002|2003|2004|2004|2005"}}});
    // Nine values, since the record without a year is filtered out. In descending order the empty
    // text comes after all others and Null after that; the value that begins with a quote sorts
    // below the letters.
    addBoth("re-sort: a user-defined column with blanks in its name",
            {.run = AdoDynamic,
             .sql = "Select * from Vadud  where Jahr >= 0  ORDER BY [Anlass der Aufnahme] DESC;",
             .expect = {{"Anlass der Aufnahme", R"(Reise|Feier|"Runder" Geburtstag|<empty>|)"
                                                R"(<null>|<null>|<null>|<null>|<null>)"}}});
    addBoth("column widths: read in column order",
            {.sql = "SELECT SpaltenBreite.* FROM SpaltenBreite;",
             .expect = {{"SpaltenBreite", kWidthValues}}});
    addBoth("column widths: emptied before they are stored",
            {.run = DaoExecute,
             .sql = "DELETE * FROM SpaltenBreite;",
             .expect = {{"SELECT Count(*) FROM SpaltenBreite", "0"}},
             .affected = 14});
    // The number has to be that of a missing table, and not the one for too few parameters that a
    // missing column gives.
    addBoth("column widths: a missing table is reported as such",
            {.sql = "SELECT SpaltenBreite.* FROM SpaltenBreite;",
             .before = {"DROP TABLE SpaltenBreite"},
             .error = jet::Err::NoSuchTable});
    add("test grid window: its recordset",
        {.run = AdoDynamic, .sql = "SELECT * from Vadud", .expect = {{"rows", "10"}}});
    add("test grid window: clears every marker",
        {.run = AdoDynamic,
         .sql = "UPDATE Vadud SET Vadud.Merker = 0",
         .expect = {{"SELECT Count(*) FROM Vadud WHERE Merker = False", "10"}}});

    // --- One-time marker-column migration ---------------------------------
    const Fixture old = Fixture::GermanBeforeMarker;
    add("migration: drop a leftover NeuVadud, none there",
        {.fixture = old, .run = DaoExecute, .sql = "DROP TABLE NeuVadud", .error = AnyError});
    add("migration: empty Temp_Haken", {.fixture = old,
                                        .run = DaoExecute,
                                        .sql = kMigration[0],
                                        .expect = {{"SELECT Count(*) FROM Temp_Haken", "0"}},
                                        .affected = 3});
    // doppelt.jpg and DOPPELT.jpg are the same key without case, so ten records give nine. The
    // clash must be dropped silently: an error would fail the row, and an affected count of ten
    // would show that skipped records were counted.
    add("migration: every file name once into Temp_Haken, a duplicate skipped",
        {.fixture = old,
         .run = DaoExecute,
         .sql = kMigration[1],
         .expect = {{"SELECT Count(*) FROM Temp_Haken", "9"}},
         .before = migrationUpTo(1),
         .affected = 9});
    // The join compares names without case, so both spellings of doppelt.jpg find the one entry in
    // Temp_Haken and all ten records arrive. The markers were never set by the insert and must
    // read as False, not as Null.
    add("migration: make NeuVadud with the marker first",
        {.fixture = old,
         .run = DaoExecute,
         .sql = kMigration[2],
         .expect = {{"table:NeuVadud", kAlbumFields + kUserField},
                    {"SELECT Count(*) FROM NeuVadud", "10"},
                    {"SELECT DISTINCT Merker FROM NeuVadud", "0"}},
         .before = migrationUpTo(2)});
    add("migration: drop the album table",
        {.fixture = old,
         .run = DaoExecute,
         .sql = kMigration[3],
         .expect = {{"tables",
                     "ErsterStart|NeuVadud|SpaltenBreite|Temp_Haken|Vadud_ErsterTreffer"}},
         .before = migrationUpTo(3)});
    add("migration: drop the first-match table",
        {.fixture = old,
         .run = DaoExecute,
         .sql = kMigration[4],
         .expect = {{"tables", "ErsterStart|NeuVadud|SpaltenBreite|Temp_Haken"}},
         .before = migrationUpTo(4)});
    // Beyond fields and count, one value with double quotes is read back, to show that the
    // contents have passed through both copies unharmed.
    add("migration: make the album table from NeuVadud",
        {.fixture = old,
         .run = DaoExecute,
         .sql = kMigration[5],
         .expect =
             {{"table:Vadud", kAlbumFields + kUserField},
              {"SELECT Count(*) FROM Vadud", "10"},
              {R"(SELECT [Anlass der Aufnahme] FROM Vadud WHERE Dateiname = "+:\2004\oma.jpg")",
               R"("Runder" Geburtstag)"}},
         .before = migrationUpTo(5)});
    // This table too receives all ten records, and with them the user-defined column it did not
    // have before.
    add("migration: make the first-match table from NeuVadud",
        {.fixture = old,
         .run = DaoExecute,
         .sql = kMigration[6],
         .expect = {{"table:Vadud_ErsterTreffer", kAlbumFields + kUserField},
                    {"SELECT Count(*) FROM Vadud_ErsterTreffer", "10"}},
         .before = migrationUpTo(6)});
    add("migration: drop NeuVadud, the marker check passes",
        {.fixture = old,
         .run = DaoExecute,
         .sql = "DROP TABLE NeuVadud",
         .expect = {{"tables", "ErsterStart|SpaltenBreite|Temp_Haken|Vadud|Vadud_ErsterTreffer"},
                    {"SELECT Count(*) FROM Vadud WHERE Merker = False", "10"}},
         .before = migrationUpTo(7)});

    // --- Language conversion, German to English ---------------------------
    const QString germanTables = "ErsterStart|SpaltenBreite|Temp_Haken|Vadud|Vadud_ErsterTreffer";
    add("conversion to English: existence check of the album table in lower case",
        {.run = DaoForwardOnly, .sql = "vadud", .expect = {{"rows", "10"}}});
    add("conversion to English: existence check of a missing table",
        {.run = DaoForwardOnly,
         .sql = "Vadud_ErsterTreffer",
         .before = {"DROP TABLE Vadud_ErsterTreffer"},
         .error = jet::Err::NoSuchTable});
    // An error with an unchanged table list: a failed drop must leave the album as it was.
    add("conversion to English: drop a target that is not there",
        {.run = DaoExecute,
         .sql = "DROP TABLE EVadud",
         .expect = {{"tables", germanTables}},
         .error = AnyError});
    add("conversion to English: drop a leftover target", {.run = DaoExecute,
                                                          .sql = "DROP TABLE EVadud",
                                                          .expect = {{"tables", germanTables}},
                                                          .before = {kToEnglish1}});
    add("conversion to English: copy the album table",
        {.run = DaoExecute,
         .sql = kToEnglish1,
         .expect = {{"table:EVadud", kEnglishAlbumFields},
                    {"SELECT Count(*) FROM EVadud", "10"},
                    {R"(SELECT BWC FROM EVadud WHERE filename = '+:\2004\urlaub.jpg')", "sw"}}});
    add("conversion to English: copy the album table with its user-defined column",
        {.run = DaoExecute,
         .sql = kToEnglish1User,
         .expect = {{"table:EVadud", kEnglishAlbumFields + kUserField},
                    {R"(SELECT EVadud.[Anlass der Aufnahme] FROM EVadud WHERE filename = )"
                     R"('+:\2004\oma.jpg')",
                     R"("Runder" Geburtstag)"}}});
    // The copy has to run before this drop, since it is then the only place where the records are.
    add("conversion to English: drop the German album table",
        {.run = DaoExecute,
         .sql = "DROP TABLE Vadud",
         .expect = {{"tables", "ErsterStart|EVadud|SpaltenBreite|Temp_Haken|Vadud_ErsterTreffer"}},
         .before = {kToEnglish1User}});
    add("conversion to English: copy the column widths",
        {.run = DaoExecute,
         .sql = kToEnglish2,
         .expect = {{"table:ColumnWidth", "ColumnWidth:4"},
                    {"SELECT ColumnWidth FROM ColumnWidth", kWidthValues}}});
    add("conversion to English: copy the first-start table",
        {.run = DaoExecute,
         .sql = kToEnglish3,
         .expect = {{"table:FirstStart", "FirstStart:8|DateWidthHeight:8"},
                    {"SELECT Count(*) FROM FirstStart", "1"}}});
    // The two records are those the fixture copied for the year 2004; the table has no
    // user-defined column, so the plain field list is expected.
    add("conversion to English: copy the first-match table",
        {.run = DaoExecute,
         .sql = kToEnglish4,
         .expect = {{"table:Vadud_FirstMatch", kEnglishAlbumFields},
                    {"SELECT Count(*) FROM Vadud_FirstMatch", "2"}}});
    add("conversion to English: a user-defined column the first-match table lacks",
        {.run = DaoExecute,
         .sql = kToEnglish4User,
         .expect = {{"table:Vadud_FirstMatch", "<missing>"}},
         .error = AnyError});
    add("conversion to English: create the scratch table",
        {.run = DaoExecute,
         .sql = kTempHook,
         .expect = {{"table:Temp_Hook", "filename:10:255|marker:1"},
                    {"SELECT Count(*) FROM Temp_Hook", "0"}},
         .before = {"DROP TABLE Temp_Haken"}});
    // The same statement has just succeeded in `before`, so the error comes from the existing
    // table and not from the statement itself. The exact number is checked here.
    add("conversion to English: the scratch table's target already there",
        {.run = DaoExecute,
         .sql = kTempHook,
         .before = {kTempHook},
         .error = jet::Err::TableExists});
    // Each copy stands directly before the drop of its source; the other way round there would be
    // nothing left to copy. The first-match table uses the form without the user-defined column,
    // because the other one fails. Creating the last table is the statement under test.
    add("conversion to English: all five steps",
        {.run = DaoExecute,
         .sql = kTempHook,
         .expect = {{"tables", "ColumnWidth|EVadud|FirstStart|Temp_Hook|Vadud_FirstMatch"}},
         .before = {kToEnglish1User, "DROP TABLE Vadud", kToEnglish2, "DROP TABLE SpaltenBreite",
                    kToEnglish3, "DROP TABLE ErsterStart", kToEnglish4,
                    "DROP TABLE Vadud_ErsterTreffer", "DROP TABLE Temp_Haken"}});

    // --- Language conversion, English to German ---------------------------
    const Fixture en = Fixture::English;
    add("conversion to German: existence check of the album table",
        {.fixture = en, .run = DaoForwardOnly, .sql = "EVadud", .expect = {{"rows", "10"}}});
    add("conversion to German: copy the album table",
        {.fixture = en,
         .run = DaoExecute,
         .sql = kToGerman1,
         .expect = {{"table:Vadud", kAlbumFields}, {"SELECT Count(*) FROM Vadud", "10"}}});
    add("conversion to German: copy the column widths, column spelled Spaltenbreite",
        {.fixture = en,
         .run = DaoExecute,
         .sql = kToGerman2,
         .expect = {{"table:SpaltenBreite", "Spaltenbreite:4"},
                    {"SELECT Spaltenbreite FROM SpaltenBreite", kWidthValues}}});
    add("conversion to German: copy the first-start table",
        {.fixture = en,
         .run = DaoExecute,
         .sql = kToGerman3,
         .expect = {{"table:ErsterStart", "ErsterStart:8|DatumBreiteHoehe:8"}}});
    add("conversion to German: copy the first-match table",
        {.fixture = en,
         .run = DaoExecute,
         .sql = kToGerman4,
         .expect = {{"table:Vadud_ErsterTreffer", kAlbumFields}}});
    add("conversion to German: create the scratch table",
        {.fixture = en,
         .run = DaoExecute,
         .sql = kTempHaken,
         .expect = {{"table:Temp_Haken", "Dateiname:10:255|Merker:1"}},
         .before = {"DROP TABLE Temp_Hook"}});
    add("conversion to German: all five steps",
        {.fixture = en,
         .run = DaoExecute,
         .sql = kTempHaken,
         .expect = {{"tables", germanTables}},
         .before = {kToGerman1, "DROP TABLE EVadud", kToGerman2, "DROP TABLE ColumnWidth",
                    kToGerman3, "DROP TABLE FirstStart", kToGerman4, "DROP TABLE Vadud_FirstMatch",
                    "DROP TABLE Temp_Hook"}});

    // --- Maintenance program -----------------------------------------------
    add("maintenance: design record source of the grid",
        {.run = DaoTable, .sql = "Vadud", .expect = {{"rows", "10"}}});
    // Written with add() so that the German name stays: in the English album it has to be missing.
    add("maintenance: design record source names no table of an English album",
        {.fixture = en, .run = DaoTable, .sql = "Vadud", .error = jet::Err::NoSuchTable});
    addBoth("maintenance: standard record source of the grid",
            {.sql = "Select * from Vadud ORDER BY Dateiname", .expect = {{"~Dateiname", kByName}}});
    addBoth("check 1: date of the last size computation",
            {.sql = "SELECT DatumBreiteHoehe From ErsterStart;",
             .expect = {{"DatumBreiteHoehe", "<null>"}}});
    // Within single quotes an apostrophe is doubled, so the criteria search for O'Brien.jpg. For
    // the English album `source` is translated along with the criteria.
    addBoth("check 1 deletion list: find a name with an apostrophe",
            {.run = DaoFind,
             .sql = R"(Dateiname='+:\2002\O''Brien.jpg')",
             .expect = {{"DateinameKurz", "O'Brien.jpg"}},
             .source = "Select * from Vadud ORDER BY Dateiname"});
    addBoth("check 4: find the marked record, umlaut in another case",
            {.run = DaoFind,
             .sql = R"(Dateiname='+:\1998\KÖLN.AVI')",
             .expect = {{"DateinameKurz", "köln.avi"}},
             .source = "Select * from Vadud ORDER BY Dateiname"});
    // There is no ORDER BY, so the braces accept the two records in either order.
    addBoth("check 2: names without their year",
            {.sql = "SELECT Vadud.* From Vadud WHERE instr(1,Dateiname, Jahr)=0;",
             .expect = {{"DateinameKurz", "{DOPPELT.jpg|urlaub.jpg}"}}});
    addBoth("check 3: empty the scratch table",
            {.run = DaoExecute,
             .sql = "DELETE Temp_Haken.*  FROM Temp_Haken",
             .expect = {{"SELECT Count(*) FROM Temp_Haken", "0"}},
             .affected = 3});
    addBoth("check 3: the scratch table's recordset",
            {.sql = " SELECT Temp_Haken.* FROM Temp_Haken", .expect = {{"rows", "3"}}});
    // Of the three leftover names, GEBURTSTAG.JPG finds its record in another case and is filtered
    // out; the other two have no partner and so a Null on the Vadud side. Both tables have a field
    // Dateiname, which is why the recordset names it with its table.
    addBoth("check 3: files without a record, names compared without case",
            {.sql = "SELECT * FROM Temp_Haken LEFT JOIN Vadud ON Temp_Haken.Dateiname = "
                    "Vadud.Dateiname WHERE (((Vadud.Dateiname) Is Null));",
             .expect = {{"Temp_Haken.Dateiname", R"({+:\2006\neu.jpg|+:\mouse01.ico})"}}});
    // The inner query groups without case, so the two spellings form one group of two. The outer
    // one then has to deliver both records.
    addBoth("check D: duplicate names, also in another case",
            {.sql = "SELECT DISTINCTROW  Vadud.* From Vadud WHERE (((Vadud.Dateiname) In (SELECT "
                    "[Dateiname] FROM [Vadud] As Tmp GROUP BY [Dateiname] HAVING Count(*)>1 ))) "
                    "ORDER BY Vadud.Dateiname;",
             .expect = {{"~Dateiname", R"(+:\2001\doppelt.jpg|+:\2001\doppelt.jpg)"}}});
    // DAO uses * as the wildcard where the ADO searches use %. The quotes in the user-defined
    // column of oma.jpg are not found, since the statement looks at the fixed text columns alone.
    addBoth("check H: double quotes in the text columns",
            {.sql = R"(SELECT Vadud.* From Vadud WHERE Situation Like '*"*' OR Ort Like '*"*' OR )"
                    R"(Land Like '*"*' OR Personen Like '*"*' OR Kommentar Like '*"*' ORDER BY )"
                    R"(Dateiname;)",
             .expect = {{"DateinameKurz", "doppelt.jpg"}}});

    // --- New records and user-defined columns ------------------------------
    addBoth("generation: the run's recordset",
            {.sql = "Select * from Vadud", .expect = {{"rows", "10"}}});
    // The literal stands in double quotes, so the apostrophe in the name is written once here,
    // unlike in the criteria in single quotes.
    addBoth("generation: duplicate test, name in another case",
            {.run = DaoSnapshot,
             .sql = R"(SELECT * FROM Vadud WHERE Dateiname = "+:\2002\O'Brien.JPG")",
             .expect = {{"DateinameKurz", "O'Brien.jpg"}}});
    addBoth("generation and search form: situation list",
            {.sql = "SELECT DISTINCT Vadud.Situation From Vadud WHERE ((Not (Vadud.Situation)='')) "
                    "ORDER BY Situation;",
             .expect = {{"Situation", R"(Ausflug|Fest|Fest "Sommer"|Geburtstag|)"
                                      R"(geburtstag von Oma|Sonstiges|Urlaub)"}}});
    addBoth(
        "generation: place list",
        {.sql = "SELECT DISTINCT Vadud.Ort From Vadud WHERE ((Not (Vadud.Ort)='')) ORDER BY Ort;",
         .expect = {{"Ort", "Bad Tölz|Kairo|Köln|München|Ostsee|Paris|Rom"}}});
    addBoth("generation: country list",
            {.sql = "SELECT DISTINCT Vadud.Land From Vadud WHERE ((Not (Vadud.Land)='')) ORDER BY "
                    "Land;",
             .expect = {{"~Land", "ägypten|deutschland|frankreich|italien"}}});
    addBoth(
        "generation: person list",
        {.sql = "SELECT DISTINCT Vadud.Personen From Vadud WHERE ((Not (Vadud.Personen)='')) "
                "ORDER BY Personen;",
         .expect = {{"~Personen", "eva ina|ina|ina eva tom|ina tom|martina|sabrina tom|tom eva"}}});
    // Not applies to the Is Null test, so unlike in the lists compared with '' the empty text
    // stays and only Null goes. Four different values remain of the ten records.
    addBoth("generation: values of a user-defined column, the empty text first",
            {.sql = "SELECT DISTINCT Vadud.[Anlass der Aufnahme] From Vadud Where ((Not "
                    "(Vadud.[Anlass der Aufnahme]) Is Null)) ORDER BY Vadud.[Anlass der Aufnahme];",
             .expect = {{"Anlass der Aufnahme", R"(<empty>|"Runder" Geburtstag|Feier|Reise)"}}});
    addBoth("user-defined column: add one",
            {.run = DaoExecute,
             .sql = "ALTER TABLE Vadud ADD COLUMN [Kamera] TEXT(20);",
             .expect = {{"table:Vadud", kAlbumFields + kUserField + "|Kamera:10:20"}}});
    // Column names are compared without case, and the unchanged field list shows that the refused
    // statement has added nothing.
    addBoth("user-defined column: a name that exists in another case is refused",
            {.run = DaoExecute,
             .sql = "ALTER TABLE Vadud ADD COLUMN [anlass der aufnahme] TEXT(10);",
             .expect = {{"table:Vadud", kAlbumFields + kUserField}},
             .error = AnyError});
    // The typed name closes the bracket itself and carries a DROP TABLE after it. The text has to
    // fail as a whole: neither the column x nor the drop may take effect, which the two probes
    // check separately.
    add("user-defined column: a name holding ] adds no second statement",
        {.run = DaoExecute,
         .sql = "ALTER TABLE Vadud ADD COLUMN [x] TEXT(5); DROP TABLE [Vadud] TEXT(5);",
         .expect = {{"tables", germanTables}, {"table:Vadud", kAlbumFields + kUserField}},
         .error = AnyError});

    // --- Export and import --------------------------------------------------
    addBoth("export: the export table",
            {.run = DaoTable, .sql = "Vadud", .expect = {{"rows", "10"}}});
    // The marker is compared with the number -1, the value of True in Jet. With 1 it would find
    // nothing.
    addBoth("export: the marked records",
            {.sql = " SELECT * FROM Vadud WHERE Merker=-1;",
             .expect = {{"DateinameKurz", "{geburtstag.jpg|urlaub.jpg}"}}});
    addBoth("export: a marked record's values by its name with an apostrophe",
            {.sql = R"(SELECT * FROM Vadud WHERE Dateiname = '+:\2002\O''Brien.jpg')",
             .expect = {{"DateinameKurz", "O'Brien.jpg"}}});
    addBoth("import: source and target recordset",
            {.sql = " SELECT Vadud.* FROM Vadud", .expect = {{"rows", "10"}}});
    add("import: an export database of the other language",
        {.fixture = en, .sql = " SELECT Vadud.* FROM Vadud", .error = jet::Err::NoSuchTable});

    // --- Rename program ----------------------------------------------------
    addBoth("rename: start order of the grid",
            {.sql = "Select * From Vadud ORDER BY Jahr,Dateiname ASC",
             .expect = {{"DateinameKurz", "ohne_jahr.jpg|" + kByYear}}});
    addBoth("rename: header click sorts descending",
            {.sql = "Select * From Vadud  ORDER BY [Dateiname] DESC;",
             .expect = {{"~Dateiname", R"(+:\ohne_jahr.jpg|+:\2005\strand_ostsee.jpg|)"
                                       R"(+:\2004\urlaub.jpg|+:\2004\oma.jpg|)"
                                       R"(+:\2004\geburtstag.jpg|+:\2002\o'brien.jpg|)"
                                       R"(+:\2001\doppelt.jpg|+:\2001\doppelt.jpg|)"
                                       R"(+:\1998\köln.avi|+:\1995\strand.jpg)"}}});
    // The second match is found by going on from the first, so the order is that of the source:
    // the year 1995 before 2005.
    addBoth("rename: search a part of the name, without case",
            {.run = DaoFind,
             .sql = "Dateiname Like '*STRAND*'",
             .expect = {{"DateinameKurz", "Strand.jpg|Strand_Ostsee.jpg"}},
             .source = "Select * From Vadud ORDER BY Jahr,Dateiname ASC"});
    addBoth("rename: search a part with an apostrophe",
            {.run = DaoFind,
             .sql = "Dateiname Like '*O''Brien*'",
             .expect = {{"DateinameKurz", "O'Brien.jpg"}},
             .source = "Select * From Vadud ORDER BY Jahr,Dateiname ASC"});
    addBoth("rename: find the record of the double-clicked name",
            {.run = DaoFind,
             .sql = R"(Dateiname='+:\2004\GEBURTSTAG.JPG')",
             .expect = {{"DateinameKurz", "geburtstag.jpg"}},
             .source = "Select * From Vadud ORDER BY Jahr,Dateiname ASC"});
}

// The steps are: copy the album, run `before`, test-open a search, run the statement, compare
// error and counts, then answer the probes. Errors of the statement itself are recorded and judged
// later; an error in any other step fails the row at once.
void StatementsTest::statement() {
    QFETCH(Case, c);
    const QString path = freshAlbum(c.fixture);
    QVERIFY(!path.isEmpty());

    auto describe = [](const jet::JetError& e) {
        return QStringLiteral("%1 (%2)").arg(e.description()).arg(e.number());
    };

    // This connection stays open for the whole row. It runs the preparing statements and the
    // test-open, and after the statement it answers the probes.
    std::unique_ptr<jet::Database> dao;
    try {
        dao = jet::Database::open(path);
    } catch (const jet::JetError& e) {
        QFAIL(qPrintable("open: " + describe(e)));
    }
    for (const QString& s : c.before) {
        try {
            dao->execute(s);
        } catch (const jet::JetError& e) {
            QFAIL(qPrintable("before: " + s + ": " + describe(e)));
        }
    }

    if (c.testOpen) {
        // The search test-opens the statement through DAO and only a single
        // SELECT may pass; what the user edited must never change the album.
        QCOMPARE(jet::isSingleSelect(c.sql), c.error == 0);
        // The recordset is opened and dropped again at the end of the block, before the real run.
        // It is left out where an error is expected, since the run below has to raise that error
        // itself.
        if (c.error == 0) {
            try {
                jet::Recordset opened(*dao, c.sql, jet::RecordsetType::Dynaset);
            } catch (const jet::JetError& e) {
                QFAIL(qPrintable("test-open: " + describe(e)));
            }
        }
    }

    Rows rows;
    // Separates a recordset without records, for which "rows" answers 0, from an action or a
    // failed statement, for which there is no recordset at all.
    bool haveRows = false;
    long error = 0;
    QString errorText;
    int affected = -1;
    // Declared outside the try block so that it can still be closed when the statement raises an
    // error.
    jet::Connection ado;
    try {
        switch (c.run) {
        case Run::DaoExecute:
            affected = dao->execute(c.sql);
            break;
        case Run::DaoDynaset:
        case Run::DaoSnapshot:
        case Run::DaoForwardOnly:
        case Run::DaoTable: {
            // ForwardOnly and Table rows give a bare table name as their text, the other two a
            // SELECT statement.
            const auto type = c.run == Run::DaoTable         ? jet::RecordsetType::Table
                              : c.run == Run::DaoSnapshot    ? jet::RecordsetType::Snapshot
                              : c.run == Run::DaoForwardOnly ? jet::RecordsetType::ForwardOnly
                                                             : jet::RecordsetType::Dynaset;
            jet::Recordset rs(*dao, c.sql, type);
            rows = readAll(rs, c.run == Run::DaoForwardOnly);
            haveRows = true;
            break;
        }
        case Run::DaoFind: {
            // A recordset for finding starts from `source`, and `sql` holds the criteria alone.
            // RecordCount is not taken here, because the records collected are the matches and not
            // the whole recordset.
            jet::Recordset rs(*dao, c.source, jet::RecordsetType::Dynaset);
            rows.describe(rs);
            for (bool found = rs.FindFirst(c.sql); found; found = rs.FindNext(c.sql))
                rows.take(rs);
            haveRows = true;
            break;
        }
        case Run::AdoDynamic:
        case Run::AdoStatic: {
            // A second connection to the file that `dao` has open. Changes made here are checked
            // through the other one, so they have to be visible across connections.
            ado.open(adoConnectionString(path));
            jet::Recordset rs(ado.database(), c.sql,
                              c.run == Run::AdoStatic ? jet::RecordsetType::Snapshot
                                                      : jet::RecordsetType::Dynaset);
            // An action statement runs and leaves a closed recordset.
            if (rs.isOpen()) {
                rows = readAll(rs, false);
                haveRows = true;
            }
            break;
        }
        }
    } catch (const jet::JetError& e) {
        // Stored without failing, because many rows expect an error and still have probes to
        // answer, mostly to show that nothing was changed.
        error = e.number();
        errorText = describe(e);
    }
    // Closed before the probes, so that they read the album after the ADO side has finished with
    // it.
    if (ado.isOpen())
        ado.close();

    if (c.error == 0)
        QVERIFY2(error == 0, qPrintable(errorText));
    else if (c.error == AnyError)
        QVERIFY2(error != 0, "the statement was expected to fail");
    else
        QVERIFY2(error == c.error, qPrintable(QStringLiteral("expected error %1, got %2")
                                                  .arg(c.error)
                                                  .arg(errorText.isEmpty() ? "none" : errorText)));
    if (c.affected >= 0)
        QCOMPARE(affected, c.affected);
    // Compares the count the engine reported with the number of records actually read. It is
    // skipped where no count was taken, that is for forward-only and find rows.
    if (haveRows && rows.recordCount >= 0)
        QCOMPARE(rows.recordCount, long(rows.values.size()));

    for (const Expect& e : c.expect) {
        QString actual;
        try {
            actual = probe(*dao, e.probe, rows, haveRows);
        } catch (const jet::JetError& err) {
            QFAIL(qPrintable("probe " + e.probe + ": " + describe(err)));
        }
        // Has to come before the comparison, because it may put `actual` into sorted order as well
        // as the expected text.
        const QString expected = sortedIfUnordered(e.result, actual);
        QVERIFY2(
            actual == expected,
            qPrintable(
                QStringLiteral("%1\n   actual: %2\n expected: %3").arg(e.probe, actual, expected)));
    }
}

// The fixed words are tested before field names, so a field called rows or tables could not be
// probed. The first three kinds look at the album as it is now and work without a recordset; the
// others need the one the statement delivered.
QString StatementsTest::probe(jet::Database& dao, const QString& probe, const Rows& rows,
                              bool haveRows) {
    if (probe == QLatin1String("tables"))
        return tablesText(dao);
    // Cuts off the six characters of "table:". What follows is the table name, already translated
    // for an English row.
    if (probe.startsWith(QLatin1String("table:")))
        return tableText(dao, probe.mid(6));
    if (probe.startsWith(QLatin1String("SELECT "))) {
        jet::Recordset rs(dao, probe, jet::RecordsetType::Snapshot);
        const Rows after = readAll(rs, false);
        // The first column is looked up by its name, so the query may give it any name, as with
        // Count(*). Without records the answer is an empty string.
        return column(after, after.names.value(0));
    }
    if (!haveRows)
        return QStringLiteral("<no recordset>");
    if (probe == QLatin1String("rows"))
        return QString::number(rows.values.size());
    if (probe == QLatin1String("fields")) {
        QStringList out;
        for (const jet::FieldDef& f : rows.fields)
            out << fieldText(f);
        return out.join(QLatin1Char('|'));
    }
    return column(rows, probe);
}

} // namespace

// Runs the test with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(StatementsTest)
#include "tst_statements.moc"
