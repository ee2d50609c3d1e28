#pragma once

#include "settings/module1.h"

namespace settings {

// The common first steps of every program: the program folder from argv[0],
// then the settings file, the program's language rule and useProgramLanguage.
Module1& startProgram(Program program, const char* argv0);

// Qt's own texts (the Yes, No and Cancel of every box) and the form of dates
// follow the program's language offset sprache: called by every program once
// its language is settled.
void useProgramLanguage(int sprache);

} // namespace settings
