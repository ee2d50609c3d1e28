#pragma once

#include "jet/sqltranslate.h"

struct sqlite3;

namespace jet {

// Registers on a connection what translated statements call: the text
// collation, Like with the dialect's wildcards (two and three arguments), and
// the Jet functions (InStr, Left, Right, Mid, Len, UCase, LCase, Trim, Year,
// Month, Day, Now, Date, IIf, Nz, Val, CStr, Format of dates, ...).
void registerJetFunctions(sqlite3* db, Dialect dialect);

// Text comparison as the engine does it: without case, ä equal to Ä.
int compareText(const QString& a, const QString& b);

// Jet's Like on one value.
bool jetLike(const QString& value, const QString& pattern, Dialect dialect);

} // namespace jet
