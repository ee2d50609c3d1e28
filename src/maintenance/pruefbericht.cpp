/*
 * Turns findings into log lines and, where a follow-up can act on them, into list entries. Every
 * line goes through LogZeile, which also raises the flag. The caller must set the Prüf fields for
 * the same record or file before each call; nothing here clears the flag or the lists.
 */
#include "maintenance/pruefbericht.h"

#include "maintenance/prueflogzeilen.h"

namespace maintenance {

void PrüfBericht::LogZeile(const QString& zeile) {
    FehlerGefunden = true;
    Log.schreiben(zeile);
}

void PrüfBericht::LogKeinDateiname(long satzNummer) {
    LogZeile(logzeile::keinDateiname(satzNummer));
    // Offered for deletion like the other findings, never deleted unasked.
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{logzeile::ohneDateiname(satzNummer), PrüfSatz, {}};
}

void PrüfBericht::LogKeinJahr(long satzNummer) {
    LogZeile(logzeile::keinJahr(satzNummer, PrüfDateiname));
    // The entry takes its row from PrüfSatz, not from satzNummer, so a caller that reports late
    // must first put the record's row and names back, as Prüfen1Lauf does.
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{PrüfDateiname, PrüfSatz, PrüfGespeichert};
}

void PrüfBericht::LogDateiFehlt(long satzNummer) {
    LogZeile(logzeile::dateiFehlt(satzNummer, PrüfDateiname));
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{PrüfDateiname, PrüfSatz, PrüfGespeichert};
}

void PrüfBericht::LogNameAußerhalb(long satzNummer) {
    LogZeile(logzeile::nameAußerhalb(satzNummer, PrüfDateiname));
    // Its file is out of the album's reach, as a missing one is.
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{PrüfDateiname, PrüfSatz, PrüfGespeichert};
}

// Logged only: the walk goes on with this record, and a later finding such as a missing file may
// still queue it.
void PrüfBericht::LogSWFWiderspruch(long satzNummer) {
    LogZeile(logzeile::swfWiderspruch(satzNummer, PrüfDateiname));
}

void PrüfBericht::LogJahrWiderspruch(const QString& jahr) {
    LogZeile(logzeile::jahrWiderspruch(jahr, PrüfDateiname));
}

void PrüfBericht::LogNichtInDatenbank(const QString& datenbankName) {
    // A program symbol leaves no trace: no line, no flag, no entry.
    if (logzeile::istProgrammSymbol(PrüfDateiname))
        return;
    LogZeile(logzeile::nichtInDatenbank(PrüfDateiname, datenbankName));
    // The same name goes into both lists, since a surplus file can be either deleted or adopted.
    lstNachPrüfen3Löschen << PrüfDateiname;
    lstNachPrüfen3Aufnehmen << PrüfDateiname;
}

} // namespace maintenance
