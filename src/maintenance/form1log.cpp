// The check log of the main window: the frame every check 1 to 5 runs in,
// the line writers, and the click on the result note that shows the log.
#include "maintenance/form1.h"

#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "maintenance/loglesen.h"
#include "maintenance/prueflogzeilen.h"
#include "settings/module1.h"
#include "window/modal.h"

#include <QLabel>

namespace maintenance {

void Form1::PrüfungBeginnen(const QString& prüfenNummer) {
    PrüfenNummer = prüfenNummer;
    lblFehler->clear();
    FehlerGefunden = false;
}

bool Form1::LogÖffnen(bool bearbeitungsHinweis) {
    const QString pfad = prueflogPfad(AppPath);
    if (!Log.oeffnen(pfad)) {
        platform::msgBox(settings::text(2035) + QLatin1Char(' ') + pfad + QLatin1Char(' ') +
                             settings::text(1372) + Zeilenumbruch + QStringLiteral("Errortext=") +
                             Log.fehlerText() + Zeilenumbruch + QStringLiteral("Errornumber=") +
                             QString::number(Log.fehlerNummer()),
                         platform::Buttons::Ok, platform::Icon::Critical);
        // At once: no compaction, the album is left as it is.
        platform::End();
        return false;
    }
    const QString datum =
        allgemeinesDatum(QDateTime::currentDateTime(), datumsLocale(settings::module1().Sprache));
    Log.schreiben(prueflogKopf(datum, PrüfenNummer, AppPath, bearbeitungsHinweis));
    return true;
}

void Form1::LogBeenden(const QString& endeText, const QString& abbruch) {
    const QString pfad = prueflogPfad(AppPath);
    // A run that stopped early found nothing in the records it left out: it
    // must not read as an album without errors.
    if (!abbruch.isEmpty())
        Log.schreiben(abbruch);
    else if (!FehlerGefunden)
        Log.schreiben(settings::text(1382));
    if (Log.schliessen()) {
        const QString fehler = settings::text(1383) + pfad;
        if (abbruch.isEmpty())
            lblFehler->setText(FehlerGefunden ? fehler : settings::text(1382));
        else
            lblFehler->setText(FehlerGefunden ? abbruch + QStringLiteral(" - ") + fehler : abbruch);
    } else {
        // A log that lacks lines must not pass for a clean result.
        const QString hinweis =
            settings::text(2035) + pfad + QLatin1Char(' ') + settings::text(1464);
        lblFehler->setText(hinweis);
        platform::msgBox(hinweis + Zeilenumbruch + QStringLiteral("Errortext=") + Log.fehlerText() +
                             Zeilenumbruch + QStringLiteral("Errornumber=") +
                             QString::number(Log.fehlerNummer()),
                         platform::Buttons::Ok, platform::Icon::Critical);
    }
    lblArbeitsfortschritt->setText(endeText);
}

void Form1::LogZeile(const QString& zeile) {
    FehlerGefunden = true;
    Log.schreiben(zeile);
}

void Form1::LogKeinDateiname(long satzNummer) {
    LogZeile(logzeile::keinDateiname(satzNummer));
    // Offered for deletion like the other findings, never deleted unasked.
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{logzeile::ohneDateiname(satzNummer), PrüfSatz};
}

void Form1::LogKeinJahr(long satzNummer) {
    LogZeile(logzeile::keinJahr(satzNummer, PrüfDateiname));
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{PrüfDateiname, PrüfSatz, PrüfGespeichert};
}

void Form1::LogDateiFehlt(long satzNummer) {
    LogZeile(logzeile::dateiFehlt(satzNummer, PrüfDateiname));
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{PrüfDateiname, PrüfSatz, PrüfGespeichert};
}

void Form1::LogNameAusserhalb(long satzNummer) {
    LogZeile(logzeile::nameAusserhalb(satzNummer, PrüfDateiname));
    // Its file is out of the album's reach, as a missing one is.
    lstNachPrüfen1Löschen << NachPrüfen1Eintrag{PrüfDateiname, PrüfSatz, PrüfGespeichert};
}

void Form1::LogSWFWiderspruch(long satzNummer) {
    LogZeile(logzeile::swfWiderspruch(satzNummer, PrüfDateiname));
}

void Form1::LogJahrWiderspruch(const QString& jahr) {
    LogZeile(logzeile::jahrWiderspruch(jahr, PrüfDateiname));
}

void Form1::LogNichtInDatenbank() {
    if (logzeile::istProgrammSymbol(PrüfDateiname))
        return;
    LogZeile(logzeile::nichtInDatenbank(PrüfDateiname, datenbankName()));
    lstNachPrüfen3Löschen << PrüfDateiname;
    lstNachPrüfen3Aufnehmen << PrüfDateiname;
}

void Form1::lblFehler_Click() {
    // While a check writes its log, its follow-ups would act on a list it
    // is still filling.
    if (Log.istOffen())
        return;
    if (!FehlerGefunden || DuplikateAngezeigt || HochkommasAngezeigt)
        return;
    // Loaded anew for every showing; a log it cannot read keeps it away.
    LogLesen viewer(*this, this);
    if (viewer.Form_Load())
        platform::showModally(&viewer);
}

} // namespace maintenance
