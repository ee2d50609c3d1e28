/*
 * Turns the current record's stored file name into a path in the shared album state, with the
 * checks made before that state is written.
 */
#include "dateiname.h"

#include "album/vadudstate.h"
#include "albumdb/albumcontext.h"
#include "files/storedname.h"
#include "jet/error.h"
#include "jet/recordset.h"

namespace viewer {

void DateinameAufloesen(jet::Recordset* rs, const albumdb::AlbumContext& album) {
    if (!rs || !rs->isOpen())
        throw jet::JetError(jet::Err::ObjectNotSet,
                            QStringLiteral("Object variable or With block variable not set"));
    const QVariant gespeichert = rs->value(album.names().fileName());
    // Null has to be stopped here, since toString would quietly turn it into an empty name.
    if (gespeichert.isNull())
        throw jet::JetError(InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    album::vadud().AufgeloesterDateiname =
        platform::files::resolveStoredName(gespeichert.toString(), album.programFolder);
}

} // namespace viewer
