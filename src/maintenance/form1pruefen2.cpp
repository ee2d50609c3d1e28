// Check 2 in the main window: the frame of the run, its progress and its
// result; the records and the walk are Prüfen2Lauf.
#include "jet/recordset.h"
#include "maintenance/form1.h"
#include "maintenance/pruefen2lauf.h"
#include "settings/module1.h"
#include "window/mousepointer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace maintenance {

void Form1::btnPrüfen2_Click() {
    using settings::text;
    SpaltenbreiteMerken();
    DuplikateAngezeigt = false;
    HochkommasAngezeigt = false;
    ButtonsDisabled();
    PrüfungBeginnen(text(1444));
    txtVadudRootOrdner->clear();
    if (!LogÖffnen())
        return;
    Prüfen2Lauf::Umgebung umgebung;
    umgebung.db = db;
    umgebung.namen = m_album.names();
    umgebung.fortschritt = [this](long satzNummer) {
        lblArbeitsfortschritt->setText(text(1008) + QLatin1Char(' ') + QString::number(satzNummer));
        if (satzNummer % 100 == 0)
            QCoreApplication::processEvents();
    };
    const Prüfen2Lauf lauf(umgebung);
    // The walk keeps the recordset it started with, whatever a reset the
    // user starts meanwhile binds to the grid.
    const std::shared_ptr<jet::Recordset> befunde = lauf.befunde();
    DatenAnzeigen(befunde);
    SpaltenbreiteWiederherstellen();
    platform::setMousePointer(platform::Pointer::Hourglass);
    lauf.laufen(*befunde, m_bericht);
    platform::setMousePointer(platform::Pointer::Default);
    LogBeenden(text(1384));
    ButtonsEnabled();
}

} // namespace maintenance
