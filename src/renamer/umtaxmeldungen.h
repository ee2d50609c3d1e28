#pragma once

#include "dialogs/dialogs.h"

#include <QString>

// The boxes of the rename program's main window, in the program's language.
// Their lines end in CR LF.
namespace renamer::meldung {

// The album could not be opened at start; each ends the program after it.
platform::MessageBox datenbankFehlt(const QString& pfad);            // 3024
platform::MessageBox datenbankSchreibgeschützt(const QString& pfad); // 3045, 3051
platform::MessageBox datenbankÖffnenFehler(const QString& pfad, long nummer,
                                           const QString& beschreibung);

// A rename was cut off after its file moved: give the record the new name?
platform::MessageBox unterbrocheneUmbenennung(const QString& alterName, const QString& neuerName);
// A row without a file name was double-clicked.
platform::MessageBox dateinameLeer();
// The search found no further record.
platform::MessageBox suchbegriffNichtGefunden();
// The engine refused a sort or a search criterion.
platform::MessageBox datenbankFehler(long nummer, const QString& beschreibung);

} // namespace renamer::meldung
