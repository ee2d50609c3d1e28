// The dialog ND that adds a user-defined column, behind the write test.
// Not built yet: the control is wired to this placeholder, which this
// file's real handler replaces.
#include "maintenance/form1.h"

namespace maintenance {

void Form1::NDZeigen() {
    nochNichtGebaut("NDZeigen");
}

} // namespace maintenance
