// Check 5: pictures with white edges.
// Not built yet: the control is wired to this placeholder, which this
// file's real handler replaces.
#include "maintenance/form1.h"

namespace maintenance {

void Form1::btnPrüfen5_Click() {
    nochNichtGebaut("btnPrüfen5_Click");
}

void Form1::btnPrüfen5Abbrechen_Click() {
    nochNichtGebaut("btnPrüfen5Abbrechen_Click");
}

} // namespace maintenance
