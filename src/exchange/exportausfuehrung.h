#pragma once

#include "exchange/exportlauf.h"

#include <QString>

#include <functional>

namespace jet {
class Recordset;
}

namespace exchange {

// How a command of the target-folder mode ended, over both its parts.
struct BefehlsAusgang {
    bool abgebrochen = false; // cancel was pressed
    bool gestoppt = false;    // the user stopped at a file that could not be copied
    bool fehler = false;      // a part ended by a failure
    long uebersprungen = 0;   // records the user chose to skip
};

// The end of a command as the window shows it: its progress field and the
// message. Only a run that did everything it was asked says "Fertig".
struct BefehlsEnde {
    QString arbeitsfortschritt;
    QString meldung;
};
BefehlsEnde befehlsEnde(const BefehlsAusgang& ausgang);

// One export over the current result or the marked records of the album,
// without its window: the fill of the export database and the copy of the
// files into the target folder. The marked records are read through a
// connection of their own (ExportQuelle); an album that cannot be read is
// told and ends the part as a failure.
class ExportAusführung {
public:
    // ergebnismenge: the current result, may be null; bewegt: told after a
    // walk over it moved its record.
    ExportAusführung(ExportAuftrag auftrag, jet::Recordset* ergebnismenge,
                     std::function<void()> bewegt, Fortschritt fortschritt);

    Ergebnis exportdatenbank() const;
    Ergebnis dateien(const QString& zielVerzeichnis) const;
    // The parts chosen, the fill first; the copy does not start after a
    // cancel during the fill.
    BefehlsAusgang ausführen(bool datenbank, bool dateien, const QString& zielVerzeichnis) const;

private:
    ExportAuftrag m_auftrag;
    jet::Recordset* m_ergebnismenge;
    std::function<void()> m_bewegt;
    Fortschritt m_fortschritt;
};

} // namespace exchange
