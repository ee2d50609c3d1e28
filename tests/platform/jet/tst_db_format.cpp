// Albums made by earlier builds declared their text columns with SQLite's
// NOCASE while holding the engine's order in their indexes. The fixture
// altes-album is such a file, made by that build: the demo album with a
// user-defined column and a filled scratch table. The engine reads it as that
// build did, converts it once, all or nothing, and keeps every record.
#include "tst_db_support.h"

#include "jet/database.h"
#include "jet/sqlitehandles.h"
#include "sqliteprobe.h"
#include "sqliteshell.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dbtest;

namespace {

const QStringList kTables = {"Vadud", "Vadud_ErsterTreffer", "SpaltenBreite", "ErsterStart",
                             "Temp_Haken"};

// The rows of every table, to see that a conversion keeps each record.
QList<Digest> contents(const QString& path) {
    QList<Digest> all;
    for (const QString& table : kTables)
        all << digest(path, table);
    return all;
}

// What the engine finds by comparing texts through the indexes.
QStringList lookups(const QString& path) {
    auto db = jet::Database::open(path, {false, true, jet::Dialect::Dao});
    QStringList found;
    for (const char* jet :
         {"SELECT Count(*) FROM Vadud WHERE Land = \"ÖSTERREICH\"",
          "SELECT Count(*) FROM Vadud WHERE Not (Vadud.Land) = \"\" And Land >= "
          "\"ö\" And Land < \"p\"",
          "SELECT Count(*) FROM Temp_Haken WHERE Dateiname = \"+:\\2003\\img_0017.JPG\"",
          "SELECT Count(*) FROM Vadud WHERE Anlass = \"überraschung\""})
        found << sqliteprobe::column(*db,
                                     jet::translate(QString::fromUtf8(jet), db->dialect()).sql);
    // Sorting by a text column and the file's own check go by the comparison
    // the indexes were made with.
    found << sqliteprobe::column(*db, jet::translate(QStringLiteral("SELECT DISTINCT Land FROM "
                                                                    "Vadud ORDER BY Land"),
                                                     db->dialect())
                                          .sql)
                 .join(u',');
    found << sqliteprobe::column(*db, QStringLiteral("PRAGMA integrity_check"));
    return found;
}

const QStringList kLookups = {"5", "5", "1", "8", "Deutschland,Italien,Österreich,Schweiz", "ok"};

class FormatTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    QString fixture() const {
        return QStringLiteral(VADUD_SOURCE_DIR "/tests/fixtures/altes-album/vadud.mdb");
    }

private Q_SLOTS:
    void init() {
        m_path = m_dir.filePath(QStringLiteral("vadud.mdb"));
        QFile::remove(m_path);
        QVERIFY(QFile::copy(fixture(), m_path));
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
    }
    void cleanup() { jet::setFailureInjector({}); }

    void earlierAlbumIsConverted() {
        // What the earlier build left: sound for the engine only.
        QCOMPARE(lookups(m_path), kLookups);
        QVERIFY(sqliteshell::run(m_path, QStringLiteral("PRAGMA integrity_check")).first() !=
                QLatin1String("ok"));
        const QList<Digest> before = contents(m_path);
        QCOMPARE(before.first().rows, 40);

        {
            auto db = jet::Database::open(m_path);
            QVERIFY(db->upgradeFormat());
            QVERIFY(!db->upgradeFormat()); // once
            QCOMPARE(
                sqliteprobe::column(*db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                                        "instr(upper(sql), 'NOCASE')")),
                QStringList{QStringLiteral("0")});
            // The connection that converted compares on as a fresh one does.
            QCOMPARE(sqliteprobe::column(*db, QStringLiteral("SELECT 'ä' = 'Ä' COLLATE NOCASE")),
                     QStringList{QStringLiteral("0")});
        }
        QCOMPARE(contents(m_path), before);
        QCOMPARE(lookups(m_path), kLookups);
        QCOMPARE(sqliteshell::run(m_path, QStringLiteral("PRAGMA integrity_check")),
                 QStringList{QStringLiteral("ok")});
        QCOMPARE(sqliteshell::run(m_path, QStringLiteral("SELECT count(*) FROM Vadud WHERE Land = "
                                                         "'österreich'")),
                 QStringList{QStringLiteral("5")});
    }

    // A conversion that fails at any step, or whose commit another program's
    // read lock holds back, leaves the file as it was to the last byte; the
    // engine reads it on as before and converts it later.
    void failedConversionLeavesTheFile_data() {
        QTest::addColumn<QString>("step"); // the statement that fails; "" for a busy commit
        for (const char* step :
             {"PRAGMA writable_schema = ON", "UPDATE sqlite_master", "PRAGMA schema_version",
              "REINDEX", "PRAGMA user_version", "PRAGMA integrity_check", "COMMIT"})
            QTest::newRow(step) << QString::fromLatin1(step);
        QTest::newRow("busy at commit") << QString();
    }
    void failedConversionLeavesTheFile() {
        QFETCH(QString, step);
        const QByteArray before = fileBytes(m_path);
        {
            auto db = jet::Database::open(m_path);
            long error = 0;
            if (step.isEmpty()) {
                sqlite3_busy_timeout(db->handle(), 50);
                jet::SqliteConnection reader(m_path, SQLITE_OPEN_READONLY);
                jet::Statement reading(reader.get(), QStringLiteral("SELECT * FROM Vadud"));
                QVERIFY(reading.step());
                error = errorOf([&] { db->upgradeFormat(); });
                QCOMPARE(error, jet::Err::Locked);
            } else {
                QStringList asked;
                jet::setFailureInjector([&](const QString& sql) {
                    asked << sql;
                    return sql.startsWith(step);
                });
                error = errorOf([&] { db->upgradeFormat(); });
                jet::setFailureInjector({});
                QCOMPARE(error, jet::Err::InjectedFailure);
            }
            QVERIFY(!db->inTransaction());
            // The connection reads the file as before.
            QCOMPARE(sqliteprobe::column(
                         *db, jet::translate(QStringLiteral("SELECT Count(*) FROM Vadud WHERE "
                                                            "Land = \"ÖSTERREICH\""),
                                             db->dialect())
                                  .sql),
                     QStringList{QStringLiteral("5")});
        }
        QVERIFY(fileBytes(m_path) == before);
        QVERIFY(!QFile::exists(m_path + QStringLiteral("-journal")));
        QCOMPARE(lookups(m_path), kLookups);

        QVERIFY(jet::Database::open(m_path)->upgradeFormat());
        QCOMPARE(sqliteshell::run(m_path, QStringLiteral("PRAGMA integrity_check")),
                 QStringList{QStringLiteral("ok")});
    }

    // A read-only album stays as it is and is read as before; so is an album
    // opened inside a transaction, which cannot be converted as a whole.
    void refusals() {
        const QByteArray before = fileBytes(m_path);
        {
            auto db = jet::Database::open(m_path, {false, true, jet::Dialect::Dao});
            QCOMPARE(errorOf([&] { db->upgradeFormat(); }), jet::Err::ReadOnly);
        }
        {
            auto db = jet::Database::open(m_path);
            db->beginTrans();
            QCOMPARE(errorOf([&] { db->upgradeFormat(); }), jet::Err::InvalidOperation);
            db->rollback();
        }
        QVERIFY(fileBytes(m_path) == before);
        QCOMPARE(lookups(m_path), kLookups);
    }

    // A file the engine makes now has nothing to convert.
    void newFileNeedsNoConversion() {
        const QString path = m_dir.filePath(QStringLiteral("neu.mdb"));
        QFile::remove(path);
        makeAlbum(path, 20);
        const QByteArray before = fileBytes(path);
        QVERIFY(!jet::Database::open(path)->upgradeFormat());
        QVERIFY(fileBytes(path) == before);
        QCOMPARE(sqliteshell::run(path, QStringLiteral("PRAGMA integrity_check")),
                 QStringList{QStringLiteral("ok")});
    }
};

} // namespace

std::unique_ptr<QObject> dbtest::newFormatTest() {
    return std::make_unique<FormatTest>();
}

#include "tst_db_format.moc"
