#pragma once

#include "albumdb/albumschema.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace maintenance {

class PrüfBericht;

// Check 2: the records whose stored file name does not hold their year. The
// grid shows them; the walk writes one finding per record.
class Prüfen2Lauf {
public:
    struct Umgebung {
        jet::Database* db = nullptr;  // the album
        albumdb::AlbumNames namen{0}; // its table and column names
        // After every record: the number of the next one. The window shows it
        // and lets its events through now and then.
        std::function<void(long satzNummer)> fortschritt;
    };

    explicit Prüfen2Lauf(Umgebung umgebung);

    // The records the check reports, for the grid and the walk.
    std::shared_ptr<jet::Recordset> befunde() const;
    // The walk over befunde from its first record: the findings, with the
    // record under test and its number, go to the report. The walk keeps the
    // recordset it is given, whatever the grid binds meanwhile.
    void laufen(jet::Recordset& befunde, PrüfBericht& bericht) const;

private:
    Umgebung m_umgebung;
};

// The follow-up of check 2: each reported file moves into the folder of its
// record's year below the program folder (subfolders below the year are
// dropped), and the record names it there, file and record in one step. A
// year folder is never made: without one the record stays as it is. A name
// taken in the year folder, in any letter case, is never replaced.
class JahresordnerUmzug {
public:
    struct Umgebung {
        jet::Database* db = nullptr;  // the album, writable
        albumdb::AlbumNames namen{0}; // its table and column names
        QString appPath;              // the program folder
        // The target path ziel is taken: asks for another. The new target
        // path, ziel itself when nothing was chosen (the file then stays), or
        // nothing when the user cancels (the file stays, and is not named in
        // the result).
        std::function<std::optional<QString>(const QString& ziel)> andererName;
    };

    explicit JahresordnerUmzug(Umgebung umgebung);

    // Moves the file of every record of befunde (check 2's records, walked
    // from the first). Returns the files that were not moved, each with why,
    // for the closing message.
    QStringList laufen(jet::Recordset& befunde) const;

private:
    Umgebung m_umgebung;
};

} // namespace maintenance
