// Running a search: the test-open that lets only one SELECT through, the
// result check with its messages, and the run from the statement to the bound
// result.

#include "tst_searchsupport.h"

#include "album/searchrun.h"
#include "catalogue/textkatalog.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The form SearchStatement builds when every criterion is left open, including the two blanks
// before "where". It finds all eight records of the album, which is why the tests below expect a
// count of 8.
const QString kAll =
    QStringLiteral("Select * from Vadud  where Jahr >= 0 ORDER BY Jahr,Dateiname ASC");
// Opens without an error but yields no rows, so it reaches the empty-result path, which a refused
// statement does not.
const QString kNothing = QStringLiteral("Select * from Vadud where Jahr = 1800");

// Expected text for an empty result. The language is an offset into the catalogue: 0 reads rows
// 2179 to 2181, 3000 reads rows 5179 to 5181. The first two rows are joined without a separator,
// the third starts a new line.
QString emptyMessage(int sprache) {
    return Textkatalog::row(sprache + 2179) + Textkatalog::row(sprache + 2180) + "\r\n" +
           Textkatalog::row(sprache + 2181);
}

} // namespace

class SearchRunTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString folder;
    // Two handles on the same file: this one runs the test-open, while ado opens the recordsets
    // that are checked and bound.
    std::unique_ptr<jet::Database> dao;
    jet::Connection ado;

private Q_SLOTS:
    // The album must exist on disk before either handle opens it. All tests but the one with its
    // own large table share it, so they must leave its eight records in place.
    void initTestCase() {
        QVERIFY(dir.isValid());
        folder = dir.filePath(QStringLiteral("album"));
        searchsupport::makeSearchAlbum(folder, 0);
        dao = jet::Database::open(folder + "/vadud.mdb");
        ado.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "/vadud.mdb");
    }
    // Both handles are closed here, before the temporary directory is removed along with the test
    // object.
    void cleanupTestCase() {
        dao->close();
        ado.close();
    }
    // Runs after every test function and data row. Language and mouse pointer outlive a single
    // test, so without this reset a row run with 3000 would change the texts of the next one.
    void cleanup() {
        settings::module1().Sprache = 0;
        platform::setMousePointer(platform::Pointer::Default);
    }

    void testOpenRunsOnlyOneSelect_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<long>("error"); // 0: opens; -1: any engine error
        QTest::newRow("search") << kAll << 0L;
        QTest::newRow("with its semicolon") << kAll + ";" << 0L;
        // The semicolon and the DELETE stand inside a quoted value, so they are text to search for
        // and not the start of a second statement.
        QTest::newRow("semicolon inside a value")
            << "Select * from Vadud where Ort Like \"%; DELETE FROM Vadud%\"" << 0L;
        QTest::newRow("delete") << "DELETE FROM Vadud" << 3729L;
        QTest::newRow("update") << "UPDATE Vadud SET Jahr = 0" << 3729L;
        QTest::newRow("drop") << "DROP TABLE Vadud" << 3729L;
        // Begins with SELECT yet would create a table, so looking at the first word alone would
        // let it through.
        QTest::newRow("make-table") << "SELECT * INTO Kopie FROM Vadud" << 3729L;
        QTest::newRow("second statement") << "Select * from Vadud; DELETE FROM Vadud" << 3729L;
        // For -1 the test asks only that the statement is refused, not with which number.
        QTest::newRow("unknown column") << "Select * from Vadud where Nix = 1" << -1L;
        QTest::newRow("letters for a number") << "Select * from Vadud where Jahr = 20a4" << -1L;
        QTest::newRow("unknown table") << "Select * from Nirgends" << -1L;
    }
    void testOpenRunsOnlyOneSelect() {
        QFETCH(QString, statement);
        QFETCH(long, error);
        const auto refused = album::testOpen(dao.get(), statement);
        QCOMPARE(refused.has_value(), error != 0);
        if (error > 0)
            QCOMPARE(refused->number(), error);
        // Checked after every row, opened or refused: a DELETE that ran would lower the count, and
        // a make-table query that ran would leave Kopie behind.
        QCOMPARE(searchsupport::recordCount(folder, 0), 8);
        QVERIFY(!dao->hasTable(QStringLiteral("Kopie")));
    }

    // A missing handle comes back as an ordinary refusal with an error number, in the same way as
    // a statement the engine rejects.
    void testOpenWithoutDatabase() {
        const auto refused = album::testOpen(nullptr, kAll);
        QVERIFY(refused);
        QCOMPARE(refused->number(), jet::Err::ObjectNotSet);
    }

    void messages() {
        for (int sprache : {0, 3000}) {
            settings::module1().Sprache = sprache;
            const jet::JetError e(3061, QStringLiteral("Too few parameters."));
            auto t = [sprache](int id) { return Textkatalog::row(sprache + id); };
            // The statement and the engine's own text and number are placed between catalogue
            // rows, so only the surrounding rows change with the language: row 2140 becomes 5140
            // for 3000.
            QCOMPARE(album::testOpenMessage("Select x", e),
                     t(2140) + "\r\nSelect x\r\n" + t(2141) +
                         "\r\n\r\nErrortext=Too few parameters.\r\nErrorcode=3061\r\n\r\n" +
                         t(2142) + "\r\n" + t(2143) + "\r\n" + t(2144));
        }
        // The language is still 3000 from the last pass of the loop, yet the text stays German.
        // Its lines are parted by a bare carriage return, unlike the message above.
        QCOMPARE(album::connectionErrorMessage(3078, QStringLiteral("no table")),
                 QStringLiteral("Fehler Nr.: 3078\rno table"));
    }

    // The count starts at 42, so 42 in the last column means the check left it untouched. A result
    // of 1 means the user was told that nothing was found, 0 means the caller goes on.
    void resultCheck_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("statement"); // empty: nothing opened
        QTest::addColumn<bool>("differenzen");
        QTest::addColumn<bool>("datenbankLeer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("recordCount");
        for (int sprache : {0, 3000}) {
            const QByteArray l = sprache ? "English " : "German ";
            const auto t = [sprache](int id) { return Textkatalog::row(sprache + id); };
            QTest::addRow("%snothing opened", l.constData())
                << sprache << QString() << false << false << 1 << emptyMessage(sprache) << 42;
            QTest::addRow("%snothing found", l.constData())
                << sprache << kNothing << false << false << 1 << emptyMessage(sprache) << 42;
            // In a search for differences an empty result gets a single row of its own, 2182,
            // instead of the three-row message.
            QTest::addRow("%sno differences", l.constData())
                << sprache << kNothing << true << false << 1 << t(2182) << 42;
        }
        // With an empty album, finding nothing is expected: no message and a result of 0. The next
        // row shows that this wins over the differences flag and also holds when nothing was
        // opened.
        QTest::newRow("empty album, nothing found")
            << 0 << kNothing << false << true << 0 << QString() << 42;
        QTest::newRow("empty album, nothing opened")
            << 0 << QString() << true << true << 0 << QString() << 42;
        QTest::newRow("found") << 0 << kAll << false << false << 0 << QString() << 8;
        // Both flags are set, but they matter only for an empty result; with two records found
        // they change nothing.
        QTest::newRow("found two") << 0 << "Select * from Vadud where Ort = \"Rom\"" << true << true
                                   << 0 << QString() << 2;
    }
    void resultCheck() {
        QFETCH(int, sprache);
        QFETCH(QString, statement);
        QFETCH(bool, differenzen);
        QFETCH(bool, datenbankLeer);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(int, recordCount);
        settings::module1().Sprache = sprache;
        ScriptedDialogs dialogs;
        // An answer is queued only where a box is expected, and the list of shown texts is
        // compared in either case.
        if (!message.isEmpty())
            dialogs.answer(platform::Answer::Ok);
        // Stays null for an empty statement, which is how the check is told that no result could
        // be opened.
        std::unique_ptr<jet::Recordset> rs;
        if (!statement.isEmpty())
            rs = std::make_unique<jet::Recordset>(ado.database(), statement);
        qint32 count = 42;
        QCOMPARE(album::CheckResultEmpty(rs.get(), differenzen, datenbankLeer, count), result);
        QCOMPARE(count, recordCount);
        QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(dialogs.shown().first().buttons, platform::Buttons::Ok);
            QCOMPARE(dialogs.shown().first().title, QString());
        }
        // A result with records is left on its first record.
        if (rs && recordCount != 42)
            QCOMPARE(rs->AbsolutePosition(), 0L);
    }

    // A result larger than its first read is left uncounted (-1) for the
    // viewer to count after its first record shows; that record is current.
    void aLargeResultIsCountedLater() {
        QTemporaryDir gross;
        auto db =
            jet::Database::create(gross.filePath(QStringLiteral("gross.mdb")), jet::Dialect::Ado);
        db->execute(QStringLiteral("CREATE TABLE Gross (Nr LONG, Name TEXT(50))"));
        // In the order of an index: no sort reads the whole result first.
        db->execute(QStringLiteral("CREATE INDEX NachName ON Gross (Name)"));
        db->beginTrans();
        // Names run against the numbers: record 0 is 'Bild 999' and record 999 is 'Bild 0'. Sorted
        // by name, the first record must therefore carry Nr 999, which tells index order from
        // insertion order.
        for (int i = 0; i < 1000; ++i)
            db->execute(
                QStringLiteral("INSERT INTO Gross VALUES (%1, 'Bild %2')").arg(i).arg(999 - i));
        db->commitTrans();
        jet::Recordset rs(*db, QStringLiteral("SELECT * FROM Gross ORDER BY Name"));
        ScriptedDialogs dialogs;
        qint32 count = 42;
        QCOMPARE(album::CheckResultEmpty(&rs, false, false, count), 0);
        QCOMPARE(count, -1);
        QVERIFY(!rs.allRowsRead());
        QCOMPARE(rs.AbsolutePosition(), 0L);
        QCOMPARE(rs.value(QStringLiteral("Nr")), QVariant(qint64(999)));
        // Asked only after the checks that the rows are not all read and the first record is
        // current, so that counting cannot influence them.
        QCOMPARE(rs.rowCount(), 1000L);
        QVERIFY(dialogs.shown().isEmpty());
        rs.close();
        db->close();
    }

    void runFindsAndBinds() {
        ScriptedDialogs dialogs;
        // Switched further down without rebuilding own or run, so the list has to look at this
        // variable at each bind. It must outlive own.
        bool lesemodus = false;
        album::OwnResultList own(ado, lesemodus);
        // The last two values are the differences flag and the empty-album flag, in the order
        // CheckResultEmpty takes them.
        album::SearchRun run({dao.get(), &ado, own.list(), false, false});
        qint32 count = 0;
        QCOMPARE(
            run.run("Select * from Vadud where Ort = \"Rom\" ORDER BY Jahr,Dateiname ASC", count),
            album::SearchRun::Outcome::Found);
        QCOMPARE(count, 2);
        jet::Recordset* bound = own.list().resultSet();
        QVERIFY(bound);
        QCOMPARE(bound->type(), jet::RecordsetType::Dynaset);
        QCOMPARE(bound->value(9).toString(), QStringLiteral("ina.jpg"));
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(platform::mousePointerIsDefault());

        // A read-only album gets a static cursor.
        lesemodus = true;
        QCOMPARE(run.run(kAll, count), album::SearchRun::Outcome::Found);
        QCOMPARE(count, 8);
        QCOMPARE(own.list().resultSet()->type(), jet::RecordsetType::Snapshot);
    }

    void refusedStatementLeavesTheResult() {
        ScriptedDialogs dialogs;
        bool lesemodus = false;
        album::OwnResultList own(ado, lesemodus);
        album::SearchRun run({dao.get(), &ado, own.list(), false, false});
        qint32 count = 0;
        QCOMPARE(run.run(kAll, count), album::SearchRun::Outcome::Found);
        jet::Recordset* before = own.list().resultSet();
        // Moves off the first record so that a result that was reopened, even with the same rows,
        // would show up as position 0 instead of 1.
        before->MoveNext();

        dialogs.answer(platform::Answer::Ok);
        const QString bad = QStringLiteral("DELETE FROM Vadud");
        QCOMPARE(run.run(bad, count), album::SearchRun::Outcome::Refused);
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts().first().startsWith(Textkatalog::row(2140) + "\r\n" + bad + "\r\n"));
        QVERIFY(dialogs.texts().first().contains("Errorcode=3729\r\n"));
        QCOMPARE(own.list().resultSet(), before);
        QCOMPARE(before->AbsolutePosition(), 1L);
        // Still the 8 of the first run: a refused statement does not touch the caller's count.
        QCOMPARE(count, 8);
        QCOMPARE(searchsupport::recordCount(folder, 0), 8);
        QVERIFY(platform::mousePointerIsDefault());
    }

    void resultThatDoesNotOpenIsEmpty() {
        ScriptedDialogs dialogs;
        bool lesemodus = false;
        album::OwnResultList own(ado, lesemodus);
        // A copy of the list in which only bind is replaced. The statement passes the test-open,
        // and the failure comes at the later step of binding.
        album::ResultList failing = own.list();
        failing.bind = [](const QString&) {
            throw jet::JetError(jet::Err::Locked, QStringLiteral("Locked by another program"));
        };
        // A former result with records is not taken for the new one.
        own.list().bind(kAll);
        album::SearchRun run({dao.get(), &ado, failing, false, false});
        // Two boxes appear in turn, first the engine error and then the message for an empty
        // result, so two answers must be queued.
        dialogs.answer(platform::Answer::Ok).answer(platform::Answer::Ok);
        qint32 count = 5;
        QCOMPARE(run.run(kAll, count), album::SearchRun::Outcome::Empty);
        QCOMPARE(dialogs.texts(),
                 QStringList({"Fehler Nr.: 3260\rLocked by another program", emptyMessage(0)}));
        QCOMPARE(count, 5);
        QCOMPARE(ado.errors().size(), 1);
    }

    void emptyResultInAnEmptyAlbumGoesOn() {
        ScriptedDialogs dialogs;
        bool lesemodus = false;
        album::OwnResultList own(ado, lesemodus);
        qint32 count = 0;
        // No answer is queued yet, because an empty result in an empty album must pass without a
        // box. The second run differs only in the last flag and supplies the one text compared at
        // the end.
        QCOMPARE(album::SearchRun({dao.get(), &ado, own.list(), false, true}).run(kNothing, count),
                 album::SearchRun::Outcome::Found);
        dialogs.answer(platform::Answer::Ok);
        QCOMPARE(album::SearchRun({dao.get(), &ado, own.list(), false, false}).run(kNothing, count),
                 album::SearchRun::Outcome::Empty);
        QCOMPARE(dialogs.texts(), QStringList{emptyMessage(0)});
    }
};

// A QApplication is created first because the code under test works with dialogs and the mouse
// pointer. The exit code is the one qExec returns, non-zero when a test fails.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SearchRunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchrun.moc"
