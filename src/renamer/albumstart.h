#pragma once

#include "albumdb/albumcontext.h"
#include "albumdb/albumschema.h"

#include <QString>

namespace platform {
class DaoDataControl;
}

namespace renamer {

// The rename program's start over its album, through the main window's data
// control: the album opened in its start order, a rename that a crash left
// half done set right as the user chooses, and the checks of the first
// record. Every box goes through the dialog service; where the user or the
// album stops the start, the program is ended (platform::End).
class Albumstart {
public:
    Albumstart(const albumdb::AlbumContext& album, platform::DaoDataControl& daten);

    // The start order of the album: by year, then by stored file name.
    static QString startAnweisung(const albumdb::AlbumNames& namen);

    // Opens the album in the start order. False when it cannot be opened:
    // the user was told and the program ended.
    bool öffnen() const;
    // Sets right a rename that a crash left half done (the file moved, its
    // record not), as the user chooses; its note goes once file and record
    // agree.
    void unterbrocheneUmbenennung() const;
    // The checks of the first record: its stored name below the program
    // folder, its file there. False when the user chose to stop.
    bool erstenDatensatzPrüfen() const;

private:
    // File and record of a rename cut off made to agree as the user
    // chooses: the record takes the new name, or the file goes back to the
    // old one. True when they agree.
    bool richten(const QString& alt, const QString& neu, const QString& altPfad,
                 const QString& neuPfad) const;

    const albumdb::AlbumContext& m_album;
    platform::DaoDataControl& m_daten;
};

} // namespace renamer
