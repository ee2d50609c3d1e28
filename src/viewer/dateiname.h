#pragma once

#include <QString>

namespace albumdb {
struct AlbumContext;
} // namespace albumdb

namespace jet {
class Recordset;
}

namespace viewer {

// Resolves the stored name of the current record of rs, a result set of the
// album, into
// album::vadud().AufgeloesterDateiname (platform::files::resolveStoredName:
// letter case is looked up one folder level at a time for albums made on
// Windows). Throws jet::JetError: ObjectNotSet
// (91) without an open recordset, NoCurrentRecord at BOF/EOF, InvalidUseOfNull
// (94) for an empty stored name; the resolved name then keeps its value.
void DateinameAufloesen(jet::Recordset* rs, const albumdb::AlbumContext& album);

inline constexpr long InvalidUseOfNull = 94;

} // namespace viewer
