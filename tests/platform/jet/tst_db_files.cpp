// The album file as others see it: SQLite's own command-line program reads and
// writes it with the engine's collation loaded and refuses it without, while
// the engine's connections compare its texts Jet's way (through its indexes
// too); and a transaction given up leaves the file as it was, byte for byte.
#include "tst_db_support.h"

#include "jet/database.h"
#include "sqliteprobe.h"
#include "sqliteshell.h"

#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace dbtest;

// Work on a file through a DAO and an ADO connection.
using DbWork = std::function<void(jet::Database& dao, jet::Database& ado)>;
Q_DECLARE_METATYPE(DbWork)

namespace {

// People with umlauts and case variants; Name is the key, Ort has an index of
// its own, so both text indexes carry the engine's collation.
void makePeople(const QString& path) {
    auto db = jet::Database::create(path);
    db->execute(QStringLiteral("CREATE TABLE Leute (Name TEXT(50) CONSTRAINT pk PRIMARY KEY, "
                               "Ort TEXT(50), Merker BIT)"));
    db->execute(QStringLiteral("CREATE INDEX Leute_Ort ON Leute (Ort)"));
    for (const char* row : {"\"Müller\", \"Köln\"", "\"Zorn\", \"Bonn\"", "\"Anton\", \"Graz\"",
                            "\"Ärger\", \"Ähren\"", "\"Bauer\", \"Aachen\""})
        db->execute(QStringLiteral("INSERT INTO Leute (Name, Ort) VALUES (%1)")
                        .arg(QString::fromUtf8(row)));
}

// The first column of each index of a table.
QList<QPair<QString, QString>> indexesOf(jet::Database& db, const QString& table) {
    QList<QPair<QString, QString>> indexes;
    for (const QString& index : sqliteprobe::column(
             db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                "tbl_name = '%1' ORDER BY name")
                     .arg(table)))
        indexes.append({index, sqliteprobe::column(
                                   db, QStringLiteral("SELECT name FROM pragma_index_info('%1') "
                                                      "WHERE seqno = 0")
                                           .arg(index))
                                   .value(0)});
    return indexes;
}

class FileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // The sqlite3 program with the engine's collation loaded finds the file
    // sound, finds every record through each index, sorts and compares as the
    // engine does; what it writes, the engine finds through its indexes.
    void sqliteProgramWithTheCollation() {
        const QString path = m_dir.filePath(QStringLiteral("shell.mdb"));
        makePeople(path);
        QCOMPARE(sqliteshell::run(path, QStringLiteral("PRAGMA integrity_check")),
                 QStringList{QStringLiteral("ok")});
        QList<QPair<QString, QString>> indexes;
        {
            auto db = jet::Database::open(path);
            indexes = indexesOf(*db, QStringLiteral("Leute"));
        }
        QCOMPARE(indexes.size(), 2); // the key's and Leute_Ort
        for (const auto& [index, column] : indexes) {
            // Each record looked up by its own value through the index.
            QCOMPARE(sqliteshell::run(path, QStringLiteral("SELECT count(*) FROM Leute AS a WHERE "
                                                           "EXISTS (SELECT 1 FROM Leute INDEXED "
                                                           "BY \"%1\" WHERE Leute.%2 = a.%2 AND "
                                                           "Leute.rowid = a.rowid)")
                                                .arg(index, column)),
                     QStringList{QStringLiteral("5")});
        }
        QCOMPARE(sqliteshell::run(path, QStringLiteral("SELECT Name FROM Leute ORDER BY Name")),
                 QStringList({"Anton", "Ärger", "Bauer", "Müller", "Zorn"}));
        QCOMPARE(
            sqliteshell::run(path, QStringLiteral("SELECT Name FROM Leute WHERE Ort = 'köln'")),
            QStringList{QStringLiteral("Müller")});

        QCOMPARE(sqliteshell::run(path, QStringLiteral("INSERT INTO Leute (Name, Ort) VALUES "
                                                       "('Öztürk', 'Ötztal'), ('Ärmel', 'Aalen')")),
                 QStringList());
        auto db = jet::Database::open(path, {false, false, jet::Dialect::Ado});
        const QString sql =
            jet::translate(QStringLiteral("SELECT Name FROM Leute WHERE Ort = \"ÖTZTAL\" OR Ort "
                                          "= \"aalen\" ORDER BY Name"),
                           jet::Dialect::Ado)
                .sql;
        QCOMPARE(sqliteprobe::column(*db, sql), QStringList({"Ärmel", "Öztürk"}));
        QVERIFY2(sqliteprobe::plan(*db, sql).contains(QLatin1String("Leute_Ort")),
                 qPrintable(sqliteprobe::plan(*db, sql)));
        // The key's index holds the new names where the engine looks: another
        // case is the same name.
        QCOMPARE(errorOf([&] {
                     db->execute(QStringLiteral("INSERT INTO Leute (Name) VALUES (\"ÖZTÜRK\")"));
                 }),
                 jet::Err::DuplicateKey);
        QCOMPARE(sqliteprobe::column(*db, QStringLiteral("PRAGMA integrity_check")),
                 QStringList{QStringLiteral("ok")});
    }

    // Without the collation the program refuses whatever compares or sorts
    // the text columns (and whatever would write their indexes) with an
    // error, never a wrong answer, and leaves the file as it was.
    void sqliteProgramWithoutTheCollationRefuses_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("integrity check") << "PRAGMA integrity_check";
        QTest::newRow("count") << "SELECT count(*) FROM Leute";
        QTest::newRow("equal text") << "SELECT Name FROM Leute WHERE Ort = 'köln'";
        QTest::newRow("range") << "SELECT count(*) FROM Leute WHERE Ort >= 'a' AND Ort < 'c'";
        QTest::newRow("sorted") << "SELECT Name FROM Leute ORDER BY Name";
        QTest::newRow("distinct") << "SELECT DISTINCT Ort FROM Leute";
        QTest::newRow("greatest") << "SELECT max(Name) FROM Leute";
        QTest::newRow("insert") << "INSERT INTO Leute (Name, Ort) VALUES ('Öztürk', 'Ötztal')";
        QTest::newRow("update") << "UPDATE Leute SET Ort = 'Wien' WHERE Name = 'Zorn'";
        QTest::newRow("delete") << "DELETE FROM Leute WHERE Ort = 'Graz'";
    }
    void sqliteProgramWithoutTheCollationRefuses() {
        QFETCH(QString, sql);
        const QString path = m_dir.filePath(QStringLiteral("plain.mdb"));
        if (!QFile::exists(path))
            makePeople(path);
        const QByteArray before = fileBytes(path);
        const QStringList answer = sqliteshell::run(path, sql, false);
        QCOMPARE(answer.size(), 1);
        QVERIFY2(answer.first().startsWith(QLatin1String("failed: ")) &&
                     answer.first().contains(QLatin1String("no such collation sequence: jet_text")),
                 qPrintable(answer.first()));
        QVERIFY(fileBytes(path) == before);
    }

    // The engine compares texts without case, umlauts included, and sorts Ä
    // with A; the lookups it makes through the indexes find the same rows.
    void engineComparesThroughTheIndexes_data() {
        QTest::addColumn<QString>("statement"); // Jet SQL
        QTest::addColumn<QString>("index");     // what the plan must name
        QTest::addColumn<QStringList>("names");
        QTest::newRow("key, other case") << "SELECT Name FROM Leute WHERE Name = \"MÜLLER\""
                                         << "(Name=?)" << QStringList{"Müller"};
        QTest::newRow("key, umlaut in other case")
            << "SELECT Name FROM Leute WHERE Name = \"ärger\""
            << "(Name=?)" << QStringList{"Ärger"};
        QTest::newRow("index, other case") << "SELECT Name FROM Leute WHERE Ort = \"KÖLN\""
                                           << "INDEX Leute_Ort (Ort=?)" << QStringList{"Müller"};
        QTest::newRow("index, range with umlauts")
            << "SELECT Name FROM Leute WHERE Ort >= \"a\" And Ort < \"C\""
            << "INDEX Leute_Ort (Ort>? AND Ort<?)" << QStringList{"Bauer", "Ärger", "Zorn"};
        QTest::newRow("order by the key")
            << "SELECT Name FROM Leute ORDER BY Name"
            << "INDEX" << QStringList{"Anton", "Ärger", "Bauer", "Müller", "Zorn"};
    }
    void engineComparesThroughTheIndexes() {
        QFETCH(QString, statement);
        QFETCH(QString, index);
        QFETCH(QStringList, names);
        const QString path = m_dir.filePath(QStringLiteral("engine.mdb"));
        if (!QFile::exists(path))
            makePeople(path);
        auto db = jet::Database::open(path);
        const QString sql = jet::translate(statement, jet::Dialect::Dao).sql;
        QCOMPARE(sqliteprobe::column(*db, sql), names);
        const QString plan = sqliteprobe::plan(*db, sql);
        QVERIFY2(plan.contains(index), qPrintable(plan));
    }

    // The key's unique index holds Jet's rule: one name in any case.
    void keyRefusesAnotherCase() {
        const QString path = m_dir.filePath(QStringLiteral("key.mdb"));
        makePeople(path);
        auto db = jet::Database::open(path, {false, false, jet::Dialect::Ado});
        for (const char* name : {"MÜLLER", "äRGER"})
            QCOMPARE(errorOf([&] {
                         db->execute(QStringLiteral("INSERT INTO Leute (Name) VALUES (\"%1\")")
                                         .arg(QString::fromUtf8(name)));
                     }),
                     jet::Err::DuplicateKey);
        QCOMPARE(db->execute(QStringLiteral("INSERT INTO Leute (Name) VALUES (\"Arger\")")), 1);
    }

    // Work given up leaves no trace in the file, not even in its header's
    // change counters.
    void givenUpWorkLeavesTheFile_data() {
        using Work = DbWork;
        QTest::addColumn<Work>("work");
        QTest::newRow("rollback") << Work([](jet::Database& dao, jet::Database&) {
            dao.beginTrans();
            dao.execute(QStringLiteral("INSERT INTO Leute (Name) VALUES (\"Neu\")"));
            dao.execute(QStringLiteral("UPDATE Leute SET Merker = True"));
            dao.rollback();
        });
        QTest::newRow("nested rollbacks") << Work([](jet::Database& dao, jet::Database&) {
            dao.beginTrans();
            dao.execute(QStringLiteral("DELETE * FROM Leute WHERE Ort = \"Graz\""));
            dao.beginTrans();
            dao.execute(QStringLiteral("CREATE TABLE Zwischen (Nr LONG)"));
            dao.rollback();
            dao.execute(QStringLiteral("UPDATE Leute SET Ort = \"Wien\""));
            dao.rollback();
        });
        QTest::newRow("failed make-table") << Work([](jet::Database& dao, jet::Database&) {
            QVERIFY(errorOf([&] {
                        // The first row is written when the last one fails.
                        dao.execute(QStringLiteral(
                            "SELECT Name, Mid(Ort, IIf(Name = \"Zorn\", 0, 1)) AS Teil INTO "
                            "Kurz FROM Leute ORDER BY Name"));
                    }) != 0);
            QVERIFY(!dao.hasTable(QStringLiteral("Kurz")));
        });
        QTest::newRow("failed ADO insert") << Work([](jet::Database&, jet::Database& ado) {
            QCOMPARE(errorOf([&] {
                         // Müller2 is written before ANTON fails.
                         ado.execute(
                             QStringLiteral("INSERT INTO Leute (Name) SELECT IIf(Name = \"Zorn\", "
                                            "\"ANTON\", Name & \"2\") FROM Leute"));
                     }),
                     jet::Err::DuplicateKey);
        });
    }
    void givenUpWorkLeavesTheFile() {
        QFETCH(DbWork, work);
        const QString path = m_dir.filePath(QStringLiteral("work.mdb"));
        QFile::remove(path);
        makePeople(path);
        const QByteArray before = fileBytes(path);
        {
            auto dao = jet::Database::open(path);
            auto ado = jet::Database::open(path, {false, false, jet::Dialect::Ado});
            work(*dao, *ado);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!dao->inTransaction());
        }
        QVERIFY(fileBytes(path) == before);
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    }
};

} // namespace

std::unique_ptr<QObject> dbtest::newFileTest() {
    return std::make_unique<FileTest>();
}

#include "tst_db_files.moc"
