// Check 4: pictures larger than the album's picture size.
// Not built yet: the control is wired to this placeholder, which this
// file's real handler replaces.
#include "maintenance/form1.h"

namespace maintenance {

void Form1::btnPrüfen4_Click() {
    nochNichtGebaut("btnPrüfen4_Click");
}

void Form1::btnPrüfen4Abbrechen_Click() {
    nochNichtGebaut("btnPrüfen4Abbrechen_Click");
}

} // namespace maintenance
