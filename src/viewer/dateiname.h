#pragma once

#include <QString>

namespace jet {
class Recordset;
}

namespace viewer {

// The native path of a stored file name: every "+:\" (exact) stands for the
// program folder, backslashes become separators; a name without "+:\" is
// taken as it stands. An album copied from Windows may differ in letter case
// from its files: when the exact path does not exist, each folder level is
// looked up without regard to case, from the deepest level that exists; when
// a level has no such entry at all, the exact path is kept.
QString aufgeloesterPfad(const QString& gespeichert, const QString& appPath);

// The existing file or folder whose path equals path without regard to case,
// one level at a time; path itself when it exists or nothing matches.
QString pfadOhneGrossKlein(const QString& path);

// Resolves the stored name of the current record of rs into
// album::vadud().AufgeloesterDateiname. Throws jet::JetError: ObjectNotSet
// (91) without an open recordset, NoCurrentRecord at BOF/EOF, InvalidUseOfNull
// (94) for an empty stored name; the resolved name then keeps its value.
void DateinameAufloesen(jet::Recordset* rs);

inline constexpr long InvalidUseOfNull = 94;

} // namespace viewer
