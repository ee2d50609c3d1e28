#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The program folder: the folder the program was started from, without a
// trailing separator. When argv[0] names a path, its folder is taken as it
// stands (a symlink to the program inside an album folder makes that folder
// the album); otherwise the folder of the executable.
QString programFolder(const QString& argv0, const QString& executablePath);

// The command line as the programs read it: the arguments joined by blanks.
QString commandLine(const QStringList& arguments, bool upperCase);

// Ends the program at once: no window's close or unload handler runs, nothing
// more is saved. In tests a handler records the end instead and returns, so
// every caller returns straight after this call.
void End(int exitCode = 0);

// Installs what End does; an empty function restores ending the process.
void setEndHandler(std::function<void(int)> handler);

// A point of the run that a measurement from outside waits for (the search
// form usable, the first record shown): with VADUD_ZEITMARKEN set in the
// environment, one line "zeitmarke <name> <microseconds of the wall clock>"
// on the error output once the events pending now have run; without it,
// nothing. The wall clock, so that a script can set its own start beside it.
void zeitmarke(const char* name);

} // namespace platform
