// Check 1: every record's file name, year, colour code and file.
// Not built yet: the control is wired to this placeholder, which this
// file's real handler replaces.
#include "maintenance/form1.h"

namespace maintenance {

void Form1::btnPrüfen1_Click() {
    nochNichtGebaut("btnPrüfen1_Click");
}

} // namespace maintenance
