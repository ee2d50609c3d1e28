#pragma once

#include "albumdb/albumschema.h"

#include <QString>

namespace jet {
class Database;
}

namespace albumdb {

// The album a program works on: the folder it lives in (the program folder,
// which holds vadud.mdb), the language its tables and columns are named in,
// and, once the start-up opened it, the album database. The program makes one
// where it opens the album and hands it to the windows and runs that work on
// that album: they ask it, not the settings module, where the album is and
// what its tables are called.
struct AlbumContext {
    QString programFolder;             // no trailing separator
    int sprache = 0;                   // language offset: 0 German, 3000 English
    jet::Database* database = nullptr; // owned by its workspace; null until opened

    AlbumNames names() const { return AlbumNames(sprache); }
    // The album file, vadud.mdb in the program folder.
    QString albumFile() const;
    // The side file of the album, $vadud.mdb in the program folder.
    QString exportFile() const;
};

} // namespace albumdb
