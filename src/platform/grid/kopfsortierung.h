#pragma once

#include <QString>

namespace platform {

// Re-sorting a grid's statement by a click on a column header: the statement
// keeps everything before its sort clause, and gets " ORDER BY [column];"
// when it sorted descending (it holds the word DESC), else
// " ORDER BY [column] DESC;". The words ORDER BY and DESC count only outside
// quoted literals and bracketed names, so neither a search value nor a column
// name that holds them changes the direction. A statement without a sort
// clause gets the clause appended.
//
// The column name is bracketed by the engine (jet::bracketed): a name that
// cannot stand in brackets (one holding "]", say) throws jet::JetError
// InvalidName instead of ending the bracket early.
QString umsortierteAnweisung(const QString& anweisung, const QString& spalte);

// The offset of the sort clause's ORDER BY outside literals (at the top
// level of the statement), or -1.
qsizetype orderByPosition(const QString& anweisung);
// Whether the word DESC stands in the statement outside literals.
bool enthältDesc(const QString& anweisung);

} // namespace platform
