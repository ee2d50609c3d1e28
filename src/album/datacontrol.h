#pragma once

namespace jet {
class Recordset;
}

namespace album {

// A hidden data control: it only carries the recordset that code hands it
// (the set-up's recordset, later the further filter's persons). It does not
// own the recordset.
struct DataControl {
    jet::Recordset* Recordset = nullptr;
};

} // namespace album
