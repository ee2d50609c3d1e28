// The record generation window, behind the write test.
// Not built yet: the control is wired to this placeholder, which this
// file's real handler replaces.
#include "maintenance/form1.h"

namespace maintenance {

void Form1::NeueDatensätzeGenerierenZeigen() {
    nochNichtGebaut("NeueDatensätzeGenerierenZeigen");
}

} // namespace maintenance
