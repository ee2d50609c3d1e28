#pragma once

#include <QString>

namespace apps {

// A quick start for tests: with VADUD_SMOKE_TEST set, message boxes are
// answered with their default button and printed to standard output
// ("box<TAB>title<TAB>text"), and the program reports its caption and language
// offset ("<caption><TAB><Sprache>") and ends once its main window is up.
bool smokeTestRequested();
void installSmokeDialogs();
void reportAndEnd(const QString& caption, int sprache);

} // namespace apps
