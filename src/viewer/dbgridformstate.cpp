/*
 * Holds the list window's shared values, created at first use.
 */
#include "dbgridformstate.h"

namespace viewer {

ListenfensterModul& listenfensterModul() {
    static ListenfensterModul modul;
    return modul;
}

} // namespace viewer
