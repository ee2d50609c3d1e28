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

} // namespace platform
