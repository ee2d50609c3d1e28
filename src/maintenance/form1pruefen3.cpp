// Check 3 in the main window: the frame of the run, its progress, its cancel
// and its result; the walk and the join are Prüfen3Lauf.
#include "maintenance/form1.h"

#include "dialogs/dialogs.h"
#include "jet/recordset.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace maintenance {

void Form1::btnPrüfen3_Click() {
    using settings::text;
    // The scratch table is written: an album open read-only cannot take it.
    if (Lesemodus) {
        platform::msgBox(text(1583));
        return;
    }
    prüfen3Beginnen();
    // Whatever ends the run early (an error of the album) leaves the cancel
    // button off; the handler's caller shows the error.
    struct Aufräumen {
        QPushButton* abbrechen;
        ~Aufräumen() { abbrechen->setEnabled(false); }
    } aufräumen{btnPrüfen3Abbrechen};
    Prüfen3Lauf lauf(prüfen3Umgebung());
    const bool fertig = lauf.erfassen();
    rstTempHaken = lauf.hakenTabelle();
    if (!fertig) {
        ButtonsEnabled();
        return;
    }
    if (!LogÖffnen())
        return;
    rst = lauf.befundeSchreiben(m_bericht, datenbankName());
    platform::setMousePointer(platform::Pointer::Default);
    LogBeenden(text(1402));
    ButtonsEnabled();
}

void Form1::prüfen3Beginnen() {
    SpaltenbreiteMerken();
    DuplikateAngezeigt = false;
    HochkommasAngezeigt = false;
    ButtonsDisabled();
    AbbruchPrüfen3 = false;
    PrüfungBeginnen(settings::text(1459));
    txtVadudRootOrdner->setText(m_album.programFolder);
    platform::setMousePointer(platform::Pointer::Hourglass);
    btnPrüfen3Abbrechen->setEnabled(true);
    m_bericht.lstNachPrüfen3Löschen.clear();
}

Prüfen3Lauf::Umgebung Form1::prüfen3Umgebung() {
    Prüfen3Lauf::Umgebung umgebung;
    umgebung.db = db;
    umgebung.namen = m_album.names();
    umgebung.appPath = txtVadudRootOrdner->text();
    umgebung.ordnerBetreten = [this](const QString& ordner) {
        lblArbeitsfortschritt->setText(QStringLiteral("Rekursive ") + ordner);
        QCoreApplication::processEvents();
    };
    umgebung.ereignisse = [] { QCoreApplication::processEvents(); };
    umgebung.abbrechen = [this] { return AbbruchPrüfen3; };
    return umgebung;
}

void Form1::btnPrüfen3Abbrechen_Click() {
    using settings::text;
    platform::MessageBox frage;
    frage.text = text(1457);
    frage.title = text(1458);
    frage.buttons = platform::Buttons::YesNo;
    frage.icon = platform::Icon::Question;
    frage.defaultButton = 2;
    if (platform::msgBox(frage) == platform::Answer::Yes) {
        AbbruchPrüfen3 = true;
        platform::setMousePointer(platform::Pointer::Default);
    } else {
        AbbruchPrüfen3 = false;
    }
}

} // namespace maintenance
