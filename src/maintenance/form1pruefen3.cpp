// Check 3: files below the program folder that have no record.
// Not built yet: the control is wired to this placeholder, which this
// file's real handler replaces.
#include "maintenance/form1.h"

namespace maintenance {

void Form1::btnPrüfen3_Click() {
    nochNichtGebaut("btnPrüfen3_Click");
}

void Form1::btnPrüfen3Abbrechen_Click() {
    nochNichtGebaut("btnPrüfen3Abbrechen_Click");
}

} // namespace maintenance
