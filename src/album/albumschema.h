#pragma once

#include <QString>
#include <QStringList>

namespace jet {
class Database;
}

// The album database's tables and columns, named in the album's language:
// every name is a catalogue row, read with the language offset (0 German,
// 3000 English).
namespace album {

struct AlbumNames {
    explicit AlbumNames(int sprache) : sprache(sprache) {}
    int sprache;

    QString table() const;        // Vadud / EVadud
    QString marker() const;       // Merker / Marker
    QString columnWidth() const;  // SpaltenBreite / ColumnWidth: table and its column
    QString firstStart() const;   // ErsterStart / FirstStart: table and its first column
    QString dateWidthHeight() const; // DatumBreiteHoehe / DateWidthHeight
    QString firstMatch() const;   // Vadud_ErsterTreffer / Vadud_FirstMatch
    QString tempHook() const;     // Temp_Haken / Temp_Hook
    QString fileName() const;     // Dateiname / filename
    QString shortFileName() const; // DateinameKurz / FilenameShort
    QString comment() const;      // Kommentar / comment
    // The 13 standard columns of the album table in their order.
    QStringList standardColumns() const;
    // A column is user-defined when its name, without case, is none of them.
    bool isStandardColumn(const QString& name) const;
};

// The statement that creates the empty scratch table, as the language
// conversion runs it.
QString tempHookDdl(int sprache);

// Creates the delivered album database: every table empty except the one row
// of the first-start table. Throws jet::JetError when the file exists or
// cannot be made.
void createAlbumDatabase(const QString& path, int sprache);

} // namespace album
