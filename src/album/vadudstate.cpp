/*
 * Keeps the single run state, built at the first call.
 */
#include "vadudstate.h"

namespace album {

VadudState& vadud() {
    static VadudState state;
    return state;
}

} // namespace album
