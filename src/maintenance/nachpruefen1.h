#pragma once

#include "albumdb/albumcontext.h"
#include "albumdb/albumschema.h"
#include "maintenance/pruefbericht.h"

#include <QList>

#include <QString>

namespace jet {
class Database;
}

namespace maintenance {

// The follow-up of check 1: deletes the album record at row satz (as the
// report kept it with its entry), when it is still the record the entry was
// made for: eintrag is what the deletion list shows, the file's full path
// below appPath, or the record's number when it has no file name. False,
// and nothing deleted, when the row is gone or now holds another record (its
// number may have been given to a new one). Files are never touched.
bool nachPrüfen1SatzLöschen(jet::Database& db, const albumdb::AlbumNames& namen, qint64 satz,
                            const QString& eintrag, const QString& appPath);

// Deletes the records of the entries at the positions zeilen of liste (the
// deletion list check 1 left), each through nachPrüfen1SatzLöschen on the
// album of album, and takes those entries out of liste. From the bottom up,
// so that the positions still to come stay as they were. An entry whose
// record is no longer the one it was made for is named in the design's
// message and leaves the list all the same.
void nachPrüfen1Löschen(const albumdb::AlbumContext& album,
                        QList<PrüfBericht::NachPrüfen1Eintrag>& liste, QList<int> zeilen);

} // namespace maintenance
