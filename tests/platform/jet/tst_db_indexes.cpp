// Indexes beyond Jet's DDL and the planner's statistics: what is created and
// when, that an index under a condition serves only statements with that
// condition, and when the statistics are gathered again.
#include "tst_db_support.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "sqliteprobe.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace dbtest;

namespace {

// An index over the whole table and one over the places that are not empty,
// written as a list of the places reads them.
QList<jet::IndexDef> albumIndexes() {
    // An empty condition makes ix_order cover the whole table. ix_ort carries the condition in the
    // same words as the list statements further down, because the tests expect the index to serve
    // only a statement that states this condition itself.
    return {
        {QStringLiteral("ix_order"),
         {QStringLiteral("Jahr"), QStringLiteral("Dateiname"), QStringLiteral("Ort")},
         QString()},
        {QStringLiteral("ix_ort"), {QStringLiteral("Ort")}, QStringLiteral("Not (Vadud.Ort)=''")}};
}

// The rows the statistics were gathered from (their first number), per index.
QStringList statistics(jet::Database& db) {
    // Sorting by index name gives the rows a fixed order, so the result can be compared with a
    // literal list.
    return sqliteprobe::column(
        db, QStringLiteral("SELECT idx || ' ' || stat FROM sqlite_stat1 ORDER BY idx"));
}

class IndexTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Qt Test runs all test functions and data rows on one object, so this number keeps rising and
    // no two calls of newAlbum share a path: the first is album1.mdb, the next album2.mdb.
    int m_files = 0;

    QString newAlbum(int rows) {
        const QString path = m_dir.filePath(QStringLiteral("album%1.mdb").arg(++m_files));
        makeAlbum(path, rows);
        return path;
    }

private Q_SLOTS:
    // createMissingIndexes returns the names it has made, in the order of the definitions. A
    // second call therefore gives an empty list, and after one index is dropped the call gives
    // just that name. The first call writes the table's name in lower case to show that case does
    // not matter in the lookup.
    void createsWhatIsMissing() {
        const QString path = newAlbum(40);
        auto db = jet::Database::open(path);
        QCOMPARE(db->createMissingIndexes(QStringLiteral("vadud"), albumIndexes()),
                 QStringList({"ix_order", "ix_ort"}));
        QCOMPARE(db->createMissingIndexes(QStringLiteral("Vadud"), albumIndexes()), QStringList());
        db->execute(QStringLiteral("DROP INDEX ix_ort ON Vadud"));
        QCOMPARE(db->createMissingIndexes(QStringLiteral("Vadud"), albumIndexes()),
                 QStringList{QStringLiteral("ix_ort")});
        // Text columns compare as the engine compares text.
        QCOMPARE(
            sqliteprobe::column(*db, QStringLiteral("SELECT name || ' ' || coll FROM "
                                                    "pragma_index_xinfo('ix_order') WHERE key")),
            QStringList({"Jahr BINARY", "Dateiname jet_text", "Ort jet_text"}));
        // The statistics are there at once: 40 rows, 32 of them with a place.
        QCOMPARE(statistics(*db).replaceInStrings(QRegularExpression(QStringLiteral(" (\\d+).*")),
                                                  QStringLiteral(" \\1")),
                 QStringList({"ix_order 40", "ix_ort 32", "sqlite_autoindex_Vadud_1 40"}));
    }

    // The list of places is read from its index, in the engine's order; a
    // search or a sort by place never walks that index.
    void conditionalIndexServesItsListOnly_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("throughIndex");
        QTest::newRow("list of places") << "SELECT DISTINCT Vadud.Ort FROM Vadud WHERE ((Not "
                                           "(Vadud.Ort)='')) ORDER BY Ort;"
                                        << true;
        QTest::newRow("list of places, other spelling") << "SELECT DISTINCT Vadud.Ort From Vadud "
                                                           "WHERE ((Not (Vadud.Ort)='')) ORDER BY "
                                                           "Ort;"
                                                        << true;
        QTest::newRow("sort by place")
            << "Select * from Vadud  where Jahr >= 0 ORDER BY [Ort] DESC;" << false;
        QTest::newRow("one place")
            << "SELECT * FROM Vadud WHERE Ort = \"Köln\" ORDER BY Ort" << false;
        QTest::newRow("places that are something") << "SELECT Ort FROM Vadud WHERE Ort <> '' "
                                                      "ORDER BY Ort"
                                                   << false;
    }
    void conditionalIndexServesItsListOnly() {
        QFETCH(QString, statement);
        QFETCH(bool, throughIndex);
        const QString path = newAlbum(40);
        // The second option, read-only, is false because the inserts below need a writable album.
        auto db = jet::Database::open(path, {false, false, jet::Dialect::Ado});
        // Places whose order tells the engine's collation from SQLite's own.
        db->execute(QStringLiteral("INSERT INTO Vadud (Dateiname, Jahr, Ort) VALUES "
                                   "(\"+:\\x1.jpg\", 2000, \"Ägypten\")"));
        // The two added places separate three possible orders. By bytes, aachen would follow
        // Zürich and Ägypten would come last; folding ASCII case alone would put aachen first but
        // still leave Ägypten last. The engine's order puts Ägypten second, before Graz.
        db->execute(QStringLiteral("INSERT INTO Vadud (Dateiname, Jahr, Ort) VALUES "
                                   "(\"+:\\x2.jpg\", 2000, \"aachen\")"));
        // The indexes are made after the inserts, so the statistics gathered with them already
        // count the two new places.
        db->createMissingIndexes(QStringLiteral("Vadud"), albumIndexes());
        const QString plan = sqliteprobe::jetPlan(*db, statement);
        // Comparing two booleans checks both directions: the list statements must name the index
        // in their plan and the other statements must not. The plan is printed when the check
        // fails.
        QVERIFY2(plan.contains(QLatin1String("INDEX ix_ort")) == throughIndex, qPrintable(plan));
        // The remaining statements are checked by their plan alone, since their results are not a
        // list of distinct places.
        if (!throughIndex)
            return;
        jet::Recordset rs(*db, statement, jet::RecordsetType::Dynaset);
        QStringList places;
        for (; !rs.isEOF(); rs.MoveNext())
            places << rs.value(0).toString();
        QCOMPARE(places, QStringList({"aachen", "Ägypten", "Graz", "Köln", "München", "Zürich"}));
    }

    // The failing definition stands last, after two valid ones. Had the call kept what it made
    // before the error, ix_order and ix_ort would show up in the schema and the file would have
    // changed.
    void allOrNone() {
        const QString path = newAlbum(10);
        const QByteArray before = fileBytes(path);
        {
            auto db = jet::Database::open(path);
            QList<jet::IndexDef> indexes = albumIndexes();
            indexes.append({QStringLiteral("ix_bad"), {QStringLiteral("NoSuchColumn")}, QString()});
            QVERIFY(errorOf([&] { db->createMissingIndexes(QStringLiteral("Vadud"), indexes); }) !=
                    0);
            // The pattern leaves out the automatic index of the table's key, whose name starts
            // with sqlite_, so an empty list means that none of the three definitions left an
            // index.
            QCOMPARE(sqliteprobe::column(
                         *db, QStringLiteral("SELECT name FROM sqlite_master WHERE name GLOB "
                                             "'ix*'")),
                     QStringList());
        }
        // The block above has closed the database by now, so the comparison sees the file as the
        // failed call leaves it, statistics included.
        QVERIFY(fileBytes(path) == before);
    }

    void refusals() {
        const QString path = newAlbum(10);
        jet::OpenOptions readOnly;
        readOnly.readOnly = true;
        auto db = jet::Database::open(path, readOnly);
        QCOMPARE(
            errorOf([&] { db->createMissingIndexes(QStringLiteral("Vadud"), albumIndexes()); }),
            jet::Err::ReadOnly);
        // The refresh is forced, so the refusal cannot be mistaken for a call that found its
        // statistics still good.
        QCOMPARE(errorOf([&] { db->refreshStatistics(QStringLiteral("Vadud"), true); }),
                 jet::Err::ReadOnly);
        auto writable = jet::Database::open(path);
        QCOMPARE(errorOf([&] {
                     // A table that does not exist is an error, not an empty result that would
                     // read as nothing left to create.
                     writable->createMissingIndexes(QStringLiteral("Nichts"), albumIndexes());
                 }),
                 jet::Err::ItemNotFound);
        QCOMPARE(errorOf([&] { writable->refreshStatistics(QStringLiteral("Nichts")); }),
                 jet::Err::ItemNotFound);
    }

    // Gathered when there are none and rows exist, again once the rows have
    // more than doubled or halved since, always when forced.
    void statisticsFollowTheRows() {
        const QString path = m_dir.filePath(QStringLiteral("stat.mdb"));
        auto db = jet::Database::create(path);
        db->execute(QStringLiteral("CREATE TABLE T (A LONG, B TEXT(10))"));
        db->execute(QStringLiteral("CREATE INDEX T_A ON T (A)"));
        // The counter runs on across calls of addRows, so A takes the values 0, 1, 2 in turn over
        // all rows. With 21 rows each value occurs 7 times, and each DELETE below removes exactly
        // 7.
        int next = 0;
        auto addRows = [&](int n) {
            for (int i = 0; i < n; ++i, ++next)
                db->execute(QStringLiteral("INSERT INTO T (A, B) VALUES (%1, 'x')").arg(next % 3));
        };
        // The stat text starts with the row count, followed by further numbers after spaces; the
        // first section is that count. Without statistics value(0) yields an empty string, which
        // fails the comparison instead of reading past the list.
        auto rowsOfStatistics = [&] {
            return sqliteprobe::column(
                       *db, QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE tbl = 'T'"))
                .value(0)
                .section(QLatin1Char(' '), 0, 0);
        };
        QVERIFY(!db->refreshStatistics(QStringLiteral("T"))); // empty
        addRows(10);
        QVERIFY(db->refreshStatistics(QStringLiteral("t")));
        QCOMPARE(rowsOfStatistics(), QStringLiteral("10"));
        QVERIFY(!db->refreshStatistics(QStringLiteral("T")));
        addRows(10); // doubled, not more
        QVERIFY(!db->refreshStatistics(QStringLiteral("T")));
        // The limit is strict: 20 rows are exactly twice the 10 on record and change nothing,
        // while the 21st row passes the limit.
        addRows(1);
        QVERIFY(db->refreshStatistics(QStringLiteral("T")));
        QCOMPARE(rowsOfStatistics(), QStringLiteral("21"));
        db->execute(QStringLiteral("DELETE * FROM T WHERE A = 0"));
        // 14 rows are more than half of 21, so the old statistics stay. The next DELETE leaves 7,
        // which is below 10.5, and they are gathered anew.
        QVERIFY(!db->refreshStatistics(QStringLiteral("T"))); // 14 of 21
        db->execute(QStringLiteral("DELETE * FROM T WHERE A = 1"));
        QVERIFY(db->refreshStatistics(QStringLiteral("T"))); // 7 of 21
        QCOMPARE(rowsOfStatistics(), QStringLiteral("7"));
        // The table still has the 7 rows just recorded, so only the forcing argument can make this
        // call return true.
        QVERIFY(db->refreshStatistics(QStringLiteral("T"), true));
    }
};

} // namespace

// The class lives in an unnamed namespace, so other source files get the test through this
// function; the caller owns the object.
std::unique_ptr<QObject> dbtest::newIndexTest() {
    return std::make_unique<IndexTest>();
}

#include "tst_db_indexes.moc"
