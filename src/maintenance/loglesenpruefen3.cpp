// After check 3: delete the surplus files, or take them into the album.
// Not built yet: the button is wired to this placeholder, which this file's
// real handler replaces.
#include "maintenance/loglesen.h"

namespace maintenance {

void LogLesen::btnÜberflüssigeLöschen_Click() {
    nochNichtGebaut("btnÜberflüssigeLöschen_Click");
}

void LogLesen::btnGefundeneAufnehmen_Click() {
    nochNichtGebaut("btnGefundeneAufnehmen_Click");
}

} // namespace maintenance
