#pragma once

#include <QString>

namespace settings {

// The help file of a program: name in the help folder of the language,
// <appPath>/Help/Deutsch/ or, when sprache is not 0, <appPath>/Help/English/.
QString hilfeDatei(const QString& appPath, int sprache, const QString& name);

// The programs' help files are WinHelp files, which nothing on this system
// shows: one box tells the user so and names the file that was asked for.
void hilfeDateiZeigen(const QString& datei);

} // namespace settings
