// One program's two connections on one album, as the programs hold a DAO
// database and an ADO connection side by side: a recordset left open on one
// never makes the other's writes wait.
#include "tst_db_support.h"

#include "jet/database.h"
#include "jet/recordset.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <QTest>

using namespace dbtest;

Q_DECLARE_METATYPE(jet::RecordsetType)

namespace {

constexpr int kBigRows = 20000;

class SharingTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("vadud.mdb"));
        auto db = jet::Database::create(m_path);
        db->execute(QStringLiteral("CREATE TABLE Gross (Nr LONG CONSTRAINT pk PRIMARY KEY, "
                                   "Name TEXT(50), Zahl LONG)"));
        // Many rows at once: the engine's statements would take long here.
        const QByteArray fill =
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            QByteArray::number(kBigRows - 1) +
            ") INSERT INTO Gross (Nr, Name, Zahl) SELECT i, 'Bild ' || (i * 7919 % " +
            QByteArray::number(kBigRows) + "), 0 FROM n";
        QCOMPARE(sqlite3_exec(db->handle(), fill.constData(), nullptr, nullptr, nullptr),
                 SQLITE_OK);
    }

    void openReaderLetsTheOtherWrite_data() {
        QTest::addColumn<jet::Dialect>("reader"); // the writer is of the other kind
        QTest::addColumn<jet::RecordsetType>("type");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("toTheEnd"); // else a few rows are read
        for (const jet::Dialect reader : {jet::Dialect::Dao, jet::Dialect::Ado}) {
            const char* const kind = reader == jet::Dialect::Dao ? "DAO" : "ADO";
            for (const jet::RecordsetType type :
                 {jet::RecordsetType::Dynaset, jet::RecordsetType::Snapshot}) {
                const char* const name =
                    type == jet::RecordsetType::Dynaset ? "dynaset" : "snapshot";
                QTest::addRow("%s %s, partly read", kind, name)
                    << reader << type << QStringLiteral("SELECT * FROM Gross WHERE Zahl >= 0")
                    << false;
                QTest::addRow("%s %s, sorted, read to the end", kind, name)
                    << reader << type << QStringLiteral("SELECT * FROM Gross ORDER BY Name DESC")
                    << true;
            }
        }
    }
    void openReaderLetsTheOtherWrite() {
        QFETCH(jet::Dialect, reader);
        QFETCH(jet::RecordsetType, type);
        QFETCH(QString, source);
        QFETCH(bool, toTheEnd);
        const jet::Dialect writer =
            reader == jet::Dialect::Dao ? jet::Dialect::Ado : jet::Dialect::Dao;
        auto a = jet::Database::open(m_path, {false, false, reader});
        auto b = jet::Database::open(m_path, {false, false, writer});

        jet::Recordset rs(*a, source, type);
        if (toTheEnd) {
            rs.MoveLast();
            QCOMPARE(rs.RecordCount(), long(kBigRows));
        } else {
            for (int i = 0; i < 40; ++i)
                rs.MoveNext();
        }
        const QVariant current = rs.value(QStringLiteral("Nr"));

        // Neither connection waits for a lock: a held one fails a write at
        // once (3260) instead of after a while.
        sqlite3_busy_timeout(a->handle(), 0);
        sqlite3_busy_timeout(b->handle(), 0);
        int updated = -1;
        const long error = errorOf([&] {
            updated = b->execute(QStringLiteral("UPDATE Gross SET Zahl = Zahl + 1 WHERE Nr < 100"));
            b->execute(QStringLiteral("CREATE TABLE Zwischen (Nr LONG, Text TEXT(20))"));
            b->execute(QStringLiteral("INSERT INTO Zwischen (Nr) VALUES (1)"));
            b->execute(QStringLiteral("DROP TABLE Zwischen"));
        });
        QCOMPARE(error, 0L); // 3260 when the reader held a lock
        QCOMPARE(updated, 100);

        // The reader goes on where it was, and its connection writes too.
        QCOMPARE(rs.value(QStringLiteral("Nr")), current);
        rs.MoveLast();
        QCOMPARE(rs.RecordCount(), long(kBigRows));
        QCOMPARE(a->execute(QStringLiteral("UPDATE Gross SET Zahl = 0")), kBigRows);
    }
};

} // namespace

std::unique_ptr<QObject> dbtest::newSharingTest() {
    return std::make_unique<SharingTest>();
}

#include "tst_db_sharing.moc"
