// The export's walks without their window: the fill of the export database,
// the copy of the files and the date filter.
#include "exchangefixture.h"
#include "scripteddialogs.h"

#include "album/vadudstate.h"
#include "albumdb/albumschema.h"
#include "exchange/dateienkopieren.h"
#include "exchange/exportausfuehrung.h"
#include "exchange/exportdatenbank.h"
#include "exchange/exportquelle.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "jet/sqlfunctions.h"
#include "jet/sqlitehandles.h"
#include "settings/module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace exchange;
using exchangefixture::datensatz;
using platform::Answer;

namespace {

// The fixed order by stored name lets the tests say which record is the nth: 2004/a.jpg, stored as
// +:\2004\a.jpg, comes before 2004/b.jpg, so counts, stops and record numbers in messages can be
// predicted.
const QString kAlles = QStringLiteral("SELECT * FROM Vadud ORDER BY Dateiname");

// Tests use this path to read the fill's output and also to take the database away: renamed and
// linked, or deleted before the fill starts.
QString exportDb(const QString& folder) {
    return albumdb::exportDatenbankPfad(folder);
}

// Values as SQLite holds them, past the engine's conversions: odd stored
// forms that other programs may have left in an album.
void roh(const QString& file, const char* sql) {
    // Opened for writing without SQLITE_OPEN_CREATE: a wrong path fails here instead of leaving a
    // new, empty database behind.
    jet::SqliteConnection db(file, SQLITE_OPEN_READWRITE);
    jet::registerJetFunctions(db.get(), jet::Dialect::Dao);
    db.run(sql);
}

// Every row of the export table as SQLite holds it (storage class and
// value of every column), in the order the rows were written.
QStringList exportTabelle(const QString& folder) {
    jet::SqliteConnection db(exportDb(folder), SQLITE_OPEN_READONLY);
    jet::Statement s(db.get(), QStringLiteral("SELECT * FROM Vadud ORDER BY rowid"));
    QStringList zeilen;
    while (s.step()) {
        QStringList werte;
        // sqlite3_column_type gives 1 to 5 (integer, float, text, blob, null), so entry 0 of the
        // names is a filler. The prefix keeps values apart that read alike as text: an empty text
        // gives "text:", a Null gives "null:".
        for (int i = 0; i < s.columnCount(); ++i) {
            static const char* const arten[] = {"", "integer", "real", "text", "blob", "null"};
            werte << QString::fromLatin1(arten[sqlite3_column_type(s.get(), i)]) +
                         QLatin1Char(':') + s.text(i);
        }
        zeilen << werte.join(QLatin1Char('|'));
    }
    return zeilen;
}

// What the fill asked the engine to run, counted by kind.
struct Anweisungen {
    // The kind is told by the statement's text: one that begins with INSERT counts here if it
    // contains SELECT between blanks, otherwise it counts as a single row.
    int mengen = 0; // INSERT ... SELECT: a batch of rows
    int zeilen = 0; // INSERT ... VALUES: one row
    // The failure hook serves as a listener: it sees the SQL and returns false, so no statement is
    // made to fail. The lambda holds this object's address, so the object has to stay where it was
    // built while the hook is set.
    Anweisungen() {
        jet::setFailureInjector([this](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT")))
                ++(sql.contains(QLatin1String(" SELECT ")) ? mengen : zeilen);
            return false;
        });
    }
    // Takes the hook out before the counters it writes to are gone. Counting therefore covers
    // exactly the object's scope, and a test reads the counters inside it.
    ~Anweisungen() { jet::setFailureInjector({}); }
};

} // namespace

// QTest calls init() before and cleanup() after each test slot, and for a data-driven slot around
// each of its rows, so albums and targets do not carry over. The list of user-defined fields is
// global state outside this object; auftrag() copies it into the order at the moment of the call,
// so a test sets the list first.
class ExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    // The album folder and the copy's target, side by side in the temporary folder. A path that
    // climbs one level out of either still ends inside the temporary folder.
    QString app, ziel;

    // Builds the order from the current global field list and leaves the date filter at its
    // default, which lets files through whatever their date. A test that wants the filter sets it
    // on the returned value.
    ExportAuftrag auftrag(bool markiert = false) {
        ExportAuftrag a;
        a.appPath = app;
        a.sprache = 0;
        a.nutzerdefinierteFelder = album::vadud().ND.ListNutzerdefinierteFelder;
        a.markiert = markiert;
        return a;
    }

private Q_SLOTS:
    // The temporary folder has to exist before the two paths are formed from it. The target is
    // created here, empty, so a test that lists it after a refused copy gets an empty list rather
    // than a missing folder.
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        app = tmp->filePath(QStringLiteral("album"));
        ziel = tmp->filePath(QStringLiteral("ziel"));
        QDir().mkpath(ziel);
        viewerfixture::resetRun(app, 0);
    }
    // Deletes the folder with its content. The recordsets and databases are locals of the test
    // slots, so they are closed by the time this runs.
    void cleanup() { tmp.reset(); }

    // The rows sit on both edges of the one-day range: 2004-03-05 00:00:00 and 2004-03-06 00:00:00
    // pass, one second before the first or after the second does not.
    void dateFilterBounds_data() {
        QTest::addColumn<QDateTime>("geaendert");
        QTest::addColumn<bool>("durch");
        const QDate tag(2004, 3, 5);
        QTest::newRow("start of the day") << QDateTime(tag, QTime(0, 0)) << true;
        QTest::newRow("a second before") << QDateTime(tag, QTime(0, 0)).addSecs(-1) << false;
        QTest::newRow("during the day") << QDateTime(tag, QTime(13, 7)) << true;
        QTest::newRow("midnight of the next day") << QDateTime(tag.addDays(1), QTime(0, 0)) << true;
        QTest::newRow("a second later")
            << QDateTime(tag.addDays(1), QTime(0, 0)).addSecs(1) << false;
    }
    // Equal bounds take the whole day and the midnight that ends it.
    void dateFilterBounds() {
        QFETCH(QDateTime, geaendert);
        QFETCH(bool, durch);
        // The first member switches the filter on, the two dates are its first and last day.
        const DatumsFilter filter{true, QDate(2004, 3, 5), QDate(2004, 3, 5)};
        QCOMPARE(filter.lässtDurch(geaendert), durch);
        // A file without a known change time cannot pass an active filter, while the default
        // filter does not look at the time and lets it through.
        QVERIFY(!filter.lässtDurch(std::nullopt));
        QVERIFY(DatumsFilter{}.lässtDurch(std::nullopt));
    }

    // The result's files land in the target with their folders; the total
    // counts the bytes; the result set ends after its last record.
    void resultCopyRecreatesTheTree() {
        // Four records, of which the query leaves out the one from 2006. The three that remain
        // have files of 1000 bytes each, which gives the expected total of 3000.
        exchangefixture::album(app, {datensatz("2004/a.jpg"), datensatz("2004/Urlaub/Tag 1/b.jpg"),
                                     datensatz("2005/c.avi", 2005), datensatz("2006/d.jpg", 2006)});
        // A file of 3 bytes already stands where a copy will go. The size of 1000 checked later
        // shows that the copy took its place.
        exchangefixture::datei(ziel, QStringLiteral("2004/a.jpg"), 3); // replaced
        exchangefixture::Ergebnis ergebnis(app,
                                           QStringLiteral("SELECT * FROM Vadud WHERE Jahr < 2006 "
                                                          "ORDER BY Dateiname"));
        ExportQuelle quelle(ergebnis.rs.get());
        QStringList fortschritt;
        // Starts at a value no total can have, so a callback that was never made would show in the
        // comparison with 3000.
        qint64 menge = -1;
        Fortschritt f;
        f.arbeitsfortschritt = [&](const QString& t) { fortschritt << t; };
        f.datenmenge = [&](qint64 m) { menge = m; };
        ScriptedDialogs dialogs;
        const Ergebnis e = dateienKopieren(quelle, ziel, auftrag(), f);
        QCOMPARE(e.ausgang, Ausgang::Fertig);
        QCOMPARE(e.geschrieben, 3L);
        // The listing compares by character code, so the capital U of Urlaub comes before the
        // small a of a.jpg.
        QCOMPARE(exchangefixture::dateien(ziel),
                 (QStringList{"2004/Urlaub/Tag 1/b.jpg", "2004/a.jpg", "2005/c.avi"}));
        QFile kopie(QDir(ziel).filePath(QStringLiteral("2004/a.jpg")));
        QVERIFY(kopie.open(QIODevice::ReadOnly));
        QCOMPARE(kopie.size(), qint64(1000));
        QCOMPARE(menge, qint64(3000));
        QCOMPARE(e.datenmenge, qint64(3000));
        // The progress number runs one past the last record: after three records it stands at 4,
        // in step with the result set being at its end.
        QCOMPARE(fortschritt.last(), QStringLiteral("DatensatzNr.4"));
        QVERIFY(ergebnis.rs->isEOF());
        // A total of zero gives no text at all; other amounts are written with the locale's digit
        // grouping.
        QCOMPARE(datenmengeText(0), QString());
        QCOMPARE(datenmengeText(1234567), QLocale().toString(qint64(1234567)));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Names from the records are outside input: each bad one is reported by
    // name and skipped, and nothing lands outside the target folder.
    void badStoredNamesAreReportedAndSkipped() {
        QList<exchangefixture::Zeile> rows{datensatz("2004/a.jpg")};
        // Three ways to leave the album: a drive of its own instead of the "+:" that stands for
        // the album folder, a direct step up, and a path that goes down one folder and up two,
        // which looks harmless at its start but ends one level above.
        for (const char* name : {"X:\\a.jpg", "+:\\..\\a.jpg", "+:\\2004\\..\\..\\a.jpg"}) {
            exchangefixture::Zeile z = datensatz("2004/x.jpg");
            // The helper derives the stored name from a relative path, so the bad name is put in
            // afterwards to reach the album unchanged.
            z.Dateiname = QString::fromLatin1(name);
            rows << z;
        }
        exchangefixture::album(app, rows);
        // A real a.jpg lies beside the album, just where the two climbing names lead. They must be
        // refused because of the name: the file they point to does exist.
        exchangefixture::datei(tmp->path(), QStringLiteral("a.jpg"));
        exchangefixture::Ergebnis ergebnis(app, kAlles);
        ExportQuelle quelle(ergebnis.rs.get());
        ScriptedDialogs dialogs;
        // One answer for each bad name; the good record asks nothing.
        dialogs.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
        const Ergebnis e = dateienKopieren(quelle, ziel, auftrag(), {});
        QCOMPARE(e.ausgang, Ausgang::Fertig);
        QCOMPARE(e.geschrieben, 1L);
        QCOMPARE(e.uebersprungen, 3L);
        QCOMPARE(dialogs.shown().size(), 3);
        const QStringList texte = dialogs.texts();
        for (const char* name : {"X:\\a.jpg", "+:\\..\\a.jpg", "+:\\2004\\..\\..\\a.jpg"})
            QVERIFY2(texte.filter(QString::fromLatin1(name), Qt::CaseSensitive).size() == 1, name);
        QVERIFY(texte.first().contains(settings::text(2032)));
        QCOMPARE(exchangefixture::dateien(ziel), QStringList{"2004/a.jpg"});
        QCOMPARE(exchangefixture::dateien(tmp->path()).filter(QStringLiteral("ziel")).size(), 1);
        QVERIFY(!dialogs.ended());
    }

    // A missing file: its message, then skip (the walk goes on) or stop.
    void aMissingFileIsSkippedOrStopsTheCopy_data() {
        // The enum values travel as int, a type QTest can store and print without any
        // registration; the test casts them back.
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("ausgang");
        QTest::addColumn<QStringList>("kopiert");
        QTest::newRow("skip") << int(Answer::Ok) << int(Ausgang::Fertig)
                              << QStringList{"2004/a.jpg", "2004/c.jpg"};
        QTest::newRow("stop") << int(Answer::Cancel) << int(Ausgang::Gestoppt)
                              << QStringList{"2004/a.jpg"};
    }
    void aMissingFileIsSkippedOrStopsTheCopy() {
        QFETCH(int, antwort);
        QFETCH(int, ausgang);
        QFETCH(QStringList, kopiert);
        exchangefixture::album(
            app, {datensatz("2004/a.jpg"), datensatz("2004/b.jpg"), datensatz("2004/c.jpg")});
        // The file goes after the album was built, so its record stays and the copy meets a name
        // that is valid but has nothing behind it.
        QFile::remove(QDir(app).filePath(QStringLiteral("2004/b.jpg")));
        exchangefixture::Ergebnis ergebnis(app, kAlles);
        ExportQuelle quelle(ergebnis.rs.get());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer(antwort));
        const Ergebnis e = dateienKopieren(quelle, ziel, auftrag(), {});
        QCOMPARE(int(e.ausgang), ausgang);
        // The good record before the gap is copied in both cases. Only with skip does the walk
        // reach c.jpg.
        QCOMPARE(exchangefixture::dateien(ziel), kopiert);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(dialogs.texts().first().contains(settings::text(2245)));
        QVERIFY(dialogs.texts().first().contains(QStringLiteral("b.jpg")));
        QVERIFY(!dialogs.ended());
    }

    // The copies run ahead of the record in turn: a failure deep into a run
    // is still asked for at its own record, a stop there keeps exactly the
    // copies of the records before it, and a file in the target that a
    // later record would replace keeps its content until that record's turn.
    void aFailureDeepInARunIsAskedForAtItsRecord_data() {
        // There are 60 records numbered from 0, and number 20 has no file. Skip copies the other
        // 59; stop keeps 0 to 19, which are 20 files.
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("ausgang");
        QTest::addColumn<int>("kopiert");
        QTest::newRow("skip") << int(Answer::Ok) << int(Ausgang::Fertig) << 59;
        QTest::newRow("stop") << int(Answer::Cancel) << int(Ausgang::Gestoppt) << 20;
    }
    void aFailureDeepInARunIsAskedForAtItsRecord() {
        QFETCH(int, antwort);
        QFETCH(int, ausgang);
        QFETCH(int, kopiert);
        // Three digits with leading zeros make the order by text equal to the order by number.
        // Without them 10 would sort before 2, and record 20 would not be the twenty-first in
        // turn.
        const auto name = [](int i) {
            return QStringLiteral("2004/%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        };
        QList<exchangefixture::Zeile> rows;
        for (int i = 0; i < 60; ++i)
            rows << datensatz(name(i));
        exchangefixture::album(app, rows);
        QVERIFY(QFile::remove(QDir(app).filePath(name(20))));
        // Stands in the target before the copy, at a record well after the failing one. Its 3
        // bytes tell it from a copy of 1000.
        exchangefixture::datei(ziel, name(45), 3);
        exchangefixture::Ergebnis ergebnis(app, kAlles);
        ExportQuelle quelle(ergebnis.rs.get());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer(antwort));
        const Ergebnis e = dateienKopieren(quelle, ziel, auftrag(), {});
        QCOMPARE(int(e.ausgang), ausgang);
        QCOMPARE(e.geschrieben, long(kopiert));
        QCOMPARE(dialogs.shown().size(), 1);
        // Messages show paths with the platform's separators, so the expected name is converted
        // before the search.
        QVERIFY(dialogs.texts().first().contains(QDir::toNativeSeparators(name(20))));
        QStringList erwartet;
        for (int i = 0; i < 60; ++i)
            if (i != 20 && (e.ausgang == Ausgang::Fertig || i < 20 || i == 45))
                erwartet << name(i);
        QCOMPARE(exchangefixture::dateien(ziel), erwartet);
        // With 59 copies the turn of record 45 came and the file has 1000 bytes; with 20 it did
        // not and the file still has its 3.
        QCOMPARE(QFileInfo(QDir(ziel).filePath(name(45))).size(), kopiert > 45 ? 1000 : 3);
        // The byte total follows the records whose turn came, 59000 or 20000. Copies made ahead
        // and dropped at the stop must not be in it.
        QCOMPARE(e.datenmenge, qint64(kopiert) * 1000);
    }

    // With the filter on, files outside the range are left out but counted.
    void theDateFilterLooksAtTheFilesOnDisk() {
        // The records carry a DDatum in 2004, far outside the filter set below. Any file that
        // passes does so by its change time on disk, not by the date in the album.
        exchangefixture::album(
            app, {datensatz("2004/a.jpg"), datensatz("2004/b.jpg"), datensatz("2004/c.jpg")});
        const QDate tag(2010, 6, 1);
        // The three files lie on the range's lower edge, one second past its upper edge, and
        // exactly on the upper edge, so a.jpg and c.jpg pass and b.jpg does not.
        exchangefixture::geaendert(QDir(app).filePath("2004/a.jpg"), QDateTime(tag, QTime(0, 0)));
        exchangefixture::geaendert(QDir(app).filePath("2004/b.jpg"),
                                   QDateTime(tag.addDays(1), QTime(0, 0)).addSecs(1));
        exchangefixture::geaendert(QDir(app).filePath("2004/c.jpg"),
                                   QDateTime(tag.addDays(1), QTime(0, 0)));
        ExportAuftrag a = auftrag();
        a.filter = {true, tag, tag};
        {
            exchangefixture::Ergebnis ergebnis(app, kAlles);
            ExportQuelle quelle(ergebnis.rs.get());
            QStringList fortschritt;
            Fortschritt f;
            f.arbeitsfortschritt = [&](const QString& t) { fortschritt << t; };
            const Ergebnis e = dateienKopieren(quelle, ziel, a, f);
            QCOMPARE(e.geschrieben, 2L);
            // The number still reaches 4 with two files written: b.jpg was left out, but its
            // record was counted.
            QCOMPARE(fortschritt.last(), QStringLiteral("DatensatzNr.4"));
            QCOMPARE(exchangefixture::dateien(ziel), (QStringList{"2004/a.jpg", "2004/c.jpg"}));
        }
        // The first walk left its result at the end, so the fill gets a newly opened one. It has
        // to apply the same filter and arrive at the same two records.
        exchangefixture::Ergebnis ergebnis(app, kAlles);
        ExportQuelle quelle(ergebnis.rs.get());
        QCOMPARE(exportdatenbankFüllen(quelle, a, {}).geschrieben, 2L);
        QCOMPARE(exchangefixture::spalte(exportDb(app),
                                         QStringLiteral("SELECT Dateiname FROM Vadud ORDER BY "
                                                        "Dateiname")),
                 (QVariantList{"+:\\2004\\a.jpg", "+:\\2004\\c.jpg"}));
    }

    // The marked records of the whole album, not the result's; the workspace
    // on the album closes with the walk.
    void markedRecordsComeFromTheWholeAlbum() {
        // Marked are a.jpg and o'clock.jpg, while the result opened below holds the two records of
        // 2004. Both sets have two members, so the count alone proves nothing and the names are
        // compared. The apostrophe would break SQL text that quotes the name carelessly.
        exchangefixture::album(app, {datensatz("2004/a.jpg", 2004, true),
                                     datensatz("2004/b.jpg", 2004, false),
                                     datensatz("2007/o'clock.jpg", 2007, true)});
        exchangefixture::Ergebnis ergebnis(app,
                                           QStringLiteral("SELECT * FROM Vadud WHERE Jahr = 2004"));
        {
            // The source is used for one walk and destroyed at the end of the block, which closes
            // what it opened on the album. The copy below gets a new one that starts at the first
            // marked record again.
            auto quelle = ExportQuelle::markierte(auftrag(true));
            QCOMPARE(exportdatenbankFüllen(*quelle, auftrag(true), {}).geschrieben, 2L);
        }
        {
            auto quelle = ExportQuelle::markierte(auftrag(true));
            QCOMPARE(dateienKopieren(*quelle, ziel, auftrag(true), {}).geschrieben, 2L);
        }
        QCOMPARE(exchangefixture::spalte(exportDb(app),
                                         QStringLiteral("SELECT Dateiname FROM Vadud ORDER BY "
                                                        "Dateiname")),
                 (QVariantList{"+:\\2004\\a.jpg", "+:\\2007\\o'clock.jpg"}));
        QCOMPARE(exchangefixture::dateien(ziel), (QStringList{"2004/a.jpg", "2007/o'clock.jpg"}));
        QVERIFY(!ergebnis.rs->isEOF()); // the result was not walked
        // Nothing of the export holds the album: it can be compacted.
        ergebnis.rs.reset();
        // The database goes after the recordset that reads from it. With both gone, the test
        // itself no longer has the album open.
        ergebnis.db.reset();
        // The check is that this call returns: an exception thrown from it would fail the test.
        jet::compactDatabase(albumfiles::albumFile(app), tmp->filePath(QStringLiteral("c.mdb")));
    }

    // The album has a record but none is marked. An empty source is not an error: the walk ends as
    // finished, with a message to tell the user why nothing was copied.
    void noMarkedRecordSaysSo() {
        exchangefixture::album(app, {datensatz("2004/a.jpg")});
        auto quelle = ExportQuelle::markierte(auftrag(true));
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        const Ergebnis e = dateienKopieren(*quelle, ziel, auftrag(true), {});
        QCOMPARE(e.ausgang, Ausgang::Fertig);
        QCOMPARE(dialogs.texts(), QStringList{settings::text(3061)});
    }

    // Old rows go; every column is copied, an empty text becomes Null
    // except in the year and the stored name; the marker keeps its default.
    void theFillCopiesTheColumnsWithTheEmptyTextRule() {
        // Has to precede auftrag(), which copies the list; otherwise the fill would not know the
        // column Anlass.
        album::vadud().ND.ListNutzerdefinierteFelder = {QStringLiteral("Anlass")};
        exchangefixture::Zeile voll = datensatz("2004/a.jpg", 2004, true);
        voll.extra = {QStringLiteral("Reise")};
        exchangefixture::Zeile leer = datensatz("2004/b.jpg");
        // A null string here and empty texts in the next lines: the fill must turn both forms into
        // Null.
        leer.Situation = QString();
        leer.Ort = QStringLiteral("");
        leer.Kommentar = QStringLiteral("");
        leer.extra = {QStringLiteral("")};
        exchangefixture::album(app, {voll, leer}, {QStringLiteral("Anlass")});
        // This row takes a detour: it is added to the album, the export database is made from that
        // state, then the row is deleted from the album. It ends up in the export database alone,
        // so finding two records after the fill proves that old rows were cleared.
        viewerfixture::addRows(app, 0, {datensatz("2099/alt.jpg", 2099)});
        exchangefixture::exportDatenbankMachen(app); // holds an old row now
        viewerfixture::execute(app, QStringLiteral("DELETE FROM Vadud WHERE Jahr = 2099"));

        exchangefixture::Ergebnis ergebnis(app, kAlles);
        ExportQuelle quelle(ergebnis.rs.get());
        QCOMPARE(exportdatenbankFüllen(quelle, auftrag(), {}).ausgang, Ausgang::Fertig);
        auto db = jet::Database::open(exportDb(app));
        jet::Recordset rs(*db, kAlles, jet::RecordsetType::Snapshot);
        // As in DAO, RecordCount is dependable only once the last record has been visited, so the
        // walk goes to the end and back before the values are read.
        rs.MoveLast();
        QCOMPARE(rs.RecordCount(), 2L);
        rs.MoveFirst();
        // The first record is marked in the album, yet the marker arrives as 0: it is not among
        // the copied columns.
        QCOMPARE(rs.value(QStringLiteral("Merker")).toLongLong(), 0LL);
        QCOMPARE(rs.value(QStringLiteral("Anlass")).toString(), QStringLiteral("Reise"));
        QCOMPARE(rs.value(QStringLiteral("Kommentar")).toString(), voll.Kommentar.toString());
        QCOMPARE(rs.value(QStringLiteral("DDatum")).toDate(), QDate(2004, 3, 5));
        QCOMPARE(rs.value(QStringLiteral("BreitePixel")).toInt(), 800);
        rs.MoveNext();
        QCOMPARE(rs.value(QStringLiteral("Jahr")).toInt(), 2004);
        // The stored name and the year above are checked on the record with the empty texts, to
        // show that the rule leaves filled columns alone.
        QCOMPARE(rs.value(QStringLiteral("Dateiname")).toString(),
                 QStringLiteral("+:\\2004\\b.jpg"));
        for (const char* spalte : {"Situation", "Ort", "Kommentar", "Anlass"})
            QVERIFY2(rs.value(QString::fromLatin1(spalte)).isNull(), spalte);
        rs.close();
        db->close();
    }

    // A user-defined column that $vadud.mdb lacks: the first row fails, is
    // not kept half-written, and the run ends with its message.
    void aColumnMissingInTheExportDatabaseEndsTheFill() {
        // The order matters: the export database comes with the album, and the column is added to
        // the album's table afterwards, so the two tables differ by exactly this column.
        exchangefixture::album(app, {datensatz("2004/a.jpg"), datensatz("2004/b.jpg")});
        viewerfixture::execute(app, QStringLiteral("ALTER TABLE Vadud ADD COLUMN Neu TEXT(50);"));
        album::vadud().ND.ListNutzerdefinierteFelder = {QStringLiteral("Neu")};
        exchangefixture::Ergebnis ergebnis(app, kAlles);
        ExportQuelle quelle(ergebnis.rs.get());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        const Ergebnis e = exportdatenbankFüllen(quelle, auftrag(), {});
        QCOMPARE(e.ausgang, Ausgang::Fehler);
        QCOMPARE(e.geschrieben, 0L);
        QCOMPARE(dialogs.shown().size(), 1);
        const QString text = dialogs.texts().first();
        QVERIFY(text.startsWith(settings::text(2026)));
        // Record numbers in messages count from 1. The line break is part of the check, so a 1
        // that merely begins a 10 would not match.
        QVERIFY(text.contains(settings::text(2027) + QStringLiteral("1\r\n")));
        QVERIFY(text.contains(QStringLiteral("UpdErr: 3265")));
        QCOMPARE(dialogs.shown().first().icon, platform::Icon::Critical);
        // No rows means two things: the failed first record left nothing behind, and the second
        // was not tried after it.
        QCOMPARE(
            exchangefixture::spalte(exportDb(app), QStringLiteral("SELECT Count(*) FROM Vadud")),
            QVariantList{0});
    }

    // A row that fails half-way is taken back; the rows before it stay.
    void aFailedRowLeavesTheRowsBefore() {
        QList<exchangefixture::Zeile> rows;
        for (int i = 0; i < 5; ++i)
            rows << datensatz(QStringLiteral("2004/%1.jpg").arg(i));
        exchangefixture::album(app, rows);
        int inserts = 0;
        // The batch statement fails as well: record by record the fill finds
        // the row.
        jet::setFailureInjector([&](const QString& sql) {
            // The batch form fails before the counter is reached, so the counter sees single rows
            // only. The fourth of them fails, which is 2004/3.jpg, leaving three rows and the
            // number 4 in the message.
            return sql.startsWith(QLatin1String("INSERT")) &&
                   (sql.contains(QLatin1String(" SELECT ")) || ++inserts == 4);
        });
        exchangefixture::Ergebnis ergebnis(app, kAlles);
        ExportQuelle quelle(ergebnis.rs.get());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        const Ergebnis e = exportdatenbankFüllen(quelle, auftrag(), {});
        // The hook refers to the local counter, and a QCOMPARE that fails leaves the function at
        // once. Clearing it before the checks keeps later tests from calling into a dead variable.
        jet::setFailureInjector({});
        QCOMPARE(e.ausgang, Ausgang::Fehler);
        QCOMPARE(e.geschrieben, 3L);
        QVERIFY(dialogs.texts().first().contains(settings::text(2027) + QStringLiteral("4")));
        QCOMPARE(exchangefixture::spalte(exportDb(app),
                                         QStringLiteral("SELECT Dateiname FROM Vadud ORDER BY "
                                                        "Dateiname")),
                 (QVariantList{"+:\\2004\\0.jpg", "+:\\2004\\1.jpg", "+:\\2004\\2.jpg"}));
    }

    // Cancel ends a walk record by record (a result not read by key) after
    // the record in progress; the rows so far stay.
    void cancelStopsAfterTheRecordInProgress() {
        exchangefixture::album(
            app, {datensatz("2004/a.jpg"), datensatz("2004/b.jpg"), datensatz("2004/c.jpg")});
        // A snapshot is not read by key, which forces the way record by record.
        exchangefixture::Ergebnis ergebnis(app, kAlles, int(jet::RecordsetType::Snapshot));
        ExportQuelle quelle(ergebnis.rs.get());
        int ereignisse = 0;
        Fortschritt f;
        f.ereignisse = [&] { ++ereignisse; };
        // The cancel flag follows the event count: one call per record makes it true with the
        // second record, which is still written. The third is left for the result to stand on.
        f.abgebrochen = [&] { return ereignisse >= 2; };
        const Ergebnis e = exportdatenbankFüllen(quelle, auftrag(), f);
        QCOMPARE(e.ausgang, Ausgang::Abgebrochen);
        QCOMPARE(e.geschrieben, 2L);
        QCOMPARE(ergebnis.rs->value(QStringLiteral("Dateiname")).toString(),
                 QStringLiteral("+:\\2004\\c.jpg"));
        QCOMPARE(
            exchangefixture::spalte(exportDb(app), QStringLiteral("SELECT Count(*) FROM Vadud")),
            QVariantList{2});
    }

    // A result read by key goes in batches: cancel ends the fill after the
    // batch in progress, within a few rows of where it was pressed, the
    // result standing on the record after it; the whole run leaves it after
    // its last record.
    void cancelStopsAfterTheBatchInProgress() {
        // Far more rows than one batch holds, so a cancel after the first batch is clearly
        // different from a finished run. Five digits keep the text order equal to the number
        // order.
        QList<exchangefixture::Zeile> rows;
        for (int i = 0; i < 200; ++i)
            rows << datensatz(QStringLiteral("2004/%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        exchangefixture::album(app, rows, {}, true);
        {
            exchangefixture::Ergebnis ergebnis(app, kAlles);
            ExportQuelle quelle(ergebnis.rs.get());
            Fortschritt f;
            // Cancel is on from the start, and still one whole batch is written: the flag takes
            // effect between batches, not inside one.
            f.abgebrochen = [] { return true; };
            const Ergebnis e = exportdatenbankFüllen(quelle, auftrag(), f);
            QCOMPARE(e.ausgang, Ausgang::Abgebrochen);
            // Bounds the constant itself: a larger batch would be quicker but would make the user
            // wait longer after pressing cancel.
            QVERIFY2(e.geschrieben <= 10, qPrintable(QString::number(e.geschrieben)));
            QCOMPARE(e.geschrieben, long(FüllStapel));
            // Names count from 0, so the first record not written carries the batch size as its
            // number. With a batch of 8 the rows 00000 to 00007 would be written and the result
            // would stand on 00008.
            QCOMPARE(ergebnis.rs->value(QStringLiteral("Dateiname")).toString(),
                     QStringLiteral("+:\\2004\\%1.jpg").arg(FüllStapel, 5, 10, QLatin1Char('0')));
            QCOMPARE(exchangefixture::spalte(exportDb(app),
                                             QStringLiteral("SELECT Count(*) FROM Vadud")),
                     QVariantList{qlonglong(FüllStapel)});
        }
        exchangefixture::Ergebnis ergebnis(app, kAlles);
        ExportQuelle quelle(ergebnis.rs.get());
        const Ergebnis e = exportdatenbankFüllen(quelle, auftrag(), {});
        // Exactly 200, although the cancelled run left rows behind: the fill starts from an
        // emptied table.
        QCOMPARE(e.geschrieben, 200L);
        QVERIFY(ergebnis.rs->isEOF());
    }

    // The batches write exactly what the record-by-record way writes: the
    // engine's conversions of odd stored forms, the empty-text rule, Null,
    // long and non-Latin texts, the user-defined column.
    void batchesWriteWhatRecordByRecordWrites() {
        album::vadud().ND.ListNutzerdefinierteFelder = {QStringLiteral("Anlass")};
        QList<exchangefixture::Zeile> rows;
        for (int i = 0; i < 6; ++i) {
            exchangefixture::Zeile z = datensatz(QStringLiteral("2004/%1.jpg").arg(i));
            z.extra = {QStringLiteral("Reise %1").arg(i)};
            rows << z;
        }
        // Covers letters beyond Latin-1 and a character that takes two UTF-16 units, so a
        // conversion that cuts or recodes the text would show.
        rows[0].Ort = QStringLiteral("Kraków 😀 東京");
        // 5000 letters that take two bytes each in UTF-8, so a length counted in bytes instead of
        // characters would give a different text.
        rows[0].Kommentar =
            QString(QStringLiteral("{\\rtf1 ") + QString(5000, u'ä') + QStringLiteral("}"));
        exchangefixture::album(app, rows, {QStringLiteral("Anlass")}, true);
        const QString albumDb = albumfiles::albumFile(app);
        // Written straight into SQLite after the album is complete, since the engine would convert
        // such values on the way in. This row has empty texts, a year with a fraction, a date with
        // a midnight time and a Null number.
        roh(albumDb, "UPDATE Vadud SET Situation = '', Ort = '', Kommentar = '', Anlass = '', "
                     "Jahr = 2004.5, DDatum = '2004-03-05 00:00:00', BreitePixel = NULL "
                     "WHERE DateinameKurz = '1.jpg'");
        // Blanks are not an empty text and must survive; the date has a real time of day, and the
        // height has a fraction to be rounded.
        roh(albumDb, "UPDATE Vadud SET Land = '  ', DDatum = '2004-03-05 13:07:00', "
                     "HoehePixel = 7.6, SWF = NULL WHERE DateinameKurz = '2.jpg'");
        // The fifty letters are a hundred bytes in UTF-8 and must arrive uncut. The emptied
        // Dateiname tests the exception to the empty-text rule and moves this row to the front of
        // the sorted result.
        roh(albumDb,
            "UPDATE Vadud SET Anlass = 'üüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüü', "
            "Dateiname = '' WHERE DateinameKurz = '3.jpg'");
        // Null in the year and the date has to stay Null and not become 0. The doubled apostrophe
        // is SQL's way to write a single one.
        roh(albumDb, "UPDATE Vadud SET DDatum = NULL, Jahr = NULL, Personen = 'O''Brien' "
                     "WHERE DateinameKurz = '4.jpg'");

        QList<QStringList> tabellen;
        // Both ways run over the same album into the same export database. The second fill clears
        // the rows of the first, so each table is read out before the loop goes on.
        for (const jet::RecordsetType art :
             {jet::RecordsetType::Dynaset, jet::RecordsetType::Snapshot}) {
            exchangefixture::Ergebnis ergebnis(app, kAlles, int(art));
            ExportQuelle quelle(ergebnis.rs.get());
            // Created after the result is opened and gone at the end of the pass, so the numbers
            // belong to this one fill.
            Anweisungen anweisungen;
            const Ergebnis e = exportdatenbankFüllen(quelle, auftrag(), {});
            QCOMPARE(e.ausgang, Ausgang::Fertig);
            QCOMPARE(e.geschrieben, 6L);
            QVERIFY(ergebnis.rs->isEOF());
            // The result read by key in one statement, the other row by row.
            if (art == jet::RecordsetType::Dynaset) {
                // The six records fit into one batch, hence one statement and no single rows.
                QCOMPARE(anweisungen.mengen, 1);
                QCOMPARE(anweisungen.zeilen, 0);
            } else {
                QCOMPARE(anweisungen.mengen, 0);
                QCOMPARE(anweisungen.zeilen, 6);
            }
            tabellen << exportTabelle(app);
        }
        // Compares storage classes as well as values, and the order of writing: a year stored as
        // real on one side and as integer on the other would not be equal.
        QCOMPARE(tabellen[0], tabellen[1]);
        const QStringList& t = tabellen[0];
        QCOMPARE(t.size(), 6);
        // Rows in the result's order: 3.jpg (its name made empty) first,
        // then 0, 1, 2, 4 and 5.
        QVERIFY2(t[0].contains(QStringLiteral("|text:|")), qPrintable(t[0]));
        // The comparison above would also hold if both ways were wrong in the same manner, so the
        // expected values are checked one by one from here on.
        QVERIFY(t[0].contains(QStringLiteral("text:") + QString(50, u'ü')));
        QVERIFY(t[1].contains(QStringLiteral("Kraków 😀 東京")));
        QVERIFY(t[1].contains(QString(5000, u'ä')));
        // The year 2004.5 became the integer 2005, a half being rounded up, and the empty texts
        // after it became Null.
        QVERIFY2(t[2].startsWith(QStringLiteral("integer:0|integer:2005|null:|null:|")),
                 qPrintable(t[2]));
        // The midnight time is dropped and the bare date remains, while 13:07:00 in the next row
        // is kept.
        QVERIFY(t[2].contains(QStringLiteral("|text:2004-03-05|null:|")));
        QVERIFY2(t[3].contains(QStringLiteral("|text:  |")), qPrintable(t[3]));
        QVERIFY(t[3].contains(QStringLiteral("|text:2004-03-05 13:07:00|")));
        // The height of 7.6 is rounded to 8 and stored as an integer.
        QVERIFY(t[3].contains(QStringLiteral("|integer:8|")));
        QVERIFY2(t[4].startsWith(QStringLiteral("integer:0|null:|")), qPrintable(t[4]));
        QVERIFY(t[4].contains(QStringLiteral("text:O'Brien")));
        // The last row was not altered, which gives a plain record for comparison with the odd
        // ones.
        QVERIFY(t[5].startsWith(QStringLiteral("integer:0|integer:2004|")));
    }

    // A value the export table cannot take (a number beyond its column's
    // range):
    // the fill ends at that row with its message, the rows before it stay,
    // read by key or not.
    void aValueTheTableCannotTakeEndsTheFillAtItsRow_data() {
        // The same expectations hold for both ways: where a batch cannot be written as a whole,
        // the user must not notice a difference in what is kept or reported.
        QTest::addColumn<int>("art");
        QTest::newRow("by key") << int(jet::RecordsetType::Dynaset);
        QTest::newRow("record by record") << int(jet::RecordsetType::Snapshot);
    }
    void aValueTheTableCannotTakeEndsTheFillAtItsRow() {
        QFETCH(int, art);
        QList<exchangefixture::Zeile> rows;
        for (int i = 0; i < 5; ++i)
            rows << datensatz(QStringLiteral("2004/%1.jpg").arg(i));
        exchangefixture::album(app, rows, {}, true);
        // 5e9 does not fit a 32-bit column, whose values end at 2147483647. SQLite itself accepts
        // it, so the album can hold a number that the fill then has to refuse.
        roh(albumfiles::albumFile(app),
            "UPDATE Vadud SET BreitePixel = 5e9 WHERE DateinameKurz = '3.jpg'");
        exchangefixture::Ergebnis ergebnis(app, kAlles, art);
        ExportQuelle quelle(ergebnis.rs.get());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        const Ergebnis e = exportdatenbankFüllen(quelle, auftrag(), {});
        QCOMPARE(e.ausgang, Ausgang::Fehler);
        QCOMPARE(e.geschrieben, 3L);
        const QString text = dialogs.texts().first();
        QVERIFY(text.contains(settings::text(2027) + QStringLiteral("4\r\n")));
        QVERIFY(text.contains(QStringLiteral("UpdErr: 3349")));
        // The result stays on the record that failed, so it is in view when the message appears.
        // Names count from 0 and the message from 1, hence 3.jpg here and number 4 above.
        QCOMPARE(ergebnis.rs->value(QStringLiteral("DateinameKurz")).toString(),
                 QStringLiteral("3.jpg"));
        QCOMPARE(exchangefixture::spalte(exportDb(app),
                                         QStringLiteral("SELECT DateinameKurz FROM Vadud")),
                 (QVariantList{"0.jpg", "1.jpg", "2.jpg"}));
    }

    // A link planted under the export database's name, to another album's
    // export database: the fill writes nothing through it and says why.
    void anExportDatabaseNameTakenByALinkIsNotWritten() {
        exchangefixture::album(app, {datensatz("2004/a.jpg")});
        const QString fremd = tmp->filePath(QStringLiteral("fremd.mdb"));
        // The real export database moves behind the link, so opening it through the link would
        // work. The refusal must therefore come from the link and not from a bad file.
        QVERIFY(QFile::rename(exportDb(app), fremd));
        QVERIFY(QFile::link(fremd, exportDb(app)));
        QFile f(fremd);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The whole content is kept for a comparison byte by byte: clearing the old rows alone,
        // before any insert, would already change it.
        const QByteArray vorher = f.readAll();
        f.close();
        exchangefixture::Ergebnis ergebnis(app, kAlles);
        ExportQuelle quelle(ergebnis.rs.get());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        QCOMPARE(exportdatenbankFüllen(quelle, auftrag(), {}).ausgang, Ausgang::Fehler);
        QCOMPARE(dialogs.texts(), QStringList{settings::text(2023) + platform::CrLf +
                                              QDir::toNativeSeparators(exportDb(app)) +
                                              QLatin1Char(' ') + settings::text(2474)});
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), vorher);
        // The name still is the link: the fill has neither followed it nor replaced it with a
        // database of its own.
        QVERIFY(QFileInfo(exportDb(app)).isSymLink());
    }

    void aMissingExportDatabaseIsReported() {
        exchangefixture::album(app, {datensatz("2004/a.jpg")});
        QFile::remove(exportDb(app));
        exchangefixture::Ergebnis ergebnis(app, kAlles);
        ExportQuelle quelle(ergebnis.rs.get());
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        QCOMPARE(exportdatenbankFüllen(quelle, auftrag(), {}).ausgang, Ausgang::Fehler);
        QVERIFY(dialogs.texts().first().startsWith(settings::text(2023)));
        QVERIFY(dialogs.texts().first().contains(QStringLiteral("Errorcode: 3024")));
        // The fill reports the missing file and does not create one in its place, which would have
        // no export table to fill.
        QVERIFY(!QFile::exists(exportDb(app)));
    }

    // The end texts of a command: only a run that did all it was asked says
    // "Fertig"; a cancel or a stop outweighs failures and skipped records.
    void theEndTextOfACommand_data() {
        // The columns are the four inputs of befehlsEnde, then the number of the progress text and
        // the message expected from them.
        QTest::addColumn<bool>("abgebrochen");
        QTest::addColumn<bool>("gestoppt");
        QTest::addColumn<bool>("fehler");
        QTest::addColumn<int>("uebersprungen");
        QTest::addColumn<int>("feld");
        QTest::addColumn<QString>("meldung");
        const QString fehler = settings::text(2233);
        const QString abbruch = settings::text(2221);
        QTest::newRow("all done") << false << false << false << 0 << 1007 << settings::text(2022);
        QTest::newRow("a failure") << false << false << true << 0 << 2235 << fehler;
        // Skipped records count as incomplete even without a failure: the failure text is used and
        // a second line adds their number, here 2.
        QTest::newRow("two skipped") << false << false << false << 2 << 2235
                                     << fehler + platform::CrLf + settings::text(2234) + "2";
        QTest::newRow("failure and skipped")
            << false << false << true << 1 << 2235
            << fehler + platform::CrLf + settings::text(2234) + "1";
        // One record was skipped as well, but the text after a stop or cancel is the plain one,
        // without a count.
        QTest::newRow("stopped") << false << true << false << 1 << 2220 << abbruch;
        QTest::newRow("cancelled") << true << false << false << 0 << 2220 << abbruch;
        QTest::newRow("cancelled after a failure") << true << false << true << 3 << 2220 << abbruch;
    }
    void theEndTextOfACommand() {
        QFETCH(bool, abgebrochen);
        QFETCH(bool, gestoppt);
        QFETCH(bool, fehler);
        QFETCH(int, uebersprungen);
        QFETCH(int, feld);
        QFETCH(QString, meldung);
        // The values go in by position, and the first three are all bool: a changed order of the
        // members would still compile and mix up cancel, stop and failure.
        const exchange::BefehlsEnde ende =
            exchange::befehlsEnde({abgebrochen, gestoppt, fehler, uebersprungen});
        QCOMPARE(ende.arbeitsfortschritt, settings::text(feld));
        QCOMPARE(ende.meldung, meldung);
    }

    // A cancel during the fill leaves the files uncopied; the result set is
    // told after the walk over it.
    void aCancelDuringTheFillSkipsTheCopy() {
        exchangefixture::album(app, {datensatz("2004/a.jpg"), datensatz("2004/b.jpg")});
        exchangefixture::Ergebnis ergebnis(app, kAlles);
        int bewegt = 0;
        Fortschritt f;
        f.abgebrochen = [] { return true; };
        // The result set belongs to the test and is lent to the run. The callback is how the run
        // tells its owner that the result has moved, so a view on it can follow.
        const exchange::ExportAusführung ausführung(
            auftrag(), ergebnis.rs.get(), [&bewegt] { ++bewegt; }, f);
        ScriptedDialogs dialogs;
        // The first flag asks for the fill, the second for the copy of the files into the target;
        // both are wanted here, and the fill goes first.
        const exchange::BefehlsAusgang ausgang = ausführung.ausführen(true, true, ziel);
        QVERIFY(ausgang.abgebrochen);
        QVERIFY(!ausgang.fehler && !ausgang.gestoppt);
        // Told once, for the fill: the copy never started, so there was no second walk to tell
        // about.
        QCOMPARE(bewegt, 1);
        QVERIFY(exchangefixture::dateien(ziel).isEmpty());
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The marked records of an album that cannot be read: the message names
    // the album, the part fails, and nothing is copied.
    void markedRecordsOfAnUnreadableAlbum() {
        exchangefixture::album(app, {datensatz("2004/a.jpg", 2004, true)});
        QVERIFY(QFile::remove(QDir(app).filePath(QStringLiteral("vadud.mdb"))));
        int bewegt = 0;
        // No result set is handed over, since marked records come from a source of their own that
        // reads the album directly.
        const exchange::ExportAusführung ausführung(auftrag(true), nullptr, [&bewegt] { ++bewegt; },
                                                    {});
        ScriptedDialogs dialogs;
        dialogs.answer(Answer::Ok);
        const exchange::BefehlsAusgang ausgang = ausführung.ausführen(false, true, ziel);
        QVERIFY(ausgang.fehler);
        QCOMPARE(dialogs.texts().size(), 1);
        // Compares the beginning only: the message's text and the album's path are fixed, and a
        // reason may follow them.
        QVERIFY(dialogs.texts().first().startsWith(
            settings::text(2028) + platform::CrLf +
            QDir::toNativeSeparators(QDir(app).filePath(QStringLiteral("vadud.mdb")))));
        // No result set was walked, so there is nothing to tell its owner.
        QCOMPARE(bewegt, 0);
        QVERIFY(exchangefixture::dateien(ziel).isEmpty());
    }
};

// Supplies main() and runs the slots above. The class with Q_OBJECT is defined in this source file
// and not in a header, so its generated moc code has to be included after it.
QTEST_MAIN(ExportTest)
#include "tst_export.moc"
