#pragma once

#include "jet/sqltranslate.h"

struct sqlite3;

namespace jet {

// Registers on a connection what translated statements call: the text
// collation, Like with the dialect's wildcards (two and three arguments), and
// the Jet functions (InStr, Left, Right, Mid, Len, UCase, LCase, Trim, Year,
// Month, Day, Now, Date, IIf, Nz, Val, CStr, Format of dates, ...); and
// jet_row_identity(values...), the fingerprint by which recordsets know a
// record.
void registerJetFunctions(sqlite3* db, Dialect dialect);

// Files of earlier builds declare their text columns with SQLite's NOCASE and
// hold them in the engine's order: a connection to such a file compares NOCASE
// the engine's way (jetOrder), and SQLite's own way again once the file has
// been converted (Database::upgradeFormat).
void compareEarlierTextLikeJet(sqlite3* db, bool jetOrder);

// Text comparison as the engine does it: without case, ä equal to Ä.
int compareText(const QString& a, const QString& b);

// Jet's Like on one value.
bool jetLike(const QString& value, const QString& pattern, Dialect dialect);

} // namespace jet
