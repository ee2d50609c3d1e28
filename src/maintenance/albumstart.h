#pragma once

#include "albumdb/albumcontext.h"

#include <functional>
#include <memory>

namespace jet {
class Database;
class Recordset;
class Workspace;
} // namespace jet

namespace maintenance {

// The maintenance program's start on its album: the album file looked for,
// opened for the whole run (shared and writable, or after a question
// read-only for this program alone), given the indexes the checks' walks go
// through, and its first record in stored-name order looked at before the
// user can work. Every box goes through the dialog service; a step that stops
// the start has ended the program (platform::End) and returns so.
class Albumstart {
public:
    // album: the program folder and the language; öffnen() fills in the
    // database.
    explicit Albumstart(albumdb::AlbumContext& album);

    // False when there is no album file (the message was shown).
    bool albumDa() const;

    // Opens the album on ws and hands the grid's standard records to
    // anzeigen. False when the program was ended: the user refused the
    // read-only mode, or an error of the album (the table of the other
    // language, a damaged file) was shown.
    bool öffnen(jet::Workspace& ws,
                const std::function<void(std::shared_ptr<jet::Recordset>)>& anzeigen);
    // The album is open read-only, for this program alone.
    bool lesemodus() const { return m_lesemodus; }

    enum class Erster {
        Leer,   // the album has no record; the message was shown
        Gut,    // the first record passed, or the user went on past a question
        Beendet // the user ended the program at a question, or an error was shown
    };
    // The first record of sätze: its stored name must lie in the program
    // folder and its file must exist, or the user is asked whether to go on.
    Erster erstenDatensatzPrüfen(jet::Recordset& sätze) const;

    // The album opened anew, shared and writable, on ws, after a dialog
    // closed it (the column dialog); throws jet::JetError when it cannot be.
    static jet::Database* wiederÖffnen(jet::Workspace& ws, const albumdb::AlbumContext& album);

    // The message of an error no step expects.
    static void fehlerMelden(long nummer, const QString& text);

private:
    albumdb::AlbumContext& m_album;
    bool m_lesemodus = false;
};

} // namespace maintenance
