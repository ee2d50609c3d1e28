#pragma once

#include "albumdb/albumcontext.h"

#include <QString>

#include <functional>

namespace jet {
class Database;
class Workspace;
} // namespace jet

namespace maintenance {

// Adds a user-defined text column to the album table. Changing the table
// needs the album free of every recordset open on the connection, so the
// connection is let go and opened afresh before the change, and once more
// after it, so that it sees the table with its new column.
class SpaltenAnlage {
public:
    struct Umgebung {
        albumdb::AlbumContext album; // where the album is, the language of its table
        jet::Workspace* ws = nullptr;
        // The connection that is opened afresh; null when it could not be.
        jet::Database** db = nullptr;
        // Lets go of everything open on *db and of *db itself (null after).
        std::function<void()> loslassen;
    };

    explicit SpaltenAnlage(Umgebung umgebung);

    // ALTER TABLE for [name] TEXT(länge) on the connection opened afresh.
    // Throws jet::JetError when the engine refuses the statement (the
    // connection then stays open) or, with ObjectNotSet, when the album
    // cannot be opened. name and länge come checked (nd::feldnamePrüfen,
    // nd::feldlänge).
    void anlegen(const QString& name, int länge);

private:
    void neuÖffnen();

    Umgebung m_umgebung;
};

} // namespace maintenance
