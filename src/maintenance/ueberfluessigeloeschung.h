#pragma once

#include "albumdb/albumcontext.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace maintenance {

// Deletes the surplus files of check 3 that the user chose and said Yes to
// deleting: one after another into the desktop's trash, each after the album
// was asked once more whether it got a record since. A file no trash can
// take goes for good only after a second question that says so. What befell
// a file that stays is said as it happens (write-protected: once while the
// window is shown; refused, failed: each), and at the end which files got a
// record since, which went for good and which were kept for want of a trash.
class ÜberflüssigeLöschung {
public:
    struct Ende {
        QStringList mitDatensatz; // got a record since the check: kept
        QStringList endgültig;    // removed for good, as the second question allowed
        QStringList behalten;     // no trash took it and the second question said No
    };

    // album: the program folder, the language and the open album.
    // schreibgeschütztGemeldet: the notice on write-protected files was shown
    // in this showing of the window; set when it is shown.
    ÜberflüssigeLöschung(albumdb::AlbumContext album, bool& schreibgeschütztGemeldet);

    // Works through namen (stored names) in their order. Every name whose
    // file is dealt with (deleted, gone, kept for a reason that stays) leaves
    // the window's list through entfernt; one kept for want of a trash is
    // still a file without a record and stays listed.
    Ende löschen(const QStringList& namen, const std::function<void(const QString&)>& entfernt);

    // The closing messages: the files with a record, those gone for good,
    // those kept; each list its own message, none when it is empty.
    static void endeMelden(const Ende& ende);

private:
    albumdb::AlbumContext m_album;
    bool& m_gemeldet;
};

} // namespace maintenance
