// The engine's text comparison as a loadable SQLite extension, so that the
// sqlite3 shell (or any SQLite program) can read and write an album:
//   sqlite3 -cmd ".load build/bin/jettext" vadud.mdb
// It registers the collation the album's text columns and indexes declare,
// built from the engine's own comparison, so both keep one order.

#include "jet/sqltext.h"
#include "jet/sqltranslate.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int
sqlite3_jettext_init(sqlite3* db, char** /*error*/, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_collation_v2(db, jet::TextCollation, SQLITE_UTF8, nullptr,
                                       jet::sql::collate, nullptr);
}
