#pragma once

#include "dialogs/dialogs.h"

#include <QString>

// The boxes of the change-or-delete dialog, in the program's language. Most
// separate their lines by the dialog's line break, LF followed by CR.
namespace renamer::meldung {

inline const QString Zeilenwechsel = QStringLiteral("\n\r");

// The numbers by which the dialog tells file failures apart, as the
// programs have always numbered them.
namespace DateiFehler {
constexpr long NameFalsch = 52, NichtGefunden = 53, ExistiertBereits = 58, Zugriff = 75;
}
// The description of one of those numbers (for 75 the system says more).
QString dateiFehlerText(long nummer);

// Rename.
platform::MessageBox falschesVerzeichnis();
platform::MessageBox neuerNameAußerhalb();
platform::MessageBox alterNameAußerhalb(const QString& alterName);
// The file could not be renamed; alteDateiFehlt: the old file is not there.
platform::MessageBox umbenennenFehler(long nummer, const QString& beschreibung,
                                      const QString& alterName, const QString& neuerName,
                                      bool alteDateiFehlt);
// The record could not be saved; the file has its old name again.
platform::MessageBox satzNichtGespeichert(long nummer, const QString& beschreibung);
// The record could not be saved and the file kept its new name.
platform::MessageBox dateiNichtZurück(long nummer, const QString& beschreibung,
                                      const QString& alterName, const QString& neuerName);
// The renamed record is not in the album any more (lines end in CR LF).
platform::MessageBox satzNichtWiedergefunden();

// Delete.
platform::MessageBox löschenFrage(const QString& alterName);
platform::MessageBox schreibschutzFrage(const QString& alterName);
platform::MessageBox löschenFehler(const QString& alterName, long nummer,
                                   const QString& beschreibung);
// The file is not there: delete the record alone?
platform::MessageBox nurSatzLöschenFrage(const QString& alterName);
// The stored name leads out of the album: delete the record alone?
platform::MessageBox außerhalbNurSatzFrage(const QString& alterName);
// The record could not be deleted; verbleib says where the file is now.
platform::MessageBox satzNichtGelöscht(long nummer, const QString& beschreibung,
                                       const QString& verbleib);
// No trash could take the file, so it is gone for good.
// No trash can take the file: whether it goes for good, with its record.
platform::MessageBox endgültigFrage(const QString& alterName);
platform::MessageBox endgültigGelöscht(const QString& alterName);

} // namespace renamer::meldung
