#pragma once

#include <QString>

namespace album {

// Whether an album file (vadud.mdb, $vadud.mdb) can be opened for writing
// now: false when it is write-protected, opened alone by another program or
// in use by one. The file is opened in the program's workspace and closed
// again at once, so that whatever comes next (a fill, the language
// conversion) may delete and re-make it. A missing or damaged file passes:
// what uses it next reports that in its own words.
bool zumSchreibenFrei(const QString& pfad);

} // namespace album
