// The check log of the main window: the frame every check 1 to 5 runs in,
// and the click on the result note that shows the log.
#include "maintenance/form1.h"

#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "maintenance/loglesen.h"
#include "settings/module1.h"
#include "window/modal.h"

#include <QLabel>

namespace maintenance {

void Form1::PrüfungBeginnen(const QString& prüfenNummer) {
    m_bericht.PrüfenNummer = prüfenNummer;
    lblFehler->clear();
    m_bericht.FehlerGefunden = false;
}

bool Form1::LogÖffnen(bool bearbeitungsHinweis) {
    const QString pfad = prueflogPfad(AppPath);
    if (!m_bericht.Log.oeffnen(pfad)) {
        platform::msgBox(settings::text(2035) + QLatin1Char(' ') + pfad + QLatin1Char(' ') +
                             settings::text(1372) + Zeilenumbruch + QStringLiteral("Errortext=") +
                             m_bericht.Log.fehlerText() + Zeilenumbruch +
                             QStringLiteral("Errornumber=") +
                             QString::number(m_bericht.Log.fehlerNummer()),
                         platform::Buttons::Ok, platform::Icon::Critical);
        // At once: no compaction, the album is left as it is.
        platform::End();
        return false;
    }
    const QString datum =
        allgemeinesDatum(QDateTime::currentDateTime(), datumsLocale(settings::module1().Sprache));
    m_bericht.Log.schreiben(
        prueflogKopf(datum, m_bericht.PrüfenNummer, AppPath, bearbeitungsHinweis));
    return true;
}

void Form1::LogBeenden(const QString& endeText, const QString& abbruch) {
    const QString pfad = prueflogPfad(AppPath);
    // A run that stopped early found nothing in the records it left out: it
    // must not read as an album without errors.
    if (!abbruch.isEmpty())
        m_bericht.Log.schreiben(abbruch);
    else if (!m_bericht.FehlerGefunden)
        m_bericht.Log.schreiben(settings::text(1382));
    if (m_bericht.Log.schliessen()) {
        const QString fehler = settings::text(1383) + pfad;
        if (abbruch.isEmpty())
            lblFehler->setText(m_bericht.FehlerGefunden ? fehler : settings::text(1382));
        else
            lblFehler->setText(m_bericht.FehlerGefunden ? abbruch + QStringLiteral(" - ") + fehler
                                                        : abbruch);
    } else {
        // A log that lacks lines must not pass for a clean result.
        const QString hinweis =
            settings::text(2035) + pfad + QLatin1Char(' ') + settings::text(1464);
        lblFehler->setText(hinweis);
        platform::msgBox(hinweis + Zeilenumbruch + QStringLiteral("Errortext=") +
                             m_bericht.Log.fehlerText() + Zeilenumbruch +
                             QStringLiteral("Errornumber=") +
                             QString::number(m_bericht.Log.fehlerNummer()),
                         platform::Buttons::Ok, platform::Icon::Critical);
    }
    lblArbeitsfortschritt->setText(endeText);
}

void Form1::lblFehler_Click() {
    // While a check writes its log, its follow-ups would act on a list it
    // is still filling.
    if (m_bericht.Log.istOffen())
        return;
    if (!m_bericht.FehlerGefunden || DuplikateAngezeigt || HochkommasAngezeigt)
        return;
    // Loaded anew for every showing; a log it cannot read keeps it away.
    LogLesen viewer(*this, this);
    if (viewer.Form_Load())
        platform::showModally(&viewer);
}

} // namespace maintenance
