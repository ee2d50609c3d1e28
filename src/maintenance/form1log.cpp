// The check log of the main window: the frame every check 1 to 5 runs in
// (PrüfRahmen, with the result note in the window), and the click on the
// result note that shows the log.
#include "maintenance/form1.h"

#include "maintenance/loglesen.h"
#include "maintenance/pruefrahmen.h"
#include "settings/module1.h"
#include "window/modal.h"

#include <QLabel>

namespace maintenance {

PrüfRahmen Form1::prüfRahmen() {
    return PrüfRahmen(m_bericht, album(), [this](const QString& notiz) {
        if (notiz.isEmpty())
            lblFehler->clear();
        else
            lblFehler->setText(notiz);
    });
}

void Form1::PrüfungBeginnen(const QString& prüfenNummer) {
    prüfRahmen().beginnen(prüfenNummer);
}

bool Form1::LogÖffnen(bool bearbeitungsHinweis) {
    return prüfRahmen().logÖffnen(bearbeitungsHinweis);
}

void Form1::LogBeenden(const QString& endeText, const QString& abbruch) {
    prüfRahmen().logBeenden(abbruch);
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
