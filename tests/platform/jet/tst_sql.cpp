// Jet SQL on SQLite: the translation of statements, and the collation, Like
// and Jet functions as statements see them on a connection.
#include "jet/error.h"
#include "jet/sqlfunctions.h"
#include "jet/sqlitehandles.h"
#include "jet/sqltext.h"
#include "jet/sqltranslate.h"

#include <QRandomGenerator>
#include <QtTest>

#include <sqlite3.h>

using jet::Dialect;
using jet::StatementKind;

// Test tables hold their cells as Qt metatypes, so both types are declared to that system before
// addColumn and QFETCH use them below. The macro specialises a Qt template and therefore has to
// stand at global scope, outside the namespace that follows.
Q_DECLARE_METATYPE(jet::Dialect)
Q_DECLARE_METATYPE(jet::StatementKind)

namespace {

// An in-memory database set up as the engine sets up its connections.
class Db {
public:
    // SQLite gives every connection to ":memory:" a private, empty database that vanishes when the
    // connection closes. Two Db objects therefore share no tables, and a test can leave its rows
    // behind without cleaning up.
    explicit Db(Dialect dialect)
        : m_connection(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE), m_dialect(dialect) {
        // Borrowed from m_connection for the setup calls. The connection object stays the owner,
        // so nothing here may close the pointer.
        sqlite3* db = m_connection.get();
        // Turns off SQLite's fallback of reading an unknown double-quoted name as a text. With the
        // fallback on, a translation that left "Rom" in double quotes, or quoted a column that
        // does not exist, would run and give a wrong result instead of an error.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // The dialect given here and the one kept in m_dialect for translate() have to agree. The
        // meaning of Like belongs to the functions registered on the connection, so an ADO pattern
        // such as "%INA%" on a connection set up for DAO would take its percent signs literally.
        jet::registerJetFunctions(db, dialect);
    }

    // Runs SQLite text; returns the rows as "a|b" lines joined by ";", Null
    // as "NULL". Throws JetError 0 on an SQLite error.
    QString raw(const QString& sql) {
        // An empty result and a single row holding one empty text both come back as "". A test
        // that must tell them apart has to select something else as well, for example a count.
        QStringList rows;
        try {
            // Preparing and stepping both happen inside the try, so a syntax error and a
            // constraint that fails while the statement runs reach the caller in the same form.
            jet::Statement st(handle(), sql);
            while (st.step()) {
                QStringList cols;
                // The column's type is asked before its text is read, because reading a value as
                // text may convert it, and the reported type is then no longer dependable. The
                // check also keeps Null, shown as NULL, apart from an empty text, shown as
                // nothing.
                for (int i = 0; i < st.columnCount(); ++i)
                    cols << (sqlite3_column_type(st.get(), i) == SQLITE_NULL
                                 ? QStringLiteral("NULL")
                                 : st.text(i));
                rows << cols.join(u'|');
            }
        } catch (const jet::JetError& e) {
            // The original number is replaced by 0 and the failing SQL is added to the
            // description, so the test log shows what was run. Tests that compare error numbers
            // therefore call translate() directly instead of going through here.
            throw jet::JetError(0, e.description() + u" in " + sql);
        }
        return rows.join(u';');
    }
    // Translates a Jet statement and runs it.
    QString jet(const QString& jetSql) {
        // Translation stands outside raw(), so a JetError from the translator keeps its own
        // number, while an error from SQLite arrives with number 0. For a make-table query the
        // translator returns just the SELECT and the target apart: "SELECT NeuVadud.* INTO Vadud
        // FROM NeuVadud" is run as CREATE TABLE "Vadud" AS SELECT NeuVadud.* FROM NeuVadud.
        const jet::Translation t = jet::translate(jetSql, m_dialect);
        if (t.kind == StatementKind::SelectInto)
            return raw(QStringLiteral("CREATE TABLE ") + jet::sqliteQuoted(t.targetTable) +
                       QStringLiteral(" AS ") + t.sql);
        return raw(t.sql);
    }
    // The pointer is valid as long as this Db lives. It belongs to m_connection and must not be
    // closed by the caller.
    sqlite3* handle() const { return m_connection.get(); }

private:
    jet::SqliteConnection m_connection;
    Dialect m_dialect;
};

// The album table in small: umlauts, case variants, Nulls, dates with and
// without time, Yes/No as -1/0, a memo of digits.
void fillAlbum(Db& db) {
    // The table is created through the translator, not with SQLite text, so its columns carry the
    // collation, size checks and Yes/No default that the statements under test depend on. A
    // primary key on Dateiname also means that two file names differing just in case cannot both
    // be added.
    db.jet(QStringLiteral(
        "CREATE TABLE Vadud (Merker BIT, Jahr LONG, Situation TEXT(50), Personen TEXT(255), "
        "Dateiname TEXT(255) CONSTRAINT pk PRIMARY KEY, DDatum DATETIME, Kommentar MEMO)"));
    // The expected results further down are worked out from these five rows, so a changed value or
    // order changes them too. First(Jahr) and Last(Jahr) rely on 2004 being inserted first and
    // 1990 last. Personen holds Müller and MÜLLER to form one group of two, and Situation holds
    // both a Null (2000) and an empty text (2010), which compare differently.
    const char* rows[] = {
        "True, 2004, \"Geburtstag\", \"Ina Tom\", \"a2004.jpg\", #3/1/2004#, \"ok\"",
        "False, 1995, \"geburtstag am Strand\", \"Müller\", \"b.jpg\", #7/15/1995#, Null",
        "Yes, 2000, Null, \"MÜLLER\", \"c2000.jpg\", #3/31/2004 10:00:00#, \"007\"",
        "No, 2010, \"\", \"Äpfel Eva\", \"d.jpg\", Null, 'x\"y'",
        "0, 1990, \"Urlaub\", \"Zebra\", \"E1990.JPG\", #1/1/1990#, Null",
    };
    for (const char* r : rows)
        db.jet(QStringLiteral("INSERT INTO Vadud (Merker, Jahr, Situation, Personen, Dateiname, "
                              "DDatum, Kommentar) VALUES (%1)")
                   .arg(QString::fromUtf8(r)));
}

// A text as a Jet literal in double quotes.
QString jetLiteral(QString text) {
    // Jet writes a quote inside a quoted text twice, so x"y becomes "x""y". The parameter is taken
    // by value because replace() changes the string in place.
    return u'"' + text.replace(u'"', QLatin1String("\"\"")) + u'"';
}

// The collation's order letter by letter, with no shortcut: every text is
// decoded from its first byte (a malformed byte stands for itself), level 1
// compares base letters without case (ß as ss), level 2 the folded letters.
// The engine's comparison passes over equal bytes and plain ASCII on its own
// and must still give this order, or the indexes of existing albums would
// no longer be in order.
int plainTextOrder(const QByteArray& a, const QByteArray& b) {
    // Returns the next character and moves i past it. Every path takes at least one byte, which is
    // what makes the loop in letters() end on malformed input too.
    auto decode = [](const QByteArray& t, qsizetype& i) -> char32_t {
        const auto c = static_cast<unsigned char>(t[i++]);
        // The high bits of the first byte tell how many bytes follow: 110xxxxx one, 1110xxxx two,
        // 11110xxx three. ASCII, a stray continuation byte such as a4, and ff give 0.
        const int extra = (c & 0xE0) == 0xC0   ? 1
                          : (c & 0xF0) == 0xE0 ? 2
                          : (c & 0xF8) == 0xF0 ? 3
                                               : 0;
        // At this point i is already past the first byte, so the size test counts just the bytes
        // that would have to follow. A text ending in e2 82 has one left where two are needed: e2
        // is returned by itself, and the next call returns 82 the same way.
        if (c < 0x80 || extra == 0 || t.size() - i < extra)
            return c;
        // The mask keeps the payload bits of the first byte: 1f, 0f or 07 for one, two or three
        // following bytes. For ä, c3 a4, this gives 3, and the loop makes it (3 << 6) | 24 hex =
        // e4, the code point of ä.
        char32_t cp = c & (0x3F >> extra);
        for (int k = 0; k < extra; ++k) {
            const auto n = static_cast<unsigned char>(t[i + k]);
            // A byte that does not continue the sequence makes the first byte stand alone, and i
            // has not moved beyond it. In c3 c3 a4 the first c3 is returned as it is, and the next
            // call still finds a whole ä.
            if ((n & 0xC0) != 0x80)
                return c;
            cp = (cp << 6) | (n & 0x3F);
        }
        // The position moves on only when the whole sequence has proved well formed, so the
        // failures above can resume right behind the first byte.
        i += extra;
        return cp;
    };
    // Builds the complete key of a text for one level, which is slow but leaves no room for a
    // shortcut to go wrong. Level 1 turns both Straße and STRASSE into "strasse"; level 2 keeps
    // the folded ß and gives "straße" for the first.
    auto letters = [&](const QByteArray& t, bool level1) {
        std::u32string out;
        for (qsizetype i = 0; i < t.size();) {
            const char32_t d = decode(t, i);
            // Folding comes before the range test because it can move a letter across the limit.
            // The Kelvin sign, U+212A, folds to a plain k and the capital sharp s, U+1E9E, to ß,
            // while U+023A folds to a letter far beyond 0x250.
            const char32_t c = QChar::toCaseFolded(d);
            // From 0x250 on, a letter has no base letter in this order and stands for itself on
            // level 1 as well. On level 2 every folded letter is taken as it is.
            if (!level1 || c >= 0x250) {
                out += c;
            } else if (c == U'ß') {
                out += U"ss";
            } else {
                // A letter counts as accented when its decomposition starts with an ASCII letter:
                // ä gives a and a combining diaeresis, so its base is a. A letter without
                // decomposition stays itself, and so does ², which decomposes to a digit.
                const QString parts = QChar(char16_t(c)).decomposition();
                const bool based =
                    !parts.isEmpty() && parts.front().unicode() < 128 && parts.front().isLetter();
                out += based ? char32_t(parts.front().toCaseFolded().unicode()) : c;
            }
        }
        return out;
    };
    // Level 1 is compared over the whole of both texts before level 2 counts at all. Äpfel against
    // Birne is settled by a before b. Äpfel against Apfel is equal on level 1, and then ä (e4)
    // comes after a (61), which gives 1. Müller and MÜLLER agree on both levels and give 0.
    for (const bool level1 : {true, false}) {
        // The comparison of code points puts a text before any longer one it begins, so "ab" comes
        // before "ABC" on level 1.
        const int order = letters(a, level1).compare(letters(b, level1));
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace

// Qt Test calls the private slots in turn. A slot named with _data fills a table first, and the
// slot of the same name then runs once for each of its rows, reading the cells by column name
// through QFETCH. Tests that execute SQL build a new Db inside the slot, so no row sees what
// another one stored. Names and types of the columns must agree between the two slots of a pair.
class TestJetSql : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void translatesStatements_data();
    void translatesStatements();
    void refusesStatements_data();
    void refusesStatements();
    void runsStatementsOnAnAlbum_data();
    void runsStatementsOnAnAlbum();
    void dateLiterals_data();
    void dateLiterals();
    void likePatterns_data();
    void likePatterns();
    void likeWithEscape();
    void textOrder_data();
    void textOrder();
    void textOrderOfHostileTexts();
    void functions_data();
    void functions();
    void instr_data();
    void instr();
    void instrCountsCharacters();
    void criteria_data();
    void criteria();
    void singleSelect_data();
    void singleSelect();
    void names_data();
    void names();
    void definesTables();
    void placesOfValues_data();
    void placesOfValues();
    void refusesDefinitions_data();
    void refusesDefinitions();
};

// Expected texts are compared character by character, so they also fix the translator's layout:
// one blank between words and around operators, no trailing semicolon, and keywords such as And in
// the letter case of the input.
void TestJetSql::translatesStatements_data() {
    QTest::addColumn<QString>("jet");
    QTest::addColumn<StatementKind>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("sqlite");
    const auto S = StatementKind::Select;
    // A text literal carries COLLATE jet_text itself. In SQLite an explicit collation on either
    // side decides a comparison, so the test ignores case even when the other side is an
    // expression or another literal, which has no collation of its own.
    QTest::newRow("double-quoted literal") << "SELECT * FROM Vadud WHERE Ort = \"Rom\"" << S << ""
                                           << "SELECT * FROM Vadud WHERE Ort = 'Rom' COLLATE "
                                              "jet_text";
    // Inside a literal nothing may be taken for a keyword, bracket, date or end of statement. The
    // doubled "" becomes one plain quote, and the apostrophe is doubled because the SQLite literal
    // is delimited by apostrophes.
    QTest::newRow("literal holding quotes and keywords")
        << "SELECT * FROM t WHERE a = \"it's \"\"ORDER BY\"\" DESC; [x] #1/1/2000# True\"" << S
        << ""
        << "SELECT * FROM t WHERE a = 'it''s \"ORDER BY\" DESC; [x] #1/1/2000# True' COLLATE "
           "jet_text";
    // A bracketed name becomes a name in double quotes, with a quote inside it doubled: [x"y]
    // gives "x""y". [Like] shows why the quotes are needed, since the bare word would be read as
    // an operator.
    QTest::newRow("bracketed names")
        << "SELECT [t].[a b], [x\"y] FROM [t] WHERE [Like] = 1" << S << ""
        << "SELECT \"t\".\"a b\", \"x\"\"y\" FROM \"t\" WHERE "
           "\"Like\" = 1";
    // Dates become ISO texts with the largest unit first, so comparing them as text also compares
    // them in time. That is what lets >= and <= stay as they are.
    QTest::newRow("date") << "SELECT * FROM t WHERE d>=#3/1/2004# And d<=#12/31/2004 23:59:59#" << S
                          << ""
                          << "SELECT * FROM t WHERE d >= '2004-03-01' And d <= '2004-12-31 "
                             "23:59:59'";
    QTest::newRow("yes/no constants")
        << "SELECT * FROM t WHERE a = True OR b = No OR c=On" << S << ""
        << "SELECT * FROM t WHERE a = -1 OR b = 0 OR c = -1";
    // A word like True is a constant just where a value can stand. After a dot, in brackets or as
    // an alias behind AS it remains a name, and in quotes it remains a text.
    QTest::newRow("constants only where values stand")
        << "SELECT t.True, [No], x AS Yes, \"False\" FROM t" << S << ""
        << "SELECT t.True, \"No\", x AS Yes, 'False' COLLATE jet_text FROM t";
    // The & operator has no counterpart of the same name and meaning in SQLite, so its operands
    // are collected into a call of jet_cat. The operands end at the comma or parenthesis around
    // them, hence jet_left(jet_cat(a, b), 2).
    QTest::newRow("concatenation inside a call")
        << "SELECT Left(a & b, 2) FROM t WHERE (a & b) Like \"x*\"" << S << ""
        << "SELECT jet_left(jet_cat(a, b), 2) FROM t WHERE (jet_cat(a, b)) Like 'x*' COLLATE "
           "jet_text";
    // Counterpart to the constant On in the yes/no row: the ON that introduces a join condition
    // must not turn into -1.
    QTest::newRow("on of a join stays")
        << "SELECT * FROM a LEFT JOIN b ON a.x = b.x WHERE (((b.x) Is Null))" << S << ""
        << "SELECT * FROM a LEFT JOIN b ON a.x = b.x WHERE (((b.x) Is Null))";
    // A chain of & becomes one call with all operands. The plus binds tighter, so Left(b, 2) + 1
    // is a single operand, and the equals sign binds looser, so it compares the finished
    // jet_cat(c, d).
    QTest::newRow("concatenation")
        << "SELECT a & \"-\" & Left(b, 2) + 1 FROM t WHERE c & d = 'xy'" << S << ""
        << "SELECT jet_cat(a, '-' COLLATE jet_text, jet_left(b, 2) + 1) FROM t WHERE "
           "jet_cat(c, d) = 'xy' COLLATE jet_text";
    QTest::newRow("instr") << "SELECT Vadud.* From Vadud WHERE instr(1,Dateiname, Jahr)=0;" << S
                           << ""
                           << "SELECT Vadud.* From Vadud WHERE jet_instr(1, Dateiname, Jahr) = 0";
    // With a single table DISTINCTROW has nothing to remove and is dropped. The row below shows
    // the other case: a join can repeat the rows of one table, and there it becomes DISTINCT.
    QTest::newRow("distinctrow on one table")
        << "SELECT DISTINCTROW  F.* From F WHERE (((F.D) In (SELECT [D] FROM [F] As Tmp GROUP "
           "BY [D] HAVING Count(*)>1 ))) ORDER BY F.D;"
        << S << ""
        << "SELECT F.* From F WHERE (((F.D) In (SELECT \"D\" FROM \"F\" As Tmp GROUP BY \"D\" "
           "HAVING count(*) > 1))) ORDER BY F.D";
    QTest::newRow("distinctrow over a join")
        << "SELECT DISTINCTROW a.* FROM a INNER JOIN b ON a.k = b.k" << S << ""
        << "SELECT DISTINCT a.* FROM a INNER JOIN b ON a.k = b.k";
    // SQLite has no TOP, so the number moves to a LIMIT at the very end, behind ORDER BY. It has
    // to stand there for the limit to count the sorted rows.
    QTest::newRow("top") << "SELECT TOP 3 * FROM t ORDER BY a DESC" << S << ""
                         << "SELECT * FROM t ORDER BY a DESC LIMIT 3";
    // The INTO part is cut out of the SQL and reported as the target, so this text alone creates
    // no table. Whoever runs it has to add the CREATE TABLE, as Db::jet() does.
    QTest::newRow("make-table") << "SELECT NeuVadud.* INTO Vadud FROM NeuVadud;"
                                << StatementKind::SelectInto << "Vadud"
                                << "SELECT NeuVadud.* FROM NeuVadud";
    QTest::newRow("insert select")
        << "INSERT INTO Temp_haken ( Dateiname ) SELECT Vadud.Dateiname FROM Vadud;"
        << StatementKind::Insert << "Temp_haken"
        << "INSERT INTO \"Temp_haken\" (\"Dateiname\") SELECT Vadud.Dateiname FROM Vadud";
    // SQLite accepts a bare column name on the left side in SET, so the table name in front of
    // Merker is removed there.
    QTest::newRow("update with qualified target")
        << "UPDATE Vadud SET Vadud.Merker = True;" << StatementKind::Update << "Vadud"
        << "UPDATE \"Vadud\" SET Merker = -1";
    QTest::newRow("delete *") << "DELETE * FROM Temp_Haken;" << StatementKind::Delete
                              << "Temp_Haken"
                              << "DELETE FROM \"Temp_Haken\"";
    QTest::newRow("delete t.*") << "DELETE Temp_Haken.*  FROM Temp_Haken WHERE Merker = False"
                                << StatementKind::Delete << "Temp_Haken"
                                << "DELETE FROM \"Temp_Haken\" WHERE Merker = 0";
    // SQLite does not enforce the 255 of TEXT(255), so a CHECK on the length does, and it lets
    // Null into a primary key that is not an INTEGER one, so NOT NULL is added. For a BIT column,
    // ON CONFLICT REPLACE together with DEFAULT 0 turns a written Null into 0 instead of failing.
    QTest::newRow("create table")
        << "CREATE TABLE Temp_Haken (Dateiname TEXT(255) CONSTRAINT MyFieldConstraint PRIMARY "
           "KEY, Merker BIT );"
        << StatementKind::CreateTable << "Temp_Haken"
        << "CREATE TABLE \"Temp_Haken\" (\"Dateiname\" TEXT(255) COLLATE jet_text CONSTRAINT "
           "\"MyFieldConstraint\" PRIMARY KEY NOT NULL CHECK (length(\"Dateiname\") <= 255), "
           "\"Merker\" BIT NOT NULL ON CONFLICT REPLACE DEFAULT 0)";
    QTest::newRow("alter table")
        << "ALTER TABLE Vadud ADD COLUMN [Mein Feld] TEXT(20);" << StatementKind::AlterTable
        << "Vadud"
        << "ALTER TABLE \"Vadud\" ADD COLUMN \"Mein Feld\" TEXT(20) COLLATE jet_text CHECK "
           "(length(\"Mein Feld\") <= 20)";
    QTest::newRow("drop table") << "DROP TABLE NeuVadud" << StatementKind::DropTable << "NeuVadud"
                                << "DROP TABLE \"NeuVadud\"";
}

// The error is caught here so that its description is logged with the row that caused it;
// otherwise the exception would leave the slot. The SQL is compared before kind and target because
// its difference says most about a failure.
void TestJetSql::translatesStatements() {
    QFETCH(QString, jet);
    QFETCH(StatementKind, kind);
    QFETCH(QString, target);
    QFETCH(QString, sqlite);
    jet::Translation t;
    try {
        t = jet::translate(jet, Dialect::Dao);
    } catch (const jet::JetError& e) {
        QFAIL(qPrintable(e.description()));
    }
    QCOMPARE(t.sql, sqlite);
    QCOMPARE(t.kind, kind);
    QCOMPARE(t.targetTable, target);
}

// The error constants are streamed into a column of type long. Qt Test checks the type of each
// cell against its column, so the column type, the constants and the QFETCH in the test have to
// stay the same type.
void TestJetSql::refusesStatements_data() {
    QTest::addColumn<QString>("jet");
    QTest::addColumn<long>("number");
    QTest::newRow("empty") << "" << jet::Err::SyntaxErrorInStatement;
    QTest::newRow("only a semicolon") << " ; " << jet::Err::SyntaxErrorInStatement;
    // One semicolon at the end is accepted elsewhere, but text behind it is not. A second
    // statement is refused as a whole instead of being silently ignored or run.
    QTest::newRow("two statements")
        << "SELECT 1; DELETE * FROM Vadud" << jet::Err::SyntaxErrorInStatement;
    // Quotes, brackets, parentheses and dates that cannot be read give SyntaxError. A statement
    // that is empty, has something after its end or starts with an unknown word gives
    // SyntaxErrorInStatement.
    QTest::newRow("unclosed quote") << "SELECT * FROM t WHERE a = \"x" << jet::Err::SyntaxError;
    QTest::newRow("unclosed bracket") << "SELECT [a FROM t" << jet::Err::SyntaxError;
    QTest::newRow("missing parenthesis") << "SELECT * FROM t WHERE (a = 1" << jet::Err::SyntaxError;
    QTest::newRow("impossible date")
        << "SELECT * FROM t WHERE d = #2/30/2004#" << jet::Err::SyntaxError;
    QTest::newRow("not a date") << "SELECT * FROM t WHERE d = #soon#" << jet::Err::SyntaxError;
    // A function the translator does not know is refused during translation, before SQLite sees
    // the name. SQLite's own functions are thus not reachable merely because SQLite has them.
    QTest::newRow("unknown function")
        << "SELECT load_extension('x') FROM t" << jet::Err::UndefinedFunction;
    QTest::newRow("not jet") << "PRAGMA writable_schema = 1" << jet::Err::SyntaxErrorInStatement;
}

void TestJetSql::refusesStatements() {
    QFETCH(QString, jet);
    QFETCH(long, number);
    try {
        // If this call returns, the QFAIL behind it marks the row as failed and leaves the slot.
        // The checks in the handler are thus reached only by a statement that was really refused.
        jet::translate(jet, Dialect::Dao);
        QFAIL("translated");
    } catch (const jet::JetError& e) {
        QCOMPARE(e.number(), number);
        QVERIFY(!e.description().isEmpty());
    }
}

// Each expected value is the album's result in the "a|b" and ";" form of Db::raw(). Statements
// that give several rows sort them where the order matters, as SQLite promises none without ORDER
// BY.
void TestJetSql::runsStatementsOnAnAlbum_data() {
    QTest::addColumn<Dialect>("dialect");
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("rows");
    const auto dao = Dialect::Dao, ado = Dialect::Ado;
    QTest::newRow("= ignores case")
        << dao << "SELECT Jahr FROM Vadud WHERE Situation = \"GEBURTSTAG\""
        << "2004";
    QTest::newRow("= ignores case of umlauts")
        << dao << "SELECT Jahr FROM Vadud WHERE Personen = 'müller' ORDER BY Jahr"
        << "1995;2000";
    QTest::newRow("dao like with umlauts") << dao
                                           << "SELECT Jahr FROM Vadud WHERE Personen Like "
                                              "\"M*LLER\" ORDER BY Jahr"
                                           << "1995;2000";
    QTest::newRow("ado like") << ado << "SELECT Jahr FROM Vadud WHERE Personen Like \"%INA%\""
                              << "2004";
    QTest::newRow("dao like with a double quote")
        << dao << "SELECT Jahr FROM Vadud WHERE Kommentar Like '*\"*'"
        << "2010";
    // For the album of 2000 Situation is Null, so Not Like gives Null and WHERE drops the row. The
    // empty text of 2010 does not match the pattern and stays, next to Urlaub and Geburtstag.
    QTest::newRow("not like skips Null") << dao
                                         << "SELECT Jahr FROM Vadud WHERE Situation Not Like "
                                            "\"*strand*\" ORDER BY Jahr"
                                         << "1990;2004;2010";
    // Äpfel comes first because the umlaut sorts with its base letter. Müller and MÜLLER are equal
    // in this order, so Jahr decides between them: 1995 before 2000.
    QTest::newRow("order by without case")
        << dao << "SELECT Personen FROM Vadud ORDER BY Personen, Jahr"
        << "Äpfel Eva;Ina Tom;Müller;MÜLLER;Zebra";
    QTest::newRow("distinct without case")
        << dao << "SELECT Count(*) FROM (SELECT DISTINCT Personen FROM Vadud)"
        << "4";
    QTest::newRow("group by without case")
        << dao << "SELECT Count(*) FROM Vadud GROUP BY Personen HAVING Count(*)>1"
        << "2";
    QTest::newRow("in select group by having")
        << dao
        << "SELECT DISTINCTROW  Vadud.Jahr From Vadud WHERE (((Vadud.Personen) In (SELECT "
           "[Personen] FROM [Vadud] As Tmp GROUP BY [Personen] HAVING Count(*)>1 ))) ORDER BY "
           "Vadud.Jahr;"
        << "1995;2000";
    // The year is a number and is searched for as text in the file name. It occurs in a2004.jpg,
    // c2000.jpg and E1990.JPG, so the rows with position 0 are b.jpg of 1995 and d.jpg of 2010.
    QTest::newRow("instr") << dao
                           << "SELECT Jahr From Vadud WHERE InStr(1, Dateiname,Jahr) = 0 ORDER "
                              "BY Jahr,Dateiname ASC;"
                           << "1995;2010";
    // The upper limit is the bare date '2004-03-31'. The row of the year 2000 is dated '2004-03-31
    // 10:00:00', which is a longer text and therefore greater, so it falls outside; the date at
    // the lower limit is included.
    QTest::newRow("dates") << ado
                           << "SELECT Jahr FROM Vadud WHERE (DDatum>=#3/1/2004# And "
                              "DDatum<=#3/31/2004#)"
                           << "2004";
    QTest::newRow("between") << ado
                             << "Select Jahr from Vadud where Jahr between 1990 And 1998 "
                                "ORDER BY Jahr"
                             << "1990;1995";
    QTest::newRow("is null or empty") << ado
                                      << "Select Jahr from Vadud where (Situation Is Null OR "
                                         "Situation = \"\") ORDER BY Jahr"
                                      << "2000;2010";
    // Not applies to the whole comparison, not to the name in parentheses. For a Null in Situation
    // the comparison gives Null and so does its negation, so the row of 2000 drops out just like
    // the empty text of 2010.
    QTest::newRow("not (x)=''")
        << dao
        << "SELECT DISTINCT Vadud.Situation From Vadud WHERE ((Not (Vadud.Situation)='')) ORDER "
           "BY Situation;"
        << "Geburtstag;geburtstag am Strand;Urlaub";
    QTest::newRow("& takes Null as empty")
        << dao << "SELECT Situation & \"-\" & Kommentar FROM Vadud ORDER BY Jahr"
        << "Urlaub-;geburtstag am Strand-;-007;Geburtstag-ok;-x\"y";
    QTest::newRow("first and last") << dao << "SELECT First(Jahr), Last(Jahr) FROM Vadud"
                                    << "2004|1990";
    QTest::newRow("parenthesised joins")
        << dao
        << "SELECT a.Jahr FROM (Vadud AS a INNER JOIN Vadud AS b ON a.Dateiname = b.Dateiname) "
           "INNER JOIN Vadud AS c ON b.Dateiname = c.Dateiname WHERE c.Personen = \"zebra\""
        << "1990";
    // A row remains when no other year lies exactly 5 before it. 1995 finds 1990 and 2000 finds
    // 1995, while 1990, 2004 and 2010 would need 1985, 1999 and 2005, which the album does not
    // have.
    QTest::newRow("left join is null")
        << dao
        << "SELECT Vadud.Jahr FROM Vadud LEFT JOIN Vadud AS m ON Vadud.Jahr = m.Jahr + 5 WHERE "
           "(((m.Jahr) Is Null)) ORDER BY Vadud.Jahr"
        << "1990;2004;2010";
    QTest::newRow("yes/no") << dao << "SELECT Jahr FROM Vadud WHERE Merker = True ORDER BY Jahr"
                            << "2000;2004";
}

void TestJetSql::runsStatementsOnAnAlbum() {
    QFETCH(Dialect, dialect);
    QFETCH(QString, jet);
    QFETCH(QString, rows);
    // A new album for every row, so a statement that changes data could be added to the table
    // without disturbing the rows after it.
    Db db(dialect);
    fillAlbum(db);
    QString actual;
    try {
        actual = db.jet(jet);
    } catch (const jet::JetError& e) {
        QFAIL(qPrintable(e.description()));
    }
    QCOMPARE(actual, rows);
}

void TestJetSql::dateLiterals_data() {
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("iso"); // empty: refused
    QTest::newRow("m/d/yyyy") << "#3/1/2004#"
                              << "2004-03-01";
    QTest::newRow("with time") << "#12/31/2004 23:59:09#"
                               << "2004-12-31 23:59:09";
    // A time of midnight is left out, so the literal becomes the same text as the bare date. As
    // dates are compared as text, the two spellings would otherwise be unequal.
    QTest::newRow("midnight is the date") << "#3/1/2004 00:00:00#"
                                          << "2004-03-01";
    // PM adds 12 to the hours before noon, so 2:05 becomes 14:05, and missing seconds are written
    // as 00. In the next row 12 AM is the hour 0, giving 00:30:00.
    QTest::newRow("pm") << "#3/1/2004 2:05 PM#"
                        << "2004-03-01 14:05:00";
    QTest::newRow("12 am") << "#3/1/2004 12:30 AM#"
                           << "2004-03-01 00:30:00";
    QTest::newRow("iso") << "#2004-03-01#"
                         << "2004-03-01";
    QTest::newRow("two-digit year, this century") << "#1/2/04#"
                                                  << "2004-01-02";
    QTest::newRow("two-digit year, last century") << "#1/2/99#"
                                                  << "1999-01-02";
    // A time without a date belongs to 1899-12-30, the day zero of Jet's dates. The blanks inside
    // the # signs are ignored.
    QTest::newRow("time alone") << "# 10:30 #"
                                << "1899-12-30 10:30:00";
    QTest::newRow("leap day") << "#2/29/2004#"
                              << "2004-02-29";
    // The same day as in the row before, in a year without a 29 February. The calendar is checked,
    // not just the range from 1 to 31.
    QTest::newRow("no leap day") << "#2/29/2003#"
                                 << "";
    QTest::newRow("month 13") << "#13/1/2004#"
                              << "";
    QTest::newRow("hour 25") << "#3/1/2004 25:00#"
                             << "";
    QTest::newRow("13 pm") << "#3/1/2004 13:00 PM#"
                           << "";
    QTest::newRow("empty") << "##"
                           << "";
    QTest::newRow("day and month only") << "#1/2#"
                                        << "";
    QTest::newRow("text") << "#yesterday#"
                          << "";
}

void TestJetSql::dateLiterals() {
    QFETCH(QString, literal);
    QFETCH(QString, iso);
    const QString jet = QStringLiteral("SELECT * FROM t WHERE d = ") + literal;
    // An empty ISO text in the table means the literal must be refused. The check has to return,
    // since the comparison below would call translate() again and let its exception out of the
    // slot.
    if (iso.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(jet::JetError, jet::translate(jet, Dialect::Dao));
        return;
    }
    QCOMPARE(jet::translate(jet, Dialect::Dao).sql,
             QStringLiteral("SELECT * FROM t WHERE d = '%1'").arg(iso));
}

// Several pairs differ in a single point, pattern or value, so that a match and its refusal
// together pin down one rule. The ADO rows repeat DAO's signs to show that * and # are ordinary
// characters there, as % is in DAO.
void TestJetSql::likePatterns_data() {
    QTest::addColumn<Dialect>("dialect");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    const auto dao = Dialect::Dao, ado = Dialect::Ado;
    QTest::newRow("dao umlaut without case") << dao << "müller"
                                             << "M*LLER" << true;
    QTest::newRow("dao one character") << dao << "Müller"
                                       << "m?ller" << true;
    // Like ignores case but not accents. This agrees with the equality of the collation, where ü
    // and u are near each other in order but not equal.
    QTest::newRow("dao umlaut is not its base") << dao << "Muller"
                                                << "MÜLLER" << false;
    QTest::newRow("dao prefix") << dao << "abc"
                                << "a*" << true;
    QTest::newRow("dao suffix") << dao << "abc"
                                << "*c" << true;
    QTest::newRow("dao not a suffix") << dao << "abc"
                                      << "*b" << false;
    QTest::newRow("dao digit") << dao << "a1c"
                               << "a#c" << true;
    QTest::newRow("dao not a digit") << dao << "abc"
                                     << "a#c" << false;
    QTest::newRow("dao range without case") << dao << "B"
                                            << "[a-c]" << true;
    QTest::newRow("dao negated range") << dao << "d"
                                       << "[!a-c]" << true;
    QTest::newRow("dao negated range, in it") << dao << "b"
                                              << "[!a-c]" << false;
    QTest::newRow("dao list") << dao << "ö"
                              << "[aÖu]" << true;
    // A wildcard in brackets stands for itself: a[*]b matches a*b, and the next row makes sure
    // that it does not match axb as a*b would.
    QTest::newRow("dao bracketed star") << dao << "a*b"
                                        << "a[*]b" << true;
    QTest::newRow("dao bracketed star is literal") << dao << "axb"
                                                   << "a[*]b" << false;
    QTest::newRow("dao percent is literal") << dao << "1000"
                                            << "100%" << false;
    QTest::newRow("dao double quote") << dao << "x\"y"
                                      << "*\"*" << true;
    QTest::newRow("dao empty value, any") << dao << ""
                                          << "*" << true;
    QTest::newRow("dao empty value, one") << dao << ""
                                          << "?" << false;
    // Each star must be able to take nothing, leaving one letter for each of the three a in the
    // pattern. With "aa" in the next row the third a finds no letter, whatever the stars take, so
    // the search has to end with no match.
    QTest::newRow("dao backtracking") << dao << "aaa"
                                      << "*a*a*a*" << true;
    QTest::newRow("dao backtracking, too few") << dao << "aa"
                                               << "*a*a*a*" << false;
    QTest::newRow("dao whole value") << dao << "abcd"
                                     << "abc" << false;
    // Without a closing bracket there is no list, and the [ is an ordinary character to be matched
    // as it stands.
    QTest::newRow("dao unclosed bracket") << dao << "a[b"
                                          << "a[b" << true;
    QTest::newRow("ado contains") << ado << "Geburtstag am Strand"
                                  << "%STRAND%" << true;
    // The blank in the second pattern of this pair is an ordinary character: "strand" alone has
    // none before it, so "% strand%" does not match, although % may stand for nothing.
    QTest::newRow("ado whole word") << ado << "strand"
                                    << "% strand%" << false;
    QTest::newRow("ado underscore") << ado << "abc"
                                    << "a_c" << true;
    QTest::newRow("ado star is literal") << ado << "abc"
                                         << "a*c" << false;
    QTest::newRow("ado hash is literal") << ado << "a1c"
                                         << "a#c" << false;
    QTest::newRow("ado range") << ado << "b"
                               << "[a-c]" << true;
    QTest::newRow("ado caret negation") << ado << "d"
                                        << "[^a-c]" << true;
    QTest::newRow("ado empty between percents") << ado << ""
                                                << "%%" << true;
}

void TestJetSql::likePatterns() {
    QFETCH(Dialect, dialect);
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    // Called directly first, so a failure here lies in the matching itself, and a failure in the
    // query below lies in the translation or in how the function is registered. SQLite hands a
    // Like function the pattern first and the value second, the reverse of this call.
    QCOMPARE(jet::jetLike(value, pattern, dialect), matches);
    // The same through SQLite's LIKE operator, as translated statements use it.
    Db db(dialect);
    QCOMPARE(
        db.jet(QStringLiteral("SELECT %1 Like %2").arg(jetLiteral(value), jetLiteral(pattern))),
        matches ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestJetSql::likeWithEscape() {
    Db db(Dialect::Ado);
    // raw() sends the ESCAPE clause to SQLite without translation. With ! as escape, !% is a
    // literal percent sign: 'a%b' matches and 'axb' does not. Null on either side gives Null, not
    // 0.
    QCOMPARE(db.raw(QStringLiteral("SELECT 'a%b' LIKE 'a!%b' ESCAPE '!', "
                                   "'axb' LIKE 'a!%b' ESCAPE '!', NULL LIKE 'a', 'a' LIKE NULL")),
             QStringLiteral("1|0|NULL|NULL"));
    // The escape has to be a single character. The function reports an SQLite error for two, which
    // raw() turns into the JetError expected here.
    QVERIFY_THROWS_EXCEPTION(jet::JetError,
                             db.raw(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'xy'")));
}

void TestJetSql::textOrder_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("ascii case") << "Dateiname"
                                << "DATEINAME" << 0;
    QTest::newRow("umlaut case") << "Müller"
                                 << "MÜLLER" << 0;
    QTest::newRow("accent case") << "école"
                                 << "ÉCOLE" << 0;
    // Equal on level 1, where both are "muller", and decided on level 2 by u before ü. So the two
    // are neighbours in a sorted list but remain two different keys.
    QTest::newRow("umlaut is not its base") << "Muller"
                                            << "Müller" << -1;
    QTest::newRow("umlaut sorts with its base") << "Äpfel"
                                                << "Birne" << -1;
    QTest::newRow("umlaut after its base") << "Äpfel"
                                           << "Apfel" << 1;
    QTest::newRow("umlaut before the next letter") << "Zebra"
                                                   << "Äpfel" << 1;
    // Both are "strasse" on level 1. On level 2 the ß (df) is compared with the first s (73) of
    // the pair and is greater, which gives 1.
    QTest::newRow("sharp s with ss") << "Straße"
                                     << "Strasse" << 1;
    // On level 1 "strasse" and "strast" agree up to "stras", and then s comes before t. Compared
    // by code point alone ß would come after every ASCII letter and the result would be the other
    // way round.
    QTest::newRow("sharp s before t") << "Straße"
                                      << "Strast" << -1;
    QTest::newRow("prefix") << "ab"
                            << "ABC" << -1;
    QTest::newRow("empty") << ""
                           << "a" << -1;
    QTest::newRow("ascii prefix, then umlaut") << "abcä"
                                               << "ABCÄ" << 0;
    QTest::newRow("digits") << "2004"
                            << "2010" << -1;
}

void TestJetSql::textOrder() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // compareText() promises a sign, not a value, so the result is reduced to -1, 0 or 1 before
    // comparing.
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    QCOMPARE(sign(jet::compareText(a, b)), order);
    // The exchanged call must give the opposite sign. A sorted index depends on this, and a
    // comparison that treats its two sides differently would show here.
    QCOMPARE(sign(jet::compareText(b, a)), -order);
    // The collation SQLite uses for text columns gives the same order.
    Db db(Dialect::Dao);
    // The column gets its collation from the translated CREATE TABLE. The query below names none,
    // so it is the column's own that is tested.
    db.jet(QStringLiteral("CREATE TABLE t (v TEXT(50))"));
    db.jet(QStringLiteral("INSERT INTO t (v) VALUES (\"%1\")").arg(a));
    // Each comparison gives 1 or 0, so the difference is 1 for greater, -1 for less and 0 for
    // equal. The ?1 is no bound parameter; replace() puts the quoted text in both places, which
    // works because these texts contain no apostrophe.
    QCOMPARE(db.raw(QStringLiteral("SELECT (v > ?1) - (v < ?1) FROM t")
                        .replace(QLatin1String("?1"), u'\'' + b + u'\'')),
             QString::number(order));
}

void TestJetSql::textOrderOfHostileTexts() {
    // Texts made of pieces where the shortcuts could go wrong: case and
    // accents, ß, letters that fold to ASCII (Kelvin sign), malformed and
    // cut-off sequences, NUL, and beginnings long enough to be passed eight
    // bytes at a time that end inside a letter of several bytes.
    const QList<QByteArray> pieces = {"a",
                                      "A",
                                      "b",
                                      "Z",
                                      "s",
                                      "S",
                                      "ss",
                                      "_",
                                      "\\",
                                      ".",
                                      "+:\\1950\\",
                                      "IMG_0001",
                                      QByteArray("\0", 1),
                                      "\x7f",
                                      "\xc3\xa4",
                                      "\xc3\x84",
                                      "\xc3\x9f",
                                      "\xc3\xa9",
                                      "\xc3\x89",
                                      "\xe1\xba\x9e" /* capital sharp s */,
                                      "\xe2\x84\xaa" /* Kelvin sign */,
                                      "\xc4\xb1" /* dotless i */,
                                      "\xc4\xb0",
                                      "\xcf\x82",
                                      "\xcf\x83",
                                      "\xce\xa3",
                                      "\xf0\x9f\x98\x80",
                                      "\xc3",
                                      "\xa4",
                                      "\xe2\x82",
                                      "\xf0\x9f\x98",
                                      "\xff",
                                      "\xc3\xc3\xa4",
                                      "\xc8\xba" /* beyond the base letters' table */,
                                      "\xc9\x90"};
    // The fixed seed makes each run draw the same texts, so a reported difference can be found
    // again.
    QRandomGenerator random(21);
    // Joins 0 to most random pieces; bounded() excludes its upper limit, hence the + 1. Pieces are
    // joined as bytes, so a cut-off c3 followed by a4 can form a valid letter across the seam, and
    // an incomplete one can be followed by anything.
    auto text = [&](int most) {
        QByteArray t;
        for (int n = int(random.bounded(most + 1)); n > 0; --n)
            t += pieces[random.bounded(int(pieces.size()))];
        return t;
    };
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    // Pointer and length are passed, not a terminated text, so the bytes behind a NUL take part in
    // the comparison as well.
    auto order = [](const QByteArray& a, const QByteArray& b) {
        return jet::sql::compareUtf8(
            reinterpret_cast<const unsigned char*>(a.constData()), int(a.size()),
            reinterpret_cast<const unsigned char*>(b.constData()), int(b.size()));
    };
    int differences = 0;
    // Stops after ten differences, because one mistake in the comparison can break thousands of
    // pairs and would flood the log.
    for (int round = 0; round < 200000 && differences < 10; ++round) {
        // A shared beginning of every length, then two ends of their own; a
        // third of the pairs end alike but for the letter case of one piece.
        const QByteArray start = text(6);
        const QByteArray a = start + text(3);
        QByteArray b = start + text(3);
        // toUpper() on a byte array changes just ASCII letters, so the bytes of umlauts and
        // malformed sequences stay as they were. Without these pairs, random ends would rarely be
        // equal but for case, and the result 0 would hardly be tested on longer texts.
        if (round % 3 == 0)
            b = start + a.mid(start.size()).toUpper();
        // The slow reference decides what is right. A change to the collation has to be made in
        // plainTextOrder() as well, or this test reports the change as an error.
        const int expected = plainTextOrder(a, b);
        // Both directions are checked, as in textOrder(), since the two texts may leave a shortcut
        // at different places.
        if (sign(order(a, b)) != expected || sign(order(b, a)) != -expected) {
            // Printed as hexadecimal bytes because malformed sequences and NUL could not be told
            // apart in a printed text.
            qWarning() << a.toHex(' ') << b.toHex(' ') << expected << order(a, b);
            ++differences;
        }
    }
    QCOMPARE(differences, 0);
}

// Expressions are run as a SELECT without a table, and the results compared as text. The word
// "error" in the value column is a mark, not a result: functions() then expects an exception.
void TestJetSql::functions_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("value");
    QTest::newRow("instr without case") << "InStr(\"Hallo Welt\", \"WELT\")"
                                        << "7";
    // The search starts at character 3, but the position is counted from the beginning of the
    // text, so the second a is at 4 and not at 2.
    QTest::newRow("instr from start") << "InStr(3, \"abcabc\", \"a\")"
                                      << "4";
    QTest::newRow("instr of empty") << "InStr(2, \"abc\", \"\")"
                                    << "2";
    QTest::newRow("instr absent") << "InStr(1, \"abc\", \"x\")"
                                  << "0";
    QTest::newRow("instr of a number") << "InStr(1, \"b2004.jpg\", 2004)"
                                       << "2";
    QTest::newRow("instr of Null") << "InStr(Null, \"a\")"
                                   << "NULL";
    QTest::newRow("instr exact compare") << "InStr(1, \"aA\", \"A\", 0)"
                                         << "2";
    QTest::newRow("left") << "Left(\"Vadud\", 2)"
                          << "Va";
    QTest::newRow("right") << "Right(\"Vadud\", 3)"
                           << "dud";
    QTest::newRow("mid") << "Mid(\"Vadud\", 2, 3)"
                         << "adu";
    QTest::newRow("mid to the end") << "Mid(\"Vadud\", 3)"
                                    << "dud";
    // Length is counted in characters: Größe has 5, though ö and ß take two bytes each and the
    // text has 7 bytes in UTF-8.
    QTest::newRow("len of umlauts") << "Len(\"Größe\")"
                                    << "5";
    QTest::newRow("len of Null") << "Len(Null)"
                                 << "NULL";
    QTest::newRow("ucase") << "UCase(\"müller\")"
                           << "MÜLLER";
    QTest::newRow("lcase") << "LCase(\"ÄRGER\")"
                           << "ärger";
    // The bar joined at the end makes remaining blanks on the right visible: "a b|" shows that the
    // outer blanks are gone and the inner one is kept.
    QTest::newRow("trim") << "Trim(\"  a b  \") & \"|\""
                          << "a b|";
    QTest::newRow("ltrim") << "LTrim(\"  a \") & \"|\""
                           << "a |";
    QTest::newRow("rtrim") << "RTrim(\"  a \") & \"|\""
                           << "  a|";
    QTest::newRow("year") << "Year(#3/1/2004#)"
                          << "2004";
    QTest::newRow("month") << "Month(#3/1/2004#)"
                           << "3";
    QTest::newRow("day of a stored date") << "Day(\"2004-03-31 10:00:00\")"
                                          << "31";
    // The text is in the month/day/year order of Jet literals, unlike the stored ISO form in the
    // row above. Both forms have to be understood.
    QTest::newRow("month of a typed date") << "Month(\"3/31/2004\")"
                                           << "3";
    QTest::newRow("year of no date") << "Year(\"soon\")"
                                     << "error";
    QTest::newRow("hour") << "Hour(#3/31/2004 10:20:30#)"
                          << "10";
    // 1 March 2004 was a Monday. Counting starts with Sunday as 1, which makes it 2.
    QTest::newRow("weekday") << "Weekday(#3/1/2004#)"
                             << "2";
    QTest::newRow("format year") << "Format(#3/1/2004#, \"yyyy\")"
                                 << "2004";
    QTest::newRow("format date") << "Format(#3/1/2004#, \"dd.mm.yyyy\")"
                                 << "01.03.2004";
    QTest::newRow("format time") << "Format(#3/1/2004 14:05:09#, \"hh:nn:ss\")"
                                 << "14:05:09";
    // The letters mm mean the month in "dd.mm.yyyy" above but the minutes when they follow the
    // hours, so this gives 05 and not 03.
    QTest::newRow("format minutes after hours") << "Format(#3/1/2004 14:05#, \"h:mm\")"
                                                << "14:05";
    QTest::newRow("format zeros") << "Format(5, \"000\")"
                                  << "005";
    QTest::newRow("format thousands") << "Format(1234.5, \"#,##0.00\")"
                                      << "1,234.50";
    QTest::newRow("iif") << "IIf(1 > 2, \"a\", \"b\")"
                         << "b";
    QTest::newRow("nz") << "Nz(Null, 5)"
                        << "5";
    QTest::newRow("nz to empty") << "Nz(Null) & \"|\""
                                 << "|";
    QTest::newRow("val") << "Val(\"  12abc\")"
                         << "12";
    QTest::newRow("val of nothing") << "Val(\"abc\")"
                                    << "0.0";
    QTest::newRow("val with exponent") << "Val(\"1.5e2x\")"
                                       << "150.0";
    QTest::newRow("cstr") << "CStr(12)"
                          << "12";
    // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, joined to "24". Rounding
    // halves up would give "34".
    QTest::newRow("clng rounds half to even") << "CLng(2.5) & CLng(3.5)"
                                              << "24";
    // Int goes down to the next lower whole number, -3, while Fix in the next row just cuts the
    // fraction off, giving -2. The .0 shows that both results stay floating-point values.
    QTest::newRow("int") << "Int(-2.5)"
                         << "-3.0";
    QTest::newRow("fix") << "Fix(-2.5)"
                         << "-2.0";
    // Month 13 of 2004 is counted on into the next year and gives January 2005. A literal
    // #13/1/2004#, on the other hand, is refused.
    QTest::newRow("dateserial rolls over") << "DateSerial(2004, 13, 1)"
                                           << "2005-01-01";
    QTest::newRow("& with Null") << "Null & \"a\""
                                 << "a";
    // Null counts as an empty text beside a text, but when both sides are Null the result is Null
    // too, not "".
    QTest::newRow("& of Nulls") << "Null & Null"
                                << "NULL";
    // The arithmetic is done first: 3 and 12 are joined to "312".
    QTest::newRow("& binds below arithmetic") << "1 + 2 & 3 * 4"
                                              << "312";
    QTest::newRow("literals compare without case") << "\"a\" = \"A\""
                                                   << "1";
    QTest::newRow("literals order as the album") << "\"Ä\" < \"b\""
                                                 << "1";
    QTest::newRow("true") << "True"
                          << "-1";
    QTest::newRow("mod") << "7 Mod 3"
                         << "1";
}

void TestJetSql::functions() {
    QFETCH(QString, expression);
    QFETCH(QString, value);
    Db db(Dialect::Dao);
    // The error rows need an exception from running the statement, not from translating it alone,
    // so both steps lie inside the checked expression.
    if (value == QLatin1String("error"))
        QVERIFY_THROWS_EXCEPTION(jet::JetError, db.jet(QStringLiteral("SELECT ") + expression));
    else
        try {
            QCOMPARE(db.jet(QStringLiteral("SELECT ") + expression), value);
        } catch (const jet::JetError& e) {
            QFAIL(qPrintable(e.description()));
        }
}

// InStr searches plain ASCII texts byte by byte and any other text by
// characters; both must give Jet's positions.
void TestJetSql::instr_data() {
    // The arguments column holds everything between the parentheses, with or without the leading
    // start, so the rows also test how InStr tells its two-argument form from the longer ones.
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("position");
    // ASCII: a year in a stored name, letters without case, the start, the
    // exact compare.
    QTest::newRow("year in a stored name") << "\"+:\\2004\\IMG_01234.jpg\", 2004"
                                           << "4";
    QTest::newRow("year not in a stored name") << "1, \"+:\\2005\\IMG_02004.jpg\", 2003"
                                               << "0";
    QTest::newRow("letters without case") << "1, \"+:\\2004\\Img_1.JPG\", \"iMG_1.jpg\""
                                          << "9";
    QTest::newRow("digits after letters") << "\"abc2004\", \"C20\""
                                          << "3";
    // The search begins at the fifth character, inside the second group. That match, at 4, is
    // already behind, and the next is at 7.
    QTest::newRow("second match from start") << "5, \"abcABCabc\", \"ABC\""
                                             << "7";
    // At position 1 two letters match and the third does not. The search has to go back to
    // position 2 and not continue behind the letters already compared.
    QTest::newRow("match after a false start") << "\"aaab\", \"AAB\""
                                               << "2";
    QTest::newRow("match at the very end") << "\"x.jpg\", \"JPG\""
                                           << "3";
    QTest::newRow("needle longer than text") << "\"jpg\", \"x.jpg\""
                                             << "0";
    QTest::newRow("start past the end") << "5, \"abcd\", \"d\""
                                        << "0";
    QTest::newRow("start on the last character") << "4, \"abcd\", \"D\""
                                                 << "4";
    QTest::newRow("empty needle") << "3, \"abcd\", \"\""
                                  << "3";
    QTest::newRow("empty text") << "\"\", \"a\""
                                << "0";
    QTest::newRow("exact compare misses other case") << "1, \"abc\", \"B\", 0"
                                                     << "0";
    QTest::newRow("exact compare finds same case") << "1, \"aBcb\", \"b\", 0"
                                                   << "4";
    QTest::newRow("text compare ignores case") << "1, \"abc\", \"B\", 1"
                                               << "2";
    // The characters { (7b) and [ (5b) differ in the same single bit as a small and a capital
    // letter. Ignoring case by masking that bit would find a match at 2.
    QTest::newRow("punctuation is not a letter") << "\"x{b\", \"[B\""
                                                 << "0";
    // With two arguments the first number is the text and not a start. "41" stands at the fourth
    // digit of "20041".
    QTest::newRow("number in a number") << "20041, 41"
                                        << "4";
    QTest::newRow("start below 1") << "0, \"abc\", \"a\""
                                   << "error";
    // Beyond ASCII: umlauts without case, positions in characters.
    QTest::newRow("umlaut without case") << "\"Herr Müller\", \"MÜLLER\""
                                         << "6";
    // The ü is one character but two bytes, so the match is at 4 by characters and would be at 5
    // by bytes. The rows with a start or a position behind an umlaut all depend on this.
    QTest::newRow("ascii needle after an umlaut") << "\"Müller\", \"LER\""
                                                  << "4";
    QTest::newRow("start counts characters") << "4, \"äöüäöü\", \"Ä\""
                                             << "4";
    QTest::newRow("umlaut not its base letter") << "\"Muller\", \"ü\""
                                                << "0";
    QTest::newRow("umlaut exact compare") << "1, \"Ä ä\", \"ä\", 0"
                                          << "3";
    QTest::newRow("start past the end in characters") << "4, \"äöü\", \"ü\""
                                                      << "0";
    QTest::newRow("year after an umlaut folder") << "\"+:\\Köln\\2004\\a.jpg\", 2004"
                                                 << "9";
}

void TestJetSql::instr() {
    QFETCH(QString, arguments);
    QFETCH(QString, position);
    Db db(Dialect::Dao);
    const QString select = QStringLiteral("SELECT InStr(%1)").arg(arguments);
    if (position == QLatin1String("error")) {
        QVERIFY_THROWS_EXCEPTION(jet::JetError, db.jet(select));
        return;
    }
    try {
        QCOMPARE(db.jet(select), position);
    } catch (const jet::JetError& e) {
        QFAIL(qPrintable(e.description()));
    }
}

// Every pair of a small set of texts, from every start, with and without
// case: the position is the one a search by characters gives, whichever way
// the engine searched.
void TestJetSql::instrCountsCharacters() {
    // The texts mix plain ASCII with umlauts and ß, so that the pairs include an ASCII needle in a
    // longer text beyond ASCII and the reverse. Each character here is a single UTF-16 unit, so
    // QString's positions are positions in characters.
    const QStringList texts = {QString(),
                               QStringLiteral("a"),
                               QStringLiteral("A"),
                               QStringLiteral("ab"),
                               QStringLiteral("Ab2004"),
                               QStringLiteral("+:\\2004\\IMG_2004.JPG"),
                               QStringLiteral("img_2004.jpg"),
                               QStringLiteral("2004"),
                               QStringLiteral("ä"),
                               QStringLiteral("Ä"),
                               QStringLiteral("Bärbel Ina"),
                               QStringLiteral("BÄRBEL INA"),
                               QStringLiteral("ina"),
                               QStringLiteral("Straße 2004"),
                               QStringLiteral("+:\\2004\\KÖLN_2004.jpg")};
    Db db(Dialect::Dao);
    // Created with SQLite text, so the column has no Jet collation and the searched texts come
    // from a table instead of literals.
    db.raw(QStringLiteral("CREATE TABLE t (s TEXT)"));
    for (const QString& text : texts)
        db.raw(QStringLiteral("INSERT INTO t VALUES ('%1')").arg(text));
    for (const QString& text : texts) {
        for (const QString& needle : texts) {
            // Runs one step beyond the last character to cover a start past the end. For the empty
            // text that leaves the single start 1.
            for (int start = 1; start <= text.size() + 1; ++start) {
                for (const int compare : {0, 1}) {
                    const Qt::CaseSensitivity cs =
                        compare == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
                    // QString counts from 0 and Jet from 1, hence start - 1 going in and + 1
                    // coming out; a search without success gives -1 + 1 = 0. A start past the end
                    // is tested first, because there the answer is 0 even for an empty needle,
                    // which otherwise is found at the start itself.
                    const qsizetype expected = start > text.size() ? 0
                                               : needle.isEmpty()
                                                   ? start
                                                   : text.indexOf(needle, start - 1, cs) + 1;
                    // COLLATE BINARY picks exactly one row for each side; by the Jet collation "a"
                    // would also select "A" and the query would return several results. Text and
                    // needle are filled in by one arg() call, so neither can be changed by the
                    // filling in of the other.
                    const QString got = db.raw(
                        QStringLiteral("SELECT jet_instr(%1, a.s, b.s, %2) FROM t a, t b "
                                       "WHERE a.s = '%3' COLLATE BINARY AND b.s = '%4' COLLATE "
                                       "BINARY")
                            .arg(start)
                            .arg(compare)
                            .arg(text, needle));
                    // Compared by hand so that the message can name all four arguments; the loops
                    // are not rows of a data table, and a plain comparison would not tell which
                    // combination failed.
                    if (got != QString::number(expected))
                        QFAIL(qPrintable(QStringLiteral("InStr(%1, \"%2\", \"%3\", %4) gave %5, "
                                                        "expected %6")
                                             .arg(start)
                                             .arg(text, needle)
                                             .arg(compare)
                                             .arg(got)
                                             .arg(expected)));
                }
            }
        }
    }
}

void TestJetSql::criteria_data() {
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("rows"); // on the album
    QTest::newRow("text") << "Dateiname = 'B.JPG'"
                          << "Dateiname = 'B.JPG' COLLATE jet_text"
                          << "1995";
    QTest::newRow("bracketed") << "[Jahr] > 2004"
                               << "\"Jahr\" > 2004"
                               << "2010";
    // Personen matches two albums, Müller of 1995 and MÜLLER of 2000. The second is dated 31 March
    // 2004, so the date leaves just the first.
    QTest::newRow("umlaut and date")
        << "Personen = \"müller\" And DDatum < #1/1/2000#"
        << "Personen = 'müller' COLLATE jet_text And DDatum < '2000-01-01'"
        << "1995";
    // TOP inside a subquery must become a LIMIT before the closing parenthesis, so that it limits
    // the subquery and not what surrounds it.
    QTest::newRow("subquery") << "Jahr = (SELECT TOP 1 Jahr FROM Vadud ORDER BY Jahr DESC)"
                              << "Jahr = (SELECT Jahr FROM Vadud ORDER BY Jahr DESC LIMIT 1)"
                              << "2010";
}

void TestJetSql::criteria() {
    QFETCH(QString, criteria);
    QFETCH(QString, sqlite);
    QFETCH(QString, rows);
    const QString translated = jet::translateCriteria(criteria, Dialect::Dao);
    QCOMPARE(translated, sqlite);
    Db db(Dialect::Dao);
    fillAlbum(db);
    // The translated condition is placed in parentheses inside a larger statement, as criteria are
    // meant to be used. An Or within it thus could not reach beyond them.
    QCOMPARE(db.raw(QStringLiteral("SELECT Jahr FROM Vadud WHERE (") + translated +
                    QStringLiteral(") ORDER BY Jahr")),
             rows);
    // These four must fail because the condition becomes part of another statement: a semicolon
    // would start a second one, an open parenthesis would swallow what follows, and a surplus one
    // would close the pair put around the condition. Empty criteria are refused too and do not
    // mean all rows.
    for (const char* bad : {"Jahr = 1; DROP TABLE Vadud", "(Jahr = 1", "Jahr = 1)", ""})
        QVERIFY_THROWS_EXCEPTION(jet::JetError,
                                 jet::translateCriteria(QString::fromUtf8(bad), Dialect::Dao));
}

// The question is answered with true or false and not by an exception, so text that cannot be
// read, such as an unclosed literal or an empty string, simply gives false.
void TestJetSql::singleSelect_data() {
    QTest::addColumn<QString>("jet");
    QTest::addColumn<bool>("single");
    QTest::newRow("select") << "Select * from Vadud  where Jahr >= 0 ORDER BY Jahr,Dateiname ASC"
                            << true;
    QTest::newRow("select with trailing ;") << "  SELECT * FROM Vadud ;  " << true;
    // The semicolon and the DELETE are part of the quoted text. Searching the statement for such
    // words without reading its literals would wrongly refuse it.
    QTest::newRow("action words in a literal")
        << "SELECT * FROM Vadud WHERE Kommentar = \"x; DELETE * FROM Vadud\"" << true;
    QTest::newRow("union") << "SELECT Ort FROM Vadud UNION SELECT Land FROM Vadud" << true;
    QTest::newRow("delete") << "DELETE * FROM Vadud" << false;
    QTest::newRow("select then delete") << "SELECT 1; DELETE * FROM Vadud" << false;
    // Begins with SELECT but creates a table, so the first word alone cannot decide.
    QTest::newRow("make-table") << "SELECT * INTO X FROM Vadud" << false;
    QTest::newRow("update") << "UPDATE Vadud SET Merker = 0" << false;
    QTest::newRow("drop") << "DROP TABLE Vadud" << false;
    QTest::newRow("insert") << "INSERT INTO X SELECT * FROM Vadud" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("unclosed literal") << "SELECT * FROM Vadud WHERE a = \"x" << false;
}

void TestJetSql::singleSelect() {
    QFETCH(QString, jet);
    QFETCH(bool, single);
    QCOMPARE(jet::isSingleSelect(jet), single);
}

void TestJetSql::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("blank inside") << "Anlass der Aufnahme" << true;
    QTest::newRow("umlauts") << "Größe" << true;
    // Apostrophes, semicolons and dashes are allowed in a name because the brackets keep them
    // together as one name. What is refused further down includes the brackets themselves, which
    // would end or confuse that form.
    QTest::newRow("statement text") << "x'; DROP TABLE Vadud; --" << true;
    QTest::newRow("keyword") << "Like" << true;
    // Together with the next row this fixes the limit: 64 characters are still valid, 65 are not.
    QTest::newRow("64 characters") << QString(64, u'n') << true;
    QTest::newRow("65 characters") << QString(65, u'n') << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading blank") << " Feld" << false;
    QTest::newRow("closing bracket") << "a]b" << false;
    QTest::newRow("opening bracket") << "a[b" << false;
    QTest::newRow("dot") << "a.b" << false;
    QTest::newRow("exclamation mark") << "a!b" << false;
    QTest::newRow("back quote") << "a`b" << false;
    QTest::newRow("double quote") << "a\"b" << false;
    QTest::newRow("control character") << "a\tb" << false;
}

void TestJetSql::names() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(jet::isValidName(name), valid);
    if (!valid) {
        try {
            // bracketed() has to check the name itself and throw, so that code building a
            // statement gets no text from an invalid name even if it did not ask isValidName()
            // first.
            jet::bracketed(name);
            QFAIL("bracketed an invalid name");
        } catch (const jet::JetError& e) {
            QCOMPARE(e.number(), jet::Err::InvalidName);
        }
        return;
    }
    // A valid name, bracketed, is one column in every statement built with it.
    const QString b = jet::bracketed(name);
    QCOMPARE(b, u'[' + name + u']');
    Db db(Dialect::Dao);
    db.jet(QStringLiteral("CREATE TABLE Vadud (Jahr LONG)"));
    // The name passes through ALTER, INSERT and SELECT, as a column name, in a column list, behind
    // a table name and in ORDER BY. For the name "x'; DROP TABLE Vadud; --" a mistake in one of
    // these places would break the statement or lose the table.
    db.jet(QStringLiteral("ALTER TABLE Vadud ADD COLUMN %1 TEXT(20)").arg(b));
    db.jet(QStringLiteral("INSERT INTO Vadud (Jahr, %1) VALUES (1, \"v\")").arg(b));
    QCOMPARE(db.jet(QStringLiteral("SELECT DISTINCT Vadud.%1 From Vadud Where ((Not (Vadud.%1) Is "
                                   "Null)) ORDER BY Vadud.%1;")
                        .arg(b)),
             QStringLiteral("v"));
    // Jahr and the added column make 2. Another number would mean that the name was taken apart
    // into several columns, or that the table was not changed as asked.
    QCOMPARE(db.raw(QStringLiteral("SELECT count(*) FROM pragma_table_info('Vadud')")),
             QStringLiteral("2"));
}

void TestJetSql::definesTables() {
    Db db(Dialect::Dao);
    db.jet(QStringLiteral(
        "CREATE TABLE T (ID COUNTER, Name TEXT(5) NOT NULL, Notiz MEMO, Ja BIT, Zahl LONG, "
        "Klein SHORT, Ganz INTEGER, Datum DATETIME, Betrag CURRENCY, Wert DOUBLE, "
        "CONSTRAINT uq UNIQUE (Name))"));
    // The declared types stay Jet's, so DAO types can be read back.
    QCOMPARE(db.raw(QStringLiteral("SELECT type FROM pragma_table_info('T')")),
             QStringLiteral("INTEGER;TEXT(5);LONGTEXT;BIT;LONG;SHORT;LONG;DATETIME;CURRENCY;"
                            "DOUBLE"));
    // ID and Ja are left out on purpose, so the check below sees the values the table supplies by
    // itself. "007" would come back as 7 from a column with numeric affinity; the declared
    // LONGTEXT contains TEXT and so keeps it a text.
    db.jet(QStringLiteral("INSERT INTO T (Name, Notiz) VALUES (\"abc\", \"007\")"));
    // A counter counts; a Yes/No field starts as No; a memo of digits stays text.
    QCOMPARE(db.raw(QStringLiteral("SELECT ID, Ja, typeof(Notiz) FROM T")),
             QStringLiteral("1|0|text"));
    // Null written to a Yes/No field is No.
    db.jet(QStringLiteral("UPDATE T SET T.Ja = Null"));
    // The column is declared NOT NULL ON CONFLICT REPLACE DEFAULT 0, so SQLite puts the default in
    // place of the Null and the UPDATE succeeds.
    QCOMPARE(db.raw(QStringLiteral("SELECT Ja FROM T")), QStringLiteral("0"));
    // Sizes are enforced, keys ignore case, NOT NULL holds.
    QVERIFY_THROWS_EXCEPTION(jet::JetError,
                             db.jet(QStringLiteral("INSERT INTO T (Name) VALUES (\"abcdef\")")));
    // "abc" is already stored and the unique constraint uses the column's collation, in which
    // "ABC" is the same key.
    QVERIFY_THROWS_EXCEPTION(jet::JetError,
                             db.jet(QStringLiteral("INSERT INTO T (Name) VALUES (\"ABC\")")));
    // Name is missing from the list and has no default, so it would be Null in a NOT NULL column.
    QVERIFY_THROWS_EXCEPTION(jet::JetError,
                             db.jet(QStringLiteral("INSERT INTO T (Notiz) VALUES (\"x\")")));
    // Four characters in eight bytes fit into TEXT(5), because the size check counts characters.
    // The next insert must then fail as a duplicate, since umlauts are equal without case just as
    // ASCII letters are.
    db.jet(QStringLiteral("INSERT INTO T (Name) VALUES (\"äöüß\")"));
    QVERIFY_THROWS_EXCEPTION(jet::JetError,
                             db.jet(QStringLiteral("INSERT INTO T (Name) VALUES (\"ÄÖÜß\")")));

    db.jet(QStringLiteral("CREATE TABLE Temp_Haken (Dateiname TEXT(255) CONSTRAINT "
                          "MyFieldConstraint PRIMARY KEY, Merker BIT );"));
    db.jet(QStringLiteral("INSERT INTO Temp_Haken (Dateiname) VALUES (\"a.jpg\")"));
    QVERIFY_THROWS_EXCEPTION(
        jet::JetError,
        db.jet(QStringLiteral("INSERT INTO Temp_Haken (Dateiname) VALUES (\"A.JPG\")")));
    // Dateiname would be Null here. SQLite by itself allows that in a text primary key, so the
    // refusal proves the NOT NULL added by the translator.
    QVERIFY_THROWS_EXCEPTION(
        jet::JetError, db.jet(QStringLiteral("INSERT INTO Temp_Haken (Merker) VALUES (True)")));

    // A column added later carries the same rules.
    db.jet(QStringLiteral("ALTER TABLE Temp_Haken ADD COLUMN [Anlass der Aufnahme] TEXT(3);"));
    // "viel" has four characters for a TEXT(3). The row already in the table holds Null in the new
    // column, which the size check lets pass.
    QVERIFY_THROWS_EXCEPTION(jet::JetError,
                             db.jet(QStringLiteral("UPDATE Temp_Haken SET [Anlass der Aufnahme] = "
                                                   "\"viel\"")));
    db.jet(QStringLiteral("UPDATE Temp_Haken SET [Anlass der Aufnahme] = \"Ä\""));
    QCOMPARE(db.jet(QStringLiteral("SELECT Count(*) FROM Temp_Haken WHERE [Anlass der Aufnahme] "
                                   "= \"ä\"")),
             QStringLiteral("1"));

    // A text without size: Text(255) in DAO, a memo in ADO's dialect.
    QCOMPARE(jet::translate(QStringLiteral("CREATE TABLE u (a TEXT)"), Dialect::Dao).sql,
             QStringLiteral("CREATE TABLE \"u\" (\"a\" TEXT(255) COLLATE jet_text CHECK "
                            "(length(\"a\") <= 255))"));
    QCOMPARE(jet::translate(QStringLiteral("CREATE TABLE u (a TEXT)"), Dialect::Ado).sql,
             QStringLiteral("CREATE TABLE \"u\" (\"a\" LONGTEXT COLLATE jet_text)"));

    // Indexes: Jet's WITH PRIMARY makes a unique one.
    const jet::Translation index = jet::translate(
        QStringLiteral("CREATE INDEX ix ON T (Zahl DESC, Datum) WITH PRIMARY"), Dialect::Dao);
    // Besides the SQL, kind and target are checked, as the target has to be the table T and not
    // the name of the index.
    QCOMPARE(index.kind, StatementKind::CreateIndex);
    QCOMPARE(index.targetTable, QStringLiteral("T"));
    QCOMPARE(index.sql,
             QStringLiteral("CREATE UNIQUE INDEX \"ix\" ON \"T\" (\"Zahl\" DESC, \"Datum\")"));
    // The index is really created, with two rows in T whose Zahl and Datum are both Null. SQLite
    // treats Nulls as different from each other in a unique index, so they do not collide.
    db.raw(index.sql);
    const jet::Translation dropIndex =
        jet::translate(QStringLiteral("DROP INDEX ix ON T"), Dialect::Dao);
    QCOMPARE(dropIndex.kind, StatementKind::DropIndex);
    // Runs before T is dropped, since dropping the table would take its index along and leave
    // nothing for this statement to remove.
    db.raw(dropIndex.sql);
    db.jet(QStringLiteral("DROP TABLE T"));
    // The filter on the first seven characters leaves out tables SQLite keeps for itself, so the
    // list shows just what the statements created and did not drop.
    QCOMPARE(db.raw(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                   "substr(name, 1, 7) <> 'sqlite_'")),
             QStringLiteral("Temp_Haken"));
}

// Where an INSERT's rows and an UPDATE's values are, as the engine fits them
// to their columns' types.
void TestJetSql::placesOfValues_data() {
    // An INSERT fills columns and rows, an UPDATE fills columns, values and condition; the fields
    // that do not belong to a kind stay empty. For an UPDATE, columns and values correspond by
    // position.
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("rows");       // Insert
    QTest::addColumn<QStringList>("values"); // Update
    QTest::addColumn<QString>("condition");  // Update
    // The columns are plain names, without table, brackets or quotes: T.a gives a, and [b c] gives
    // b c.
    QTest::newRow("insert values")
        << "INSERT INTO T ( T.a, [b c] ) VALUES (True, \"x\");" << QStringList{"a", "b c"}
        << "VALUES (-1, 'x' COLLATE jet_text)" << QStringList() << "";
    // Without a column list the columns stay empty; they are not looked up in the table. The rows
    // are the translated SELECT, with TOP 2 already moved to the end as LIMIT 2.
    QTest::newRow("insert select without columns")
        << "INSERT INTO T SELECT DISTINCTROW TOP 2 a, Null FROM U ORDER BY a" << QStringList()
        << "SELECT a, Null FROM U ORDER BY a LIMIT 2" << QStringList() << "";
    // The assignments are divided at commas outside parentheses and literals. The commas in "ab,
    // c", between the arguments of IIf and in "," divide nothing, so there are two values. The
    // word SET and the comma in the condition's literal must not be mistaken for assignments
    // either.
    QTest::newRow("update")
        << "UPDATE T SET T.a = Null, [b c] = IIf(x, Left(\"ab, c\", 1), (y & \",\")) WHERE x = "
           "\"SET a = 1, b = 2\""
        << QStringList{"a", "b c"} << ""
        << QStringList{"Null", "iif(x, jet_left('ab, c' COLLATE jet_text, 1), (jet_cat(y, ',' "
                               "COLLATE jet_text)))"}
        << "WHERE x = 'SET a = 1, b = 2' COLLATE jet_text";
    QTest::newRow("update without condition")
        << "UPDATE Vadud SET Vadud.Merker = 0" << QStringList{"Merker"} << "" << QStringList{"0"}
        << "";
}

void TestJetSql::placesOfValues() {
    QFETCH(QString, jet);
    QFETCH(QStringList, columns);
    QFETCH(QString, rows);
    QFETCH(QStringList, values);
    QFETCH(QString, condition);
    // All parts are compared in their translated form, so they can be put into new SQLite text
    // without a second translation.
    const jet::Translation t = jet::translate(jet, Dialect::Dao);
    QCOMPARE(t.columns, columns);
    QCOMPARE(t.rows, rows);
    QCOMPARE(t.values, values);
    QCOMPARE(t.condition, condition);
    // An INSERT's rows are the end of its statement.
    if (t.kind == StatementKind::Insert)
        QVERIFY2(t.sql.endsWith(u' ' + rows), qPrintable(t.sql));
}

void TestJetSql::refusesDefinitions_data() {
    QTest::addColumn<QString>("jet");
    QTest::addColumn<long>("number");
    const long syntax = jet::Err::SyntaxErrorInStatement;
    // A Text field holds at most 255 characters, so a size of 300 is refused instead of being cut
    // down or turned into a memo.
    QTest::newRow("text too long") << "CREATE TABLE t (a TEXT(300))" << syntax;
    QTest::newRow("unknown type") << "CREATE TABLE t (a FOO)" << syntax;
    QTest::newRow("no columns") << "CREATE TABLE t ()" << syntax;
    // The bracket form is correct and the name can be read, but it breaks the rules for names.
    // That is why the number is InvalidName here and not a syntax error.
    QTest::newRow("name with a dot") << "CREATE TABLE [a.b] (x TEXT)" << jet::Err::InvalidName;
    QTest::newRow("column with a dot") << "CREATE TABLE t ([x.y] TEXT)" << jet::Err::InvalidName;
    // The name already ends at the first ], which leaves b] behind it. The statement therefore
    // fails while it is being read, with SyntaxError, before a name could be checked.
    QTest::newRow("column holding ]")
        << "ALTER TABLE t ADD COLUMN [a]b] TEXT(5)" << jet::Err::SyntaxError;
    // SQLite cannot add a primary key column to an existing table, so the translator refuses it
    // with Jet's own error.
    QTest::newRow("added key") << "ALTER TABLE t ADD COLUMN k TEXT(5) PRIMARY KEY" << syntax;
    QTest::newRow("alter column") << "ALTER TABLE t ALTER COLUMN k TEXT(5)" << syntax;
    QTest::newRow("trailing words") << "DROP TABLE t CASCADE" << syntax;
}

void TestJetSql::refusesDefinitions() {
    QFETCH(QString, jet);
    QFETCH(long, number);
    try {
        // Translation alone has to refuse the definition. No database is opened in this test, so
        // an error from SQLite could not stand in for the translator's.
        jet::translate(jet, Dialect::Dao);
        QFAIL("translated");
    } catch (const jet::JetError& e) {
        QCOMPARE(e.number(), number);
    }
}

QTEST_GUILESS_MAIN(TestJetSql)
#include "tst_sql.moc"
