#pragma once

#include <QString>

namespace jet {
class Recordset;
}

namespace renamer {

// The criterion that finds a text anywhere in a column: the engine's Like
// with a wildcard before and after the text, as a quoted literal with every
// apostrophe doubled, so the text can never end the literal; wildcards the
// user types keep their meaning. The column is bracketed by the engine: a
// name that cannot stand in brackets throws jet::JetError InvalidName.
QString suchKriterium(const QString& spalte, const QString& text);

// The criterion that finds a column equal to a text, quoted the same way.
QString gleichKriterium(const QString& spalte, const QString& text);

// Makes the first record (in the recordset's order) whose column holds
// exactly this text the current one. The engine compares without case; on
// this system two names that differ in case are two files, so only the exact
// text counts. False, the current record moved or not, when there is none.
// Throws jet::JetError.
bool findeGenau(jet::Recordset& rs, const QString& spalte, const QString& text);

// The short name of a stored name: the part after its last "\" (the whole
// name when it holds none).
QString kurzName(const QString& gespeichert);

} // namespace renamer
