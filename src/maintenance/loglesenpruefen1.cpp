// After check 1: delete the records whose file is missing.
// Not built yet: the button is wired to this placeholder, which this file's
// real handler replaces.
#include "maintenance/loglesen.h"

namespace maintenance {

void LogLesen::btnPrüfen1ÜberflüssigeLöschen_Click() {
    nochNichtGebaut("btnPrüfen1ÜberflüssigeLöschen_Click");
}

} // namespace maintenance
