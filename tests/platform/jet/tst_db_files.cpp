// The album file as others see it: SQLite's own command-line program reads it,
// while the engine's connections compare its texts Jet's way (through its
// indexes too); and a transaction given up leaves the file as it was, byte for
// byte.
#include "tst_db_support.h"

#include "jet/database.h"
#include "sqliteprobe.h"

#include <QProcess>
#include <QStandardPaths>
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

// The sqlite3 command-line program on a file: its output lines; a failure as
// the line "failed: " with what it said.
QStringList sqliteProgram(const QString& path, const QString& sql) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty())
        return {QStringLiteral("failed: no sqlite3 program")};
    QProcess process;
    process.start(program, {QStringLiteral("-batch"), path, sql});
    if (!process.waitForFinished(10000))
        return {QStringLiteral("failed: no answer")};
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (process.exitCode() != 0 || !errors.isEmpty())
        return {QStringLiteral("failed: ") + errors};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

class FileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Other SQLite programs know no collation of ours: they read the text
    // indexes with their own NOCASE.
    void otherProgramsReadTheFile() {
        const QString path = m_dir.filePath(QStringLiteral("leute.mdb"));
        makePeople(path);
        QCOMPARE(sqliteProgram(path, QStringLiteral("SELECT count(*) FROM Leute")),
                 QStringList{QStringLiteral("5")});
        QCOMPARE(sqliteProgram(path, QStringLiteral("SELECT count(*) FROM Leute WHERE Ort >= "
                                                    "'a' AND Name <> 'x'")),
                 QStringList{QStringLiteral("5")});
        for (const char* sort : {"Name", "Ort DESC"}) {
            QStringList names = sqliteProgram(
                path,
                QStringLiteral("SELECT Name FROM Leute ORDER BY %1").arg(QLatin1String(sort)));
            // Their order of umlauts is their own; every row is there.
            names.sort();
            QCOMPARE(names, QStringList({"Anton", "Bauer", "Müller", "Zorn", "Ärger"}));
        }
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
