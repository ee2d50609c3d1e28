/*
 * Tries a shared, writable opening and judges by the error number: two Jet errors mean blocked,
 * while others count as free, like a successful opening.
 */
#include "schreibprobe.h"

#include "album/vadudstate.h"
#include "jet/database.h"
#include "jet/error.h"

namespace album {

bool zumSchreibenFrei(const QString& pfad) {
    jet::Workspace& ws = vadud().daoWs ? *vadud().daoWs : jet::Workspace::defaultWorkspace();
    try {
        ws.closeDatabase(ws.openDatabase(pfad, false, false));
    } catch (const jet::JetError& e) {
        return e.number() != jet::Err::CannotOpenForWriting && e.number() != jet::Err::CouldNotUse;
    }
    return true;
}

} // namespace album
