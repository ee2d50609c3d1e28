// The delivered album database: its tables and columns in both languages,
// the scratch table's key, the standard-column rule, the album table's
// indexes and their return at start-up, and the tool that makes the album in
// a folder.

#include "album/criterialists.h"
#include "album/databasestartup.h"
#include "album/datacontrol.h"
#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "catalogue/textkatalog.h"
#include "files/storedname.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "scripteddialogs.h"
#include "sqliteprobe.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Creates album databases in temporary folders and checks them from several sides: through the
// engine's table definitions and recordsets, through SQLite's own catalogue and query plans,
// through the program's database start-up, and through the sqlite3 command-line program. Each data
// row carries a language offset, and albumdb::AlbumNames turns it into the table and column names
// that the statements are built from. The tests share one temporary directory and a counter, so
// that each works on a vadud.mdb in a folder of its own. The start-up tests change an album in
// short-lived connections, run the start-up on the closed file and then open it again to see what
// was left behind.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a table as one comparable text: name and type number for each field, with the size added
// for text fields, joined by bars. A long integer Jahr gives "Jahr:4", a text column Ort of size
// 255 gives "Ort:10:255". Field order counts, so a moved column fails the comparison too.
QString fieldList(const jet::TableDef& t) {
    QStringList out;
    for (const jet::FieldDef& f : t.fields) {
        QString s = f.name + QLatin1Char(':') + QString::number(f.type);
        if (f.type == jet::FieldType::Text)
            s += QLatin1Char(':') + QString::number(f.size);
        out << s;
    }
    return out.join(QLatin1Char('|'));
}

// What the sqlite3 command-line program prints for one statement, or the
// error it reports.
struct Sqlite3Result {
    // Stays -1 when the program could not be started, did not finish in time or crashed, so a
    // check against 0 covers those cases as well.
    int exitCode = -1;
    QString out;
    QString err;
};

Sqlite3Result sqlite3(const QString& file, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
    Sqlite3Result r;
    // waitForFinished is also false when the program cannot be started. The result then keeps its
    // initial -1 and empty texts.
    if (!p.waitForFinished(30000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

// Runs a test body; an engine error fails the test instead of ending the run.
template <typename Body> void guarded(Body body) {
    // The test macros leave a function by return, so a failed check inside the body ends only the
    // lambda. The tests therefore put their whole work into the body and do nothing after this
    // call. For an engine error the reported place is this helper, and the number and description
    // in the message have to lead to the statement.
    try {
        body();
    } catch (const jet::JetError& e) {
        QTest::qFail(
            qPrintable(QStringLiteral("engine error %1: %2").arg(e.number()).arg(e.description())),
            __FILE__, __LINE__);
    }
}

// The album table's own indexes (not those of its keys), sorted.
QStringList indexesOf(const QString& path, const QString& table) {
    // Opened read-only because the start-up test looks at an album whose bytes must not change
    // between two readings.
    jet::OpenOptions readOnly;
    readOnly.readOnly = true;
    auto db = jet::Database::open(path, readOnly);
    // SQLite stores no SQL text for the indexes it makes itself for primary keys and unique
    // constraints, so the test for NULL leaves only those made by a CREATE INDEX statement. The
    // names come in binary order, capitals before small letters.
    return sqliteprobe::column(
        *db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                            "tbl_name = '%1' AND sql IS NOT NULL ORDER BY name")
                 .arg(table));
}

// The search form as the start-up sees it.
struct QuietSurface final : album::StartupSurface {
    // The start-up needs a form to talk to. These empty bodies let it run without a window, so a
    // test judges it by its outcome, by the dialogs shown and by the state of the file.
    void setCheckDifferenzenVisible(bool) override {}
    void setOkEnabled(bool) override {}
    void showWhileChecking() override {}
    void hideViewer() override {}
    void processPendingEvents() override {}
};

// The main program's database start-up on the album in folder.
album::StartupOutcome runStartup(const QString& folder, int sprache) {
    // The start-up works on connections that its caller owns. They are declared before the
    // start-up object and so outlive it.
    jet::Connection adoCn;
    std::unique_ptr<jet::Recordset> adoRs;
    album::DataControl Adodc1;
    jet::Database* daoDb = nullptr;
    jet::Workspace* workspace = nullptr;
    QuietSurface surface;
    album::VadudState state;
    album::DatabaseStartup startup(folder, sprache, {adoCn, adoRs, Adodc1, daoDb, workspace},
                                   surface, state);
    const album::StartupOutcome outcome = startup.run().outcome;
    // Names the same variables that were handed to the start-up, so that whatever it opened is
    // closed before the function returns. The tests open, compare or change the file right
    // afterwards.
    album::StartupConnections connections{adoCn, adoRs, Adodc1, daoDb, workspace};
    album::closeConnections(connections);
    return outcome;
}

bool removeWriteBits(const QString& path) {
    // The word struct is needed here because a function of the same name hides the type. The mode
    // is read first and only the three write bits are cleared, so 0644 becomes 0444 and the read
    // bits stay.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 &&
           ::chmod(QFile::encodeName(path).constData(),
                   st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

QString toolPath() {
    // VADUD_BIN_DIR has to be defined by the build as a string literal, since it is joined to the
    // program name at compile time.
    return QStringLiteral(VADUD_BIN_DIR "/vadud-newalbum");
}

class SchemaTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Counts up over the whole run, so a test that runs once for each data row gets a fresh folder
    // for each of them: "1", "2" and so on.
    int serial = 0;

    // Gives an empty string when the folder cannot be made.
    QString newFolder() {
        const QString folder = dir.filePath(QString::number(++serial));
        return QDir().mkpath(folder) ? folder : QString();
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so none of them runs without a usable
    // directory.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void tables_data() {
        // The last three columns hold field lists in the form that fieldList() writes. Spellings
        // such as HightPixel are the stored column names and have to match letter for letter.
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("firstMatch");
        QTest::addColumn<QString>("widths");
        QTest::addColumn<QString>("firstStart");
        QTest::addColumn<QString>("hook");
        QTest::addColumn<QString>("albumFields");
        QTest::addColumn<QString>("firstStartFields");
        QTest::addColumn<QString>("hookFields");
        QTest::newRow("German")
            << 0 << "Vadud"
            << "Vadud_ErsterTreffer"
            << "SpaltenBreite"
            << "ErsterStart"
            << "Temp_Haken"
            << "Merker:1|Jahr:4|Situation:10:255|Ort:10:255|Land:10:255|Personen:10:255|"
               "Dateiname:10:255|SWF:10:255|Kommentar:12|DateinameKurz:10:255|DDatum:8|"
               "BreitePixel:4|HoehePixel:4"
            << "ErsterStart:8|DatumBreiteHoehe:8"
            << "Dateiname:10:255|Merker:1";
        QTest::newRow("English")
            << Textkatalog::EnglishOffset << "EVadud"
            << "Vadud_FirstMatch"
            << "ColumnWidth"
            << "FirstStart"
            << "Temp_Hook"
            << "Marker:1|year:4|situation:10:255|location:10:255|country:10:255|people:10:255|"
               "filename:10:255|BWC:10:255|comment:12|FilenameShort:10:255|FileDate:8|"
               "WidthPixel:4|HightPixel:4"
            << "FirstStart:8|DateWidthHeight:8"
            << "filename:10:255|marker:1";
    }

    // The tables with their columns in order and their DAO types, read back
    // as the programs read them; every table empty but the first-start row.
    void tables() {
        guarded([&] {
            QFETCH(int, sprache);
            QFETCH(QString, album);
            QFETCH(QString, firstMatch);
            QFETCH(QString, widths);
            QFETCH(QString, firstStart);
            QFETCH(QString, hook);
            const QString path = newFolder() + QStringLiteral("/vadud.mdb");
            albumdb::createAlbumDatabase(path, sprache);

            auto db = jet::Database::open(path);
            QStringList names;
            for (const jet::TableDef& t : db->tableDefs())
                names << t.name;
            // The engine's order of tables is not part of the check, so both lists are sorted by
            // the same rule before they are compared. An additional table fails the test just as a
            // lacking one does.
            names.sort(Qt::CaseInsensitive);
            QStringList expected{album, firstMatch, widths, firstStart, hook};
            expected.sort(Qt::CaseInsensitive);
            QCOMPARE(names, expected);

            QTEST(fieldList(db->tableDef(album)), "albumFields");
            // The first-match table must have the same columns in the same order as the album
            // table, hence the same expected text.
            QTEST(fieldList(db->tableDef(firstMatch)), "albumFields");
            // The widths table has a single column, which bears the table's own name:
            // "SpaltenBreite" gives "SpaltenBreite:4".
            QCOMPARE(fieldList(db->tableDef(widths)), widths + QStringLiteral(":4"));
            QTEST(fieldList(db->tableDef(firstStart)), "firstStartFields");
            QTEST(fieldList(db->tableDef(hook)), "hookFields");

            const albumdb::AlbumNames n(sprache);
            QCOMPARE(n.table(), album);
            QCOMPARE(n.standardColumns().size(), 13);
            // Strips type and size from the field list, so that "Merker:1|Jahr:4|Situation:10:255"
            // becomes "Merker|Jahr|Situation". This ties the order of standardColumns() to the
            // order in the file, which indexes() relies on when it picks columns by position.
            QCOMPARE(
                n.standardColumns().join(QLatin1Char('|')),
                QString(fieldList(db->tableDef(album))).remove(QRegularExpression(":[0-9:]+")));

            for (const QString& empty : {album, firstMatch, widths, hook}) {
                jet::Recordset rs(*db, empty, jet::RecordsetType::Table);
                // A recordset that stands before the first and behind the last record at once has
                // no records.
                QVERIFY2(rs.isBOF() && rs.isEOF(), qPrintable(empty));
            }
            // Exactly one row is expected, with today's date in its first column; the step behind
            // it must reach the end.
            jet::Recordset start(*db, firstStart, jet::RecordsetType::Table);
            QVERIFY(!start.isEOF());
            QCOMPARE(start.value(0).toDate(), QDate::currentDate());
            start.MoveNext();
            QVERIFY(start.isEOF());
        });
    }

    // Each stored file name once, without regard to case, as the migration
    // and check 3 rely on.
    void scratchTableKey_data() {
        QTest::addColumn<int>("sprache");
        QTest::newRow("German") << 0;
        QTest::newRow("English") << Textkatalog::EnglishOffset;
    }
    void scratchTableKey() {
        guarded([&] {
            QFETCH(int, sprache);
            const albumdb::AlbumNames n(sprache);
            const QString path = newFolder() + QStringLiteral("/vadud.mdb");
            albumdb::createAlbumDatabase(path, sprache);
            // Filled in two steps. The table and column replace %1 and %2 here, which leaves %3 as
            // the lowest marker, so that a later insert.arg(name) puts in the file name. The value
            // stands in double quotes, which the engine takes as a text literal.
            const QString insert = QStringLiteral(R"(INSERT INTO %1 (%2) VALUES ("%3"))")
                                       .arg(n.tempHook(), n.fileName());
            const QString count = QStringLiteral("SELECT Count(*) FROM %1").arg(n.tempHook());

            jet::Connection ado;
            ado.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;").arg(path));
            // The first insert must report one row. Otherwise the refusals that follow would prove
            // nothing about the key.
            QCOMPARE(ado.execute(insert.arg(R"(+:\2004\a.jpg)")), 1);
            // The same name once letter for letter and once in capitals: both must hit the key,
            // which shows that it compares without regard to case.
            for (const char* duplicate : {R"(+:\2004\a.jpg)", R"(+:\2004\A.JPG)"}) {
                try {
                    ado.execute(insert.arg(QString::fromUtf8(duplicate)));
                    // Reached only if the insert did not throw, that is, if the key let the name
                    // in twice.
                    QFAIL(qPrintable(QStringLiteral("duplicate %1 taken").arg(duplicate)));
                } catch (const jet::JetError& e) {
                    QCOMPARE(e.number(), jet::Err::DuplicateKey);
                }
            }
            // DAO's execute passes over the refused row without failing.
            QCOMPARE(ado.database().dialect(), jet::Dialect::Ado);
            ado.close();
            // Opened without options, this connection follows the DAO rules. The same kind of
            // duplicate now gives a count of 0 rows instead of an error, and the table must still
            // hold the one row from before.
            auto dao = jet::Database::open(path);
            QCOMPARE(dao->execute(insert.arg(R"(+:\2004\A.jpg)")), 0);
            jet::Recordset rs(*dao, count, jet::RecordsetType::Snapshot);
            QCOMPARE(rs.value(0).toLongLong(), 1);
        });
    }

    void standardColumn_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("standard");
        // The rows pin down three things: case does not matter, the names of the other language do
        // not count, and the text is compared as it stands, so a trailing blank makes it a
        // different name.
        const int en = Textkatalog::EnglishOffset;
        QTest::newRow("JAHR in a German album") << 0 << "JAHR" << true;
        QTest::newRow("merker in a German album") << 0 << "merker" << true;
        QTest::newRow("HoehePixel in a German album") << 0 << "HoehePixel" << true;
        QTest::newRow("year in a German album") << 0 << "year" << false;
        QTest::newRow("Anlass in a German album") << 0 << "Anlass" << false;
        QTest::newRow("Dateiname with a blank") << 0 << "Dateiname " << false;
        QTest::newRow("year in an English album") << en << "year" << true;
        QTest::newRow("HIGHTPIXEL in an English album") << en << "HIGHTPIXEL" << true;
        // The English album stores the column as HightPixel, so the usual spelling is not a
        // standard column.
        QTest::newRow("HeightPixel in an English album") << en << "HeightPixel" << false;
        QTest::newRow("Jahr in an English album") << en << "Jahr" << false;
    }
    void standardColumn() {
        QFETCH(int, sprache);
        QFETCH(QString, column);
        QTEST(albumdb::AlbumNames(sprache).isStandardColumn(column), "standard");
    }

    void indexes_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QStringList>("indexes");
        // Listed in the order in which indexesOf() returns them. In binary order "SWF" comes
        // before "Situation", because W sorts before i, and "search" comes last, because its small
        // s sorts behind the capitals.
        QTest::newRow("German") << 0 << QStringList{"ix_Vadud_Dateiname", "ix_Vadud_Land",
                                                    "ix_Vadud_Ort",       "ix_Vadud_Personen",
                                                    "ix_Vadud_SWF",       "ix_Vadud_Situation",
                                                    "ix_Vadud_search"};
        QTest::newRow("English") << Textkatalog::EnglishOffset
                                 << QStringList{"ix_EVadud_BWC",      "ix_EVadud_country",
                                                "ix_EVadud_filename", "ix_EVadud_location",
                                                "ix_EVadud_people",   "ix_EVadud_search",
                                                "ix_EVadud_situation"};
    }

    // The album table's indexes: text columns compare as the engine compares
    // text; each criteria list is read from an index of its own, a search
    // sorted by year and file name reads the search index in order, and no
    // search or re-sort walks a list's index.
    void indexes() {
        guarded([&] {
            QFETCH(int, sprache);
            QFETCH(QStringList, indexes);
            const albumdb::AlbumNames n(sprache);
            const QString path = newFolder() + QStringLiteral("/vadud.mdb");
            albumdb::createAlbumDatabase(path, sprache);
            QCOMPARE(indexesOf(path, n.table()), indexes);

            // The ADO dialect is chosen because the search below uses % as its wildcard; under DAO
            // rules the wildcard would be *.
            auto db = jet::Database::open(path, {false, false, jet::Dialect::Ado});
            const jet::TableDef table = db->tableDef(n.table());
            for (const QString& index : indexes) {
                for (const QString& entry :
                     sqliteprobe::column(*db, QStringLiteral("SELECT name || ' ' || coll FROM "
                                                             "pragma_index_xinfo('%1') WHERE key")
                                                  .arg(index))) {
                    const QString column = entry.section(QLatin1Char(' '), 0, 0);
                    const auto field =
                        std::find_if(table.fields.begin(), table.fields.end(),
                                     [&](const jet::FieldDef& f) { return f.name == column; });
                    QVERIFY2(field != table.fields.end(), qPrintable(entry));
                    const bool text =
                        field->type == jet::FieldType::Text || field->type == jet::FieldType::Memo;
                    // A text column indexed with another collation could not serve the engine's
                    // comparisons, and SQLite would pass over the index without an error. Columns
                    // that are not text, such as the year in the search index, keep SQLite's
                    // default BINARY.
                    QCOMPARE(entry.section(QLatin1Char(' '), 1), text ? "jet_text" : "BINARY");
                }
            }

            const QString search = QStringLiteral("ix_%1_search").arg(n.table());
            using L = album::CriteriaList;
            for (const L list : {L::Jahr, L::Situation, L::Ort, L::Land, L::SWF, L::Personen}) {
                // The column is cut out of the statement itself: what follows the first dot, up to
                // the next blank. With "Vadud.Ort " in the statement this gives "Ort" and the
                // index name ix_Vadud_Ort.
                const QString statement = album::criteriaStatement(list, n);
                const QString column =
                    statement.section(QLatin1Char('.'), 1, 1).section(u' ', 0, 0);
                // The year has no index of its own. Its list is read from the search index.
                const QString index =
                    list == L::Jahr ? search : QStringLiteral("ix_%1_%2").arg(n.table(), column);
                // COVERING means that SQLite answers from the index alone and never touches the
                // table's rows. The whole plan is compared, so an added sorting step would fail
                // here too.
                QCOMPARE(sqliteprobe::jetPlan(*db, statement),
                         QStringLiteral("SCAN %1 USING COVERING INDEX %2").arg(n.table(), index));
            }

            // The maintenance's look for files without a record: each name
            // looked up through the file name's index, not a scan per name or
            // an index built for the statement.
            const QString hook = n.tempHook();
            const QString name = n.fileName();
            // The left join keeps every name of the scratch table, and the test for Null then
            // leaves those that found no album record.
            const QString missing =
                QStringLiteral("SELECT * FROM %1 LEFT JOIN %2 ON %1.%3 = %2.%3 WHERE (((%2.%3) "
                               "Is Null));")
                    .arg(hook, n.table(), name);
            const QString lookup = sqliteprobe::jetPlan(*db, missing);
            // AUTOMATIC is SQLite's word in a plan for an index built only for the running
            // statement. The plan must name the file name's index and must not contain that word.
            QVERIFY2(lookup.contains(QStringLiteral("INDEX ix_%1_%2").arg(n.table(), name)) &&
                         !lookup.contains(QLatin1String("AUTOMATIC")),
                     qPrintable(lookup));

            // Positions in the standard order that tables() checks: 1 is Jahr or year, 5 is
            // Personen or people.
            const QString year = n.standardColumns().at(1);
            const QString persons = n.standardColumns().at(5);
            const QString order = QStringLiteral(" ORDER BY %1,%2 ASC").arg(year, n.fileName());
            // One search by year alone and one that also looks inside the persons. The pattern
            // begins with a wildcard, so no index can narrow it down, and yet the plan must stay
            // on the search index.
            for (const QString& where :
                 {QStringLiteral(" where %1 >= 0").arg(year),
                  QStringLiteral(" where %1 >= 0 And  %2 Like \"%INA%\"").arg(year, persons)}) {
                const QString statement =
                    QStringLiteral("Select * from ") + n.table() + u' ' + where + order;
                const QString plan = sqliteprobe::jetPlan(*db, statement);
                // TEMP B-TREE is how SQLite's plan reports a separate sort. Without it the rows
                // come out of the index already in the order of year and file name.
                QVERIFY2(plan.contains(QLatin1String("COVERING INDEX ") + search) &&
                             !plan.contains(QLatin1String("TEMP B-TREE")),
                         qPrintable(statement + QLatin1String(": ") + plan));
            }
            for (const QString& column : n.standardColumns()) {
                // A re-sort by each standard column in turn, in descending order and with the year
                // condition kept.
                const QString resort = QStringLiteral("Select * from %1  where %2 >= 0 ORDER BY "
                                                      "[%3] DESC;")
                                           .arg(n.table(), year, column);
                const QString plan = sqliteprobe::jetPlan(*db, resort);
                // The file name's own index serves a sort by it.
                const QString byName = QStringLiteral("ix_%1_%2").arg(n.table(), n.fileName());
                // Only the search index and the file name's index may show up in the plan. An
                // index that serves a criteria list must not be picked, whichever column the sort
                // uses.
                for (const QString& index : indexes)
                    QVERIFY2(index == search || index == byName || !plan.contains(index),
                             qPrintable(resort + QLatin1String(": ") + plan));
            }
        });
    }

    // A table rebuilt by make-table (the migration, the language conversion)
    // has lost its indexes: the start-up of a writable album gives them back,
    // with the statistics SQLite chooses by; a read-only album stays as it is.
    void startupRestoresIndexes() {
        guarded([&] {
            const QString folder = newFolder();
            const QString path = folder + QStringLiteral("/vadud.mdb");
            albumdb::createAlbumDatabase(path, 0);
            // Kept as the measure for the end of the test: the start-up must bring back just these
            // names.
            const QStringList created = indexesOf(path, QStringLiteral("Vadud"));
            QCOMPARE(created.size(), 7);
            const QString stored = QStringLiteral("+:\\2004\\a.jpg");
            {
                auto db = jet::Database::open(path);
                db->execute(QStringLiteral("INSERT INTO Vadud (Jahr, Ort, Dateiname, "
                                           "DateinameKurz) VALUES (2004, \"Rom\", \"%1\", "
                                           "\"a.jpg\")")
                                .arg(stored));
                // Copies the table out, drops it, copies it back and drops the copy. SELECT INTO
                // carries over columns and rows but no indexes. The surrounding block closes the
                // database before the file is looked at again.
                for (const char* rebuild :
                     {"SELECT * INTO NeuVadud FROM Vadud", "DROP TABLE Vadud",
                      "SELECT * INTO Vadud FROM NeuVadud", "DROP TABLE NeuVadud"})
                    db->execute(QString::fromLatin1(rebuild));
            }
            // The stored name is relative to the album, so nativePath() turns it into a real path
            // below the folder. An empty file is put there, and the only record has its picture
            // when the start-up runs.
            const QString picture = platform::files::nativePath(stored, folder);
            QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            // Makes sure that the indexes are really gone; otherwise finding them at the end would
            // say nothing about the start-up.
            QCOMPARE(indexesOf(path, QStringLiteral("Vadud")), QStringList());

            // Read-only: not a byte changes.
            QVERIFY(removeWriteBits(path));
            const QByteArray before = readAll(path);
            {
                ScriptedDialogs dialogs;
                // The answer has to be queued before the start-up asks. Exactly one dialog is
                // expected in this run.
                dialogs.answer(platform::Answer::Yes); // go on read-only
                QCOMPARE(runStartup(folder, 0), album::StartupOutcome::Ready);
                QCOMPARE(dialogs.shown().size(), 1);
            }
            QCOMPARE(indexesOf(path, QStringLiteral("Vadud")), QStringList());
            QVERIFY(readAll(path) == before);

            // Gives back the owner's write permission only, which is enough for the second run to
            // treat the album as writable and to ask nothing.
            QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner));
            {
                ScriptedDialogs dialogs;
                QCOMPARE(runStartup(folder, 0), album::StartupOutcome::Ready);
                QCOMPARE(dialogs.shown().size(), 0);
            }
            QCOMPARE(indexesOf(path, QStringLiteral("Vadud")), created);
            auto db = jet::Database::open(path);
            // SQLite writes a row for an index into sqlite_stat1 when the statistics are gathered,
            // so a count of 2 shows that both named indexes were restored and then analysed.
            QCOMPARE(sqliteprobe::column(
                         *db, QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = "
                                             "'Vadud' AND idx IN ('ix_Vadud_search', "
                                             "'ix_Vadud_Ort')")),
                     QStringList{QStringLiteral("2")});
        });
    }

    // The start-up gathers the statistics of an album whose records more
    // than doubled since they were gathered (or that had none), by the
    // records it counts beside the criteria lists, and leaves them otherwise.
    void startupRefreshesStatisticsByItsCount() {
        guarded([&] {
            const QString folder = newFolder();
            const QString path = folder + QStringLiteral("/vadud.mdb");
            albumdb::createAlbumDatabase(path, 0);
            // Runs on across the calls of addRecords(), so the file names stay distinct: b000 to
            // b002 first, then b003 to b005, then b006.
            int next = 0;
            auto addRecords = [&](int n) {
                // Opened and closed within each call, so the start-up that follows finds the
                // records in the file and no other connection on it.
                auto db = jet::Database::open(path);
                for (int i = 0; i < n; ++i, ++next)
                    db->execute(QStringLiteral("INSERT INTO Vadud (Jahr, Dateiname, "
                                               "DateinameKurz) VALUES (2004, "
                                               "\"+:\\2004\\b%1.jpg\", \"b%1.jpg\")")
                                    .arg(next, 3, 10, QLatin1Char('0')));
            };
            auto rowsOfStatistics = [&] {
                auto db = jet::Database::open(path);
                // The stat text begins with the number of rows SQLite counted in the index, so its
                // first word tells how large the album was when the statistics were last gathered.
                // With no row the result is an empty string.
                return sqliteprobe::column(*db, QStringLiteral("SELECT stat FROM sqlite_stat1 "
                                                               "WHERE idx = 'ix_Vadud_search'"))
                    .value(0)
                    .section(QLatin1Char(' '), 0, 0);
            };
            auto start = [&] {
                ScriptedDialogs dialogs;
                QCOMPARE(runStartup(folder, 0), album::StartupOutcome::Ready);
                QCOMPARE(dialogs.shown().size(), 0);
            };
            // Only the first record gets a file on disk. The later records have none, and the
            // start-up must still finish without a dialog.
            const QString picture =
                platform::files::nativePath(QStringLiteral("+:\\2004\\b000.jpg"), folder);
            QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();

            addRecords(3); // an album made empty has no statistics yet
            start();
            QCOMPARE(rowsOfStatistics(), QStringLiteral("3"));
            // Six records against statistics for three is exactly double, so they must be left
            // alone and still say 3.
            addRecords(3); // doubled, not more
            start();
            QCOMPARE(rowsOfStatistics(), QStringLiteral("3"));
            // Seven is more than twice three, so this start gathers them anew and the number
            // becomes 7.
            addRecords(1);
            start();
            QCOMPARE(rowsOfStatistics(), QStringLiteral("7"));
        });
    }

    // An album is never made over an existing file.
    void refusesExistingFile() {
        const QString path = newFolder() + QStringLiteral("/vadud.mdb");
        {
            // The inner block closes the file, so its text is on disk before the album is to be
            // made at the same path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("an album the user keeps");
        }
        try {
            albumdb::createAlbumDatabase(path, 0);
            QFAIL("an existing vadud.mdb was overwritten");
        } catch (const jet::JetError&) {
        }
        QCOMPARE(readAll(path), QByteArray("an album the user keeps"));
    }

    void tool_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("tables");
        // The expected names stand in SQLite's binary order, in which "Vadud" comes before
        // "Vadud_ErsterTreffer" as its shorter beginning.
        QTest::newRow("German") << QStringList() << "Vadud"
                                << "ErsterStart|SpaltenBreite|Temp_Haken|Vadud|Vadud_ErsterTreffer";
        QTest::newRow("English") << QStringList{"--english"} << "EVadud"
                                 << "ColumnWidth|EVadud|FirstStart|Temp_Hook|Vadud_FirstMatch";
    }

    // The tool makes an album that SQLite's own program reads, without the
    // engine's functions: the album stays readable by standard tools.
    void tool() {
        QFETCH(QStringList, options);
        QFETCH(QString, album);
        const QString folder = newFolder();
        QProcess p;
        // The options come first and the folder last. Without an option the tool makes a German
        // album.
        p.start(toolPath(), QStringList(options) << folder);
        QVERIFY2(p.waitForFinished(30000), qPrintable(p.errorString()));
        QCOMPARE(p.exitCode(), 0);
        const QString path = folder + QStringLiteral("/vadud.mdb");
        QVERIFY(QFile::exists(path));

        Sqlite3Result r = sqlite3(path, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                        "ORDER BY name;");
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QTEST(r.out.split(QLatin1Char('\n')).join(QLatin1Char('|')), "tables");

        r = sqlite3(path, QStringLiteral("SELECT count(*) FROM %1;").arg(album));
        // The error output must be empty as well, since a message there need not change the exit
        // code.
        QVERIFY2(r.exitCode == 0 && r.err.isEmpty(), qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("0"));

        const QString firstStart = options.isEmpty() ? "ErsterStart" : "FirstStart";
        // Table and column share one name, so the single argument fills both places.
        r = sqlite3(path, QStringLiteral("SELECT %1 FROM %1;").arg(firstStart));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The date must be stored as plain ISO text such as 2004-03-01, without a time, so that a
        // program without the engine can read it.
        QCOMPARE(r.out, QDate::currentDate().toString(Qt::ISODate));

        // The list window can store its widths only over existing rows.
        const QString widths = options.isEmpty() ? "SpaltenBreite" : "ColumnWidth";
        r = sqlite3(path, QStringLiteral("SELECT count(*) FROM %1 WHERE %1 > 0;").arg(widths));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // One row for each of the 13 standard columns, each with a width above zero.
        // createAlbumDatabase() alone leaves this table empty, as tables() checks, so the rows
        // come from the tool.
        QCOMPARE(r.out, QStringLiteral("13"));
    }

    void toolRefusesExistingAlbum() {
        const QString folder = newFolder();
        const QString path = folder + QStringLiteral("/vadud.mdb");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("an album the user keeps");
        }
        QProcess p;
        p.start(toolPath(), {folder});
        QVERIFY(p.waitForFinished(30000));
        // After a crash the exit code means nothing, so a normal end is checked before the code
        // is.
        QVERIFY(p.exitStatus() == QProcess::NormalExit);
        QVERIFY(p.exitCode() != 0);
        QCOMPARE(readAll(path), QByteArray("an album the user keeps"));
    }
};

} // namespace

// QTEST_MAIN sets up a full application object, where the search criteria's test gets by with a
// guiless one.
QTEST_MAIN(SchemaTest)
#include "tst_schema.moc"
