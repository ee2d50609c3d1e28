// Check D: records that share a stored file name, deleted by a double click.
// Not built yet: the control is wired to this placeholder, which this
// file's real handler replaces.
#include "maintenance/form1.h"

namespace maintenance {

void Form1::btnprüfenD_Click() {
    nochNichtGebaut("btnprüfenD_Click");
}

void Form1::DBGrid1_DblClick() {
    nochNichtGebaut("DBGrid1_DblClick");
}

} // namespace maintenance
