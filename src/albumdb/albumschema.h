#pragma once

#include <QString>
#include <QStringList>

namespace jet {
class Database;
struct IndexDef;
} // namespace jet

// The album database's tables and columns, named in the album's language:
// every name is a catalogue row, read with the language offset (0 German,
// 3000 English).
namespace albumdb {

// The side file of an album, in its program folder: a compacted copy of the
// album that the schema migration and the language switch make and that the
// export empties and fills for another album to import.
inline constexpr QLatin1String ExportDatenbankName{"$vadud.mdb"};
QString exportDatenbankPfad(const QString& appPath);

struct AlbumNames {
    explicit AlbumNames(int sprache) : sprache(sprache) {}
    int sprache;

    QString table() const;           // Vadud / EVadud
    QString marker() const;          // Merker / Marker
    QString columnWidth() const;     // SpaltenBreite / ColumnWidth: table and its column
    QString firstStart() const;      // ErsterStart / FirstStart: table and its first column
    QString dateWidthHeight() const; // DatumBreiteHoehe / DateWidthHeight
    QString firstMatch() const;      // Vadud_ErsterTreffer / Vadud_FirstMatch
    QString tempHook() const;        // Temp_Haken / Temp_Hook
    QString year() const;            // Jahr / year
    QString situation() const;       // Situation / situation
    QString place() const;           // Ort / location
    QString country() const;         // Land / country
    QString persons() const;         // Personen / people
    QString fileName() const;        // Dateiname / filename
    QString colourCode() const;      // SWF / BWC
    QString comment() const;         // Kommentar / comment
    QString shortFileName() const;   // DateinameKurz / FilenameShort
    QString fileDate() const;        // DDatum / FileDate
    QString widthPixels() const;     // BreitePixel / WidthPixel
    QString heightPixels() const;    // HoehePixel / HightPixel
    // The 13 standard columns of the album table in their order.
    QStringList standardColumns() const;
    // A column is user-defined when its name, without case, is none of them.
    bool isStandardColumn(const QString& name) const;
};

// Declares on a connection what identifies a record of the album table: its
// stored file name, the key by which the programs find a record. A write
// through a result set then goes only to the record it read, even after
// another program gave that record's place to a new one, while changes
// another program made to the record's other columns do not stand in its way.
void declareRecordIdentity(jet::Database& db, int sprache);

// The statement that creates the empty scratch table, as the language
// conversion runs it.
QString tempHookDdl(int sprache);

// The album table's indexes, named after the table. One holds every standard
// column, the year and the file name first: a search the form builds reads
// it alone, in year and file-name order, and never fetches its rows one by
// one from the table. One per criteria column besides the year holds only the
// rows its criteria list reads (not empty, not Null), under the list's own
// condition: SQLite can use it for that list alone, never to walk a search
// or a re-sort through it row by row.
QList<jet::IndexDef> albumIndexes(const AlbumNames& names);

// Creates the album table's indexes that it lacks (a table rebuilt by
// make-table has none); otherwise gathers the table's statistics afresh when
// it has grown or shrunk a lot since. Returns the indexes it created. Throws
// jet::JetError (ReadOnly on a read-only album).
QStringList ensureAlbumIndexes(jet::Database& db, int sprache);

// Creates the delivered album database: every table empty except the one row
// of the first-start table. Throws jet::JetError when the file exists or
// cannot be made.
void createAlbumDatabase(const QString& path, int sprache);

// The number of rows of a table, counted by the engine. The rebuilds of the
// album compare it before they drop a table. Throws jet::JetError.
long countRows(jet::Database& db, const QString& table);

// Gives the column-width table one row per standard column (the list
// window's stored widths, in twips): the list window only ever rewrites
// existing rows, so a delivered album needs them. Throws jet::JetError.
void addStandardColumnWidths(const QString& path, int sprache);

} // namespace albumdb
