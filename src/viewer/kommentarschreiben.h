#pragma once

#include "jet/recordset.h"

#include <QString>

namespace viewer {

// Writes the comment of the record shown (angezeigt) into the comment column
// spalte of the result set, wherever the set stands now, and brings the set
// back to where it stood: the same record, or before the first or after the
// last. False, with the record unchanged, when the set refuses the write.
bool kommentarSchreiben(jet::Recordset& ergebnis, jet::Bookmark angezeigt, const QString& spalte,
                        const QString& rtf);

} // namespace viewer
