#pragma once

#include <QString>

namespace viewer {

// Re-sorting the result by a column header: the statement keeps everything
// before its sort clause, and gets " ORDER BY [column];" when it sorted
// descending (it holds the word DESC), else " ORDER BY [column] DESC;".
// The words ORDER BY and DESC count only outside quoted literals and
// bracketed names, so a search value that holds them changes nothing. A
// statement without a sort clause gets the clause appended.
QString umsortierteAnweisung(const QString& anweisung, const QString& spalte);

// The offset of the sort clause's ORDER BY outside literals (at the top
// level of the statement), or -1.
qsizetype orderByPosition(const QString& anweisung);
// Whether the word DESC stands in the statement outside literals.
bool enthaeltDesc(const QString& anweisung);

} // namespace viewer
