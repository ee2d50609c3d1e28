#include "maintenance/pruefbericht.h"

#include "maintenance/prueflogzeilen.h"

namespace maintenance {

void PruefBericht::LogZeile(const QString& zeile) {
    FehlerGefunden = true;
    Log.schreiben(zeile);
}

void PruefBericht::LogKeinDateiname(long satzNummer) {
    LogZeile(logzeile::keinDateiname(satzNummer));
    // Offered for deletion like the other findings, never deleted unasked.
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{logzeile::ohneDateiname(satzNummer), PrüfSatz, {}};
}

void PruefBericht::LogKeinJahr(long satzNummer) {
    LogZeile(logzeile::keinJahr(satzNummer, PrüfDateiname));
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{PrüfDateiname, PrüfSatz, PrüfGespeichert};
}

void PruefBericht::LogDateiFehlt(long satzNummer) {
    LogZeile(logzeile::dateiFehlt(satzNummer, PrüfDateiname));
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{PrüfDateiname, PrüfSatz, PrüfGespeichert};
}

void PruefBericht::LogNameAusserhalb(long satzNummer) {
    LogZeile(logzeile::nameAusserhalb(satzNummer, PrüfDateiname));
    // Its file is out of the album's reach, as a missing one is.
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{PrüfDateiname, PrüfSatz, PrüfGespeichert};
}

void PruefBericht::LogSWFWiderspruch(long satzNummer) {
    LogZeile(logzeile::swfWiderspruch(satzNummer, PrüfDateiname));
}

void PruefBericht::LogJahrWiderspruch(const QString& jahr) {
    LogZeile(logzeile::jahrWiderspruch(jahr, PrüfDateiname));
}

void PruefBericht::LogNichtInDatenbank(const QString& datenbankName) {
    if (logzeile::istProgrammSymbol(PrüfDateiname))
        return;
    LogZeile(logzeile::nichtInDatenbank(PrüfDateiname, datenbankName));
    lstNachPrüfen3Löschen << PrüfDateiname;
    lstNachPrüfen3Aufnehmen << PrüfDateiname;
}

} // namespace maintenance
