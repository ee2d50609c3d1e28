// Check 2: the year in the stored file name.
// Not built yet: the control is wired to this placeholder, which this
// file's real handler replaces.
#include "maintenance/form1.h"

namespace maintenance {

void Form1::btnPrüfen2_Click() {
    nochNichtGebaut("btnPrüfen2_Click");
}

} // namespace maintenance
