#pragma once

#include "settings/module1.h"

#include <QString>

namespace apps {

// Runs a program that so far only starts: it settles its language, shows its
// main window with its caption and waits until the window is closed.
// With VADUD_SMOKE_TEST set it reports and ends at once (common/smoketest.h).
int runEmptyMainWindow(int argc, char** argv, settings::Program program, const QString& boxTitle,
                       QString (*caption)(const settings::Module1&));

} // namespace apps
