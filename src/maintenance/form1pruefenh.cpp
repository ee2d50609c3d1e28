// Check H: records with a double quote in their text columns.
// Not built yet: the control is wired to this placeholder, which this
// file's real handler replaces.
#include "maintenance/form1.h"

namespace maintenance {

void Form1::btnPrüfenH_Click() {
    nochNichtGebaut("btnPrüfenH_Click");
}

} // namespace maintenance
