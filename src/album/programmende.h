#pragma once

#include <QString>

#include <functional>

namespace album {

// The one exit procedure of the main program, run when the search form
// unloads, whichever way the user ends the program: it closes the program's
// connections to the album, compacts the album (see AlbumCompaction), unloads
// the windows that still need their own unload handlers and ends the program.
// Nothing is shown and nothing can stop it.
class ExitProcedure {
public:
    struct Steps {
        // Closes `daoDb`, the search form's workspace and `Query.adoCn` with
        // the recordsets open on it: the compaction needs the album alone.
        std::function<void()> closeConnections;
        // Unloads the key help `Hilfebx`, the comment window `KommentarForm`
        // and the further-filter dialog `MP`.
        std::function<void()> unloadWindows;
    };

    // appPath: the program folder; lesemodus: the album is open read-only and
    // is left as it is.
    ExitProcedure(QString appPath, bool lesemodus, Steps steps);

    // Runs the procedure and ends the program (platform::End); the caller
    // returns straight after it. Runs once per program run: a second call,
    // from another way of ending that follows the first, does nothing.
    void run();

    // Whether the procedure has run in this program run.
    static bool hasRun();

private:
    QString m_appPath;
    bool m_lesemodus;
    Steps m_steps;
};

} // namespace album
