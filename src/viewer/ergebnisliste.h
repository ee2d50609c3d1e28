#pragma once

#include "jet/recordset.h"

#include <QString>

#include <memory>

namespace albumdb {
struct AlbumNames;
} // namespace albumdb

namespace jet {
class Connection;
}

namespace viewer {

// What the list window asks of the album, free of the window: its result
// set on the search's connection and the marker of every record.
class Ergebnisliste {
public:
    explicit Ergebnisliste(jet::Connection& verbindung) : m_verbindung(verbindung) {}

    // Static cursor when the album is read-only, else dynamic.
    static jet::RecordsetType cursorArt(bool lesemodus);
    // The result set of the statement; throws jet::JetError when the
    // statement cannot be opened.
    std::unique_ptr<jet::Recordset> öffnen(const QString& anweisung, bool lesemodus) const;

    // The statement that sets the marker of every record of the album to wert.
    static QString merkerAnweisung(const albumdb::AlbumNames& namen, bool wert);
    // Sets the marker of every record of the album, those outside the result
    // too; throws jet::JetError when the album refuses (read-only), and then
    // nothing changed.
    void alleMerkerSetzen(const albumdb::AlbumNames& namen, bool wert) const;

private:
    jet::Connection& m_verbindung;
};

} // namespace viewer
