#pragma once

#include "settings/module1.h"

namespace settings {

// The common first steps of every program: the program folder from argv[0],
// then the settings file and the program's language rule.
Module1& startProgram(Program program, const char* argv0);

} // namespace settings
