// Transactions as SQLite keeps them: a commit that another program's read lock
// keeps from the disk is reported and leaves nothing open behind, so the next
// statement's work is not lost; and a transaction SQLite ended by itself is
// over for the engine too.
#include "tst_db_support.h"

#include "jet/database.h"
#include "jet/sqlitehandles.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace dbtest;

// What a case does while another program reads the file.
using BusyWork = std::function<void(jet::Database& db)>;
Q_DECLARE_METATYPE(BusyWork)

namespace {

// Another program in the middle of reading the file: its read lock keeps
// every commit from reaching the disk.
class Reader {
public:
    explicit Reader(const QString& path)
        : m_connection(path, SQLITE_OPEN_READONLY),
          m_rows(m_connection.get(), QStringLiteral("SELECT * FROM Bilder")) {
        m_rows.step();
    }

private:
    jet::SqliteConnection m_connection;
    jet::Statement m_rows;
};

QStringList names(jet::Database& db) {
    QStringList result;
    jet::Statement rows(db.handle(), QStringLiteral("SELECT Name FROM Bilder ORDER BY Name"));
    while (rows.step())
        result << rows.text(0);
    return result;
}

class TransactionTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString freshFile(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        auto db = jet::Database::create(path);
        db->execute(QStringLiteral("CREATE TABLE Bilder (Name TEXT(50), Jahr LONG)"));
        db->execute(QStringLiteral("INSERT INTO Bilder VALUES (\"alt\", 1999)"));
        return path;
    }

private Q_SLOTS:
    void busyAtCommit_data() {
        QTest::addColumn<BusyWork>("work");
        QTest::addColumn<QString>("table"); // made by the work; must not exist afterwards
        QTest::addColumn<QString>("index"); // likewise
        QTest::newRow("make-table") << BusyWork([](jet::Database& db) {
            db.execute(QStringLiteral("SELECT * INTO Kopie FROM Bilder"));
        }) << "Kopie"
                                    << "";
        QTest::newRow("index creation") << BusyWork([](jet::Database& db) {
            db.createMissingIndexes(
                QStringLiteral("Bilder"),
                {{QStringLiteral("ix_Bilder_Jahr"), {QStringLiteral("Jahr")}, {}}});
        }) << ""
                                        << "ix_Bilder_Jahr";
        QTest::newRow("CommitTrans") << BusyWork([](jet::Database& db) {
            db.beginTrans();
            db.execute(QStringLiteral("INSERT INTO Bilder VALUES (\"verloren\", 2001)"));
            db.execute(QStringLiteral("CREATE TABLE Neu (Name TEXT(50))"));
            db.commitTrans();
        }) << "Neu"
                                     << "";
        QTest::newRow("plain execute") << BusyWork([](jet::Database& db) {
            db.execute(QStringLiteral("INSERT INTO Bilder VALUES (\"verloren\", 2002)"));
        }) << ""
                                       << "";
    }
    void busyAtCommit() {
        QFETCH(BusyWork, work);
        QFETCH(QString, table);
        QFETCH(QString, index);
        const QString path = freshFile(QStringLiteral("busy.mdb"));
        {
            auto db = jet::Database::open(path);
            // Reported at once rather than after the engine's usual patience.
            sqlite3_busy_timeout(db->handle(), 50);
            {
                const Reader reader(path);
                QCOMPARE(errorOf([&] { work(*db); }), jet::Err::Locked);
                QVERIFY(!db->inTransaction());
            }
            // Once the reader is gone, a statement is done when it says so.
            db->execute(QStringLiteral("INSERT INTO Bilder VALUES (\"danach\", 2003)"));
            QVERIFY(!db->inTransaction());
        }
        auto db = jet::Database::open(path);
        QCOMPARE(names(*db), QStringList({"alt", "danach"}));
        if (!table.isEmpty())
            QVERIFY(!db->hasTable(table));
        if (!index.isEmpty()) {
            jet::Statement found(
                db->handle(),
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1"),
                {index});
            QVERIFY(!found.step());
        }
    }

    // A rule that rolls the whole transaction back (here a key declared ON
    // CONFLICT ROLLBACK by another tool) ends it for SQLite: the engine counts
    // no open level any more, its Rollback has nothing left to undo, and the
    // next transaction is a transaction of its own.
    void transactionEndedBySqlite() {
        const QString path = freshFile(QStringLiteral("ended.mdb"));
        jet::SqliteConnection(path, SQLITE_OPEN_READWRITE)
            .run("CREATE TABLE Schluessel (k TEXT UNIQUE ON CONFLICT ROLLBACK)");
        auto db = jet::Database::open(path, {false, false, jet::Dialect::Ado});
        db->beginTrans();
        db->beginTrans();
        db->execute(QStringLiteral("INSERT INTO Schluessel VALUES ('a')"));
        QCOMPARE(
            errorOf([&] { db->execute(QStringLiteral("INSERT INTO Schluessel VALUES ('a')")); }),
            jet::Err::DuplicateKey);
        QVERIFY(!db->inTransaction());
        QCOMPARE(errorOf([&] { db->rollback(); }), 0L);
        QCOMPARE(errorOf([&] { db->commitTrans(); }), jet::Err::NoTransaction);

        db->beginTrans();
        db->execute(QStringLiteral("INSERT INTO Bilder VALUES (\"neu\", 2004)"));
        db->commitTrans();
        QVERIFY(!db->inTransaction());
        db->close();
        auto again = jet::Database::open(path);
        QCOMPARE(names(*again), QStringList({"alt", "neu"}));
    }
};

} // namespace

std::unique_ptr<QObject> dbtest::newTransactionTest() {
    return std::make_unique<TransactionTest>();
}

#include "tst_db_transactions.moc"
