/*
 * Defines the album database's layout in either language and creates it. AlbumNames turns
 * catalogue rows into table and column names, and the statements and index definitions are built
 * from those, except the scratch table's, which is fixed text. Several arrays run parallel to
 * standardColumns by position, so its order is the key to all of them. createAlbumDatabase makes
 * the tables first and then calls ensureAlbumIndexes, which needs the album table to exist.
 */
#include "albumschema.h"

#include "catalogue/textkatalog.h"
#include "jet/database.h"
#include "jet/recordset.h"

#include <QDate>
#include <QFileInfo>

namespace albumdb {

QString exportDatenbankPfad(const QString& appPath) {
    return appPath + u'/' + ExportDatenbankName;
}

namespace {

// The offset selects the language: id 1023 reads row 1023 for German and row 4023 for English.
QString name(int sprache, int id) {
    return Textkatalog::row(sprache + id);
}

// Jet types of the standard columns, in table order.
const char* const kStandardTypes[] = {
    "BIT",       "LONG", "TEXT(255)", "TEXT(255)", "TEXT(255)", "TEXT(255)", "TEXT(255)",
    "TEXT(255)", "MEMO", "TEXT(255)", "DATETIME",  "LONG",      "LONG"};

// Pairs column i with kStandardTypes[i], giving "[Merker] BIT, [Jahr] LONG, ...". Both lists must
// keep the same length and order: a column without a type would read past the array.
QString albumColumnsDdl(const AlbumNames& names) {
    const QStringList columns = names.standardColumns();
    QStringList parts;
    for (int i = 0; i < columns.size(); ++i)
        parts << QLatin1Char('[') + columns[i] + QLatin1String("] ") +
                     QLatin1String(kStandardTypes[i]);
    return parts.join(QLatin1String(", "));
}

// The criteria lists besides the year: their columns' positions among the
// standard columns (situation, place, country, persons, colour code).
constexpr int kListColumns[] = {2, 3, 4, 5, 7};

} // namespace

QString AlbumNames::table() const {
    return name(sprache, 2529);
}
QString AlbumNames::marker() const {
    return name(sprache, 2524);
}
QString AlbumNames::columnWidth() const {
    return name(sprache, 2525);
}
QString AlbumNames::firstStart() const {
    return name(sprache, 2527);
}
QString AlbumNames::dateWidthHeight() const {
    return name(sprache, 2528);
}
QString AlbumNames::firstMatch() const {
    return name(sprache, 2526);
}
QString AlbumNames::tempHook() const {
    return name(sprache, 2523);
}
QString AlbumNames::year() const {
    return name(sprache, 1023);
}
QString AlbumNames::situation() const {
    return name(sprache, 1024);
}
QString AlbumNames::place() const {
    return name(sprache, 1025);
}
QString AlbumNames::country() const {
    return name(sprache, 1026);
}
QString AlbumNames::persons() const {
    return name(sprache, 1027);
}
QString AlbumNames::fileName() const {
    return name(sprache, 1028);
}
QString AlbumNames::colourCode() const {
    return name(sprache, 1029);
}
QString AlbumNames::comment() const {
    return name(sprache, 1030);
}
QString AlbumNames::shortFileName() const {
    return name(sprache, 1031);
}
QString AlbumNames::fileDate() const {
    return name(sprache, 1032);
}
QString AlbumNames::widthPixels() const {
    return name(sprache, 1106);
}
QString AlbumNames::heightPixels() const {
    return name(sprache, 1107);
}

// Other code relies on these positions: kStandardTypes and kStandardWidths follow them,
// kListColumns holds indexes into them, and albumIndexes takes the year from position 1. Inserting
// a column means adjusting all of these.
QStringList AlbumNames::standardColumns() const {
    return {marker(),   year(),        situation(),   place(),   country(),
            persons(),  fileName(),    colourCode(),  comment(), shortFileName(),
            fileDate(), widthPixels(), heightPixels()};
}

bool AlbumNames::isStandardColumn(const QString& column) const {
    // Compares in lower case, so "JAHR" counts as "Jahr". Only the names of this object's language
    // are tried: "year" is not a standard column of a German album.
    const QString lower = column.toLower();
    for (const QString& standard : standardColumns()) {
        if (standard.toLower() == lower)
            return true;
    }
    return false;
}

QList<jet::IndexDef> albumIndexes(const AlbumNames& names) {
    const QString table = names.table();
    const QStringList standard = names.standardColumns();
    const QString year = standard.at(1);
    const QString fileName = names.fileName();
    // The year and file name lead and the other eleven follow in table order, each column once:
    // Jahr, Dateiname, Merker, Situation and so on.
    QStringList all{year, fileName};
    for (const QString& column : standard) {
        if (column != year && column != fileName)
            all << column;
    }
    QList<jet::IndexDef> indexes{{QStringLiteral("ix_%1_search").arg(table), all, QString()}};
    // The file name alone: the maintenance checks look names up (one per file
    // below the album's folder), and the search index has the year in front
    // of it. Only for names that are there, which every look-up by a name
    // asks for: a count of all records never takes it, so SQLite's own
    // program, which lacks the engine's collation, still counts them.
    indexes.append({QStringLiteral("ix_%1_%2").arg(table, fileName),
                    {fileName},
                    QStringLiteral("%1.%2 Is Not Null").arg(table, fileName)});
    // Position 3 in a German album gives ix_Vadud_Ort with the condition "Not (Vadud.Ort)=''".
    // Null rows drop out too, since comparing Null yields Null and not true. With the two indexes
    // above this makes seven.
    for (const int position : kListColumns) {
        const QString column = standard.at(position);
        // Written as the criteria list's statement writes its condition.
        indexes.append({QStringLiteral("ix_%1_%2").arg(table, column),
                        {column},
                        QStringLiteral("Not (%1.%2)=''").arg(table, column)});
    }
    return indexes;
}

QStringList ensureAlbumIndexes(jet::Database& db, int sprache) {
    const AlbumNames names(sprache);
    const QStringList created = db.createMissingIndexes(names.table(), albumIndexes(names));
    // Statistics are refreshed here only when no index had to be created.
    if (created.isEmpty())
        db.refreshStatistics(names.table());
    return created;
}

void declareRecordIdentity(jet::Database& db, int sprache) {
    // sprache must be the language the album has now, as it decides both the table and the key
    // column named here.
    const AlbumNames names(sprache);
    db.setRecordIdentity(names.table(), {names.fileName()});
}

// Any offset other than 0 gives the English table. The names are fixed text and must agree with
// AlbumNames::tempHook. The primary key admits each file name only once.
QString tempHookDdl(int sprache) {
    return sprache == 0 ? QStringLiteral("CREATE TABLE Temp_Haken (Dateiname TEXT(255) CONSTRAINT "
                                         "MyFieldConstraint PRIMARY KEY, Merker BIT );")
                        : QStringLiteral("CREATE TABLE Temp_Hook (filename TEXT(255) CONSTRAINT "
                                         "MyFieldConstraint PRIMARY KEY, marker BIT );");
}

void createAlbumDatabase(const QString& path, int sprache) {
    const AlbumNames n(sprache);
    auto db = jet::Database::create(path, jet::Dialect::Dao);
    // The tables, the first-start row and the indexes are committed together.
    db->beginTrans();
    const QString columns = albumColumnsDdl(n);
    db->execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(n.table(), columns));
    db->execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(n.firstMatch(), columns));
    // arg replaces both places of %1, so the table and its only column share one name:
    // [SpaltenBreite] ([SpaltenBreite] LONG).
    db->execute(QStringLiteral("CREATE TABLE [%1] ([%1] LONG)").arg(n.columnWidth()));
    db->execute(QStringLiteral("CREATE TABLE [%1] ([%1] DATETIME, [%2] DATETIME)")
                    .arg(n.firstStart(), n.dateWidthHeight()));
    // A date between # signs is read month first, whatever the system's locale: 4 March 2005 is
    // written #3/4/2005#. The second column is not named and so stays Null.
    db->execute(
        QStringLiteral("INSERT INTO [%1] ([%1]) VALUES (#%2#)")
            .arg(n.firstStart(), QDate::currentDate().toString(QStringLiteral("M/d/yyyy"))));
    db->execute(tempHookDdl(sprache));
    ensureAlbumIndexes(*db, sprache);
    db->commitTrans();
    db->close();
}

void addStandardColumnWidths(const QString& path, int sprache) {
    // The file date wide enough for a date with a four-digit year.
    static constexpr int kStandardWidths[] = {600, 600,  2000, 1500, 1300, 2500, 3000,
                                              500, 2500, 1800, 1500, 1000, 1000};
    const AlbumNames n(sprache);
    auto db = jet::Database::open(path);
    db->beginTrans();
    // One row per standard column in table order, 600 for the marker through to 1000 for the
    // height. Existing rows are neither checked nor removed, so a second call would add another
    // thirteen.
    for (int twips : kStandardWidths)
        db->execute(
            QStringLiteral("INSERT INTO [%1] ([%1]) VALUES (%2)").arg(n.columnWidth()).arg(twips));
    db->commitTrans();
    db->close();
}

long countRows(jet::Database& db, const QString& table) {
    // The table name goes in without brackets, so it must be valid SQL as it stands. Count(*)
    // returns one row even for an empty table, so value(0) can be read without checking for a
    // record.
    jet::Recordset rs(db, QStringLiteral("SELECT Count(*) AS Anzahl FROM %1;").arg(table),
                      jet::RecordsetType::Snapshot);
    return long(rs.value(0).toLongLong());
}

} // namespace albumdb
