#pragma once

#include "files/trash.h"

#include <QString>

namespace jet {
class Database;
}

// What check 3 and its follow-ups ask the album about a file below the
// program folder.
namespace maintenance {

// A text as a Jet literal in apostrophes, an apostrophe inside doubled: a
// name cannot change the statement or criterion it stands in.
QString jetTextLiteral(const QString& text);

// Whether a record of the album table (named in the language sprache) shows
// the file of the stored name gespeichert: a record whose stored name equals
// it without regard to case (as the album compares names) and that resolves
// to that very file. Of two files whose names differ only in case, a record
// shows the one the resolver picks, never both.
bool hatDatensatz(jet::Database& db, int sprache, const QString& gespeichert,
                  const QString& appPath);

// What became of one surplus file that was to be deleted.
enum class Löschergebnis {
    Gelöscht,          // in the desktop's trash
    EndgültigGelöscht, // no trash could take it: removed for good, as the caller allowed
    KeinPapierkorb,    // no trash can take it: kept (the caller may ask and allow it)
    Fehlt,             // gone already
    Schreibgeschützt,  // without write permission: kept
    HatDatensatz,      // got a record since the check: kept
    Abgewiesen,        // the name does not lie inside the program folder: kept
    Fehler,            // fehler says why: kept
};

// Deletes the surplus file of a stored name (from check 3's list): the album
// is asked right before (hatDatensatz), the name must lead inside the program
// folder, and the file goes to the desktop's trash. The user has said Yes to
// deleting it before this is called. Where no trash can take it, it goes for
// good only with DeleteForGood (after a second question that says so).
Löschergebnis überflüssigeDateiLöschen(
    jet::Database& db, int sprache, const QString& gespeichert, const QString& appPath,
    QString* fehler = nullptr,
    platform::files::IfNoTrash ohnePapierkorb = platform::files::IfNoTrash::Keep);

} // namespace maintenance
