// Running statements: DAO's and ADO's execute, make-table, transactions, the
// failure injector, table definitions, workspaces and ADO connections.
#include "tst_db_support.h"

#include "jet/database.h"
#include "jet/sqlitehandles.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <QTest>

using namespace dbtest;

namespace {

// Runs on SQLite's handle directly, so a condition passed in is written in SQLite's SQL (single
// quotes for text, CASE, length) and not in Jet's. A failing statement gives -1, which no expected
// count equals, so a misspelt table or column cannot pass for "no rows", not even where a test
// expects 0.
qint64 count(jet::Database& db, const QString& table, const QString& where = QString()) {
    try {
        // The table name is quoted here, but the condition is pasted in as it stands, so a caller
        // quotes names with special characters itself.
        jet::Statement stmt(db.handle(), QStringLiteral("SELECT count(*) FROM ") +
                                             jet::sqliteQuoted(table) +
                                             (where.isEmpty() ? QString() : u" WHERE " + where));
        return stmt.step() ? stmt.integer(0) : -1;
    } catch (const jet::JetError&) {
        return -1;
    }
}

// Qt Test calls init before and cleanup after each test function, and for a data-driven one around
// each data row. Every statement therefore meets the same fresh album, and no test may rely on
// what another one wrote.
class ExecuteTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The same path serves all tests, which is why init removes the old file first. It lies in
    // m_dir and goes with that directory.
    QString m_path;
    // The DAO connection that init opens. Tests may close or reset it themselves; cleanup's reset
    // does no harm then.
    std::unique_ptr<jet::Database> m_db;

    // Gives a further connection to the same album, owned by the caller. Used as a temporary, it
    // lasts until the end of the full expression, so its work is done and the connection gone
    // before the next statement.
    std::unique_ptr<jet::Database> open(jet::Dialect dialect) {
        jet::OpenOptions options;
        options.dialect = dialect;
        return jet::Database::open(m_path, options);
    }

private Q_SLOTS:
    // A fresh album per test: Vadud with five rows, and a table Neu of
    // candidates for it: two new names, one name already in Vadud written in
    // other case, one text too long for Ort, one without a key.
    void init() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("vadud.mdb"));
        QFile::remove(m_path);
        // Later tests count on these rows: three of the five have a Jahr below 1993, and exactly
        // one of them has 1990.
        makeAlbum(m_path, 5);
        m_db = open(jet::Dialect::Dao);
        // Neu has no key and a wider Ort than Vadud, so it can hold the rows that Vadud must
        // refuse. The years 2001 to 2005 number the candidates, and the tests choose by Jahr which
        // failure a statement meets.
        m_db->execute(
            QStringLiteral("CREATE TABLE Neu (Dateiname TEXT(255), Ort TEXT(255), Jahr LONG)"));
        m_db->execute(QStringLiteral(
            "INSERT INTO Neu (Dateiname, Ort, Jahr) VALUES (\"+:\\a.jpg\", \"Bonn\", 2001)"));
        m_db->execute(QStringLiteral(
            "INSERT INTO Neu (Dateiname, Ort, Jahr) VALUES (\"+:\\b.jpg\", \"Wien\", 2002)"));
        m_db->execute(QStringLiteral("INSERT INTO Neu (Dateiname, Ort, Jahr) VALUES "
                                     "(\"+:\\1990\\BILD00000.JPG\", \"Bern\", 2003)"));
        // 60 characters fit Neu's 255 but not the 50 of Vadud's Ort.
        m_db->execute(QStringLiteral("INSERT INTO Neu (Dateiname, Ort, Jahr) VALUES "
                                     "(\"+:\\c.jpg\", \"%1\", 2004)")
                          .arg(QString(60, u'x')));
        m_db->execute(
            QStringLiteral("INSERT INTO Neu (Dateiname, Ort, Jahr) VALUES (Null, \"Genf\", 2005)"));
    }
    // The injector is set through a free function and outlives the test that set it. A failed
    // check returns from the test early, so it is cleared here too; otherwise the next init would
    // run its statements through a lambda whose captured locals are gone.
    void cleanup() {
        jet::setFailureInjector({});
        m_db.reset();
    }

    // DAO skips the rows that fail and writes the rest; ADO fails as a whole
    // and changes nothing.
    void rowsThatFail_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("daoAffected");
        QTest::addColumn<long>("adoError");
        QTest::addColumn<QString>("changed"); // rows DAO changed, as a condition
        // Jahr < 2004 picks 2001, 2002 and 2003. The name of 2003 is in Vadud already, so DAO
        // writes two rows.
        QTest::newRow("insert select, duplicate key")
            << "INSERT INTO Vadud (Dateiname, Ort, Jahr) SELECT Dateiname, Ort, Jahr FROM Neu "
               "WHERE Jahr < 2004"
            << 2 << jet::Err::DuplicateKey << "Jahr IN (2001, 2002)";
        // Picks 2001, 2002 and 2004, of which 2004 carries the long text.
        QTest::newRow("insert select, text too long")
            << "INSERT INTO Vadud (Dateiname, Ort, Jahr) SELECT Dateiname, Ort, Jahr FROM Neu "
               "WHERE Jahr <> 2003 AND Jahr <> 2005"
            << 2 << jet::Err::FieldTooSmall << "Jahr IN (2001, 2002)";
        // Picks 2001, 2002 and 2005, of which 2005 has Null for the key.
        QTest::newRow("insert select, key missing")
            << "INSERT INTO Vadud (Dateiname, Ort, Jahr) SELECT Dateiname, Ort, Jahr FROM Neu "
               "WHERE Jahr <> 2003 AND Jahr <> 2004"
            << 2 << jet::Err::NullNotAllowed << "Jahr IN (2001, 2002)";
        // Adding 48 characters fits into 50 only where Ort held two or fewer. The one row that
        // changes ends at exactly 48, so its Ort had no text before.
        QTest::newRow("update, text too long")
            << "UPDATE Vadud SET Vadud.Ort = Vadud.Ort & \"" + QString(48, u'y') + "\"" << 1
            << jet::Err::FieldTooSmall << "length(Ort) = 48";
    }
    void rowsThatFail() {
        QFETCH(QString, statement);
        QFETCH(int, daoAffected);
        QFETCH(long, adoError);
        QFETCH(QString, changed);
        // Each statement has rows that would fit, so an equal digest after ADO's failure shows
        // that the statement was undone as a whole and not merely stopped. The ADO connection
        // closes with its block, before the digest is taken and before DAO writes.
        const Digest before = digest(m_path);
        {
            auto ado = open(jet::Dialect::Ado);
            try {
                ado->execute(statement);
                QFAIL("ADO's execute did not fail");
            } catch (const jet::JetError& e) {
                QCOMPARE(e.number(), adoError);
            }
        }
        QCOMPARE(digest(m_path), before);

        QCOMPARE(m_db->execute(statement), daoAffected);
        QCOMPARE(m_db->recordsAffected(), daoAffected);
        // The condition matches nothing in the fresh album, so this shows that the right rows were
        // written, where the two checks above only compare numbers.
        QCOMPARE(count(*m_db, QStringLiteral("Vadud"), changed), qint64(daoAffected));
    }

    void errorNumbers_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<long>("error");
        QTest::addColumn<QString>("named"); // what the description must name
        QTest::newRow("missing table") << "DELETE * FROM Fotos" << jet::Err::NoSuchTable << "Fotos";
        QTest::newRow("missing table in a select")
            << "INSERT INTO Vadud (Dateiname) SELECT Dateiname FROM Fotos" << jet::Err::NoSuchTable
            << "Fotos";
        // Jet takes a name it cannot resolve for a parameter. An unknown column is thus reported
        // as a missing parameter value, not as a missing field.
        QTest::newRow("unknown column") << "UPDATE Vadud SET Vadud.Merker = 0 WHERE Farbe = 1"
                                        << jet::Err::TooFewParameters << "Farbe";
        // Table names compare without case, so vadud collides with Vadud. The description repeats
        // the name as the statement spells it.
        QTest::newRow("table exists")
            << "CREATE TABLE vadud (x LONG)" << jet::Err::TableExists << "vadud";
        QTest::newRow("make-table over a table")
            << "SELECT * INTO VADUD FROM Neu" << jet::Err::TableExists << "VADUD";
        QTest::newRow("drop a missing table")
            << "DROP TABLE NeuVadud" << jet::Err::TableDoesNotExist << "NeuVadud";
        // execute takes only statements that return no rows; a plain SELECT has an error number of
        // its own.
        QTest::newRow("a select") << "SELECT * FROM Vadud" << jet::Err::CannotExecuteSelect << "";
    }
    void errorNumbers() {
        QFETCH(QString, statement);
        QFETCH(long, error);
        QFETCH(QString, named);
        const Digest before = digest(m_path);
        try {
            m_db->execute(statement);
            QFAIL("executed");
        } catch (const jet::JetError& e) {
            QCOMPARE(e.number(), error);
            QVERIFY2(e.description().contains(named), qPrintable(e.description()));
        }
        QCOMPARE(digest(m_path), before);
    }

    // A make-table copy keeps the declared types, their sizes and their rules.
    void makeTableKeepsTypes() {
        QCOMPARE(m_db->execute(QStringLiteral(
                     "SELECT Dateiname, Merker, Jahr, Datum, Kommentar, Ort INTO Kopie FROM "
                     "Vadud WHERE Jahr < 1993")),
                 3);
        // The lookup ignores case, while the definition reports the name as the make-table spelled
        // it.
        const jet::TableDef def = m_db->tableDef(QStringLiteral("kopie"));
        QCOMPARE(def.name, QStringLiteral("Kopie"));
        QList<int> types, sizes;
        QStringList names;
        for (const jet::FieldDef& f : def.fields) {
            names << f.name;
            types << f.type;
            sizes << f.size;
        }
        // The columns follow the order of the select list.
        QCOMPARE(names, QStringList({"Dateiname", "Merker", "Jahr", "Datum", "Kommentar", "Ort"}));
        QCOMPARE(types,
                 QList<int>({jet::FieldType::Text, jet::FieldType::Boolean, jet::FieldType::Long,
                             jet::FieldType::Date, jet::FieldType::Memo, jet::FieldType::Text}));
        // Only text fields report a size, their declared length; the other types here report 0.
        QCOMPARE(sizes, QList<int>({255, 0, 0, 0, 0, 50}));
        QCOMPARE(digest(m_path, QStringLiteral("Kopie")).rows, 3);
        // The copy's Ort still takes 50 characters at most, and compares
        // without case.
        QCOMPARE(
            errorOf([&] {
                // This goes through ADO because DAO would skip the rows that are too long and
                // raise no error.
                open(jet::Dialect::Ado)
                    ->execute(
                        QStringLiteral("UPDATE Kopie SET Ort = \"%1\"").arg(QString(51, u'z')));
            }),
            jet::Err::FieldTooSmall);
        QCOMPARE(count(*m_db, QStringLiteral("Kopie"), QStringLiteral("Ort = 'MÜNCHEN'")), 1);
    }

    // A joined make-table as the marker migration runs it: the joined table's
    // column first, then every column of the album.
    void makeTableFromAJoin() {
        m_db->execute(QStringLiteral(
            "CREATE TABLE Temp_Haken (Merker BIT, Dateiname TEXT(255) CONSTRAINT pk PRIMARY KEY)"));
        // Only the key is filled, so Merker gets its No from the column's own rule. The join below
        // then finds a partner for each of the five rows.
        m_db->execute(QStringLiteral(
            "INSERT INTO Temp_haken ( Dateiname ) SELECT Vadud.Dateiname FROM Vadud;"));
        QCOMPARE(m_db->execute(QStringLiteral(
                     "SELECT Temp_Haken.Merker, Vadud.* INTO NeuVadud FROM Vadud INNER JOIN "
                     "Temp_Haken ON Vadud.Dateiname = Temp_Haken.Dateiname;")),
                 5);
        const jet::TableDef def = m_db->tableDef(QStringLiteral("NeuVadud"));
        // One column from Temp_Haken and the album's six.
        QCOMPARE(def.fields.size(), 7);
        QCOMPARE(def.fields[0].name, QStringLiteral("Merker"));
        QCOMPARE(def.fields[0].type, jet::FieldType::Boolean);
        QCOMPARE(def.fields[1].name, QStringLiteral("Dateiname"));
        // A name the result has twice is told apart by its table, as Jet does.
        QCOMPARE(def.fields[4].name, QStringLiteral("Vadud.Merker"));
        // Index 0 is the joined Merker and the album's columns start at index 1, so index 4 is the
        // album's fourth column.
        QCOMPARE(def.fields[4].type, jet::FieldType::Boolean);
        // The copy's Yes/No fields keep their rule: a new row starts as No.
        QCOMPARE(m_db->execute(QStringLiteral(
                     "INSERT INTO NeuVadud (Dateiname, Jahr) VALUES (\"+:\\neu.jpg\", 2020)")),
                 1);
        // The double quotes make "Vadud.Merker" one column name with a dot in it; without them
        // SQLite would look for a column Merker in a table Vadud.
        QCOMPARE(count(*m_db, QStringLiteral("NeuVadud"),
                       QStringLiteral("Jahr = 2020 AND Merker = 0 AND \"Vadud.Merker\" = 0")),
                 1);
    }

    // Jet stores No for Null in a Yes/No field, in both dialects: DAO's
    // skipping of failed rows must not take a Null there for a failure.
    void nullInAYesNoField_data() {
        QTest::addColumn<jet::Dialect>("dialect");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("affected");
        QTest::addColumn<QString>("written"); // a condition the affected rows meet
        struct Case {
            const char* name;
            const char* statement;
            const char* table;
            int affected;
            const char* written;
        };
        // Yes is stored as -1 and No as 0. In the left joins only the row of 2003 finds a partner
        // in Vadud, by a name in other case, and takes its Yes; the other rows get Null, which
        // must become 0. In the make-table the row without a Dateiname also ends at 0, as instr
        // gives Null there and CASE falls to ELSE. In the update with calls, 1990 gets Null and so
        // 0, and the two other years get -1.
        static const Case cases[] = {
            {"insert values",
             "INSERT INTO Vadud (Dateiname, Merker, Jahr) VALUES (\"+:\\neu.jpg\", Null, 2020)",
             "Vadud", 1, "Jahr = 2020 AND Merker = 0"},
            {"insert select",
             "INSERT INTO Vadud (Dateiname, Jahr, Merker) SELECT Dateiname, Jahr, Null FROM Neu "
             "WHERE Jahr < 2003",
             "Vadud", 2, "Jahr IN (2001, 2002) AND Merker = 0"},
            {"insert without a column list",
             "INSERT INTO Haken SELECT Neu.Dateiname, Null FROM Neu WHERE Jahr < 2004", "Haken", 3,
             "Merker = 0"},
            {"insert select of a left join",
             "INSERT INTO Haken (Dateiname, Merker) SELECT Neu.Dateiname, Vadud.Merker FROM Neu "
             "LEFT JOIN Vadud ON Neu.Dateiname = Vadud.Dateiname WHERE Neu.Jahr < 2004 ORDER BY "
             "Neu.Jahr DESC",
             "Haken", 3, "Merker = CASE WHEN instr(Dateiname, 'BILD') > 0 THEN -1 ELSE 0 END"},
            {"update", "UPDATE Vadud SET Vadud.Merker = Null, Ort = \"Rom\" WHERE Jahr < 1993",
             "Vadud", 3, "Merker = 0 AND Ort = 'Rom'"},
            {"update with calls",
             "UPDATE Vadud SET Merker = IIf(Jahr = 1990, Null, True), [Ort] = Left(\"Romano\", "
             "3) WHERE Jahr < 1993",
             "Vadud", 3, "Ort = 'Rom' AND Merker = CASE WHEN Jahr = 1990 THEN 0 ELSE -1 END"},
            {"make-table of a left join",
             "SELECT Neu.Dateiname, Vadud.Merker INTO Kopie FROM Neu LEFT JOIN Vadud ON "
             "Neu.Dateiname = Vadud.Dateiname",
             "Kopie", 5, "Merker = CASE WHEN instr(Dateiname, 'BILD') > 0 THEN -1 ELSE 0 END"},
        };
        // Both dialects must give the same counts and values, so each of the seven cases becomes
        // two data rows, fourteen in all.
        for (const jet::Dialect dialect : {jet::Dialect::Dao, jet::Dialect::Ado})
            for (const Case& c : cases)
                QTest::addRow("%s, %s", dialect == jet::Dialect::Dao ? "DAO" : "ADO", c.name)
                    << dialect << QString::fromUtf8(c.statement) << QString::fromUtf8(c.table)
                    << c.affected << QString::fromUtf8(c.written);
    }
    void nullInAYesNoField() {
        QFETCH(jet::Dialect, dialect);
        QFETCH(QString, statement);
        QFETCH(QString, table);
        QFETCH(int, affected);
        QFETCH(QString, written);
        // Made here and not in the data slot, since that one runs before init, when m_db is not
        // open. Cases that write to another table leave it empty.
        m_db->execute(QStringLiteral(
            "CREATE TABLE Haken (Dateiname TEXT(255) CONSTRAINT pk PRIMARY KEY, Merker BIT)"));
        auto db = open(dialect);
        // A Null taken for a failure would show as a smaller count with DAO and as an error with
        // ADO.
        QCOMPARE(db->execute(statement), affected);
        QCOMPARE(count(*db, table, written), qint64(affected));
        QCOMPARE(count(*db, table, QStringLiteral("Merker IS NULL")), 0);
    }

    void transactions() {
        // DDL and data of a rolled-back transaction are gone.
        m_db->beginTrans();
        m_db->execute(QStringLiteral("CREATE TABLE Zwischen (Name TEXT(20))"));
        m_db->execute(QStringLiteral("INSERT INTO Zwischen (Name) VALUES (\"x\")"));
        m_db->execute(QStringLiteral("DELETE * FROM Vadud"));
        // The connection sees its own uncommitted table.
        QVERIFY(m_db->hasTable(QStringLiteral("Zwischen")));
        m_db->rollback();
        QVERIFY(!m_db->inTransaction());
        QVERIFY(!m_db->hasTable(QStringLiteral("Zwischen")));
        QCOMPARE(count(*m_db, QStringLiteral("Vadud")), 5);

        // Nested: the inner rollback keeps the outer work, the outer commit
        // makes it durable for every other connection.
        m_db->beginTrans();
        m_db->execute(QStringLiteral("DELETE * FROM Vadud WHERE Jahr = 1990"));
        m_db->beginTrans();
        m_db->execute(QStringLiteral("DROP TABLE Neu"));
        // Gives up the innermost level only: Neu comes back, while the row deleted before stays
        // deleted.
        m_db->rollback();
        QVERIFY(m_db->inTransaction());
        m_db->commitTrans();
        QVERIFY(!m_db->inTransaction());
        // Read from the file and not through m_db: five rows less the one of 1990.
        QCOMPARE(digest(m_path).rows, 4);
        QVERIFY(m_db->hasTable(QStringLiteral("Neu")));

        // With no level open, commit and rollback raise an error instead of doing nothing.
        QCOMPARE(errorOf([&] { m_db->commitTrans(); }), jet::Err::NoTransaction);
        QCOMPARE(errorOf([&] { m_db->rollback(); }), jet::Err::NoTransaction);

        // Closing with an open transaction gives it up.
        m_db->beginTrans();
        m_db->execute(QStringLiteral("DELETE * FROM Vadud"));
        m_db->close();
        QCOMPARE(digest(m_path).rows, 4);
    }

    void failureInjector() {
        const quint64 changes = m_db->changeCount();
        QStringList asked;
        // The injector gets the statement as the caller wrote it, in Jet's SQL, and true makes
        // execute fail. It holds asked by reference, so it must be cleared before this function
        // ends.
        jet::setFailureInjector([&](const QString& sql) {
            asked << sql;
            return sql.contains(QLatin1String("Vadud"));
        });
        QCOMPARE(errorOf([&] { m_db->execute(QStringLiteral("DELETE * FROM Vadud")); }),
                 jet::Err::InjectedFailure);
        // The count has not moved, so the failure came before anything was written.
        QCOMPARE(m_db->changeCount(), changes);
        QCOMPARE(m_db->execute(QStringLiteral("DELETE * FROM Neu")), 5);
        // One call for each execute, the refused one included.
        QCOMPARE(asked, QStringList({"DELETE * FROM Vadud", "DELETE * FROM Neu"}));
        QVERIFY(m_db->changeCount() > changes);
        jet::setFailureInjector({});
        QCOMPARE(count(*m_db, QStringLiteral("Vadud")), 5);
    }

    void tableDefinitions() {
        m_db->execute(QStringLiteral("CREATE TABLE Änderung (Nr COUNTER, Text MEMO)"));
        // SQLite's own tables stay hidden.
        QCOMPARE(sqlite3_exec(m_db->handle(), "ANALYZE", nullptr, nullptr, nullptr), SQLITE_OK);
        QStringList names;
        for (const jet::TableDef& t : m_db->tableDefs())
            names << t.name;
        // The tables come in the order of their creation. ANALYZE has added sqlite_stat1 to the
        // file, and it must not show up here.
        QCOMPARE(names, QStringList({"Vadud", "Neu", "Änderung"}));
        QVERIFY(m_db->hasTable(QStringLiteral("vadud")));
        // SQLite by itself folds only ASCII letters, so finding Änderung this way needs the
        // engine's own comparison.
        QVERIFY(m_db->hasTable(QStringLiteral("ÄNDERUNG")));
        QVERIFY(!m_db->hasTable(QStringLiteral("sqlite_stat1")));
        QCOMPARE(m_db->tableDef(QStringLiteral("änderung")).fields[0].type, jet::FieldType::Long);
        QCOMPARE(errorOf([&] { m_db->tableDef(QStringLiteral("Fotos")); }), jet::Err::ItemNotFound);
        m_db->close();
        // A closed database answers with an error, so a call that comes late never reaches a
        // handle that is gone.
        QCOMPARE(errorOf([&] { m_db->hasTable(QStringLiteral("Vadud")); }), jet::Err::ObjectNotSet);
        QCOMPARE(errorOf([&] { m_db->execute(QStringLiteral("DELETE * FROM Neu")); }),
                 jet::Err::ObjectNotSet);
    }

    void declaredTypes_data() {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::newRow("TEXT(50)") << "TEXT(50)" << jet::FieldType::Text << 50;
        // A text column without a length gets Jet's maximum of 255.
        QTest::newRow("TEXT") << "TEXT" << jet::FieldType::Text << 255;
        QTest::newRow("varchar(20)") << "varchar(20)" << jet::FieldType::Text << 20;
        QTest::newRow("BIT") << "BIT" << jet::FieldType::Boolean << 0;
        QTest::newRow("YESNO") << "YESNO" << jet::FieldType::Boolean << 0;
        QTest::newRow("BYTE") << "BYTE" << jet::FieldType::Byte << 0;
        // In Jet's terms an Integer has 16 bits and a Long 32. SHORT and SMALLINT therefore map to
        // Integer, while the declared word INTEGER maps to Long.
        QTest::newRow("SHORT") << "SHORT" << jet::FieldType::Integer << 0;
        QTest::newRow("SMALLINT") << "SMALLINT" << jet::FieldType::Integer << 0;
        QTest::newRow("LONG") << "LONG" << jet::FieldType::Long << 0;
        QTest::newRow("INTEGER") << "INTEGER" << jet::FieldType::Long << 0;
        QTest::newRow("COUNTER") << "COUNTER" << jet::FieldType::Long << 0;
        QTest::newRow("CURRENCY") << "CURRENCY" << jet::FieldType::Currency << 0;
        QTest::newRow("SINGLE") << "SINGLE" << jet::FieldType::Single << 0;
        QTest::newRow("DOUBLE") << "DOUBLE" << jet::FieldType::Double << 0;
        QTest::newRow("FLOAT") << "FLOAT" << jet::FieldType::Double << 0;
        QTest::newRow("DATETIME") << "DATETIME" << jet::FieldType::Date << 0;
        QTest::newRow("MEMO") << "MEMO" << jet::FieldType::Memo << 0;
        QTest::newRow("LONGTEXT") << "LONGTEXT" << jet::FieldType::Memo << 0;
        QTest::newRow("LONGBINARY") << "LONGBINARY" << jet::FieldType::LongBinary << 0;
        QTest::newRow("GUID") << "GUID" << jet::FieldType::Guid << 0;
    }
    void declaredTypes() {
        QFETCH(QString, declared);
        QFETCH(int, type);
        QFETCH(int, size);
        const jet::FieldDef field = jet::fieldDefFromDeclaredType(QStringLiteral("f"), declared);
        QCOMPARE(field.type, type);
        QCOMPARE(field.size, size);
    }

    void workspaces() {
        // Lets go of init's connection, as the end of this test needs a file that nobody holds.
        m_db.reset();
        jet::Workspace& standard = jet::Workspace::defaultWorkspace();
        QCOMPARE(standard.user(), QStringLiteral("Admin"));
        // The workspace owns what it opens and hands out a plain pointer, which must not be used
        // after closeDatabase.
        jet::Database* db = standard.openDatabase(m_path, false, false);
        standard.close(); // has no effect
        QVERIFY(db->isOpen());
        QCOMPARE(db->execute(QStringLiteral("DELETE * FROM Neu")), 5);
        // Since close does nothing on the default workspace, its databases have to be closed one
        // by one.
        standard.closeDatabase(db);

        auto own = jet::Workspace::create();
        jet::Database* first = own->openDatabase(m_path, false, false);
        // The exclusive open succeeds although first has the same file open in this workspace.
        jet::Database* second = own->openDatabase(m_path, true, true);
        QVERIFY(second->isReadOnly() && second->isExclusive());
        // Closes both databases but keeps the objects while the workspace lives, so the pointers
        // can still be asked below.
        own->close();
        QVERIFY(!first->isOpen());
        QVERIFY(!second->isOpen());
        OtherProcess other;
        QCOMPARE(other.hold(m_path, QStringLiteral("exclusive")), 0); // nothing holds it
    }

    void connections() {
        // A path with a backslash before the file name, as a connection string has it on Windows;
        // dataSource must turn it into the form of m_path.
        const QString windowsForm = m_dir.path() + QLatin1String("\\vadud.mdb");
        QCOMPARE(jet::Connection::dataSource(
                     QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist "
                                    "Security Info=False")
                         .arg(windowsForm)),
                 m_path);
        jet::Connection cn;
        QCOMPARE(errorOf([&] { cn.database(); }), jet::Err::ObjectNotSet);
        QCOMPARE(errorOf([&] {
                     cn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;")
                                 .arg(m_dir.filePath(QStringLiteral("fehlt.mdb"))));
                 }),
                 jet::Err::FileNotFound);
        // A failed open both throws and leaves its error in the connection's list.
        QCOMPARE(cn.errors().size(), 1);
        QCOMPARE(cn.errors().first().number, jet::Err::FileNotFound);

        // Empties the list, so that the check after the insert sees that failure alone.
        cn.clearErrors();
        cn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security "
                               "Info=False")
                    .arg(windowsForm));
        QVERIFY(cn.isOpen());
        QCOMPARE(cn.database().dialect(), jet::Dialect::Ado);
        // Neu holds three rows that Vadud refuses, for different reasons. The duplicate of 2003
        // comes before the long text and the missing key, so its number is the one reported.
        QCOMPARE(errorOf([&] {
                     cn.execute(QStringLiteral("INSERT INTO Vadud (Dateiname, Ort, Jahr) SELECT "
                                               "Dateiname, Ort, Jahr FROM Neu"));
                 }),
                 jet::Err::DuplicateKey);
        QCOMPARE(cn.errors().size(), 1);
        QCOMPARE(cn.errors().first().number, jet::Err::DuplicateKey);
        // Five and not seven: the two rows that fit went with the failed insert. Rows whose Merker
        // is 0 already count as affected too.
        QCOMPARE(cn.execute(QStringLiteral("UPDATE Vadud SET Vadud.Merker = 0")), 5);
        cn.close();
        QVERIFY(!cn.isOpen());
    }
};

} // namespace

// The class is local to this file, so the caller receives it as a plain QObject, which it then
// owns; Qt Test finds the slots through the meta-object.
std::unique_ptr<QObject> dbtest::newExecuteTest() {
    return std::make_unique<ExecuteTest>();
}

#include "tst_db_execute.moc"
