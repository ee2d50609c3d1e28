// The conversion of the album between the German and the English names: the
// statements, a round trip that keeps every record, and every way it stops
// leaving the album and vadud.ini as they were.

#include "album/sprachumstellung.h"
#include "albumdb/albumschema.h"
#include "catalogue/textkatalog.h"
#include "jet/database.h"
#include "jet/error.h"
#include "otherprocess.h"
#include "scripteddialogs.h"
#include "settings/module1.h"
#include "tabledump.h"
#include "window/mousepointer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using album::Sprachumstellung;
using album::Zielsprache;
using platform::Answer;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Must match the columns makeGermanAlbum adds. The blank in the second name forces brackets in
// SQL, so a statement that forgets them fails.
const QStringList kUserColumns{QStringLiteral("Anlass"), QStringLiteral("Kamera Typ")};

// Compared as whole lists with the album's table names, so the alphabetical order matters and an
// extra table fails the comparison too.
const QStringList kGermanTables{"ErsterStart", "SpaltenBreite", "Temp_Haken", "Vadud",
                                "Vadud_ErsterTreffer"};
const QStringList kEnglishTables{"ColumnWidth", "EVadud", "FirstStart", "Temp_Hook",
                                 "Vadud_FirstMatch"};
const QStringList kGermanColumns{
    "Merker", "Jahr",      "Situation",     "Ort",    "Land",        "Personen",  "Dateiname",
    "SWF",    "Kommentar", "DateinameKurz", "DDatum", "BreitePixel", "HoehePixel"};
// In the album table's column order, because renamed() pairs names by position. With the two user
// columns the list has 15 entries.
const QStringList kEnglishColumns{
    "Marker", "year",    "situation",     "location", "country",    "people",    "filename",
    "BWC",    "comment", "FilenameShort", "FileDate", "WidthPixel", "HightPixel"};

// The second placeholder takes one entry of kRows, whose values must keep the order of the columns
// named here.
const char* const kInsert = "INSERT INTO %1 (Merker, Jahr, Situation, Ort, Land, Personen, "
                            "Dateiname, SWF, Kommentar, DateinameKurz, DDatum, BreitePixel, "
                            "HoehePixel, Anlass, [Kamera Typ]) VALUES (%2)";
// The rows cover doubled quotes inside a text, umlauts, and Nulls in text, number and date
// columns; the last one is Null nearly throughout.
const char* const kRows[] = {
    R"(-1, 2004, "Geburtstag", "München", "Deutschland", "Anna Ben", "+:\2004\a.jpg", "F",
       "{\rtf1 Kerzen ""hell""}", "a.jpg", #5/17/2004#, 640, 480, "Feier", "Leica")",
    R"(0, 2005, "Urlaub", "Graz", "Österreich", "Ben", "+:\2005\b.jpg", "SW", Null,
       "b.jpg", #7/1/2005#, 1024, 768, Null, "Nikon")",
    R"(0, Null, Null, Null, Null, Null, "+:\2006\c.avi", "FV", Null, "c.avi", Null, Null, Null,
       Null, Null)",
};

// A German album with two user-defined columns, a few rows in every table,
// its side file and vadud.ini naming German.
void makeGermanAlbum(const QString& folder) {
    // Returns void because QVERIFY below leaves the function with a plain return when it fails.
    const QString path = folder + QStringLiteral("/vadud.mdb");
    albumdb::createAlbumDatabase(path, 0);
    auto db = jet::Database::open(path);
    // The conversion selects the user columns from both tables, so both need them; without one the
    // copy of that table fails.
    for (const char* table : {"Vadud", "Vadud_ErsterTreffer"}) {
        db->execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN [Anlass] TEXT(50);").arg(table));
        db->execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN [Kamera Typ] TEXT(30);").arg(table));
    }
    // simplified() turns the line breaks of the raw strings into single blanks. Passing both
    // values in one arg() call keeps a percent sign in a row from being taken for a placeholder.
    for (const char* row : kRows)
        db->execute(QString::fromLatin1(kInsert).arg(QStringLiteral("Vadud"),
                                                     QString::fromUtf8(row).simplified()));
    db->execute(QString::fromLatin1(kInsert).arg(QStringLiteral("Vadud_ErsterTreffer"),
                                                 QString::fromUtf8(kRows[1]).simplified()));
    for (int width : {300, 1200, 800})
        db->execute(
            QStringLiteral("INSERT INTO SpaltenBreite (SpaltenBreite) VALUES (%1)").arg(width));
    db->execute(QStringLiteral("INSERT INTO Temp_Haken (Dateiname, Merker) VALUES "
                               "(\"+:\\2004\\a.jpg\", -1)"));
    // Closed before the copy, so that the side file is taken from a database nobody is still
    // writing to.
    db->close();
    QFile::copy(path, folder + QStringLiteral("/$vadud.mdb"));
    QFile ini(folder + QStringLiteral("/vadud.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The second section has nothing to do with the language; the round trip uses it to see that
    // the rest of the settings survives.
    ini.write("[Global]\r\nLanguage=0\r\n[FolderNames]\r\nExportTargetFolder=C:\\Export\r\n");
}

// Column names, DAO types and text sizes of a table, in table order.
QStringList columnsOf(const QString& path, const QString& table) {
    jet::OpenOptions options;
    options.readOnly = true;
    const auto db = jet::Database::open(path, options);
    QStringList columns;
    // An entry reads name:type:size, for example "filename:10:255" for a text column of 255
    // characters; 10 is DAO's number for text and 1 the one for Boolean.
    for (const jet::FieldDef& f : db->tableDef(table).fields)
        columns << QStringLiteral("%1:%2:%3").arg(f.name).arg(f.type).arg(f.size);
    return columns;
}

// The same columns under other names.
QStringList renamed(QStringList columns, const QStringList& names) {
    // Replaces what stands before the first colon, so "Merker:1:0" with the name "Marker" becomes
    // "Marker:1:0". There must not be more names than columns; columns beyond the names stay as
    // they are.
    for (int i = 0; i < names.size(); ++i)
        columns[i] = names[i] + columns[i].mid(columns[i].indexOf(u':'));
    return columns;
}

// Reads the file itself and not the settings in memory, so a test can tell whether the language
// was really written. The two bracketed results keep a missing file apart from a file without the
// entry.
QString languageInIni(const QString& folder) {
    QFile ini(folder + QStringLiteral("/vadud.ini"));
    if (!ini.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    for (const QByteArray& line : ini.readAll().split('\n')) {
        // "Language=" has nine characters, so mid(9) is the value. The section is not looked at;
        // the first such line counts.
        if (line.trimmed().startsWith("Language="))
            return QString::fromLatin1(line.trimmed().mid(9));
    }
    return QStringLiteral("<none>");
}

// Each test works on an album in a temporary directory of its own, made by init(). Most tests
// script the dialog answers, run convert() and then compare the files, the settings in memory and
// the dialogs shown with what was there before.
class SpracheTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Counts the calls of the callback handed to the conversion, which stands in for closing the
    // search form's connections.
    int m_closed = 0;

    QString folder() const { return m_dir->path(); }
    QString album() const { return folder() + QStringLiteral("/vadud.mdb"); }
    QString sideFile() const { return folder() + QStringLiteral("/$vadud.mdb"); }
    QString ini() const { return folder() + QStringLiteral("/vadud.ini"); }

    // Changes only the settings in memory; the language in vadud.ini comes from the fixture or
    // from a conversion. 0 is German and 3000 English.
    void setLanguage(int sprache) {
        settings::Module1& m = settings::module1();
        m.AppPath = folder();
        m.IniDatei = ini();
        m.Sprache = sprache;
    }
    // The columns are the user-defined ones the conversion has to carry along. The default fits
    // the fixture, so a test passes others only if it changes the tables.
    Sprachumstellung::Ausgang convert(Zielsprache ziel, const QStringList& columns = kUserColumns) {
        return Sprachumstellung(
                   folder(), columns, [this] { ++m_closed; }, settings::module1())
            .run(ziel);
    }
    // Converts the fixture to English, as the starting point of the way back.
    void makeEnglishAlbum() {
        setLanguage(0);
        ScriptedDialogs script;
        script.answer(Answer::Ok);
        QCOMPARE(convert(Zielsprache::English), Sprachumstellung::Ausgang::Beendet);
        QCOMPARE(languageInIni(folder()), QStringLiteral("1"));
        // Sets the state a program started on the English album would have, and clears the count
        // so that the setup is not taken for part of the test.
        setLanguage(3000);
        m_closed = 0;
    }

    // Holds the album twice, as raw bytes and as table dumps: the bytes prove that nothing
    // changed, the dumps show which table did. dumps runs parallel to tables.
    struct Snapshot {
        QByteArray album, sideFile, ini;
        QStringList tables;
        QList<TableDump> dumps;
    };
    Snapshot snapshot() const {
        Snapshot s{
            fileBytes(album()), fileBytes(sideFile()), fileBytes(ini()), tableNames(album()), {}};
        for (const QString& t : s.tables)
            s.dumps << dumpTable(album(), t);
        return s;
    }
    void checkUnchanged(const Snapshot& before) const {
        // The tables come first because their comparison names the difference; the byte comparison
        // after them only says that there is one.
        QCOMPARE(tableNames(album()), before.tables);
        for (int i = 0; i < before.tables.size(); ++i)
            QCOMPARE(dumpTable(album(), before.tables[i]), before.dumps[i]);
        QVERIFY(fileBytes(album()) == before.album);
        QVERIFY(fileBytes(sideFile()) == before.sideFile);
        QCOMPARE(fileBytes(ini()), before.ini);
        // Equal album bytes would not reveal a journal file left beside it, so that is checked by
        // name.
        QVERIFY(!QFile::exists(album() + QStringLiteral("-journal")));
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, but after the _data
    // function, which therefore cannot rely on this fixture.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_closed = 0;
        makeGermanAlbum(folder());
        setLanguage(0);
    }
    // Runs after failed tests too. An injector left behind would keep references to local
    // variables of a test that has ended, and would interfere with the next one.
    void cleanup() {
        jet::setFailureInjector({});
        platform::setMousePointer(platform::Pointer::Default);
        settings::module1().Sprache = 0;
    }

    // The statements are written out in full, so that a change in the schema lists shows up here.
    // Note the lower-case b of the column "Spaltenbreite", which differs from the table name
    // "SpaltenBreite".
    void statementsWithoutUserColumns_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("to German")
            << false
            << QStringList{
                   "SELECT EVadud.Marker AS Merker,EVadud.year AS Jahr,EVadud.situation AS "
                   "Situation,EVadud.location AS Ort,EVadud.country AS Land,EVadud.people AS "
                   "Personen,EVadud.filename AS Dateiname,EVadud.BWC AS SWF,EVadud.comment AS "
                   "Kommentar,EVadud.FilenameShort AS DateinameKurz,EVadud.FileDate AS "
                   "DDatum,EVadud.WidthPixel AS BreitePixel,EVadud.HightPixel AS HoehePixel "
                   "Into Vadud FROM EVadud;",
                   "SELECT ColumnWidth.ColumnWidth AS Spaltenbreite Into SpaltenBreite FROM "
                   "ColumnWidth;",
                   "SELECT FirstStart.FirstStart AS ErsterStart,FirstStart.DateWidthHeight AS "
                   "DatumBreiteHoehe Into ErsterStart FROM FirstStart;",
                   "SELECT Vadud_FirstMatch.Marker AS Merker,Vadud_FirstMatch.year AS "
                   "Jahr,Vadud_FirstMatch.situation AS Situation,Vadud_FirstMatch.location AS "
                   "Ort,Vadud_FirstMatch.country AS Land,Vadud_FirstMatch.people AS "
                   "Personen,Vadud_FirstMatch.filename AS Dateiname,Vadud_FirstMatch.BWC AS "
                   "SWF,Vadud_FirstMatch.comment AS Kommentar,Vadud_FirstMatch.FilenameShort AS "
                   "DateinameKurz,Vadud_FirstMatch.FileDate AS DDatum,Vadud_FirstMatch.WidthPixel "
                   "AS BreitePixel,Vadud_FirstMatch.HightPixel AS HoehePixel Into "
                   "Vadud_ErsterTreffer FROM Vadud_FirstMatch;",
                   "CREATE TABLE Temp_Haken (Dateiname TEXT(255) CONSTRAINT MyFieldConstraint "
                   "PRIMARY KEY, Merker BIT );"};
        QTest::newRow("to English")
            << true
            << QStringList{
                   "SELECT Vadud.Merker AS Marker,Vadud.Jahr AS year,Vadud.Situation AS "
                   "situation,Vadud.Ort AS location,Vadud.Land AS country,Vadud.Personen AS "
                   "people,Vadud.Dateiname AS filename,Vadud.SWF AS BWC,Vadud.Kommentar AS "
                   "comment,Vadud.DateinameKurz AS FilenameShort,Vadud.DDatum AS "
                   "FileDate,Vadud.BreitePixel AS WidthPixel,Vadud.HoehePixel AS HightPixel "
                   "Into EVadud FROM Vadud;",
                   "SELECT SpaltenBreite.SpaltenBreite AS ColumnWidth Into ColumnWidth FROM "
                   "SpaltenBreite;",
                   "SELECT ErsterStart.ErsterStart AS FirstStart,ErsterStart.DatumBreiteHoehe AS "
                   "DateWidthHeight Into FirstStart FROM ErsterStart;",
                   "SELECT Vadud_ErsterTreffer.Merker AS Marker,Vadud_ErsterTreffer.Jahr AS "
                   "year,Vadud_ErsterTreffer.Situation AS situation,Vadud_ErsterTreffer.Ort AS "
                   "location,Vadud_ErsterTreffer.Land AS country,Vadud_ErsterTreffer.Personen AS "
                   "people,Vadud_ErsterTreffer.Dateiname AS filename,Vadud_ErsterTreffer.SWF AS "
                   "BWC,Vadud_ErsterTreffer.Kommentar AS comment,Vadud_ErsterTreffer.DateinameKurz "
                   "AS FilenameShort,Vadud_ErsterTreffer.DDatum AS "
                   "FileDate,Vadud_ErsterTreffer.BreitePixel AS "
                   "WidthPixel,Vadud_ErsterTreffer.HoehePixel AS HightPixel Into Vadud_FirstMatch "
                   "FROM Vadud_ErsterTreffer;",
                   "CREATE TABLE Temp_Hook (filename TEXT(255) CONSTRAINT MyFieldConstraint "
                   "PRIMARY KEY, marker BIT );"};
    }
    void statementsWithoutUserColumns() {
        QFETCH(bool, english);
        QFETCH(QStringList, statements);
        // The empty list means no user-defined columns; the statements then end with the standard
        // ones.
        const auto steps =
            album::umstellungsSchritte(english ? Zielsprache::English : Zielsprache::Deutsch, {});
        QCOMPARE(steps.size(), 5);
        const QStringList german{"Vadud", "SpaltenBreite", "ErsterStart", "Vadud_ErsterTreffer",
                                 "Temp_Haken"};
        const QStringList englishNames{"EVadud", "ColumnWidth", "FirstStart", "Vadud_FirstMatch",
                                       "Temp_Hook"};
        // The lists are in step order, not alphabetical like kGermanTables, and swap roles with
        // the direction: to English the German names are the sources.
        const QStringList& from = english ? german : englishNames;
        const QStringList& to = english ? englishNames : german;
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(steps[i].anweisung, statements[i]);
            QCOMPARE(steps[i].quelle, from[i]);
            QCOMPARE(steps[i].ziel, to[i]);
            QCOMPARE(steps[i].dropQuelle(), "DROP TABLE " + from[i]);
            QCOMPARE(steps[i].dropZiel(), "DROP TABLE " + to[i]);
            // Steps 0 to 3 copy a table with SELECT INTO; step 4 only creates the scratch table
            // empty, so its contents are not carried over.
            QCOMPARE(steps[i].kopie, i < 4);
        }
        // Only the first step's check name is compared here. To English it is "vadud" in lower
        // case although the source table is "Vadud", so comparisons with it must ignore case.
        QCOMPARE(steps[0].prüfName, english ? QStringLiteral("vadud") : QStringLiteral("EVadud"));
    }

    void userColumnsFollowTheStandardColumns() {
        const auto steps = album::umstellungsSchritte(Zielsprache::English, kUserColumns);
        // User columns keep their name in both languages, so they are selected as themselves, in
        // brackets and after the last standard column.
        QVERIFY(steps[0].anweisung.endsWith(
            "Vadud.HoehePixel AS HightPixel,Vadud.[Anlass] as [Anlass],Vadud.[Kamera Typ] as "
            "[Kamera Typ] Into EVadud FROM Vadud;"));
        QVERIFY(steps[3].anweisung.endsWith(
            "Vadud_ErsterTreffer.HoehePixel AS HightPixel,Vadud_ErsterTreffer.[Anlass] as "
            "[Anlass],Vadud_ErsterTreffer.[Kamera Typ] as [Kamera Typ] Into Vadud_FirstMatch "
            "FROM Vadud_ErsterTreffer;"));
        // The column width, first start and scratch tables have no user columns; naming one in
        // their statements would make the conversion fail.
        for (int i : {1, 2, 4})
            QVERIFY(!steps[i].anweisung.contains("Anlass"));
        const auto back = album::umstellungsSchritte(Zielsprache::Deutsch, kUserColumns);
        QVERIFY(back[0].anweisung.endsWith(
            "EVadud.HightPixel AS HoehePixel,EVadud.[Anlass] as [Anlass],EVadud.[Kamera Typ] as "
            "[Kamera Typ] Into Vadud FROM EVadud;"));
    }

    // German to English and back: exactly the five tables of the language,
    // their columns renamed with the same types, every row unchanged.
    void roundTripKeepsEveryRecord() {
        // Taken before anything is converted; both directions are compared with these dumps.
        const Snapshot german = snapshot();
        const QStringList germanAlbum = columnsOf(album(), "Vadud");
        const QStringList germanFirst = columnsOf(album(), "Vadud_ErsterTreffer");
        const QStringList germanWidths = columnsOf(album(), "SpaltenBreite");
        QCOMPARE(germanAlbum.size(), 15);

        // Looked up while the language is still German, as the conversion sets Sprache to 3000. On
        // the way back the expected row is 5131, which is 2131 + 3000.
        const QString restart = settings::text(2131);
        ScriptedDialogs script;
        script.answer(Answer::Ok);
        QCOMPARE(convert(Zielsprache::English), Sprachumstellung::Ausgang::Beendet);
        QCOMPARE(script.texts(), QStringList{restart});
        QCOMPARE(script.shown().at(0).buttons, platform::Buttons::Ok);
        QCOMPARE(script.ends().size(), 1);
        // The connections are closed once for a conversion; a second call would raise the count to
        // 2.
        QCOMPARE(m_closed, 1);
        QVERIFY(platform::mousePointerIsDefault());
        QCOMPARE(languageInIni(folder()), QStringLiteral("1"));
        QCOMPARE(settings::module1().Sprache, 3000);
        // The other entry of the settings file stays.
        QVERIFY(fileBytes(ini()).contains("ExportTargetFolder=C:\\Export"));

        QCOMPARE(tableNames(album()), kEnglishTables);
        const QStringList english = kEnglishColumns + kUserColumns;
        // The expected layout is derived from the German one, so a type or text size lost in the
        // copy shows up even though the names differ.
        QCOMPARE(columnsOf(album(), "EVadud"), renamed(germanAlbum, english));
        QCOMPARE(columnsOf(album(), "Vadud_FirstMatch"), renamed(germanFirst, english));
        QCOMPARE(columnsOf(album(), "ColumnWidth"), renamed(germanWidths, {"ColumnWidth"}));
        QCOMPARE(columnsOf(album(), "FirstStart").size(), 2);
        QVERIFY(columnsOf(album(), "FirstStart")[1].startsWith("DateWidthHeight:"));
        QCOMPARE(columnsOf(album(), "Temp_Hook"), (QStringList{"filename:10:255", "marker:1:0"}));
        // The scratch table is missing from the pairs because it is created anew and its one row
        // is dropped on purpose.
        const QList<std::pair<QString, QString>> pairs = {
            {"Vadud", "EVadud"},
            {"Vadud_ErsterTreffer", "Vadud_FirstMatch"},
            {"SpaltenBreite", "ColumnWidth"},
            {"ErsterStart", "FirstStart"}};
        // Only the rows are compared, since the column names are bound to differ between the
        // languages.
        for (const auto& [from, to] : pairs)
            QCOMPARE(dumpTable(album(), to).rows, german.dumps[german.tables.indexOf(from)].rows);
        QVERIFY(dumpTable(album(), "Temp_Hook").rows.isEmpty());
        // The colour codes stay those of the old language.
        bool colourCodeKept = false;
        // Index 7 is the BWC column. The first fixture row holds the German "F", which must still
        // be there and not have become the English "C".
        for (const QStringList& row : dumpTable(album(), "EVadud").rows)
            colourCodeKept |= row.at(7) == "QString:F";
        QVERIFY(colourCodeKept);
        // The side file is a fresh compacted copy of the converted album.
        QVERIFY(fileBytes(sideFile()) != german.sideFile);
        QCOMPARE(tableNames(sideFile()), kEnglishTables);
        QCOMPARE(dumpTable(sideFile(), "EVadud"), dumpTable(album(), "EVadud"));

        // And back, with the English album's restart message.
        m_closed = 0;
        const QByteArray englishSideFile = fileBytes(sideFile());
        ScriptedDialogs back;
        back.answer(Answer::Ok);
        // No setLanguage() is needed in between: the first conversion has already set Sprache to
        // 3000 in the shared settings, and this one starts from there.
        QCOMPARE(convert(Zielsprache::Deutsch), Sprachumstellung::Ausgang::Beendet);
        QCOMPARE(back.texts(), QStringList{Textkatalog::row(5131)});
        QCOMPARE(back.ends().size(), 1);
        QCOMPARE(languageInIni(folder()), QStringLiteral("0"));
        QCOMPARE(settings::module1().Sprache, 0);
        QCOMPARE(tableNames(album()), kGermanTables);
        QCOMPARE(columnsOf(album(), "Vadud"), germanAlbum);
        QCOMPARE(columnsOf(album(), "Vadud_ErsterTreffer"), germanFirst);
        // Not compared with germanWidths, because the column comes back as "Spaltenbreite" while
        // the fresh album may spell it differently; just the name is checked.
        QVERIFY(columnsOf(album(), "SpaltenBreite")[0].startsWith("Spaltenbreite:"));
        QCOMPARE(columnsOf(album(), "Temp_Haken"), (QStringList{"Dateiname:10:255", "Merker:1:0"}));
        for (const auto& [from, to] : pairs)
            QCOMPARE(dumpTable(album(), from).rows, german.dumps[german.tables.indexOf(from)].rows);
        QVERIFY(fileBytes(sideFile()) != englishSideFile);
        QCOMPARE(tableNames(sideFile()), kGermanTables);
    }

    // Where the conversion stops before it changes anything; the program
    // goes on, the album and vadud.ini as they were.
    void stopsWithTheAlbumUnchanged_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("message"); // "" : no message after the restart message
        QTest::addColumn<bool>("restartMessage");
        QTest::addColumn<bool>("ended");
        // One row for each of the five German tables. A missing source is reported by name, and
        // the program goes on instead of ending.
        for (const QString& table : kGermanTables)
            QTest::addRow("%s missing", qPrintable(table))
                << "drop " + table << "Tabelle " + table + " nicht vorhanden" << true << false;
        // Index 3 is the copy of Vadud_ErsterTreffer. The message is only a prefix, as the error
        // number and text follow it.
        QTest::newRow("user column missing in the first-match table")
            << "first match without Kamera Typ"
            << "Error on '" +
                   album::umstellungsSchritte(Zielsprache::English, kUserColumns)[3].anweisung +
                   "'Errornumber="
            << true << true;
        // Unlike a leftover copy target, an existing scratch table is not dropped first, so CREATE
        // TABLE fails. It belongs to the last step, so the copies made by the earlier steps have
        // to be undone as well.
        QTest::newRow("scratch target present")
            << "Temp_Hook present"
            << "Error on 'CREATE TABLE Temp_Hook (filename TEXT(255) CONSTRAINT "
               "MyFieldConstraint PRIMARY KEY, marker BIT );'Errornumber="
            << true << true;
        // Stops before the restart message. The message column is not used for this row; the test
        // builds the full text from the path of the file.
        QTest::newRow("vadud.ini write-protected") << "ini protected"
                                                   << "vadud.ini" << false << false;
    }
    void stopsWithTheAlbumUnchanged() {
        QFETCH(QString, fixture);
        QFETCH(QString, message);
        QFETCH(bool, restartMessage);
        QFETCH(bool, ended);
        {
            // The block closes this connection before the conversion opens the album itself.
            auto db = jet::Database::open(album());
            if (fixture.startsWith("drop "))
                db->execute("DROP TABLE " + fixture.mid(5));
            if (fixture == "first match without Kamera Typ") {
                // The table is rebuilt without Kamera Typ while the main table keeps the column,
                // so the first copy succeeds and the fourth one fails.
                db->execute("DROP TABLE Vadud_ErsterTreffer");
                db->execute("SELECT Vadud.Merker, Vadud.Jahr, Vadud.Situation, Vadud.Ort, "
                            "Vadud.Land, Vadud.Personen, Vadud.Dateiname, Vadud.SWF, "
                            "Vadud.Kommentar, Vadud.DateinameKurz, Vadud.DDatum, "
                            "Vadud.BreitePixel, Vadud.HoehePixel, Vadud.Anlass INTO "
                            "Vadud_ErsterTreffer FROM Vadud;");
            }
            if (fixture == "Temp_Hook present")
                db->execute(albumdb::tempHookDdl(3000));
        }
        if (fixture == "ini protected")
            QVERIFY(makeWriteProtected(ini()));
        // Taken after the fixture has been altered, since the altered album is what must come out
        // unchanged.
        const Snapshot before = snapshot();
        ScriptedDialogs script;
        // Two answers, one for the restart message and one for the message that stops the
        // conversion. The write-protected case uses only the first.
        script.answer(Answer::Ok).answer(Answer::Ok);
        const auto outcome = convert(Zielsprache::English);

        QCOMPARE(outcome, ended ? Sprachumstellung::Ausgang::Beendet
                                : Sprachumstellung::Ausgang::Abgebrochen);
        QCOMPARE(script.ended(), ended);
        QStringList texts = script.texts();
        QCOMPARE(texts.size(), restartMessage ? 2 : 1);
        // Taking the restart message off leaves the message that stopped the conversion at index 0
        // in all cases.
        if (restartMessage)
            QCOMPARE(texts.takeFirst(), settings::text(2131));
        if (fixture == "ini protected")
            QCOMPARE(texts[0], QDir::toNativeSeparators(ini()) + kCrLf +
                                   "Die Datei ist schreibgeschützt, die Sprache kann nicht "
                                   "gewechselt werden.");
        else if (ended)
            QVERIFY2(texts[0].startsWith(message), qPrintable(texts[0]));
        else
            QCOMPARE(texts[0], message);
        QVERIFY(platform::mousePointerIsDefault());
        QCOMPARE(settings::module1().Sprache, 0);
        checkUnchanged(before);
    }

    // A leftover target of an earlier try is dropped before the copy.
    void leftoverTargetIsReplaced() {
        {
            // The leftover has a single column and a row of its own, so if it were kept or added
            // to, the comparison with the German rows would fail.
            auto db = jet::Database::open(album());
            db->execute("CREATE TABLE EVadud (year LONG)");
            db->execute("INSERT INTO EVadud VALUES (1999)");
        }
        // The expected rows have to be read now, as the conversion drops the German table.
        const TableDump rows = dumpTable(album(), "Vadud");
        QFile::remove(sideFile());
        ScriptedDialogs script;
        script.answer(Answer::Ok);
        QCOMPARE(convert(Zielsprache::English), Sprachumstellung::Ausgang::Beendet);
        QCOMPARE(dumpTable(album(), "EVadud").rows, rows.rows);
        QCOMPARE(tableNames(album()), kEnglishTables);
        // No side file before: the compaction makes it.
        QCOMPARE(tableNames(sideFile()), kEnglishTables);
    }

    // A compaction that cannot read the album (still open somewhere in the
    // program) leaves the old side file in place instead of none.
    void failedCompactionKeepsTheSideFile() {
        const QByteArray side = fileBytes(sideFile());
        // This handle has to live to the end of the test: it is what keeps the compaction from
        // reading the album, and it is used below to look at the result.
        const auto stillOpen = jet::Database::open(album());
        ScriptedDialogs script;
        script.answer(Answer::Ok);
        // The failed compaction does not undo the conversion: the album has its English tables and
        // vadud.ini its new language, just the side file stays old.
        QCOMPARE(convert(Zielsprache::English), Sprachumstellung::Ausgang::Beendet);
        QCOMPARE(script.ends().size(), 1);
        QVERIFY(stillOpen->hasTable("EVadud"));
        QVERIFY(fileBytes(sideFile()) == side);
        // No unfinished file with ".neu" in its name may remain in the folder; hidden files are
        // listed too, so that none is overlooked.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter(".neu"),
                 QStringList());
        QCOMPARE(languageInIni(folder()), QStringLiteral("1"));
    }

    void missingIniIsCreated() {
        // Without the file there is no Language line to replace, so the conversion has to write
        // the entry into a new one.
        QVERIFY(QFile::remove(ini()));
        ScriptedDialogs script;
        script.answer(Answer::Ok);
        convert(Zielsprache::English);
        QCOMPARE(languageInIni(folder()), QStringLiteral("1"));
    }

    // A failure at any statement the conversion runs, in either direction,
    // leaves the album, its side file and vadud.ini as they were.
    void failureAtEachStatement_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("statement");
        for (const bool english : {true, false}) {
            // The rows come from a real trial run, so a statement added to the conversion gets its
            // own failure test without a change here.
            const QStringList statements = probeStatements(english);
            // Guards against a trial run that stopped early, which would leave few rows or none
            // and let the test pass without testing much.
            QVERIFY(statements.size() >= 20);
            // The index picks the statement to refuse, because the same text can occur more than
            // once in a run; the text is there for the check and the row's name.
            for (int i = 0; i < statements.size(); ++i)
                QTest::addRow("%s %d %s", english ? "en" : "de", i, qPrintable(statements[i]))
                    << english << i << statements[i];
        }
    }
    void failureAtEachStatement() {
        QFETCH(bool, english);
        QFETCH(int, index);
        QFETCH(QString, statement);
        // The way back needs an English album. It is made before the snapshot and before the
        // injector, so its own statements are neither counted nor refused.
        if (!english)
            makeEnglishAlbum();
        const Snapshot before = snapshot();
        int seen = 0;
        QString refused;
        // Refuses exactly one statement. With index 2 the calls see 0, 1 and 2, the third is
        // refused, and later ones pass, among them those that undo the work.
        jet::setFailureInjector([&](const QString& sql) {
            if (seen++ != index)
                return false;
            refused = sql;
            return true;
        });
        ScriptedDialogs script;
        script.answer(Answer::Ok).answer(Answer::Ok);
        convert(english ? Zielsprache::English : Zielsprache::Deutsch);
        jet::setFailureInjector({});

        // Shows that this run reached the same statement at the same position as the trial run. If
        // it had stopped before the index, refused would be empty.
        QCOMPARE(refused, statement);
        const QStringList texts = script.texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], settings::text(2131));
        // A source that cannot be opened is reported missing and the program
        // goes on; any other statement is named with its error and ends it.
        const bool check = texts[1].startsWith("Tabelle ");
        QCOMPARE(script.ended(), !check);
        // "Tabelle " has eight characters, so the section after them is the table name: "Tabelle
        // vadud nicht vorhanden" gives "vadud". Case is ignored because the check name may be
        // spelt differently from the table in the statement.
        if (check)
            QVERIFY2(
                texts[1].endsWith(" nicht vorhanden") &&
                    statement.contains(texts[1].mid(8).section(u' ', 0, 0), Qt::CaseInsensitive),
                qPrintable(texts[1]));
        else
            QVERIFY2(
                texts[1].contains(
                    QStringLiteral("'Errornumber=%1\r\nErrortext=").arg(jet::Err::InjectedFailure)),
                qPrintable(texts[1]));
        QVERIFY(platform::mousePointerIsDefault());
        // The language in memory must still be that of the unconverted album, 0 or 3000 depending
        // on the starting point.
        QCOMPARE(settings::module1().Sprache, english ? 0 : 3000);
        checkUnchanged(before);
    }

    void anotherProgramHoldingTheAlbum() {
        const Snapshot before = snapshot();
        // The album is held by a separate process, as a second handle in this one would not stand
        // for another application.
        OtherProcess other;
        QCOMPARE(other.hold(album()), 0L);
        ScriptedDialogs script;
        script.answer(Answer::Ok);
        QCOMPARE(convert(Zielsprache::English), Sprachumstellung::Ausgang::Abgebrochen);
        // Released before the checks, which have to read the album themselves.
        other.release();

        // The system's error text is not fixed, so it is taken from the message itself; the
        // comparison covers the rest. The check after it makes sure that this text is not empty.
        QCOMPARE(script.texts(),
                 QStringList{"Sie müssen alle anderen Anwendungen schliessen, die mit der "
                             "Datenbank\r\n" +
                             QDir::toNativeSeparators(album()) +
                             " arbeiten\r\nErrornumber=" + QString::number(jet::Err::CouldNotUse) +
                             "\r\nErrortext=" + script.texts().value(0).section("Errortext=", 1)});
        QVERIFY(!script.texts().value(0).endsWith("Errortext="));
        QVERIFY(!script.ended());
        // The search form's connections stay open: the program goes on.
        QCOMPARE(m_closed, 0);
        QCOMPARE(settings::module1().Sprache, 0);
        checkUnchanged(before);
    }

private:
    // The statements one conversion runs, in order, on a fixture of its own.
    QStringList probeStatements(bool english) {
        // Called from a _data function, before init() has run, so it makes its own directory.
        // init() later replaces it, which deletes this one.
        m_dir = std::make_unique<QTemporaryDir>();
        makeGermanAlbum(folder());
        if (!english)
            makeEnglishAlbum();
        setLanguage(english ? 0 : 3000);
        QStringList seen;
        // Returning false lets the statement run, so the injector only records and the conversion
        // goes through to its end.
        jet::setFailureInjector([&](const QString& sql) {
            seen << sql;
            return false;
        });
        ScriptedDialogs script;
        script.answer(Answer::Ok);
        convert(english ? Zielsprache::English : Zielsprache::Deutsch);
        jet::setFailureInjector({});
        // The conversion has changed the language in memory, so it is put back to German before
        // the next trial run or test.
        setLanguage(0);
        return seen;
    }
};

} // namespace

// The program also serves as the second process that holds the album. A code of 0 or more means it
// was started in that role and must end without running the tests.
int main(int argc, char** argv) {
    if (const int code = runOtherProcess(); code >= 0)
        return code;
    QApplication app(argc, argv);
    SpracheTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sprache.moc"
