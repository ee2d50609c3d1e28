#pragma once

#include "albumdb/albumcontext.h"

#include <QString>

namespace platform {
class DaoDataControl;
}

namespace renamer {

// The note a rename leaves in the program folder while its file may have
// moved without its record; one found at start means the program stopped in
// between.
QString umbenennungsNotiz(const albumdb::AlbumContext& album);

// Renames the file of the current record of a set (or moves it into another
// existing folder of the album) and gives the record the new stored name and
// short name with it, as one step: the record in a transaction, the file
// moved back when the record cannot be saved. It never makes folders, never
// replaces a file and never touches another record or another column. Every
// refusal and failure is told through the dialog service.
class Umbenennung {
public:
    enum class Ausgang {
        Gleich,       // the new name is the old one: nothing to do
        Korrigierbar, // the new name leads nowhere usable; nothing moved, and
                      // the user may correct it
        Abgelehnt,    // refused or failed; the box said what is where
        Umbenannt,    // file and record carry the new name
    };
    struct Ergebnis {
        Ausgang ausgang = Ausgang::Abgelehnt;
        // Another program changed or held the record, and the file is back
        // under its old name: the set must take the record as it is now,
        // or every further try would meet the same refusal.
        bool satzNeuLesen = false;
    };

    // daten: the set whose current record is the one of the old name.
    Umbenennung(const albumdb::AlbumContext& album, platform::DaoDataControl& daten);

    Ergebnis ausführen(const QString& alterName, const QString& neuerName) const;

private:
    const albumdb::AlbumContext& m_album;
    platform::DaoDataControl& m_daten;
};

} // namespace renamer
