#pragma once

#include "dialogs/dialogs.h"

#include <QString>

// The boxes of the main program's database start-up, in the program's
// language. Paths name the album file by its one real name, vadud.mdb in the
// program folder.
namespace albumdb::startupmsg {

QString albumPath(const QString& appPath);

platform::MessageBox albumMissing(const QString& appPath);              // M1
platform::MessageBox startupError(long number, const QString& text);    // M2, untrapped errors
platform::MessageBox readOnlyQuestion(const QString& appPath);          // M3
platform::MessageBox emptyAlbumQuestion(const QString& appPath);        // M4
platform::MessageBox version9ColumnsMissing();                          // M5
platform::MessageBox shortNamesDisagree();                              // M6
platform::MessageBox storedNameNotInProgramFolder();                    // M7
platform::MessageBox firstFileMissing(const QString& resolvedFileName); // M8

} // namespace albumdb::startupmsg
