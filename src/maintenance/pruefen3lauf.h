#pragma once

#include "albumdb/albumschema.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace maintenance {

class PrüfBericht;

// Check 3: the files below the program folder that have no record. The walk
// writes every album file into the scratch table Temp_Haken; one outer join
// with the album table finds the files no record names.
class Prüfen3Lauf {
public:
    struct Umgebung {
        jet::Database* db = nullptr;  // the album, open for writing
        albumdb::AlbumNames namen{0}; // its table and column names
        QString appPath;              // the program folder, where the walk starts
        // The walk enters a folder: the window shows it and lets its events
        // through.
        std::function<void(const QString& ordner)> ordnerBetreten;
        // Inside a large folder: the window's events, now and then.
        std::function<void()> ereignisse;
        // Asked while the walk goes on: true stops it (the cancel button).
        std::function<bool()> abbrechen;
    };

    explicit Prüfen3Lauf(Umgebung umgebung);
    ~Prüfen3Lauf();
    Prüfen3Lauf(const Prüfen3Lauf&) = delete;
    Prüfen3Lauf& operator=(const Prüfen3Lauf&) = delete;

    // The walk, in one transaction: the scratch table gets a row per album
    // file (made first when the album lost it). False when it was cancelled;
    // the rows of the part it went through stay. An error of the album
    // throws jet::JetError, the transaction rolled back.
    bool erfassen();
    // The recordset on the scratch table the walk kept open.
    const std::shared_ptr<jet::Recordset>& hakenTabelle() const { return m_haken; }

    // The join, once the walk has gone through: every file without a record
    // becomes a finding of the report, offered for deletion and adoption
    // (datenbankName: the album file as the log names it). Returns the
    // join's recordset.
    std::shared_ptr<jet::Recordset> befundeSchreiben(PrüfBericht& bericht,
                                                     const QString& datenbankName);

private:
    Umgebung m_umgebung;
    std::shared_ptr<jet::Recordset> m_haken;
    // Files that cannot have a row of their own (see erfassen).
    QStringList m_ohneZeile;
};

} // namespace maintenance
