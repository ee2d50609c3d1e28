#pragma once

#include "albumdb/albumcontext.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace jet {
class Database;
class Workspace;
} // namespace jet

namespace maintenance {

// The generation window's own connection to the album, and what the window
// reads through it: the user-defined columns, the values of the four default
// lists and the values of a user-defined column. The run's duplicate test
// reads through it as well (db()). The connection goes when this goes or is
// closed: the exit's compaction needs the album free.
class GenerierungsAlbum {
public:
    enum class Öffnen {
        Offen,
        Schreibgeschützt, // the album cannot be written: no connection
    };

    GenerierungsAlbum();
    ~GenerierungsAlbum();
    GenerierungsAlbum(const GenerierungsAlbum&) = delete;
    GenerierungsAlbum& operator=(const GenerierungsAlbum&) = delete;

    // Opens the album of album.albumFile() shared and writable, a connection
    // open before closed first. Throws jet::JetError for every failure but a
    // write-protected album.
    Öffnen öffnen(const albumdb::AlbumContext& album);
    void schliessen();
    // The connection; null while none is open.
    jet::Database* db() const { return m_db; }

    // The album table's columns that are none of its standard columns,
    // sorted without regard to case.
    QStringList nutzerdefinierteSpalten() const;
    // A standard column's values for its default list: neither Null nor
    // empty, each once, in the engine's order. Throws jet::JetError.
    QStringList standardWerte(const QString& spalte) const;
    // A user-defined column's values that are not Null, each once, in the
    // engine's order. Empty (a warning logged) when there is no connection or
    // the engine refuses the column: the row then simply offers no values.
    QStringList nutzerWerte(const QString& spalte) const;

private:
    albumdb::AlbumNames m_namen{0};
    std::unique_ptr<jet::Workspace> m_ws;
    jet::Database* m_db = nullptr; // owned by m_ws
};

} // namespace maintenance
