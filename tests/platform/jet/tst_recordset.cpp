// Recordsets over a small album: moves, counts, fields, editing, finding,
// bookmarks, the grid's access by row, and what cannot be updated.

#include "jet/backgroundrowcheck.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "jet/recordsetcopy.h"
#include "jet/rowbatch.h"
#include "jet/rowinserter.h"
#include "jet/rowreader.h"
#include "jet/sqlitehandles.h"

#include <algorithm>

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <functional>
#include <future>
#include <memory>
#include <mutex>

using jet::Database;
using jet::Dialect;
using jet::Recordset;
using jet::RecordsetType;

Q_DECLARE_METATYPE(jet::Dialect)
Q_DECLARE_METATYPE(jet::RecordsetType)

namespace {

// The Jet error number body throws, 0 when it throws nothing.
long errorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const jet::JetError& error) {
        return error.number();
    }
    return 0;
}

// SQLite's work on the connection while body runs, in hundreds of steps of
// its virtual machine: how much of a table was read, whatever the machine's
// speed.
long sqliteWork(Database& db, const std::function<void()>& body) {
    long hundreds = 0;
    sqlite3_progress_handler(
        db.handle(), 100,
        [](void* count) {
            ++*static_cast<long*>(count);
            return 0;
        },
        &hundreds);
    body();
    sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
    return hundreds;
}

// An album with the table Vadud of four records (rowid order a, b, c, d.jpg):
// umlauts in both cases, Nulls, dates with and without time, Yes/No values.
// Notizen is a second table to join with.
struct Album {
    explicit Album(Dialect dialect = Dialect::Dao) {
        path = dir.filePath(QStringLiteral("vadud.mdb"));
        db = Database::create(path, dialect);
        for (const char* sql : {
                 "CREATE TABLE Vadud (Jahr LONG, Situation TEXT(255), Ort TEXT(10), Merker BIT, "
                 "DDatum DATETIME, Kommentar MEMO, Dateiname TEXT(255), "
                 "CONSTRAINT PrimaryKey PRIMARY KEY (Dateiname))",
                 "INSERT INTO Vadud VALUES (2004, \"Geburtstag\", \"München\", True, #5/1/2004#, "
                 "\"erste\", \"a.jpg\")",
                 "INSERT INTO Vadud VALUES (1999, \"Urlaub\", \"Köln\", False, "
                 "#12/24/1999 10:30:00#, Null, \"b.jpg\")",
                 "INSERT INTO Vadud VALUES (2010, Null, \"Österreich\", False, Null, \"dritte\", "
                 "\"c.jpg\")",
                 "INSERT INTO Vadud VALUES (2004, \"Hochzeit\", \"münchen\", True, #7/4/2004#, "
                 "\"\", \"d.jpg\")",
                 "CREATE TABLE Notizen (Dateiname TEXT(255), Notiz TEXT(50))",
                 "INSERT INTO Notizen VALUES (\"a.jpg\", \"schön\")",
                 "INSERT INTO Notizen VALUES (\"d.jpg\", \"Feier\")",
             }) {
            db->execute(QString::fromUtf8(sql));
        }
    }

    // One value straight from SQLite, bypassing the recordsets.
    QVariant raw(const QString& sql) const {
        try {
            jet::Statement stmt(db->handle(), sql);
            if (!stmt.step())
                return {};
            switch (sqlite3_column_type(stmt.get(), 0)) {
            case SQLITE_INTEGER:
                return stmt.integer(0);
            case SQLITE_TEXT:
                return stmt.text(0);
            default:
                return {};
            }
        } catch (const jet::JetError&) {
            return QStringLiteral("prepare failed");
        }
    }

    // A table Viele of `rows` records, Nr 0 .. rows-1 in a scattered key
    // order, Name "N" and Nr in three digits, an index on Nr.
    void addNumbers(int rows) {
        db->execute(QStringLiteral("CREATE TABLE Viele (Nr LONG, Name TEXT(20))"));
        db->execute(QStringLiteral("CREATE INDEX ByNr ON Viele (Nr)"));
        db->beginTrans();
        jet::Statement insert(db->handle(), QStringLiteral("INSERT INTO Viele VALUES (?1, ?2)"));
        for (int i = 0; i < rows; ++i) {
            const int nr = scattered(i, rows);
            insert.bindKey(1, nr);
            insert.bind(2, QStringLiteral("N%1").arg(nr, 3, 10, QLatin1Char('0')));
            insert.run();
            insert.reset();
        }
        db->commitTrans();
        db->noteChange();
    }
    static int scattered(int i, int rows) { return int((qint64(i) * 7) % rows); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

QString fileName(Recordset& rs) {
    return rs.value(QStringLiteral("Dateiname")).toString();
}

} // namespace

class TestRecordset : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void moves_data();
    void moves();
    void recordCount_data();
    void recordCount();
    void forwardOnlyMovesOn();
    void fieldsByNameAndIndex();
    void typedValues();
    void storedDateTexts_data();
    void storedDateTexts();
    void orderOfKeyedRows();
    void addEditCancelDelete();
    void aRunOfNewRecords();
    void aRunOfEditsWritesWhatEachSets();
    void keptUpdatesAreWrittenTogether_data();
    void keptUpdatesAreWrittenTogether();
    void keptUpdatesTakeEachRecordOnce();
    void leavingAnEditedRecord_data();
    void leavingAnEditedRecord();
    void refusedUpdateKeepsTheEdit();
    void rolledBackEditIsUndone();
    void tooLongText_data();
    void tooLongText();
    void find_data();
    void find();
    void bookmarksSurviveResorting();
    void gridAccessByRow();
    void changesOfAnotherConnectionShow();
    void writesGoOnlyToTheRecordRead_data();
    void writesGoOnlyToTheRecordRead();
    void ownWritesKeepTheRecord();
    void partlyReadSetHoldsNoLock_data();
    void partlyReadSetHoldsNoLock();
    void notUpdatable_data();
    void notUpdatable();
    void openErrors_data();
    void openErrors();
    void closedAndActionStatements();
    void largeTableGivesFirstRowFast();
    void fewMatchesAreReadInOnePass();
    void aSelectiveSearchGivesItsFirstRowsFirst();
    void aLargeResultIsCountedInSteps_data();
    void aLargeResultIsCountedInSteps();
    void aLargeResultIsReadOnAnotherThread_data();
    void aLargeResultIsReadOnAnotherThread();
    void whatChangedMeanwhileIsReadHere_data();
    void whatChangedMeanwhileIsReadHere();
    void noReadOnAnotherThreadWhereItCannotHold();
    void aReadOnAnotherThreadStopsWithItsSet();
    void aRowCheckRunsOnAConnectionOfItsOwn_data();
    void aRowCheckRunsOnAConnectionOfItsOwn();
    void keysOutOfOrderKeepTheirPlaces();
    void rowInserterKeepsTheRules();
    void rowInserterConvertsOnceForManyRows();
    void rowBatchWritesInOrderAndReportsTheRefused_data();
    void rowBatchWritesInOrderAndReportsTheRefused();
    void rowBatchEndsWhereTheCallerEndsIt();
    void readTextsGivesTheFirstColumn();
    void readValueTextsGiveWhatARecordsetGives_data();
    void readValueTextsGiveWhatARecordsetGives();
    void readValueTextsLetEventsRunAndRefuseWhatReadTextsRefuses();
    void aWalkReadsItsRowsInOnePass();
    void aWalkPlacesItsRowsByTheirKeys();
    void aWalkKeepsWhatItHandedOutAcrossAnotherProgramsChange();
    void keysInTheOrderOfAnIndexOfValuesThatAreThere_data();
    void keysInTheOrderOfAnIndexOfValuesThatAreThere();
    void rowCopyIntoAnotherFile();
};

// ---------------------------------------------------------------------------
// Moves: a script of moves and the state after each. States: "BE" empty (both
// BOF and EOF), "B" before the first, "E" after the last, a digit the current
// row, "!" the move failed with 3021 (no current record).

void TestRecordset::moves_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("files"); // the set's rows in order
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("states"); // the open state, then one per move

    const QString three = QStringLiteral("SELECT * FROM Vadud WHERE Dateiname <> 'd.jpg'");
    QTest::newRow("empty") << QStringLiteral("SELECT * FROM Vadud WHERE Jahr = 1800")
                           << QStringList() << "N P F L +1 -1 0"
                           << "BE ! ! ! ! ! ! !";
    QTest::newRow("one") << QStringLiteral("SELECT * FROM Vadud WHERE Jahr = 1999")
                         << QStringList{"b.jpg"} << "N N P P P F L -1 +1 +1"
                         << "0 E ! 0 B ! 0 0 B 0 E";
    QTest::newRow("three") << three << QStringList{"a.jpg", "b.jpg", "c.jpg"}
                           << "N N N P L P P P N +2 -1 +5 -9 N 0"
                           << "0 1 2 E 2 2 1 0 B 0 2 1 E B 0 0";
}

void TestRecordset::moves() {
    QFETCH(QString, source);
    QFETCH(QStringList, files);
    QFETCH(QString, script);
    QFETCH(QString, states);
    const QStringList ops = script.split(QLatin1Char(' '));
    const QStringList expected = states.split(QLatin1Char(' '));
    QCOMPARE(expected.size(), ops.size() + 1);

    for (const auto& [dialect, type] : {std::pair{Dialect::Dao, RecordsetType::Dynaset},
                                        std::pair{Dialect::Dao, RecordsetType::Snapshot},
                                        std::pair{Dialect::Ado, RecordsetType::Dynaset}}) {
        Album album(dialect);
        Recordset rs(*album.db, source, type);
        const QString mode = QStringLiteral("%1/%2").arg(int(dialect)).arg(int(type));
        const auto check = [&](const QString& state, const QString& step) {
            const QString where = mode + QLatin1Char(' ') + step;
            if (state == QLatin1String("!"))
                return; // checked where the move was made
            QVERIFY2(rs.isBOF() == state.contains(QLatin1Char('B')), qPrintable(where));
            QVERIFY2(rs.isEOF() == state.contains(QLatin1Char('E')), qPrintable(where));
            if (state[0].isDigit()) {
                QCOMPARE(rs.AbsolutePosition(), state.toLong());
                QCOMPARE(fileName(rs), files[state.toInt()]);
            } else {
                QCOMPARE(rs.AbsolutePosition(), -1L);
                QCOMPARE(errorOf([&] { rs.value(0); }), jet::Err::NoCurrentRecord);
            }
        };
        check(expected[0], QStringLiteral("open"));
        for (int i = 0; i < ops.size(); ++i) {
            const QString op = ops[i];
            const long error = errorOf([&] {
                if (op == QLatin1String("N"))
                    rs.MoveNext();
                else if (op == QLatin1String("P"))
                    rs.MovePrevious();
                else if (op == QLatin1String("F"))
                    rs.MoveFirst();
                else if (op == QLatin1String("L"))
                    rs.MoveLast();
                else
                    rs.Move(op.toLong());
            });
            const QString where = mode + QStringLiteral(" step %1 (%2)").arg(i + 1).arg(op);
            QVERIFY2(error ==
                         (expected[i + 1] == QLatin1String("!") ? jet::Err::NoCurrentRecord : 0),
                     qPrintable(where + QStringLiteral(": error %1").arg(error)));
            check(expected[i + 1], where);
        }
    }
}

void TestRecordset::recordCount_data() {
    QTest::addColumn<Dialect>("dialect");
    QTest::addColumn<RecordsetType>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<long>("atOpen");
    QTest::addColumn<long>("afterNext");
    QTest::addColumn<long>("afterLast");

    const QString three = QStringLiteral("SELECT * FROM Vadud WHERE Dateiname <> 'd.jpg'");
    // DAO counts the rows reached until the last one was; ADO and DAO's table
    // know the size at once.
    QTest::newRow("dao dynaset") << Dialect::Dao << RecordsetType::Dynaset << three << 1L << 2L
                                 << 3L;
    QTest::newRow("dao snapshot") << Dialect::Dao << RecordsetType::Snapshot << three << 1L << 2L
                                  << 3L;
    QTest::newRow("dao distinct") << Dialect::Dao << RecordsetType::Dynaset
                                  << QStringLiteral("SELECT DISTINCT Jahr FROM Vadud") << 1L << 2L
                                  << 3L;
    QTest::newRow("dao table") << Dialect::Dao << RecordsetType::Table << QStringLiteral("Vadud")
                               << 4L << 4L << 4L;
    QTest::newRow("ado dynamic") << Dialect::Ado << RecordsetType::Dynaset << three << 3L << 3L
                                 << 3L;
    QTest::newRow("ado static") << Dialect::Ado << RecordsetType::Snapshot << three << 3L << 3L
                                << 3L;
    QTest::newRow("dao empty") << Dialect::Dao << RecordsetType::Dynaset
                               << QStringLiteral("SELECT * FROM Vadud WHERE Jahr = 1") << 0L << -1L
                               << -1L;
}

void TestRecordset::recordCount() {
    QFETCH(Dialect, dialect);
    QFETCH(RecordsetType, type);
    QFETCH(QString, source);
    QFETCH(long, atOpen);
    QFETCH(long, afterNext);
    QFETCH(long, afterLast);
    Album album(dialect);
    Recordset rs(*album.db, source, type);
    QCOMPARE(rs.RecordCount(), atOpen);
    if (afterNext < 0)
        return;
    rs.MoveNext();
    QCOMPARE(rs.RecordCount(), afterNext);
    rs.MoveLast();
    QCOMPARE(rs.RecordCount(), afterLast);
    rs.MoveFirst();
    QCOMPARE(rs.RecordCount(), afterLast);
}

void TestRecordset::forwardOnlyMovesOn() {
    Album album;
    Recordset rs(*album.db, QStringLiteral("Vadud"), RecordsetType::ForwardOnly);
    QStringList seen;
    while (!rs.isEOF()) {
        seen << fileName(rs);
        QCOMPARE(errorOf([&] { rs.MovePrevious(); }), 3251L);
        rs.MoveNext();
    }
    QCOMPARE(seen, (QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
    QVERIFY(!rs.updatable());
}

// ---------------------------------------------------------------------------
// Fields

void TestRecordset::fieldsByNameAndIndex() {
    Album album;
    Recordset rs(*album.db,
                 QStringLiteral("SELECT Vadud.Jahr, Ort AS Größe, [Merker], DDatum, Kommentar, "
                                "Situation FROM Vadud ORDER BY Dateiname"));
    QCOMPARE(rs.fieldCount(), 6);
    QCOMPARE(rs.fieldName(0), QStringLiteral("Jahr"));
    QCOMPARE(rs.fieldName(1), QStringLiteral("Größe"));
    QCOMPARE(rs.fieldIndex(QStringLiteral("JAHR")), 0);
    QCOMPARE(rs.fieldIndex(QStringLiteral("GRÖßE")), 1);
    QCOMPARE(rs.fieldIndex(QStringLiteral("Ort")), -1); // only the alias names the field
    QCOMPARE(rs.value(QStringLiteral("gRÖßE")), QVariant(QStringLiteral("München")));
    QCOMPARE(rs.value(1), rs.value(QStringLiteral("Größe")));
    QCOMPARE(errorOf([&] { rs.value(QStringLiteral("Nix")); }), jet::Err::ItemNotFound);
    QCOMPARE(errorOf([&] { rs.value(6); }), jet::Err::ItemNotFound);

    const struct {
        int type;
        int size;
    } defs[] = {{jet::FieldType::Long, 0}, {jet::FieldType::Text, 10}, {jet::FieldType::Boolean, 0},
                {jet::FieldType::Date, 0}, {jet::FieldType::Memo, 0},  {jet::FieldType::Text, 255}};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(rs.fieldDef(i).type, defs[i].type);
        QCOMPARE(rs.fieldDef(i).size, defs[i].size);
    }

    // A name two tables of a join share is qualified by the table.
    Recordset joined(*album.db, QStringLiteral("SELECT * FROM Notizen INNER JOIN Vadud ON "
                                               "Notizen.Dateiname = Vadud.Dateiname"));
    QCOMPARE(joined.fieldName(0), QStringLiteral("Notizen.Dateiname"));
    QCOMPARE(joined.fieldIndex(QStringLiteral("vadud.dateiname")), 8);
    QCOMPARE(joined.fieldIndex(QStringLiteral("Dateiname")), -1);
    QCOMPARE(joined.fieldIndex(QStringLiteral("Notiz")), 1);
    QCOMPARE(joined.value(QStringLiteral("Notiz")), QVariant(QStringLiteral("schön")));

    // An expression without a name is named as Jet names it; its type comes
    // from its values.
    Recordset count(*album.db, QStringLiteral("SELECT Count(*), Max(Ort) AS M FROM Vadud"));
    QCOMPARE(count.fieldName(0), QStringLiteral("Expr1000"));
    QCOMPARE(count.fieldDef(0).type, jet::FieldType::Long);
    QCOMPARE(count.value(0), QVariant(qint64(4)));
}

void TestRecordset::typedValues() {
    Album album;
    Recordset rs(*album.db, QStringLiteral("Vadud"), RecordsetType::Table);
    // a.jpg: Yes/No True is -1, a date without time is a QDate.
    QCOMPARE(rs.value(QStringLiteral("Merker")), QVariant(qint64(-1)));
    QCOMPARE(rs.value(QStringLiteral("Jahr")), QVariant(qint64(2004)));
    QCOMPARE(rs.value(QStringLiteral("DDatum")), QVariant(QDate(2004, 5, 1)));
    QCOMPARE(rs.value(QStringLiteral("Ort")), QVariant(QStringLiteral("München")));
    rs.MoveNext();
    // b.jpg: False is 0, a date with time is a QDateTime, a Null memo is null.
    QCOMPARE(rs.value(QStringLiteral("Merker")), QVariant(qint64(0)));
    QCOMPARE(rs.value(QStringLiteral("DDatum")),
             QVariant(QDateTime(QDate(1999, 12, 24), QTime(10, 30))));
    QVERIFY(rs.value(QStringLiteral("Kommentar")).isNull());
    rs.MoveNext();
    // c.jpg: Null text and date.
    QVERIFY(rs.value(QStringLiteral("Situation")).isNull());
    QVERIFY(rs.value(QStringLiteral("DDatum")).isNull());
    rs.MoveNext();
    // d.jpg: an empty text is not Null.
    QCOMPARE(rs.value(QStringLiteral("Kommentar")), QVariant(QString()));
    QVERIFY(!rs.value(QStringLiteral("Kommentar")).isNull());
}

void TestRecordset::storedDateTexts_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("plain") << "2004-05-01" << QVariant(QDate(2004, 5, 1));
    QTest::newRow("leap day") << "2000-02-29" << QVariant(QDate(2000, 2, 29));
    QTest::newRow("early year") << "0999-12-31" << QVariant(QDate(999, 12, 31));
    // What is no day of the calendar stays the text it is.
    QTest::newRow("no leap day") << "1900-02-29" << QVariant(QStringLiteral("1900-02-29"));
    QTest::newRow("month 13") << "2004-13-01" << QVariant(QStringLiteral("2004-13-01"));
    QTest::newRow("letters") << "2004-0a-01" << QVariant(QStringLiteral("2004-0a-01"));
}

void TestRecordset::storedDateTexts() {
    // A date column holds what another program wrote there; the text as
    // SQLite holds it, read through a table, a keyed set and a snapshot.
    QFETCH(QString, stored);
    QFETCH(QVariant, read);
    Album album;
    const QByteArray sql = "UPDATE Vadud SET DDatum = '" + stored.toUtf8() + "' WHERE rowid = 1";
    QCOMPARE(sqlite3_exec(album.db->handle(), sql.constData(), nullptr, nullptr, nullptr),
             SQLITE_OK);
    for (const auto type :
         {RecordsetType::Table, RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        Recordset rs(*album.db, QStringLiteral("Vadud"), type);
        QCOMPARE(rs.value(QStringLiteral("DDatum")), read);
    }
}

void TestRecordset::orderOfKeyedRows() {
    Album album;
    // The statement decides the order, aliases in ORDER BY included (here an
    // alias hides a column of the same name); rows are still read by key.
    Recordset byAlias(*album.db, QStringLiteral("SELECT Situation AS Jahr, Dateiname FROM Vadud "
                                                "ORDER BY Jahr DESC"));
    QVERIFY(byAlias.updatable());
    QStringList seen;
    for (long row = 0; row < byAlias.rowCount(); ++row)
        seen << byAlias.valueAt(row, 1).toString();
    QCOMPARE(seen, (QStringList{"b.jpg", "d.jpg", "a.jpg", "c.jpg"}));
    // Without ORDER BY the table's natural order holds, also when an index could
    // answer the statement.
    album.db->execute(QStringLiteral("CREATE INDEX ByOrt ON Vadud (Ort)"));
    Recordset natural(*album.db, QStringLiteral("SELECT Dateiname FROM Vadud WHERE Ort > 'A'"));
    seen.clear();
    for (long row = 0; row < natural.rowCount(); ++row)
        seen << natural.valueAt(row, 0).toString();
    QCOMPARE(seen, (QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
}

// ---------------------------------------------------------------------------
// Editing

// New records one after another, as a fill writes them: the same columns,
// other columns, a refused one in between; each is stored as it was set.
void TestRecordset::aRunOfNewRecords() {
    Album album;
    Recordset rs(*album.db, QStringLiteral("Vadud"), jet::RecordsetType::Table);
    const auto neu = [&](const QString& name, const QVariant& ort) {
        rs.AddNew();
        rs.setValue(QStringLiteral("Dateiname"), name);
        if (ort.isValid())
            rs.setValue(QStringLiteral("Ort"), ort);
        rs.Update();
    };
    neu(QStringLiteral("n1.jpg"), QStringLiteral("Rom"));
    neu(QStringLiteral("n2.jpg"), QStringLiteral("Bonn"));
    neu(QStringLiteral("n3.jpg"), QVariant());
    jet::setFailureInjector(
        [](const QString& sql) { return sql.startsWith(QLatin1String("INSERT")); });
    QCOMPARE(errorOf([&] { neu(QStringLiteral("n4.jpg"), QStringLiteral("Ulm")); }),
             jet::Err::InjectedFailure);
    jet::setFailureInjector({});
    rs.CancelUpdate();
    neu(QStringLiteral("n5.jpg"), QStringLiteral("Ulm"));
    QCOMPARE(album.raw(QStringLiteral(
                 "SELECT group_concat(Dateiname || '=' || ifnull(Ort, '-'), "
                 "' ') FROM (SELECT * FROM Vadud WHERE substr(Dateiname, 1, 1) = 'n' "
                 "ORDER BY Dateiname)")),
             QVariant(QStringLiteral("n1.jpg=Rom n2.jpg=Bonn n3.jpg=- n5.jpg=Ulm")));
}

// A run of edits that set other fields in turn, with writes of one field and
// a deletion between them: each writes the fields it set, and only those,
// and a failure is still asked for at every write.
// Updates kept and written together go in the table's order but must end as
// if each had been written when it was made: a record another program
// changed or deleted meanwhile stops them there, the ones kept before it
// stay written (though later in the table's order), the rest are not.
void TestRecordset::keptUpdatesAreWrittenTogether_data() {
    QTest::addColumn<QString>("elsewhere"); // what another program does to a record meanwhile
    QTest::addColumn<long>("error");
    QTest::addColumn<long>("failed");
    QTest::addColumn<QStringList>("places"); // Ort of a, b, c, d.jpg afterwards
    QTest::newRow("nothing") << QString() << 0L << -1L << QStringList{"A", "B", "C", "D"};
    QTest::newRow("b changed") << QStringLiteral("UPDATE Bilder SET Kommentar = 'x' WHERE "
                                                 "Dateiname = 'b.jpg'")
                               << jet::Err::DataChanged << 2L
                               << QStringList{"München", "Köln", "C", "D"};
    QTest::newRow("c deleted") << QStringLiteral("DELETE FROM Bilder WHERE Dateiname = 'c.jpg'")
                               << 3167L << 1L << QStringList{"München", "Köln", QString(), "D"};
    QTest::newRow("d changed, the first kept")
        << QStringLiteral("UPDATE Bilder SET Kommentar = 'x' WHERE Dateiname = 'd.jpg'")
        << jet::Err::DataChanged << 0L << QStringList{"München", "Köln", "Österreich", "münchen"};
}

void TestRecordset::keptUpdatesAreWrittenTogether() {
    QFETCH(QString, elsewhere);
    QFETCH(long, error);
    QFETCH(long, failed);
    QFETCH(QStringList, places);
    Album album;
    // A table whose records are known by every column, so that another
    // program's change of any of them stops a write.
    album.db->execute(QStringLiteral("CREATE TABLE Bilder (Dateiname TEXT(255), Ort TEXT(50), "
                                     "Kommentar MEMO)"));
    album.db->execute(QStringLiteral("INSERT INTO Bilder (Dateiname, Ort, Kommentar) SELECT "
                                     "Dateiname, Ort, Kommentar FROM Vadud ORDER BY Dateiname"));
    // Walked against the table's order (d, c, b, a), as a walk by name
    // meets records that lie anywhere in the table.
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Bilder ORDER BY Dateiname DESC"));
    rs.collectUpdates(true);
    QStringList asked;
    jet::setFailureInjector([&asked](const QString& sql) {
        asked << sql.left(sql.indexOf(QLatin1String(" WHERE")));
        return false;
    });
    struct Ende {
        ~Ende() { jet::setFailureInjector({}); }
    } ende;
    for (; !rs.isEOF(); rs.MoveNext()) {
        rs.Edit();
        rs.setValue(QStringLiteral("Ort"), fileName(rs).left(1).toUpper());
        // Two kinds of update among the kept ones.
        if (fileName(rs) == QLatin1String("c.jpg"))
            rs.setValue(QStringLiteral("Kommentar"), QStringLiteral("neu"));
        rs.Update();
    }
    // Asked at each Update, in the order of the edits; nothing written yet.
    QCOMPARE(asked.size(), 4);
    QCOMPARE(asked.count(asked.at(1)), 1);
    QCOMPARE(rs.collectedUpdates(), 4L);
    QCOMPARE(album.raw(QStringLiteral("SELECT Ort FROM Bilder WHERE Dateiname = 'd.jpg'")),
             QVariant(QStringLiteral("münchen")));

    if (!elsewhere.isEmpty())
        Database::open(album.path)->execute(elsewhere);
    asked.clear();
    long failedAt = 99;
    album.db->beginTrans();
    const long thrown = errorOf([&] { rs.writeCollected(&failedAt); });
    album.db->commitTrans();
    QCOMPARE(thrown, error);
    // Not asked again for the writes themselves.
    QCOMPARE(asked, QStringList());
    QCOMPARE(failedAt, failed);
    QCOMPARE(rs.collectedUpdates(), 0L);
    const QStringList files{"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
    for (int i = 0; i < files.size(); ++i) {
        QCOMPARE(
            album.raw(QStringLiteral("SELECT Ort FROM Bilder WHERE Dateiname = '%1'").arg(files[i]))
                .toString(),
            places[i]);
    }
    // c's two columns went together or not at all.
    const QString cComment =
        album.raw(QStringLiteral("SELECT Kommentar FROM Bilder WHERE Dateiname = 'c.jpg'"))
            .toString();
    if (places[2] == QLatin1String("C"))
        QCOMPARE(cComment, QStringLiteral("neu"));
    else if (!places[2].isEmpty())
        QCOMPARE(cComment, QStringLiteral("dritte"));
    if (error == 0) {
        // The set knows the records as written: a further edit goes through.
        rs.collectUpdates(false);
        rs.MoveFirst();
        rs.Edit();
        rs.setValue(QStringLiteral("Ort"), QStringLiteral("Danach"));
        rs.Update();
        QCOMPARE(album.raw(QStringLiteral("SELECT Ort FROM Bilder WHERE Dateiname = 'd.jpg'")),
                 QVariant(QStringLiteral("Danach")));
    }
}

// A record edited again before its kept update is written is refused (the
// first write would meet the second's check of the record); turning the
// keeping off drops what is kept, and nothing is written.
void TestRecordset::keptUpdatesTakeEachRecordOnce() {
    Album album;
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud ORDER BY Dateiname"));
    rs.collectUpdates(true);
    rs.Edit();
    rs.setValue(QStringLiteral("Ort"), QStringLiteral("Rom"));
    rs.Update();
    rs.Edit();
    rs.setValue(QStringLiteral("Ort"), QStringLiteral("Bonn"));
    QCOMPARE(errorOf([&] { rs.Update(); }), jet::Err::InvalidOperation);
    rs.CancelUpdate();
    QCOMPARE(rs.collectedUpdates(), 1L);
    rs.collectUpdates(false);
    QCOMPARE(rs.collectedUpdates(), 0L);
    rs.writeCollected();
    QCOMPARE(album.raw(QStringLiteral("SELECT Ort FROM Vadud WHERE Dateiname = 'a.jpg'")),
             QVariant(QStringLiteral("München")));
}

void TestRecordset::aRunOfEditsWritesWhatEachSets() {
    Album album;
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud ORDER BY Dateiname"));
    struct Step {
        const char* record;
        QList<std::pair<const char*, QVariant>> values;
    };
    const QList<Step> steps = {
        {"a.jpg", {{"Ort", QStringLiteral("Rom")}}},
        {"b.jpg", {{"Ort", QStringLiteral("Bonn")}}},
        {"b.jpg", {{"Jahr", 2001}}},
        {"c.jpg", {{"Jahr", 2002}, {"Ort", QStringLiteral("Ulm")}}},
        {"a.jpg", {{"Ort", QStringLiteral("Wien")}, {"Jahr", 2003}}},
        {"c.jpg", {{"Situation", QStringLiteral("Feier")}}},
        {"c.jpg", {{"Jahr", 2004}}},
    };
    const auto gehZu = [&](const char* record) {
        QVERIFY(rs.FindFirst(QStringLiteral("Dateiname = '%1'").arg(QLatin1String(record))));
    };
    for (const Step& step : steps) {
        gehZu(step.record);
        rs.Edit();
        for (const auto& [field, value] : step.values)
            rs.setValue(QLatin1String(field), value);
        rs.Update();
        if (step.values.size() == 1 && step.values[0].first == QByteArrayView("Ort")) {
            // The same statement again, now refused: nothing is written.
            jet::setFailureInjector(
                [](const QString& sql) { return sql.startsWith(QLatin1String("UPDATE")); });
            rs.Edit();
            rs.setValue(QStringLiteral("Ort"), QStringLiteral("Refused"));
            QCOMPARE(errorOf([&] { rs.Update(); }), jet::Err::InjectedFailure);
            jet::setFailureInjector({});
            rs.CancelUpdate();
        }
        if (QByteArrayView(step.record) == QByteArrayView("b.jpg") &&
            step.values[0].first == QByteArrayView("Jahr")) {
            rs.setValueAt(rs.AbsolutePosition(), rs.fieldIndex(QStringLiteral("Situation")),
                          QStringLiteral("Markt"));
            gehZu("d.jpg");
            rs.Delete();
        }
    }
    QCOMPARE(album.raw(QStringLiteral(
                 "SELECT group_concat(Dateiname || '=' || ifnull(Jahr, '-') || '/' || "
                 "ifnull(Situation, '-') || '/' || ifnull(Ort, '-'), ' ') FROM (SELECT * "
                 "FROM Vadud ORDER BY Dateiname)")),
             QVariant(QStringLiteral("a.jpg=2003/Geburtstag/Wien b.jpg=2001/Markt/Bonn "
                                     "c.jpg=2004/Feier/Ulm")));
}

void TestRecordset::addEditCancelDelete() {
    Album album;
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud ORDER BY Jahr, Dateiname"));
    Recordset other(*album.db, QStringLiteral("SELECT * FROM Vadud"));
    QVERIFY(rs.updatable());
    QCOMPARE(errorOf([&] { rs.Update(); }), jet::Err::UpdateWithoutEdit);
    QCOMPARE(errorOf([&] { rs.setValue(0, 1); }), jet::Err::UpdateWithoutEdit);

    // AddNew + Update: stored as the engine stores (-1, ISO dates); the new
    // record joins the end of the set and is current.
    rs.AddNew();
    QVERIFY(rs.editing());
    rs.setValue(QStringLiteral("dateiname"), QStringLiteral("e.jpg"));
    rs.setValue(QStringLiteral("Merker"), true);
    rs.setValue(QStringLiteral("DDatum"), QDate(2020, 2, 29));
    rs.setValue(QStringLiteral("Ort"), QStringLiteral("Zürich"));
    rs.Update();
    QVERIFY(!rs.editing());
    QCOMPARE(fileName(rs), QStringLiteral("e.jpg"));
    QCOMPARE(rs.AbsolutePosition(), 4L);
    QCOMPARE(rs.value(QStringLiteral("Merker")), QVariant(qint64(-1)));
    QCOMPARE(album.raw(QStringLiteral("SELECT Merker FROM Vadud WHERE Dateiname = 'e.jpg'")),
             QVariant(qint64(-1)));
    QCOMPARE(album.raw(QStringLiteral("SELECT DDatum FROM Vadud WHERE Dateiname = 'e.jpg'")),
             QVariant(QStringLiteral("2020-02-29")));
    // A dynaset keeps its keys: the other one sees the new record after Requery.
    other.MoveLast();
    QCOMPARE(fileName(other), QStringLiteral("d.jpg"));
    other.Requery();
    other.MoveLast();
    QCOMPARE(fileName(other), QStringLiteral("e.jpg"));

    // Edit + Update: the other recordset sees the change at its next read.
    rs.MoveFirst();
    QCOMPARE(fileName(rs), QStringLiteral("b.jpg"));
    QVERIFY(other.FindFirst(QStringLiteral("Dateiname = 'b.jpg'")));
    QCOMPARE(other.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Köln")));
    rs.Edit();
    rs.setValue(QStringLiteral("Ort"), QStringLiteral("Bonn"));
    QCOMPARE(other.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Köln")));
    rs.Update();
    QCOMPARE(other.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Bonn")));

    // CancelUpdate: the edit shows while it lasts and leaves nothing behind.
    rs.Edit();
    rs.setValue(QStringLiteral("Ort"), QStringLiteral("Paris"));
    QCOMPARE(rs.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Paris")));
    rs.CancelUpdate();
    QCOMPARE(rs.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Bonn")));
    QCOMPARE(album.raw(QStringLiteral("SELECT Ort FROM Vadud WHERE Dateiname = 'b.jpg'")),
             QVariant(QStringLiteral("Bonn")));
    QCOMPARE(errorOf([&] { rs.CancelUpdate(); }), jet::Err::UpdateWithoutEdit);

    // Delete: the position stays on the deleted record until a move.
    rs.MoveNext(); // a.jpg
    rs.MoveNext(); // d.jpg
    const jet::Bookmark deleted = rs.bookmark();
    rs.Delete();
    QCOMPARE(errorOf([&] { rs.value(0); }), 3167L);
    QCOMPARE(errorOf([&] { rs.Edit(); }), 3167L);
    QCOMPARE(rs.AbsolutePosition(), -1L);
    QCOMPARE(album.raw(QStringLiteral("SELECT Count(*) FROM Vadud WHERE Dateiname = 'd.jpg'")),
             QVariant(qint64(0)));
    rs.MoveNext();
    QCOMPARE(fileName(rs), QStringLiteral("c.jpg"));
    rs.MovePrevious();
    QCOMPARE(fileName(rs), QStringLiteral("a.jpg"));
    QCOMPARE(errorOf([&] { rs.setBookmark(deleted); }), 3159L);
    // Another recordset that still holds the key finds the record gone.
    other.setBookmark(deleted);
    QCOMPARE(errorOf([&] { other.value(0); }), 3167L);
    QVERIFY(other.valueAt(other.rowOf(deleted), 0).isNull());
    rs.MoveLast();
    QCOMPARE(rs.RecordCount(), 4L);
}

void TestRecordset::leavingAnEditedRecord_data() {
    QTest::addColumn<Dialect>("dialect");
    QTest::addColumn<QString>("kept");
    // DAO drops an edit that is not updated; ADO writes it when the record is
    // left, and edits as soon as a field is set.
    QTest::newRow("dao") << Dialect::Dao << QStringLiteral("München");
    QTest::newRow("ado") << Dialect::Ado << QStringLiteral("Bremen");
}

void TestRecordset::leavingAnEditedRecord() {
    QFETCH(Dialect, dialect);
    QFETCH(QString, kept);
    Album album(dialect);
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud"));
    if (dialect == Dialect::Dao)
        rs.Edit();
    rs.setValue(QStringLiteral("Ort"), QStringLiteral("Bremen"));
    QVERIFY(rs.editing());
    rs.MoveNext();
    QVERIFY(!rs.editing());
    QCOMPARE(album.raw(QStringLiteral("SELECT Ort FROM Vadud WHERE Dateiname = 'a.jpg'")),
             QVariant(kept));
}

void TestRecordset::refusedUpdateKeepsTheEdit() {
    Album album;
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud"));
    // A duplicate key: refused, nothing written, the new record still pending.
    rs.AddNew();
    rs.setValue(QStringLiteral("Dateiname"), QStringLiteral("B.JPG")); // keys ignore case
    QCOMPARE(errorOf([&] { rs.Update(); }), jet::Err::DuplicateKey);
    QVERIFY(rs.editing());
    rs.setValue(QStringLiteral("Dateiname"), QStringLiteral("f.jpg"));
    rs.Update();
    QCOMPARE(fileName(rs), QStringLiteral("f.jpg"));

    // A write the engine refuses (a test's injected failure) changes nothing.
    jet::setFailureInjector(
        [](const QString& sql) { return sql.startsWith(QLatin1String("UPDATE")); });
    rs.Edit();
    rs.setValue(QStringLiteral("Ort"), QStringLiteral("Bonn"));
    const long error = errorOf([&] { rs.Update(); });
    jet::setFailureInjector(nullptr);
    QCOMPARE(error, jet::Err::InjectedFailure);
    QVERIFY(rs.editing());
    rs.CancelUpdate();
    QCOMPARE(album.raw(QStringLiteral("SELECT Count(*) FROM Vadud WHERE Ort = 'Bonn'")),
             QVariant(qint64(0)));
    QCOMPARE(album.raw(QStringLiteral("SELECT Count(*) FROM Vadud")), QVariant(qint64(5)));
}

void TestRecordset::rolledBackEditIsUndone() {
    Album album;
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud WHERE Jahr = 1999"));
    album.db->beginTrans();
    rs.Edit();
    rs.setValue(QStringLiteral("Ort"), QStringLiteral("Bonn"));
    rs.Update();
    QCOMPARE(rs.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Bonn")));
    rs.AddNew();
    rs.setValue(QStringLiteral("Dateiname"), QStringLiteral("g.jpg"));
    rs.Update();
    album.db->rollback();
    // The rows read during the transaction are read again; the added record's
    // key is still in the set until Requery, its record gone.
    QCOMPARE(errorOf([&] { rs.value(0); }), 3167L);
    rs.MoveFirst();
    QCOMPARE(rs.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Köln")));
    rs.Requery();
    QCOMPARE(rs.rowCount(), 1L);
}

void TestRecordset::tooLongText_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("edit") << QStringLiteral("edit");
    QTest::newRow("add") << QStringLiteral("add");
    QTest::newRow("grid") << QStringLiteral("grid");
}

void TestRecordset::tooLongText() {
    QFETCH(QString, way);
    Album album;
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud"));
    const int ort = rs.fieldIndex(QStringLiteral("Ort"));
    // Ort is TEXT(10): ten characters fit (umlauts count once), eleven do not.
    const QString fits = QStringLiteral("Düsseldorf");
    const QString tooLong = QStringLiteral("Düsseldorf!");
    const auto attempt = [&](const QString& text) {
        if (way == QLatin1String("grid")) {
            rs.setValueAt(1, ort, text);
            return;
        }
        if (way == QLatin1String("edit")) {
            rs.Edit();
        } else {
            rs.AddNew();
            rs.setValue(QStringLiteral("Dateiname"), QStringLiteral("x.jpg"));
        }
        rs.setValue(ort, text);
        rs.Update();
    };
    QCOMPARE(errorOf([&] { attempt(tooLong); }), jet::Err::FieldTooSmall);
    if (rs.editing())
        rs.CancelUpdate();
    QCOMPARE(album.raw(QStringLiteral("SELECT Count(*) FROM Vadud WHERE substr(Ort, 1, 1) = 'D'")),
             QVariant(qint64(0)));
    QCOMPARE(album.raw(QStringLiteral("SELECT Count(*) FROM Vadud")), QVariant(qint64(4)));
    QCOMPARE(errorOf([&] { attempt(fits); }), 0L);
    QCOMPARE(album.raw(QStringLiteral("SELECT Count(*) FROM Vadud WHERE Ort = 'Düsseldorf'")),
             QVariant(qint64(1)));
}

// ---------------------------------------------------------------------------
// Finding

void TestRecordset::find_data() {
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QStringList>("found"); // in the set's order

    QTest::newRow("umlaut without case")
        << QStringLiteral("Ort = 'MÜNCHEN'") << QStringList{"a.jpg", "d.jpg"};
    QTest::newRow("like") << QStringLiteral("Ort Like 'ö*'") << QStringList{"c.jpg"};
    QTest::newRow("double-quoted literal")
        << QStringLiteral("Situation = \"urlaub\"") << QStringList{"b.jpg"};
    QTest::newRow("date") << QStringLiteral("DDatum = #5/1/2004#") << QStringList{"a.jpg"};
    QTest::newRow("dates after") << QStringLiteral("DDatum > #1/1/2000#")
                                 << QStringList{"a.jpg", "d.jpg"};
    QTest::newRow("yes/no") << QStringLiteral("Merker = True") << QStringList{"a.jpg", "d.jpg"};
    QTest::newRow("null") << QStringLiteral("Situation Is Null") << QStringList{"c.jpg"};
    QTest::newRow("none") << QStringLiteral("Ort = 'Paris'") << QStringList();
}

void TestRecordset::find() {
    QFETCH(QString, criteria);
    QFETCH(QStringList, found);
    // Keyed rows are searched in the database, others by their values.
    for (const RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        Album album;
        Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud"), type);
        rs.MoveNext(); // b.jpg
        QStringList forward;
        for (bool hit = rs.FindFirst(criteria); hit; hit = rs.FindNext(criteria))
            forward << fileName(rs);
        QCOMPARE(forward, found);
        QVERIFY(rs.NoMatch());
        // No match leaves the current record where it was.
        QCOMPARE(fileName(rs), found.isEmpty() ? QStringLiteral("b.jpg") : found.last());

        QStringList backward;
        for (bool hit = rs.FindLast(criteria); hit; hit = rs.FindPrevious(criteria))
            backward.prepend(fileName(rs));
        QCOMPARE(backward, found);
        QCOMPARE(errorOf([&] { rs.FindFirst(QStringLiteral("Nix = 1")); }), 3070L);
    }
}

// ---------------------------------------------------------------------------
// Bookmarks and the grid

void TestRecordset::bookmarksSurviveResorting() {
    Album album;
    Recordset byYear(*album.db,
                     QStringLiteral("SELECT * FROM Vadud ORDER BY Jahr DESC, Dateiname"));
    Recordset byName(*album.db, QStringLiteral("SELECT * FROM Vadud ORDER BY Dateiname DESC"));
    for (; !byYear.isEOF(); byYear.MoveNext()) {
        const jet::Bookmark mark = byYear.bookmark();
        byName.setBookmark(mark);
        QCOMPARE(fileName(byName), fileName(byYear));
        QCOMPARE(byName.rowOf(mark), byName.AbsolutePosition());
        QCOMPARE(byName.bookmarkAt(byName.AbsolutePosition()), mark);
    }
    // A write through one shows in the other at the same bookmark.
    byYear.MoveLast(); // b.jpg, 1999
    const jet::Bookmark mark = byYear.bookmark();
    byName.setBookmark(mark);
    byName.Edit();
    byName.setValue(QStringLiteral("Ort"), QStringLiteral("Bonn"));
    byName.Update();
    QCOMPARE(byYear.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Bonn")));

    // A bookmark of a row outside the set is not valid there.
    Recordset of2004(*album.db, QStringLiteral("SELECT * FROM Vadud WHERE Jahr = 2004"));
    QCOMPARE(errorOf([&] { of2004.setBookmark(mark); }), 3159L);
    QCOMPARE(of2004.rowOf(mark), -1L);
    QCOMPARE(fileName(of2004), QStringLiteral("a.jpg"));

    // Results without keys mark rows by position.
    Recordset years(*album.db, QStringLiteral("SELECT DISTINCT Jahr FROM Vadud ORDER BY Jahr"));
    years.setBookmark(years.bookmarkAt(2));
    QCOMPARE(years.value(0), QVariant(qint64(2010)));
    QCOMPARE(errorOf([&] { years.setBookmark(3); }), 3159L);
}

void TestRecordset::gridAccessByRow() {
    Album album;
    Recordset grid(
        *album.db,
        QStringLiteral("SELECT Dateiname, Ort, Jahr FROM Vadud ORDER BY Dateiname DESC"));
    Recordset other(*album.db, QStringLiteral("Vadud"), RecordsetType::Table);
    grid.MoveNext(); // c.jpg current
    QCOMPARE(grid.rowCount(), 4L);
    QCOMPARE(grid.valueAt(3, 0), QVariant(QStringLiteral("a.jpg")));
    QCOMPARE(grid.valueAt(0, 1), QVariant(QStringLiteral("münchen")));

    // Writing a row leaves the current record where it is.
    grid.setValueAt(3, 1, QStringLiteral("Bremen"));
    grid.setValueAt(3, 2, QStringLiteral("2001")); // a grid cell's text into a number
    QCOMPARE(grid.AbsolutePosition(), 1L);
    QCOMPARE(fileName(grid), QStringLiteral("c.jpg"));
    QCOMPARE(other.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Bremen")));
    QCOMPARE(other.value(QStringLiteral("Jahr")), QVariant(qint64(2001)));
    QCOMPARE(grid.valueAt(3, 2), QVariant(qint64(2001)));

    // The row being edited shows its pending value.
    grid.Edit();
    grid.setValue(1, QStringLiteral("Wien"));
    QCOMPARE(grid.valueAt(1, 1), QVariant(QStringLiteral("Wien")));
    grid.CancelUpdate();
    QCOMPARE(grid.valueAt(1, 1), QVariant(QStringLiteral("Österreich")));

    QCOMPARE(grid.rowOf(grid.bookmarkAt(2)), 2L);
    QCOMPARE(errorOf([&] { grid.valueAt(4, 0); }), 3001L);
    QCOMPARE(errorOf([&] { grid.setValueAt(0, 2, QStringLiteral("zwei")); }), 3421L);
}

void TestRecordset::changesOfAnotherConnectionShow() {
    Album album;
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud WHERE Jahr = 1999"));
    QCOMPARE(rs.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Köln")));
    // Another program (here another connection) changes the record: it shows
    // within a moment.
    auto second = Database::open(album.path);
    second->execute(QStringLiteral("UPDATE Vadud SET Ort = 'Bonn' WHERE Dateiname = 'b.jpg'"));
    QTRY_COMPARE(rs.value(QStringLiteral("Ort")), QVariant(QStringLiteral("Bonn")));
    second->close();
}

// A stale set must never save onto another record. SQLite gives the rowid of
// a table's last record to the next new one once the last is deleted: another
// program deletes the record this set shows and adds one, which takes its
// place. A write through the set (Edit/Update, a grid cell, Delete) goes only
// to the record the set first read at that place, told by its identity: the
// table's key (Vadud), the columns declared by setRecordIdentity (Bilder,
// declared), or else every column (Bilder).
void TestRecordset::writesGoOnlyToTheRecordRead_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("declared");
    QTest::addColumn<QString>("elsewhere"); // what another program did meanwhile
    QTest::addColumn<QString>("write");
    QTest::addColumn<long>("error");
    const long changed = jet::Err::DataChanged, deleted = 3167;
    for (const char* write : {"edit", "grid", "delete"}) {
        const QString w = QString::fromLatin1(write);
        QTest::newRow(qPrintable(u"key, replaced, " + w))
            << "Vadud" << false << "replaced" << w << changed;
        QTest::newRow(qPrintable(u"declared, replaced, " + w))
            << "Bilder" << true << "replaced" << w << changed;
        QTest::newRow(qPrintable(u"every column, replaced, " + w))
            << "Bilder" << false << "replaced" << w << changed;
        QTest::newRow(qPrintable(u"key, deleted, " + w))
            << "Vadud" << false << "deleted" << w << deleted;
        QTest::newRow(qPrintable(u"key, other column changed, " + w))
            << "Vadud" << false << "changed" << w << 0L;
        QTest::newRow(qPrintable(u"declared, other column changed, " + w))
            << "Bilder" << true << "changed" << w << 0L;
        QTest::newRow(qPrintable(u"every column, other column changed, " + w))
            << "Bilder" << false << "changed" << w << changed;
    }
}

void TestRecordset::writesGoOnlyToTheRecordRead() {
    QFETCH(QString, table);
    QFETCH(bool, declared);
    QFETCH(QString, elsewhere);
    QFETCH(QString, write);
    QFETCH(long, error);
    Album album;
    album.db->execute(QStringLiteral("CREATE TABLE Bilder (Dateiname TEXT(255), Ort TEXT(50), "
                                     "Kommentar MEMO)"));
    album.db->execute(QStringLiteral("INSERT INTO Bilder (Dateiname, Ort, Kommentar) SELECT "
                                     "Dateiname, Ort, Kommentar FROM Vadud"));
    if (declared)
        album.db->setRecordIdentity(table, {QStringLiteral("Dateiname")});
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM %1").arg(table));
    rs.MoveLast();
    QCOMPARE(fileName(rs), QStringLiteral("d.jpg"));
    const qint64 place = rs.bookmark();

    auto other = Database::open(album.path);
    if (elsewhere == QLatin1String("changed")) {
        other->execute(
            QStringLiteral("UPDATE %1 SET Ort = \"Wien\" WHERE Dateiname = \"d.jpg\"").arg(table));
    } else {
        other->execute(QStringLiteral("DELETE FROM %1 WHERE Dateiname = \"d.jpg\"").arg(table));
        if (elsewhere == QLatin1String("replaced")) {
            other->execute(QStringLiteral("INSERT INTO %1 (Dateiname, Ort, Kommentar) VALUES "
                                          "(\"e.jpg\", \"Rom\", \"fremd\")")
                               .arg(table));
            // The new record has taken the old one's place.
            QCOMPARE(
                album.raw(
                    QStringLiteral("SELECT rowid FROM %1 WHERE Dateiname = 'e.jpg'").arg(table)),
                QVariant(place));
        }
    }

    const int comment = rs.fieldIndex(QStringLiteral("Kommentar"));
    // Other programs' commits show after a while: Edit itself may already
    // find the record gone, else Update does.
    bool editing = false;
    QCOMPARE(errorOf([&] {
                 if (write == QLatin1String("edit")) {
                     rs.Edit();
                     editing = true;
                     rs.setValue(comment, QStringLiteral("meins"));
                     rs.Update();
                 } else if (write == QLatin1String("grid")) {
                     rs.setValueAt(3, comment, QStringLiteral("meins"));
                 } else {
                     rs.Delete();
                 }
             }),
             error);
    if (elsewhere == QLatin1String("replaced")) {
        // The other program's record is as it made it.
        QCOMPARE(
            album.raw(
                QStringLiteral("SELECT Kommentar FROM %1 WHERE Dateiname = 'e.jpg'").arg(table)),
            QVariant(QStringLiteral("fremd")));
    } else if (elsewhere == QLatin1String("changed")) {
        const QString kept =
            error || write != QLatin1String("delete") ? QStringLiteral("Wien") : QString();
        QCOMPARE(
            album.raw(QStringLiteral("SELECT Ort FROM %1 WHERE Dateiname = 'd.jpg'").arg(table))
                .toString(),
            kept);
        if (!error && write != QLatin1String("delete")) {
            QCOMPARE(album.raw(QStringLiteral("SELECT Kommentar FROM %1 WHERE Dateiname = 'd.jpg'")
                                   .arg(table)),
                     QVariant(QStringLiteral("meins")));
        }
    }
    // A refused write leaves the set usable; the record shows as it is now.
    if (error && editing)
        rs.CancelUpdate();
    QCOMPARE(rs.RecordCount(), !error && write == QLatin1String("delete") ? 3L : 4L);
}

// The set's own writes move the record's identity along: one write after
// another goes through, also where it changes the identity's own columns, and
// so do writes to a record the set added.
void TestRecordset::ownWritesKeepTheRecord() {
    Album album;
    album.db->execute(QStringLiteral("CREATE TABLE Bilder (Dateiname TEXT(255), Jahr LONG, "
                                     "Kommentar MEMO)"));
    album.db->execute(
        QStringLiteral("INSERT INTO Bilder (Dateiname, Jahr) SELECT Dateiname, Jahr FROM Vadud"));
    for (const bool declared : {false, true}) {
        if (declared)
            album.db->setRecordIdentity(QStringLiteral("bilder"), {QStringLiteral("Dateiname")});
        Recordset rs(*album.db, QStringLiteral("SELECT * FROM Bilder"));
        rs.MoveNext();
        for (const char* text : {"eins", "zwei"}) {
            rs.Edit();
            rs.setValue(QStringLiteral("Kommentar"), QString::fromLatin1(text));
            rs.setValue(QStringLiteral("Jahr"), QStringLiteral("2020")); // a text into a number
            rs.Update();
        }
        rs.setValueAt(1, 0, QStringLiteral("umbenannt.jpg"));
        rs.setValueAt(1, 2, QStringLiteral("drei"));
        QCOMPARE(rs.value(2), QVariant(QStringLiteral("drei")));
        rs.AddNew();
        rs.setValue(QStringLiteral("Dateiname"), QStringLiteral("neu%1.jpg").arg(declared));
        rs.Update();
        rs.Edit();
        rs.setValue(QStringLiteral("Kommentar"), QStringLiteral("neu"));
        rs.Update();
        rs.Delete();
        rs.MoveFirst();
        rs.Delete();
    }
    QCOMPARE(album.raw(QStringLiteral("SELECT count(*) FROM Bilder")), QVariant(qint64(2)));
    QCOMPARE(album.raw(QStringLiteral("SELECT Kommentar FROM Bilder WHERE Dateiname = "
                                      "'umbenannt.jpg'")),
             QVariant(QStringLiteral("drei")));
}

// A large set is read as far as it is visited, and between two reads no lock
// is held: another program writes at once, this one can drop a table. Going on
// gives the rest of the set in order; a record deleted in between is missing
// when it was not read yet, and shows empty (deleted) when it was; a record
// added in between is not in a keyed set.
void TestRecordset::partlyReadSetHoldsNoLock_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<RecordsetType>("type");
    QTest::addColumn<QString>("order"); // of Nr: "keys" (scattered), "down", "up"
    QTest::addColumn<long>("deleted");  // position of the record deleted meanwhile

    const QString all = QStringLiteral("SELECT * FROM Viele WHERE Nr >= 0");
    const QString byIndex = QStringLiteral("SELECT * FROM Viele ORDER BY Nr DESC");
    const QString sorted = QStringLiteral("SELECT * FROM Viele ORDER BY Name");
    QTest::newRow("key order") << all << RecordsetType::Dynaset << "keys" << 100L;
    QTest::newRow("key order, read one deleted") << all << RecordsetType::Dynaset << "keys" << 0L;
    QTest::newRow("index order, last read deleted")
        << byIndex << RecordsetType::Dynaset << "down" << 32L;
    QTest::newRow("index order") << byIndex << RecordsetType::Dynaset << "down" << 200L;
    QTest::newRow("sorted") << sorted << RecordsetType::Dynaset << "up" << 300L;
    QTest::newRow("snapshot") << all << RecordsetType::Snapshot << "keys" << 100L;
}

void TestRecordset::partlyReadSetHoldsNoLock() {
    QFETCH(QString, source);
    QFETCH(RecordsetType, type);
    QFETCH(QString, order);
    QFETCH(long, deleted);
    constexpr int Rows = 500;
    Album album;
    album.addNumbers(Rows);
    QList<qint64> expected;
    for (int i = 0; i < Rows; ++i) {
        expected << (order == QLatin1String("keys")   ? Album::scattered(i, Rows)
                     : order == QLatin1String("down") ? Rows - 1 - i
                                                      : i);
    }

    Recordset rs(*album.db, source, type);
    const int nr = rs.fieldIndex(QStringLiteral("Nr"));
    QCOMPARE(rs.value(nr), QVariant(expected[0]));
    const qint64 gone = expected[deleted];

    auto other = Database::open(album.path);
    // The other program does not wait for a lock: one held fails its write at
    // once (3260).
    sqlite3_busy_timeout(other->handle(), 0);
    QCOMPARE(errorOf([&] {
                 other->execute(QStringLiteral("DELETE FROM Viele WHERE Nr = %1").arg(gone));
             }),
             0L);
    // A record added elsewhere joins a keyed set at Requery, wherever it sorts.
    if (type != RecordsetType::Snapshot)
        other->execute(QStringLiteral("INSERT INTO Viele VALUES (1000, 'N1000')"));
    QCOMPARE(errorOf([&] { album.db->execute(QStringLiteral("DROP TABLE Notizen")); }), 0L);

    // A snapshot has read its values; a keyed set had read the key of the
    // deleted record when it was among the first rows.
    const bool readBefore =
        type != RecordsetType::Snapshot && (deleted < 33 || order == QLatin1String("up"));
    if (!readBefore)
        expected.removeAt(deleted);
    QCOMPARE(rs.rowCount(), long(expected.size()));
    for (long row = 0; row < rs.rowCount(); ++row) {
        const QVariant value = rs.valueAt(row, nr);
        if (readBefore && row == deleted)
            QVERIFY2(value.isNull(), qPrintable(QString::number(row)));
        else
            QCOMPARE(value, QVariant(expected[row]));
    }
    if (type != RecordsetType::Snapshot) {
        rs.Requery();
        QCOMPARE(rs.rowCount(), long(Rows));
        QVERIFY(rs.FindFirst(QStringLiteral("Nr = 1000")));
    }
}

// ---------------------------------------------------------------------------
// What cannot be updated, and failures

void TestRecordset::notUpdatable_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<RecordsetType>("type");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<long>("rows");
    QTest::addColumn<long>("error");

    QTest::newRow("distinct") << QStringLiteral("SELECT DISTINCT Ort FROM Vadud")
                              << RecordsetType::Dynaset << false << 3L << jet::Err::NotUpdatable;
    QTest::newRow("join") << QStringLiteral("SELECT Vadud.Dateiname, Notizen.Notiz FROM Vadud "
                                            "INNER JOIN Notizen ON Vadud.Dateiname = "
                                            "Notizen.Dateiname")
                          << RecordsetType::Dynaset << false << 2L << jet::Err::NotUpdatable;
    QTest::newRow("group by") << QStringLiteral("SELECT Jahr, Count(*) AS n FROM Vadud GROUP BY "
                                                "Jahr")
                              << RecordsetType::Dynaset << false << 3L << jet::Err::NotUpdatable;
    QTest::newRow("expression") << QStringLiteral("SELECT Jahr + 1 AS Folgejahr FROM Vadud")
                                << RecordsetType::Dynaset << false << 4L << jet::Err::NotUpdatable;
    QTest::newRow("dao snapshot") << QStringLiteral("SELECT * FROM Vadud")
                                  << RecordsetType::Snapshot << false << 4L << jet::Err::ReadOnly;
    QTest::newRow("read-only album") << QStringLiteral("SELECT * FROM Vadud")
                                     << RecordsetType::Dynaset << true << 4L << jet::Err::ReadOnly;
}

void TestRecordset::notUpdatable() {
    QFETCH(QString, source);
    QFETCH(RecordsetType, type);
    QFETCH(bool, readOnly);
    QFETCH(long, rows);
    QFETCH(long, error);
    Album album;
    std::unique_ptr<Database> readOnlyDb;
    if (readOnly) {
        jet::OpenOptions options;
        options.readOnly = true;
        readOnlyDb = Database::open(album.path, options);
    }
    Recordset rs(readOnly ? *readOnlyDb : *album.db, source, type);
    QVERIFY(!rs.updatable());
    QCOMPARE(rs.rowCount(), rows);
    QVERIFY(!rs.value(0).isNull()); // it reads
    QCOMPARE(errorOf([&] { rs.Edit(); }), error);
    QCOMPARE(errorOf([&] { rs.AddNew(); }), error);
    QCOMPARE(errorOf([&] { rs.Delete(); }), error);
    QCOMPARE(errorOf([&] { rs.setValueAt(0, 0, 1); }), error);
    QVERIFY(!rs.editing());
}

void TestRecordset::openErrors_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<long>("error");
    QTest::newRow("no table") << QStringLiteral("EVadud") << jet::Err::NoSuchTable;
    QTest::newRow("no table in select")
        << QStringLiteral("SELECT * FROM EVadud") << jet::Err::NoSuchTable;
    QTest::newRow("no column") << QStringLiteral("SELECT Nix FROM Vadud")
                               << jet::Err::TooFewParameters;
    QTest::newRow("update") << QStringLiteral("UPDATE Vadud SET Jahr = 1")
                            << jet::Err::InvalidOperation;
    QTest::newRow("delete") << QStringLiteral("DELETE * FROM Vadud") << jet::Err::InvalidOperation;
    QTest::newRow("make-table") << QStringLiteral("SELECT * INTO Kopie FROM Vadud")
                                << jet::Err::InvalidOperation;
}

void TestRecordset::openErrors() {
    QFETCH(QString, source);
    QFETCH(long, error);
    Album album;
    QCOMPARE(errorOf([&] { Recordset rs(*album.db, source); }), error);
    // DAO refuses action statements without running them.
    QCOMPARE(album.raw(QStringLiteral("SELECT Count(*) FROM Vadud WHERE Jahr > 1")),
             QVariant(qint64(4)));
    QVERIFY(!album.db->hasTable(QStringLiteral("Kopie")));
}

void TestRecordset::closedAndActionStatements() {
    Album album;
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud"));
    rs.close();
    QVERIFY(!rs.isOpen());
    for (const auto& use : std::initializer_list<std::function<void()>>{
             [&] { rs.value(0); }, [&] { rs.MoveNext(); }, [&] { rs.RecordCount(); },
             [&] { rs.isEOF(); }, [&] { rs.AddNew(); }, [&] { rs.rowCount(); }}) {
        QCOMPARE(errorOf(use), jet::Err::ObjectNotSet);
    }

    // ADO runs an action statement opened as a recordset and gives it closed.
    Album ado(Dialect::Ado);
    Recordset action(*ado.db, QStringLiteral("UPDATE Vadud SET Vadud.Merker = 0"));
    QVERIFY(!action.isOpen());
    QCOMPARE(ado.raw(QStringLiteral("SELECT Count(*) FROM Vadud WHERE Merker <> 0")),
             QVariant(qint64(0)));
    QCOMPARE(errorOf([&] { action.MoveNext(); }), jet::Err::ObjectNotSet);

    // A closed database has no recordsets.
    album.db->close();
    QCOMPARE(errorOf([&] { Recordset late(*album.db, QStringLiteral("Vadud")); }),
             jet::Err::ObjectNotSet);
}

void TestRecordset::largeTableGivesFirstRowFast() {
    Album album;
    album.db->execute(QStringLiteral("CREATE TABLE Gross (Nr LONG, Name TEXT(50), Ort TEXT(50))"));
    constexpr int Rows = 100000;
    album.db->beginTrans();
    {
        jet::Statement insert(album.db->handle(),
                              QStringLiteral("INSERT INTO Gross VALUES (?1, ?2, ?3)"));
        const char* places[] = {"Hamburg", "Köln", "Augsburg", "Bonn", "München"};
        for (int i = 0; i < Rows; ++i) {
            insert.bindKey(1, i);
            insert.bind(2, QStringLiteral("Bild %1").arg(i));
            insert.bind(3, QString::fromUtf8(places[i % 5]));
            insert.run();
            insert.reset();
        }
    }
    album.db->commitTrans();
    album.db->noteChange();

    // The first row comes after a small part of the work of reading the whole
    // set, counted in SQLite's steps rather than in time, which a loaded or
    // instrumented machine stretches; the figures belong to the benchmark.
    std::unique_ptr<Recordset> search;
    const long first = sqliteWork(*album.db, [&] {
        search = std::make_unique<Recordset>(
            *album.db, QStringLiteral("SELECT * FROM Gross WHERE Ort Like '*burg*'"));
        search->value(0);
    });
    QCOMPARE(search->value(QStringLiteral("Name")), QVariant(QStringLiteral("Bild 0")));
    const long whole = sqliteWork(*album.db, [&] { search->MoveLast(); });
    QVERIFY2(first * 100 < whole, qPrintable(QStringLiteral("%1 of %2").arg(first).arg(whole)));
    QCOMPARE(search->RecordCount(), long(Rows * 2 / 5));
    QCOMPARE(search->value(QStringLiteral("Nr")), QVariant(qint64(Rows - 3)));

    std::unique_ptr<Recordset> table;
    const long opening = sqliteWork(*album.db, [&] {
        table =
            std::make_unique<Recordset>(*album.db, QStringLiteral("Gross"), RecordsetType::Table);
        table->value(0);
    });
    QCOMPARE(table->value(QStringLiteral("Nr")), QVariant(qint64(0)));
    QVERIFY2(opening * 100 < whole, qPrintable(QStringLiteral("%1 of %2").arg(opening).arg(whole)));
    QVERIFY(table->FindFirst(QStringLiteral("Name = 'bild 99999'")));
    QCOMPARE(table->AbsolutePosition(), long(Rows - 1));
}

// An outer join that looks for the rows without a partner, the partners all
// but a thousand: running it again for each further part of the result would
// pass over the whole table each time. Counted in SQLite's steps, as above.
void TestRecordset::fewMatchesAreReadInOnePass() {
    Album album;
    album.db->execute(QStringLiteral("CREATE TABLE Haken (Name TEXT(50) CONSTRAINT Schluessel "
                                     "PRIMARY KEY, Merker BIT)"));
    album.db->execute(QStringLiteral("CREATE TABLE Bilder (Name TEXT(50))"));
    album.db->execute(QStringLiteral("CREATE INDEX NachName ON Bilder (Name)"));
    constexpr int Rows = 20000;
    constexpr int Surplus = 1000;
    album.db->beginTrans();
    {
        jet::Statement haken(album.db->handle(),
                             QStringLiteral("INSERT INTO Haken VALUES (?1, 0)"));
        jet::Statement bild(album.db->handle(), QStringLiteral("INSERT INTO Bilder VALUES (?1)"));
        for (int i = 0; i < Rows; ++i) {
            const QString name = QStringLiteral("Bild %1").arg(i, 6, 10, QLatin1Char('0'));
            haken.bind(1, name);
            haken.run();
            haken.reset();
            // The rows without a partner come last, in a differing case.
            if (i < Rows - Surplus) {
                bild.bind(1, name.toUpper());
                bild.run();
                bild.reset();
            }
        }
    }
    album.db->commitTrans();
    album.db->noteChange();
    const QString join = QStringLiteral(
        "SELECT * FROM Haken LEFT JOIN Bilder ON Haken.Name = Bilder.Name WHERE (((Bilder.Name) "
        "Is Null));");

    const long once = sqliteWork(*album.db, [&] {
        jet::Statement all(album.db->handle(),
                           QStringLiteral("SELECT count(*) FROM Haken LEFT JOIN Bilder ON "
                                          "Haken.Name = Bilder.Name WHERE Bilder.Name IS NULL"));
        all.step();
        QCOMPARE(all.integer(0), qint64(Surplus));
    });
    long found = 0;
    QString last;
    const long walk = sqliteWork(*album.db, [&] {
        Recordset rs(*album.db, join);
        for (; !rs.isEOF(); rs.MoveNext()) {
            ++found;
            last = rs.value(QStringLiteral("Haken.Name")).toString();
        }
    });
    QCOMPARE(found, long(Surplus));
    QCOMPARE(last, QStringLiteral("Bild 019999"));
    QVERIFY2(walk < 2 * once, qPrintable(QStringLiteral("%1 against %2").arg(walk).arg(once)));
}

// A table of `rows` records Nr 0.., Name "Bild 000000".., Ort "Rand" for
// every `every`-th record, else "Mitte"; indexed by name.
void fillGross(Database& db, int rows, int every) {
    db.execute(QStringLiteral("CREATE TABLE Gross (Nr LONG, Name TEXT(50), Ort TEXT(50))"));
    db.execute(QStringLiteral("CREATE INDEX NachName ON Gross (Name)"));
    db.beginTrans();
    {
        jet::Statement insert(db.handle(), QStringLiteral("INSERT INTO Gross VALUES (?1, ?2, ?3)"));
        for (int i = 0; i < rows; ++i) {
            insert.bindKey(1, i);
            insert.bind(2, QStringLiteral("Bild %1").arg(i, 6, 10, QLatin1Char('0')));
            insert.bind(3, i % every == 0 ? QStringLiteral("Rand") : QStringLiteral("Mitte"));
            insert.run();
            insert.reset();
        }
    }
    db.commitTrans();
    db.noteChange();
}

// A search few records meet, read as values (a column computed), so that a
// further run passes over the rows read before: its first rows come after a
// small part of the pass over the table, the rest in one further pass when a
// row beyond them is wanted, and the set is whole. Counted in SQLite's steps.
void TestRecordset::aSelectiveSearchGivesItsFirstRowsFirst() {
    Album album;
    constexpr int Rows = 200000;
    constexpr int Every = 300;
    fillGross(*album.db, Rows, Every);
    const QString search =
        QStringLiteral("SELECT Nr, Nr + 1 AS Weiter FROM Gross WHERE Ort = 'Rand'");

    const long once = sqliteWork(*album.db, [&] {
        jet::Statement all(album.db->handle(),
                           QStringLiteral("SELECT Nr, Nr + 1 FROM Gross WHERE Ort = 'Rand'"));
        while (all.step()) {
        }
    });
    std::unique_ptr<Recordset> rs;
    const long first = sqliteWork(*album.db, [&] {
        rs = std::make_unique<Recordset>(*album.db, search);
        rs->value(0);
    });
    QCOMPARE(rs->value(QStringLiteral("Nr")), QVariant(qint64(0)));
    QVERIFY2(first * 10 < once, qPrintable(QStringLiteral("%1 of %2").arg(first).arg(once)));

    long walked = 0;
    qint64 previous = -1;
    const long rest = sqliteWork(*album.db, [&] {
        for (; !rs->isEOF(); rs->MoveNext()) {
            const qint64 nr = rs->value(QStringLiteral("Nr")).toLongLong();
            QVERIFY(nr > previous && nr % Every == 0);
            previous = nr;
            ++walked;
        }
    });
    const int lastMatch = (Rows - 1) / Every * Every;
    QCOMPARE(walked, long(lastMatch / Every + 1));
    QCOMPARE(previous, qint64(lastMatch));
    // The first rows' part of the pass is made once more, not the whole.
    QVERIFY2(first + rest < 2 * once,
             qPrintable(QStringLiteral("%1 + %2 against %3").arg(first).arg(rest).arg(once)));
    QCOMPARE(rs->RecordCount(), walked);
}

void TestRecordset::aLargeResultIsCountedInSteps_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("type");
    // Keys in the order of an index (a further read runs the statement again
    // and passes over the keys read), in key order (a further read goes on
    // after the last key), and values (no key at all).
    QTest::newRow("keys by name") << QStringLiteral("SELECT * FROM Gross ORDER BY Name DESC")
                                  << int(RecordsetType::Dynaset);
    QTest::newRow("keys in key order")
        << QStringLiteral("SELECT * FROM Gross WHERE Ort = 'Mitte'") << int(RecordsetType::Dynaset);
    QTest::newRow("values") << QStringLiteral(
                                   "SELECT Nr, Nr + 1 AS Weiter FROM Gross ORDER BY Name")
                            << int(RecordsetType::Snapshot);
}

// The first record shows before a large result is counted; the count comes
// in steps that each read about as much again, together costing about what
// reading it at once costs, and ends with the same rows in the same order.
// Counted in SQLite's steps.
void TestRecordset::aLargeResultIsCountedInSteps() {
    QFETCH(QString, search);
    QFETCH(int, type);
    Album album;
    constexpr int Rows = 50000;
    fillGross(*album.db, Rows, 10);

    Recordset whole(*album.db, search, RecordsetType(type));
    const long once = sqliteWork(*album.db, [&] { whole.MoveLast(); });
    const long count = whole.RecordCount();
    QVERIFY(count > Rows / 2);
    QVERIFY(whole.allRowsRead());

    Recordset stepped(*album.db, search, RecordsetType(type));
    QVERIFY(!stepped.allRowsRead());
    QVERIFY(stepped.rowsRead() < 100);
    QCOMPARE(stepped.value(QStringLiteral("Nr")), whole.valueAt(0, 0));
    // The row after the current one is there without counting the rest.
    QVERIFY(stepped.hasRow(1));
    QVERIFY(!stepped.hasRow(-1));
    QVERIFY(!stepped.allRowsRead());

    int steps = 0;
    long read = stepped.rowsRead();
    const long work = sqliteWork(*album.db, [&] {
        while (!stepped.readOn()) {
            ++steps;
            QVERIFY(stepped.rowsRead() >= 2 * read);
            read = stepped.rowsRead();
        }
    });
    QVERIFY2(steps < 16, qPrintable(QString::number(steps)));
    QVERIFY2(work < 3 * once, qPrintable(QStringLiteral("%1 against %2").arg(work).arg(once)));
    QVERIFY(stepped.allRowsRead());
    QVERIFY(stepped.readOn());
    QCOMPARE(stepped.rowsRead(), count);
    QCOMPARE(stepped.rowCount(), count);
    QVERIFY(!stepped.hasRow(count));
    for (long row : {0L, 1L, 31L, 32L, 33L, 1000L, count / 2, count - 1})
        QCOMPARE(stepped.valueAt(row, 0), whole.valueAt(row, 0));
    // The current record stayed the first.
    QCOMPARE(stepped.AbsolutePosition(), 0L);
}

// Starts the read of the rest on another thread and waits for its end (no
// time limit: the read ends by itself). False when it did not start.
bool readRestAndWait(Recordset& rs) {
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> done = ended->get_future();
    if (!rs.readRestInBackground([ended] { ended->set_value(); }))
        return false;
    done.wait();
    return true;
}

void TestRecordset::aLargeResultIsReadOnAnotherThread_data() {
    QTest::addColumn<QString>("search");
    QTest::newRow("keys by name") << QStringLiteral("SELECT * FROM Gross ORDER BY Name DESC");
    QTest::newRow("keys in key order") << QStringLiteral("SELECT * FROM Gross WHERE Ort = 'Mitte'");
}

// The rest of a large keyed result is read on another thread: the program's
// connection does no work for it (counted in SQLite's steps, against a read of
// the whole set there), and the set is the one read there, row for row.
void TestRecordset::aLargeResultIsReadOnAnotherThread() {
    QFETCH(QString, search);
    Album album;
    constexpr int Rows = 50000;
    fillGross(*album.db, Rows, 10);

    Recordset whole(*album.db, search);
    const long once = sqliteWork(*album.db, [&] { whole.MoveLast(); });
    const long count = whole.RecordCount();
    QVERIFY(count > Rows / 2);

    Recordset rs(*album.db, search);
    // Rows beyond the first read are read here before the other thread
    // starts: they must be the first of its rows.
    QVERIFY(rs.hasRow(100));
    const long readHere = rs.rowsRead();
    QVERIFY(readHere < count / 10);
    bool started = false;
    const long work = sqliteWork(*album.db, [&] {
        started = readRestAndWait(rs);
        QVERIFY(rs.readOn());
    });
    QVERIFY(started);
    QVERIFY2(work * 50 < once, qPrintable(QStringLiteral("%1 against %2").arg(work).arg(once)));
    QVERIFY(!rs.readingInBackground());
    QVERIFY(rs.allRowsRead());
    QCOMPARE(rs.rowCount(), count);
    for (long row = 0; row < count; ++row) {
        if (rs.bookmarkAt(row) != whole.bookmarkAt(row))
            QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(row)));
    }
    // Every key is found at its place.
    for (long row : {0L, readHere - 1, readHere, count / 2, count - 1})
        QCOMPARE(rs.rowOf(whole.bookmarkAt(row)), row);
    QVERIFY(!rs.readRestInBackground([] {}));
}

void TestRecordset::whatChangedMeanwhileIsReadHere_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<long>("expected");
    QTest::addColumn<qint64>("last");
    constexpr int Rows = 20000;
    // Written by this connection after the other thread started: its keys
    // are not taken; the set is read on here by its rules.
    QTest::newRow("a row moved behind")
        << QStringLiteral("UPDATE Gross SET Name = 'Bild 000000b' WHERE Nr = 10000") << long(Rows)
        << qint64(0);
    QTest::newRow("a row deleted")
        << QStringLiteral("DELETE FROM Gross WHERE Nr = 0") << long(Rows - 1) << qint64(1);
    QTest::newRow("a new record") << QStringLiteral("add") << long(Rows + 1) << qint64(Rows);
}

// A change between the start of the read on the other thread and the taking
// of its keys: the set ends as the same set read here would.
void TestRecordset::whatChangedMeanwhileIsReadHere() {
    QFETCH(QString, change);
    QFETCH(long, expected);
    QFETCH(qint64, last);
    Album album;
    constexpr int Rows = 20000;
    fillGross(*album.db, Rows, 7);
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Gross ORDER BY Name DESC"));
    const jet::Bookmark first = rs.bookmark();
    QVERIFY(readRestAndWait(rs));
    if (change == QLatin1String("add")) {
        rs.AddNew();
        rs.setValue(QStringLiteral("Nr"), Rows);
        rs.setValue(QStringLiteral("Name"), QStringLiteral("Bild 000000a"));
        rs.Update();
    } else {
        album.db->execute(change);
        album.db->noteChange();
    }
    while (!rs.readOn()) {
    }
    QCOMPARE(rs.rowCount(), expected);
    QSet<qint64> seen;
    for (long row = 0; row < rs.rowCount(); ++row)
        seen.insert(rs.bookmarkAt(row));
    QCOMPARE(long(seen.size()), expected);
    // The first record keeps its place; the last is the one the order puts
    // last, or the record added.
    QCOMPARE(rs.bookmarkAt(0), first);
    QCOMPARE(rs.bookmarkAt(expected - 1), jet::Bookmark(last + 1));
}

// No read on another thread where its keys could not be taken: a set of
// values, a set read whole, a connection inside a transaction (the other
// connection would not see what it wrote).
void TestRecordset::noReadOnAnotherThreadWhereItCannotHold() {
    Album album;
    fillGross(*album.db, 5000, 7);
    const QString search = QStringLiteral("SELECT * FROM Gross ORDER BY Name DESC");
    Recordset values(*album.db, search, RecordsetType::Snapshot);
    QVERIFY(!values.readRestInBackground([] {}));
    Recordset whole(*album.db, search);
    whole.MoveLast();
    QVERIFY(!whole.readRestInBackground([] {}));

    album.db->beginTrans();
    album.db->execute(QStringLiteral("INSERT INTO Gross VALUES (9000, 'Bild 999999', 'Rand')"));
    Recordset inside(*album.db, search);
    QVERIFY(!inside.readRestInBackground([] {}));
    QCOMPARE(inside.rowCount(), 5001L);
    QCOMPARE(inside.value(QStringLiteral("Nr")), QVariant(qint64(9000)));
    album.db->rollback();
}

// A set closed or read to its end while the other thread reads: that read
// stops, and the set is the one read here.
void TestRecordset::aReadOnAnotherThreadStopsWithItsSet() {
    Album album;
    constexpr int Rows = 50000;
    fillGross(*album.db, Rows, 7);
    const QString search = QStringLiteral("SELECT * FROM Gross ORDER BY Name DESC");
    int ended = 0;
    std::mutex endedLock;
    auto noteEnd = [&] {
        const std::lock_guard guard(endedLock);
        ++ended;
    };
    {
        Recordset rs(*album.db, search);
        QVERIFY(rs.readRestInBackground(noteEnd));
        rs.close();
        QVERIFY(!rs.isOpen());
    }
    {
        Recordset rs(*album.db, search);
        QVERIFY(rs.readRestInBackground(noteEnd));
        QCOMPARE(rs.rowCount(), long(Rows));
        QVERIFY(!rs.readingInBackground());
        QCOMPARE(rs.bookmarkAt(0), jet::Bookmark(Rows));
        QCOMPARE(rs.bookmarkAt(Rows - 1), jet::Bookmark(1));
    }
    const std::lock_guard guard(endedLock);
    QCOMPARE(ended, 2);
}

void TestRecordset::aRowCheckRunsOnAConnectionOfItsOwn_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("row");
    // Both pass over every row: no index serves InStr.
    QTest::newRow("the last row meets it")
        << QStringLiteral("SELECT * FROM Gross WHERE InStr(1, Name, '049999') > 0") << true;
    QTest::newRow("no row meets it")
        << QStringLiteral("SELECT Gross.* FROM Gross WHERE InStr(1, Name, 'x') > 0") << false;
}

// A check that passes over a whole table answers as the same statement does
// on the program's connection, which does none of its work.
void TestRecordset::aRowCheckRunsOnAConnectionOfItsOwn() {
    QFETCH(QString, search);
    QFETCH(bool, row);
    Album album;
    fillGross(*album.db, 50000, 7);
    bool here = false;
    const long once = sqliteWork(*album.db, [&] {
        Recordset rs(*album.db, search, RecordsetType::Snapshot);
        here = !rs.isEOF();
    });
    QCOMPARE(here, row);
    bool there = !row;
    const long work = sqliteWork(*album.db, [&] {
        jet::BackgroundRowCheck check(*album.db, search);
        there = check.hasRow();
    });
    QCOMPARE(there, row);
    QVERIFY2(work * 50 < once, qPrintable(QStringLiteral("%1 against %2").arg(work).arg(once)));

    // What the statement's failure is there is its failure here; what is no
    // SELECT is refused before anything runs.
    const QString wrong = QStringLiteral("SELECT Gibtsnicht FROM Gross");
    const long refused = errorOf([&] { Recordset rs(*album.db, wrong); });
    QVERIFY(refused != 0);
    QCOMPARE(errorOf([&] {
                 jet::BackgroundRowCheck check(*album.db, wrong);
                 check.hasRow();
             }),
             refused);
    QCOMPARE(
        errorOf([&] { jet::BackgroundRowCheck(*album.db, QStringLiteral("DELETE FROM Gross")); }),
        long(jet::Err::InvalidOperation));
    Recordset all(*album.db, QStringLiteral("SELECT * FROM Gross"));
    all.MoveLast();
    QCOMPARE(all.RecordCount(), 50000L);
}

// Keys that come out of key order are found by their bookmarks wherever
// they stand, also after a row was deleted and after more were read; a row
// moved by a change between two reads is not given twice; a new record
// joins at the end.
void TestRecordset::keysOutOfOrderKeepTheirPlaces() {
    Album album;
    constexpr int Rows = 3000;
    fillGross(*album.db, Rows, 7);
    // Names descending against the keys' ascending order, a few in key
    // order among them.
    album.db->execute(QStringLiteral("UPDATE Gross SET Name = 'Bild 999999' WHERE Nr = 2"));
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Gross ORDER BY Name DESC"));
    QCOMPARE(rs.value(QStringLiteral("Nr")), QVariant(qint64(2)));
    // A row read already moves behind those not yet read.
    rs.bookmarkAt(10);
    album.db->execute(QStringLiteral("UPDATE Gross SET Name = 'Bild 000000a' WHERE Nr = 2"));
    album.db->noteChange();

    const long count = rs.rowCount();
    QCOMPARE(count, long(Rows));
    QSet<qint64> seen;
    for (long row = 0; row < count; ++row) {
        const jet::Bookmark mark = rs.bookmarkAt(row);
        QVERIFY(!seen.contains(mark));
        seen.insert(mark);
        rs.setBookmark(mark);
        QCOMPARE(rs.AbsolutePosition(), row);
    }

    // A deletion moves every row behind it up by one.
    const jet::Bookmark behind = rs.bookmarkAt(1501);
    rs.setAbsolutePosition(1500);
    rs.Delete();
    rs.setBookmark(behind);
    QCOMPARE(rs.AbsolutePosition(), 1500L);
    rs.setBookmark(rs.bookmarkAt(0));
    QCOMPARE(rs.AbsolutePosition(), 0L);

    rs.AddNew();
    rs.setValue(QStringLiteral("Nr"), 5000);
    rs.setValue(QStringLiteral("Name"), QStringLiteral("Bild 500000"));
    rs.Update();
    QCOMPARE(rs.rowCount(), long(Rows));
    rs.MoveLast();
    QCOMPARE(rs.value(QStringLiteral("Nr")), QVariant(qint64(5000)));
    const jet::Bookmark added = rs.bookmark();
    rs.MoveFirst();
    rs.setBookmark(added);
    QCOMPARE(rs.AbsolutePosition(), long(Rows - 1));
}

// Rows added by the thousand keep what an added record must meet: the
// field's conversions, its length, the table's key, a read-only album and
// the failure injector; a refused row leaves the next one free to go in.
void TestRecordset::rowInserterKeepsTheRules() {
    Album album;
    QCOMPARE(errorOf([&] {
                 jet::RowInserter(*album.db, QStringLiteral("Vadud"), {QStringLiteral("Nichts")});
             }),
             jet::Err::ItemNotFound);
    QVERIFY(errorOf([&] {
                jet::RowInserter(*album.db, QStringLiteral("Keine"), {QStringLiteral("Ort")});
            }) != 0);
    {
        jet::OpenOptions options;
        options.readOnly = true;
        auto readOnly = Database::open(album.path, options);
        QCOMPARE(errorOf([&] {
                     jet::RowInserter(*readOnly, QStringLiteral("Vadud"), {QStringLiteral("Ort")});
                 }),
                 jet::Err::ReadOnly);
    }

    jet::RowInserter insert(*album.db, QStringLiteral("vadud"),
                            {QStringLiteral("dateiname"), QStringLiteral("Ort"),
                             QStringLiteral("Merker"), QStringLiteral("DDatum"),
                             QStringLiteral("Jahr")});
    // A record set open on the table shows the new rows at its next read.
    Recordset seen(*album.db, QStringLiteral("SELECT Count(*) AS n FROM Vadud"),
                   RecordsetType::Snapshot);
    insert.add({QStringLiteral("n1.jpg"), QStringLiteral("Rom"), true, QDate(2004, 5, 1), 2004});
    insert.add({QStringLiteral("n2.jpg"), QVariant(), false, QVariant(), QStringLiteral("1999")});
    QCOMPARE(errorOf([&] {
                 insert.add({QStringLiteral("n3.jpg"), QStringLiteral("Elfzeichen!"), false,
                             QVariant(), 1});
             }),
             jet::Err::FieldTooSmall);
    QCOMPARE(errorOf([&] {
                 insert.add({QStringLiteral("n4.jpg"), QVariant(), false, QVariant(),
                             QStringLiteral("kein Jahr")});
             }),
             3421L);
    // The key compares without case, as the album's names do.
    QCOMPARE(errorOf([&] {
                 insert.add({QStringLiteral("N1.JPG"), QVariant(), false, QVariant(), 1});
             }),
             jet::Err::DuplicateKey);
    jet::setFailureInjector(
        [](const QString& sql) { return sql.startsWith(QLatin1String("INSERT")); });
    QCOMPARE(errorOf([&] {
                 insert.add({QStringLiteral("n5.jpg"), QVariant(), false, QVariant(), 1});
             }),
             jet::Err::InjectedFailure);
    jet::setFailureInjector({});
    QCOMPARE(errorOf([&] { insert.add({QStringLiteral("n6.jpg")}); }), 3001L);
    // A Yes/No field holds No for an empty value, as in a recordset.
    insert.add({QStringLiteral("n7.jpg"), QStringLiteral("Ulm"), QVariant(),
                QDateTime(QDate(2010, 1, 2), QTime(10, 30)), 2010});

    QCOMPARE(album.raw(QStringLiteral(
                 "SELECT group_concat(Dateiname || '=' || ifnull(Ort, '-') || ',' || "
                 "ifnull(Merker, '-') || ',' || ifnull(DDatum, '-') || ',' || typeof(Jahr) || "
                 "Jahr, ' ') FROM (SELECT * FROM Vadud WHERE substr(Dateiname, 1, 1) = 'n' "
                 "ORDER BY Dateiname)")),
             QVariant(QStringLiteral("n1.jpg=Rom,-1,2004-05-01,integer2004 "
                                     "n2.jpg=-,0,-,integer1999 "
                                     "n7.jpg=Ulm,0,2010-01-02 10:30:00,integer2010")));
    seen.Requery();
    QCOMPARE(seen.value(0), QVariant(qint64(7)));
}

// A value converted once goes into many rows as add() would write it; the
// conversion refuses what add() refuses, and the row must have every column.
void TestRecordset::rowInserterConvertsOnceForManyRows() {
    Album album;
    jet::RowInserter insert(*album.db, QStringLiteral("Vadud"),
                            {QStringLiteral("Dateiname"), QStringLiteral("Ort"),
                             QStringLiteral("DDatum"), QStringLiteral("Jahr")});
    QCOMPARE(errorOf([&] { insert.converted(1, QStringLiteral("Elfzeichen!")); }),
             jet::Err::FieldTooSmall);
    QCOMPARE(errorOf([&] { insert.converted(3, QStringLiteral("kein Jahr")); }), 3421L);
    QCOMPARE(errorOf([&] { insert.converted(4, 1); }), 3001L);
    QList<QVariant> row{{},
                        insert.converted(1, QStringLiteral("Rom")),
                        insert.converted(2, QDate(2004, 5, 1)),
                        insert.converted(3, QStringLiteral("2004"))};
    for (const char* name : {"c1.jpg", "c2.jpg"}) {
        row[0] = insert.converted(0, QString::fromLatin1(name));
        insert.addConverted(row);
    }
    insert.add({QStringLiteral("c3.jpg"), QStringLiteral("Rom"), QDate(2004, 5, 1), 2004});
    QCOMPARE(errorOf([&] { insert.addConverted(row.mid(0, 3)); }), 3001L);
    QCOMPARE(album.raw(QStringLiteral(
                 "SELECT group_concat(Dateiname || '=' || Ort || ',' || DDatum || ',' || "
                 "typeof(Jahr) || Jahr, ' ') FROM (SELECT * FROM Vadud WHERE "
                 "substr(Dateiname, 1, 1) = 'c' ORDER BY Dateiname)")),
             QVariant(QStringLiteral("c1.jpg=Rom,2004-05-01,integer2004 "
                                     "c2.jpg=Rom,2004-05-01,integer2004 "
                                     "c3.jpg=Rom,2004-05-01,integer2004")));
}

// Rows added by the hundred keep the row inserter's rules: values are
// converted and checked as each is added, a row the table refuses stays out
// (and only that row, wherever it falls in a statement of many rows), the
// others are written in the order they came, inside a transaction or
// without one.
void TestRecordset::rowBatchWritesInOrderAndReportsTheRefused_data() {
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<int>("rows");
    QTest::newRow("one statement's rows and a rest, in a transaction") << true << 450;
    QTest::newRow("without a transaction") << false << 450;
    QTest::newRow("fewer than a statement holds") << true << 7;
}

void TestRecordset::rowBatchWritesInOrderAndReportsTheRefused() {
    QFETCH(bool, inTransaction);
    QFETCH(int, rows);
    Album album;
    album.db->execute(
        QStringLiteral("CREATE TABLE Haken (Name TEXT(12) CONSTRAINT pk PRIMARY KEY, Merker BIT)"));
    album.db->execute(QStringLiteral("INSERT INTO Haken (Name, Merker) VALUES ('vorher', False)"));
    if (inTransaction)
        album.db->beginTrans();

    QStringList refused;
    QStringList taken; // the names by the batch's row numbers
    jet::RowBatch batch(*album.db, QStringLiteral("haken"),
                        {QStringLiteral("NAME"), QStringLiteral("Merker")},
                        [&](qsizetype row, const QList<QVariant>& values, const jet::JetError& e) {
                            QCOMPARE(e.number(), long(jet::Err::DuplicateKey));
                            QCOMPARE(values.value(0).toString(), taken.value(row));
                            QCOMPARE(values.value(1), QVariant(-1));
                            refused << taken.at(row);
                        });
    QStringList expected{QStringLiteral("vorher")};
    QStringList expectedRefused;
    for (int i = 0; i < rows; ++i) {
        const QString name = QStringLiteral("n%1").arg(rows - i, 4, 10, QLatin1Char('0'));
        if (i % 97 == 5) {
            // A name too long is refused as it is added, before it is taken.
            QCOMPARE(errorOf([&] {
                         batch.add({QString(name + QStringLiteral("-zu-lang")), false});
                     }),
                     long(jet::Err::FieldTooSmall));
        }
        if (i % 61 == 3 || i == rows - 1) {
            // The key compares without case: a name the table holds, and one
            // taken a moment ago in the same statement's rows.
            const QString twice = i % 2 ? QStringLiteral("VORHER") : expected.last().toUpper();
            taken << twice;
            batch.add({twice, true});
            expectedRefused << twice;
        }
        taken << name;
        batch.add({name, QVariant()});
        expected << name;
    }
    batch.write();
    batch.write(); // nothing left to write
    if (inTransaction)
        album.db->commitTrans();

    QCOMPARE(refused, expectedRefused);
    QStringList stored;
    jet::Statement st(album.db->handle(),
                      QStringLiteral("SELECT Name, Merker FROM Haken ORDER BY rowid"));
    while (st.step()) {
        stored << st.text(0);
        QCOMPARE(st.integer(1), 0);
    }
    QCOMPARE(stored, expected);
}

// The batch's rules at its start and end: a read-only album, an unknown
// column, the failure injector as each row is added, and a caller that ends
// the writing at a refused row: the rows before it are written, it and the
// rest are not.
void TestRecordset::rowBatchEndsWhereTheCallerEndsIt() {
    Album album;
    const auto nothing = [](qsizetype, const QList<QVariant>&, const jet::JetError&) {};
    QCOMPARE(errorOf([&] {
                 jet::RowBatch(*album.db, QStringLiteral("Vadud"), {QStringLiteral("Nichts")},
                               nothing);
             }),
             long(jet::Err::ItemNotFound));
    {
        jet::OpenOptions options;
        options.readOnly = true;
        auto readOnly = Database::open(album.path, options);
        QCOMPARE(errorOf([&] {
                     jet::RowBatch(*readOnly, QStringLiteral("Vadud"), {QStringLiteral("Ort")},
                                   nothing);
                 }),
                 long(jet::Err::ReadOnly));
    }

    jet::RowBatch batch(*album.db, QStringLiteral("Vadud"),
                        {QStringLiteral("Dateiname"), QStringLiteral("Jahr")},
                        [](qsizetype row, const QList<QVariant>&, const jet::JetError& e) {
                            QCOMPARE(row, qsizetype(2));
                            throw e;
                        });
    jet::setFailureInjector(
        [](const QString& sql) { return sql.startsWith(QLatin1String("INSERT")); });
    QCOMPARE(errorOf([&] {
                 batch.add({QStringLiteral("x.jpg"), 1});
             }),
             long(jet::Err::InjectedFailure));
    jet::setFailureInjector({});
    QCOMPARE(errorOf([&] {
                 batch.add({QStringLiteral("x.jpg"), QStringLiteral("kein Jahr")});
             }),
             3421L);
    album.db->beginTrans();
    batch.add({QStringLiteral("e.jpg"), 1});
    batch.add({QStringLiteral("f.jpg"), 2});
    batch.add({QStringLiteral("A.JPG"), 3});
    batch.add({QStringLiteral("g.jpg"), 4});
    QCOMPARE(errorOf([&] { batch.write(); }), long(jet::Err::DuplicateKey));
    album.db->commitTrans();
    QCOMPARE(album.raw(QStringLiteral("SELECT group_concat(Dateiname || '=' || Jahr, ' ') FROM "
                                      "(SELECT * FROM Vadud WHERE Jahr < 10 ORDER BY rowid)")),
             QVariant(QStringLiteral("e.jpg=1 f.jpg=2")));
    // What was dropped with the refused row is not written later.
    batch.write();
    QCOMPARE(album.raw(QStringLiteral("SELECT Count(*) FROM Vadud")), QVariant(qint64(6)));
}

// The first column of a SELECT as texts, in the statement's order: Jet SQL
// (its comparison without case, its False), a number and Null as text, the
// failure injector, and what is no SELECT or names no table.
void TestRecordset::readTextsGivesTheFirstColumn() {
    Album album;
    QCOMPARE(jet::readTexts(*album.db, QStringLiteral("SELECT Dateiname FROM Vadud WHERE Ort = "
                                                      "'MÜNCHEN' ORDER BY Dateiname DESC")),
             (QStringList{"d.jpg", "a.jpg"}));
    QCOMPARE(jet::readTexts(*album.db, QStringLiteral("SELECT Situation, Jahr FROM Vadud WHERE "
                                                      "Merker = False ORDER BY Jahr")),
             (QStringList{"Urlaub", QString()}));
    QCOMPARE(jet::readTexts(*album.db, QStringLiteral("SELECT Count(*) FROM Vadud")),
             QStringList{"4"});
    QVERIFY(jet::readTexts(*album.db, QStringLiteral("SELECT Notiz FROM Notizen WHERE Notiz "
                                                     "Like 'x*'"))
                .isEmpty());
    jet::setFailureInjector(
        [](const QString& sql) { return sql.contains(QLatin1String("Notizen")); });
    QCOMPARE(
        errorOf([&] { jet::readTexts(*album.db, QStringLiteral("SELECT Notiz FROM Notizen")); }),
        jet::Err::InjectedFailure);
    jet::setFailureInjector({});
    QCOMPARE(errorOf([&] { jet::readTexts(*album.db, QStringLiteral("DELETE FROM Notizen")); }),
             jet::Err::InvalidOperation);
    QCOMPARE(album.raw(QStringLiteral("SELECT Count(*) FROM Notizen")), QVariant(qint64(2)));
    QCOMPARE(errorOf([&] { jet::readTexts(*album.db, QStringLiteral("SELECT x FROM Keine")); }),
             jet::Err::NoSuchTable);
}

// The first column's values as text, Null left out, exactly as a
// recordset's value(0) turns them into text: the declared type decides
// (dates, Yes/No, whole numbers), a value stored against its column's type
// too, and an expression without a type by its value.
void TestRecordset::readValueTextsGiveWhatARecordsetGives_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("distinct years") << "SELECT DISTINCT Jahr FROM Vadud ORDER BY Jahr"
                                    << QStringList{"1999", "2004", "2010", "abc"};
    QTest::newRow("texts, Null left out") << "SELECT Situation FROM Vadud ORDER BY Dateiname"
                                          << QStringList{"Geburtstag", "Urlaub", "Hochzeit"};
    QTest::newRow("distinct without case, the first kept")
        << "SELECT DISTINCT Ort FROM Vadud WHERE Ort Like 'm*'" << QStringList{"München"};
    QTest::newRow("dates") << "SELECT DDatum FROM Vadud ORDER BY Dateiname"
                           << QStringList{"2004-05-01", "1999-12-24T10:30:00.000", "2004-07-04",
                                          "12345"};
    QTest::newRow("yes/no") << "SELECT Merker FROM Vadud ORDER BY Dateiname"
                            << QStringList{"-1", "0", "0", "-1", "0"};
    QTest::newRow("empty memo is no Null")
        << "SELECT Kommentar FROM Vadud ORDER BY Dateiname" << QStringList{"erste", "dritte", ""};
    QTest::newRow("expression") << "SELECT Jahr & '/' & Ort FROM Vadud WHERE Jahr < 2004"
                                << QStringList{"1999/Köln"};
    QTest::newRow("no rows") << "SELECT Ort FROM Vadud WHERE Jahr > 3000" << QStringList{};
}

void TestRecordset::readValueTextsGiveWhatARecordsetGives() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    Album album;
    // A text stored in the year column and a number in a date column, as a
    // foreign album may hold them: converted as a recordset converts them.
    jet::Statement(album.db->handle(),
                   QStringLiteral("INSERT INTO Vadud (Jahr, Merker, DDatum, Dateiname) VALUES "
                                  "('abc', 0, 12345, 'e.jpg')"))
        .run();
    QStringList fromRecordset;
    Recordset rs(*album.db, sql, RecordsetType::Snapshot);
    for (; !rs.isEOF(); rs.MoveNext()) {
        if (!rs.value(0).isNull())
            fromRecordset << rs.value(0).toString();
    }
    rs.close();
    const QStringList texts = jet::readValueTexts(*album.db, sql);
    QCOMPARE(texts, fromRecordset);
    QCOMPARE(texts, expected);
}

// Every few thousand rows the caller's events run while the statement is
// open; the refusals are those of readTexts.
void TestRecordset::readValueTextsLetEventsRunAndRefuseWhatReadTextsRefuses() {
    Album album;
    album.addNumbers(9000);
    int calls = 0;
    const QStringList names = jet::readValueTexts(
        *album.db, QStringLiteral("SELECT Name FROM Viele ORDER BY Nr"), [&] { ++calls; });
    QCOMPARE(names.size(), 9000);
    QCOMPARE(names.first(), QStringLiteral("N000"));
    QCOMPARE(names.last(), QStringLiteral("N8999"));
    QCOMPARE(calls, 2);
    jet::setFailureInjector(
        [](const QString& sql) { return sql.contains(QLatin1String("Viele")); });
    QCOMPARE(
        errorOf([&] { jet::readValueTexts(*album.db, QStringLiteral("SELECT Nr FROM Viele")); }),
        jet::Err::InjectedFailure);
    jet::setFailureInjector({});
    QCOMPARE(errorOf([&] { jet::readValueTexts(*album.db, QStringLiteral("DELETE FROM Viele")); }),
             jet::Err::InvalidOperation);
    QCOMPARE(album.raw(QStringLiteral("SELECT Count(*) FROM Viele")), QVariant(qint64(9000)));
    QCOMPARE(
        errorOf([&] { jet::readValueTexts(*album.db, QStringLiteral("SELECT x FROM Keine")); }),
        jet::Err::NoSuchTable);
}

// A recordset walked record by record reads the rest of its rows in one pass
// of its statement, not a screenful at a time; its own writes and commits
// keep those rows valid, another program's change still shows (the rest is
// then read a screenful at a time again).
void TestRecordset::aWalkReadsItsRowsInOnePass() {
    Album album;
    constexpr int Rows = 3000;
    album.addNumbers(Rows);
    // The reads of rows by their keys, a screenful each.
    struct Reads {
        int byKey = 0;
    } reads;
    sqlite3_trace_v2(
        album.db->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void* sql) {
            if (QByteArray(static_cast<const char*>(sql)).contains("rowid IN ("))
                ++static_cast<Reads*>(context)->byKey;
            return 0;
        },
        &reads);
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Viele ORDER BY Nr"));
    auto other = Database::open(album.path);
    album.db->beginTrans();
    int n = 0;
    for (; !rs.isEOF(); rs.MoveNext(), ++n) {
        if (n == 2000) {
            // Another program changes the record after the next one.
            album.db->commitTrans();
            other->execute(QStringLiteral("UPDATE Viele SET Name = 'fremd' WHERE Nr = 2002"));
            album.db->beginTrans();
        }
        QCOMPARE(rs.value(QStringLiteral("Nr")), QVariant(qint64(n)));
        if (n == 2002) {
            // This set read the record before the change (its write would
            // now fail with 3197): only the change is looked for.
            QTRY_COMPARE(rs.value(QStringLiteral("Name")), QVariant(QStringLiteral("fremd")));
            continue;
        }
        QCOMPARE(rs.value(QStringLiteral("Name")),
                 QVariant(QStringLiteral("N%1").arg(n, 3, 10, QLatin1Char('0'))));
        if (n >= 2000)
            continue;
        rs.Edit();
        rs.setValue(QStringLiteral("Name"), QStringLiteral("W%1").arg(n));
        rs.Update();
        if (n % 500 == 499) {
            album.db->commitTrans();
            album.db->beginTrans();
        }
    }
    album.db->commitTrans();
    sqlite3_trace_v2(album.db->handle(), 0, nullptr, nullptr);
    other->close();
    QCOMPARE(n, Rows);
    QCOMPARE(album.raw(QStringLiteral("SELECT count(*) FROM Viele WHERE Name = 'W' || Nr")),
             QVariant(qint64(2000)));
    QCOMPARE(album.raw(QStringLiteral("SELECT Name FROM Viele WHERE Nr = 2002")),
             QVariant(QStringLiteral("fremd")));
    // Without the walk's one pass each record written would be read again
    // with the screenful around it (its own write changes the file): two
    // thousand reads. With it, those of the first 256 records, before the
    // walk is seen, and a screenful at a time after the other program's change.
    QVERIFY2(reads.byKey < 256 + 1000 / 32 + 8, qPrintable(QString::number(reads.byKey)));
}

// The records a walk handed out keep the identity the set read: once another
// program changed one of them, this set's write to it fails, even after the
// walk's rows went for that change. A record the set had not read before the
// change is the one it reads after it, and takes the write.
void TestRecordset::aWalkKeepsWhatItHandedOutAcrossAnotherProgramsChange() {
    Album album;
    album.addNumbers(600);
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Viele ORDER BY Nr"));
    const int name = rs.fieldIndex(QStringLiteral("Name"));
    // Past the first 256 records the walk reads the rest in one pass.
    for (int n = 0; n < 300; ++n, rs.MoveNext())
        QCOMPARE(rs.value(name), QVariant(QStringLiteral("N%1").arg(n, 3, 10, QLatin1Char('0'))));
    auto other = Database::open(album.path);
    other->execute(QStringLiteral("UPDATE Viele SET Name = 'fremd' WHERE Nr IN (280, 500)"));
    QTRY_COMPARE(rs.valueAt(280, name), QVariant(QStringLiteral("fremd")));
    QCOMPARE(errorOf([&] { rs.setValueAt(280, name, QStringLiteral("meins")); }),
             long(jet::Err::DataChanged));
    QCOMPARE(errorOf([&] { rs.setValueAt(290, name, QStringLiteral("meins")); }), 0L);
    QCOMPARE(errorOf([&] { rs.setValueAt(500, name, QStringLiteral("meins")); }), 0L);
    other->close();
    QCOMPARE(album.raw(QStringLiteral("SELECT Name FROM Viele WHERE Nr = 280")),
             QVariant(QStringLiteral("fremd")));
    QCOMPARE(album.raw(QStringLiteral("SELECT group_concat(Name) FROM Viele WHERE Nr IN (290, "
                                      "500) ORDER BY Nr")),
             QVariant(QStringLiteral("meins,meins")));
}

// A walk over a sorted set reads its rows without sorting them again, each
// to its key's place: every value as a set that is not walked gives it
// (texts, numbers, dates, Null), also after a record of the set was deleted
// on the way (the places behind it move up).
void TestRecordset::aWalkPlacesItsRowsByTheirKeys() {
    Album album;
    album.db->execute(QStringLiteral(
        "CREATE TABLE Werte (Nr LONG, Name TEXT(20), Betrag DOUBLE, Tag DATETIME, Ja BIT)"));
    constexpr int Rows = 700;
    album.db->beginTrans();
    for (int i = 0; i < Rows; ++i) {
        const int nr = Album::scattered(i, Rows);
        // Names sort otherwise than keys and numbers; every seventh has no
        // name, every fifth no date.
        const QString name =
            nr % 7 == 0 ? QStringLiteral("Null")
                        : QStringLiteral("'Ä%1'").arg((nr * 13) % Rows, 3, 10, QLatin1Char('0'));
        const QString tag = nr % 5 == 0
                                ? QStringLiteral("Null")
                                : QStringLiteral("#%1/%2/2004#").arg(nr % 12 + 1).arg(nr % 28 + 1);
        album.db->execute(QStringLiteral("INSERT INTO Werte VALUES (%1, %2, %3, %4, %5)")
                              .arg(nr)
                              .arg(name)
                              .arg(QString::number(nr + 0.25))
                              .arg(tag)
                              .arg(nr % 2 ? QStringLiteral("True") : QStringLiteral("False")));
    }
    album.db->commitTrans();
    const QString sql = QStringLiteral("SELECT * FROM Werte ORDER BY Name, Nr");
    // What each record holds, read as values.
    QList<QVariantList> erwartet;
    {
        Recordset kopie(*album.db, sql, RecordsetType::Snapshot);
        for (; !kopie.isEOF(); kopie.MoveNext()) {
            QVariantList werte;
            for (int f = 0; f < kopie.fieldCount(); ++f)
                werte << kopie.value(f);
            erwartet << werte;
        }
    }
    QCOMPARE(erwartet.size(), Rows);
    QStringList ganze; // the statements that read every row
    sqlite3_trace_v2(
        album.db->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void* text) {
            const QString sql = QString::fromUtf8(static_cast<const char*>(text));
            if (sql.startsWith(QLatin1String("SELECT")) &&
                sql.contains(QLatin1String("jet_row_identity")) &&
                !sql.contains(QLatin1String("rowid IN (")))
                static_cast<QStringList*>(context)->append(sql);
            return 0;
        },
        &ganze);
    Recordset rs(*album.db, sql);
    int n = 0;
    for (; !rs.isEOF(); rs.MoveNext(), ++n) {
        if (n == 400) {
            // Deleted on the way: the records behind it keep their values.
            rs.Delete();
            erwartet.removeAt(n);
            rs.MoveNext();
        }
        for (int f = 0; f < rs.fieldCount(); ++f)
            QCOMPARE(rs.value(f), erwartet[n][f]);
    }
    sqlite3_trace_v2(album.db->handle(), 0, nullptr, nullptr);
    QCOMPARE(n, Rows - 1);
    QCOMPARE(ganze.size(), 1);
    QVERIFY2(!ganze.first().contains(QLatin1String("ORDER BY")), qPrintable(ganze.first()));
    QCOMPARE(album.raw(QStringLiteral("SELECT count(*) FROM Werte")), QVariant(qint64(Rows - 1)));
}

// A set ordered by one column that has an index of the values that are
// there (as the album's file names have) reads its keys in two parts, the
// records without a value and, through the index, the others, instead of
// sorting them all: in the very order a sort gives, by the engine's
// collation, records without a value first. A name of the result that stands
// for another column orders by that, as before; a condition, which few
// records may meet, keeps the sort.
void TestRecordset::keysInTheOrderOfAnIndexOfValuesThatAreThere_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("zweiTeile"); // the keys come in two parts
    QTest::newRow("all") << "SELECT * FROM Liste ORDER BY Name" << true;
    QTest::newRow("ascending, bracketed")
        << "SELECT Nr, Name FROM Liste ORDER BY [Name] ASC" << true;
    QTest::newRow("with a condition")
        << "SELECT * FROM Liste WHERE Nr > 50 OR Nr < 10 ORDER BY Name" << false;
    QTest::newRow("descending") << "SELECT * FROM Liste ORDER BY Name DESC" << false;
    QTest::newRow("a name for another column")
        << "SELECT Name AS Alt, Nr AS Name FROM Liste ORDER BY Name" << false;
}

void TestRecordset::keysInTheOrderOfAnIndexOfValuesThatAreThere() {
    QFETCH(QString, sql);
    QFETCH(bool, zweiTeile);
    Album album;
    album.db->execute(QStringLiteral("CREATE TABLE Liste (Nr LONG, Name TEXT(20))"));
    album.db->createMissingIndexes(QStringLiteral("Liste"),
                                   {{QStringLiteral("ix_Liste_Name"),
                                     {QStringLiteral("Name")},
                                     QStringLiteral("Liste.Name Is Not Null")}});
    const QStringList namen{"berta", "Äpfel", "anna", "Zoe", "ähnlich", "Bernd", "zacharias"};
    album.db->beginTrans();
    for (int i = 0; i < 140; ++i) {
        const int nr = Album::scattered(i, 140);
        const QString name = nr % 9 == 4 ? QStringLiteral("Null")
                                         : QStringLiteral("'%1 %2'")
                                               .arg(namen[nr % namen.size()])
                                               .arg(nr, 3, 10, QLatin1Char('0'));
        album.db->execute(QStringLiteral("INSERT INTO Liste VALUES (%1, %2)").arg(nr).arg(name));
    }
    album.db->commitTrans();
    album.db->refreshStatistics(QStringLiteral("Liste"), true);
    // The order as a set read as values sorts it.
    const auto reihe = [&](Recordset& rs) {
        QStringList werte;
        for (; !rs.isEOF(); rs.MoveNext())
            werte << (rs.value(1).isNull() ? QStringLiteral("-") : rs.value(1).toString()) +
                         QLatin1Char('/') + rs.value(0).toString();
        return werte;
    };
    Recordset kopie(*album.db, sql, RecordsetType::Snapshot);
    const QStringList erwartet = reihe(kopie);
    QVERIFY(erwartet.size() > 20);
    QStringList schlüssel; // the statements that read keys
    sqlite3_trace_v2(
        album.db->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void* text) {
            const QString sql = QString::fromUtf8(static_cast<const char*>(text));
            if (sql.contains(QLatin1String("__jetkey")) &&
                !sql.contains(QLatin1String("jet_row_identity")))
                static_cast<QStringList*>(context)->append(sql);
            return 0;
        },
        &schlüssel);
    Recordset rs(*album.db, sql);
    QStringList gelesen = reihe(rs);
    sqlite3_trace_v2(album.db->handle(), 0, nullptr, nullptr);
    // Records without a value are equal in the order: their order among
    // themselves is the table's.
    const auto ohneWertGeordnet = [](QStringList werte) {
        const auto ohne = std::stable_partition(werte.begin(), werte.end(), [](const QString& w) {
            return w.startsWith(QLatin1Char('-'));
        });
        std::sort(werte.begin(), ohne);
        return werte;
    };
    QCOMPARE(ohneWertGeordnet(gelesen), ohneWertGeordnet(erwartet));
    QVERIFY(!schlüssel.isEmpty());
    QCOMPARE(schlüssel.first().contains(QLatin1String("UNION ALL")), zweiTeile);
}

// Records copied by key into another file: in the order of the keys given,
// each value as setValue would store it, all or none of them.
void TestRecordset::rowCopyIntoAnotherFile() {
    Album album;
    auto ziel = Database::create(album.dir.filePath(QStringLiteral("ziel.mdb")));
    ziel->execute(QStringLiteral(
        "CREATE TABLE Vadud (Jahr LONG, Ort TEXT(10), Merker BIT, DDatum DATETIME)"));
    ziel->execute(QStringLiteral("CREATE TABLE Klein (Ort TEXT(3))"));
    Recordset rs(*album.db, QStringLiteral("SELECT * FROM Vadud ORDER BY Dateiname"));
    const int jahr = rs.fieldIndex(QStringLiteral("Jahr")),
              ort = rs.fieldIndex(QStringLiteral("Ort")),
              merker = rs.fieldIndex(QStringLiteral("Merker")),
              datum = rs.fieldIndex(QStringLiteral("DDatum"));
    const QList<jet::RowCopy::Column> spalten{{jahr, QStringLiteral("Jahr")},
                                              {ort, QStringLiteral("Ort")},
                                              {merker, QStringLiteral("merker")},
                                              {datum, QStringLiteral("DDatum")}};

    Recordset snapshot(*album.db, QStringLiteral("SELECT * FROM Vadud"), RecordsetType::Snapshot);
    QVERIFY(!jet::RowCopy::possible(snapshot));
    QVERIFY(jet::RowCopy::possible(rs));
    ziel->beginTrans();
    QCOMPARE(errorOf([&] { jet::RowCopy(rs, *ziel, QStringLiteral("Vadud"), spalten); }),
             jet::Err::InvalidOperation);
    ziel->rollback();
    QCOMPARE(
        errorOf([&] {
            jet::RowCopy(rs, *ziel, QStringLiteral("Vadud"), {{jahr, QStringLiteral("Fehlt")}});
        }),
        jet::Err::ItemNotFound);

    const auto inhalt = [&](const QString& tabelle) {
        QStringList zeilen;
        jet::Statement s(ziel->handle(), QStringLiteral("SELECT * FROM ") + tabelle +
                                             QStringLiteral(" ORDER BY rowid"));
        while (s.step()) {
            QStringList werte;
            for (int i = 0; i < s.columnCount(); ++i)
                werte << (sqlite3_column_type(s.get(), i) == SQLITE_NULL ? QStringLiteral("-")
                                                                         : s.text(i));
            zeilen << werte.join(QLatin1Char('|'));
        }
        return zeilen;
    };
    {
        jet::RowCopy kopie(rs, *ziel, QStringLiteral("Vadud"), spalten);
        kopie.append({rs.bookmarkAt(1), rs.bookmarkAt(0), rs.bookmarkAt(2)});
        QCOMPARE(inhalt(QStringLiteral("Vadud")),
                 (QStringList{"1999|Köln|0|1999-12-24 10:30:00", "2004|München|-1|2004-05-01",
                              "2010|Österreich|0|-"}));
        // A record gone since its key was read: nothing of the call stays.
        const jet::Bookmark d = rs.bookmarkAt(3);
        album.db->execute(QStringLiteral("DELETE FROM Vadud WHERE Dateiname = 'd.jpg'"));
        QCOMPARE(errorOf([&] { kopie.append({rs.bookmarkAt(0), d}); }), 3167L);
        QCOMPARE(inhalt(QStringLiteral("Vadud")).size(), 3);
    }
    // A value the column cannot take, refused as setValue refuses it: none
    // of the call's rows is written.
    jet::RowCopy klein(rs, *ziel, QStringLiteral("Klein"), {{ort, QStringLiteral("Ort")}});
    QCOMPARE(errorOf([&] {
                 klein.append({rs.bookmarkAt(2), rs.bookmarkAt(1)});
             }),
             jet::Err::FieldTooSmall);
    QCOMPARE(inhalt(QStringLiteral("Klein")), QStringList{});
}

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
