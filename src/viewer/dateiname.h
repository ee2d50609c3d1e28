#pragma once

#include <QString>

namespace jet {
class Recordset;
}

namespace viewer {

// Resolves the stored name of the current record of rs into
// album::vadud().AufgeloesterDateiname (platform::files::resolveStoredName:
// letter case is looked up one folder level at a time for albums made on
// Windows). Throws jet::JetError: ObjectNotSet
// (91) without an open recordset, NoCurrentRecord at BOF/EOF, InvalidUseOfNull
// (94) for an empty stored name; the resolved name then keeps its value.
void DateinameAufloesen(jet::Recordset* rs);

inline constexpr long InvalidUseOfNull = 94;

} // namespace viewer
