// After check 2: move the files into the folder of their year.
// Not built yet: the button is wired to this placeholder, which this file's
// real handler replaces.
#include "maintenance/loglesen.h"

namespace maintenance {

void LogLesen::btnPrüfen2Dateienverschieben_Click() {
    nochNichtGebaut("btnPrüfen2Dateienverschieben_Click");
}

} // namespace maintenance
