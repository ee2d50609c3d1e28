#pragma once

#include "albumdb/albumschema.h"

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
bool nachPrüfen1SatzLöschen(jet::Database& db, const album::AlbumNames& namen, qint64 satz,
                            const QString& eintrag, const QString& appPath);

} // namespace maintenance
