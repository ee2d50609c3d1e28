// Check 2: the records whose stored file name does not hold their year.
#include "jet/recordset.h"
#include "maintenance/form1.h"
#include "maintenance/pruefabfragen.h"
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
    DatenAnzeigen(std::make_shared<jet::Recordset>(
        *db, abfragen::pruefen2(album::AlbumNames(settings::module1().Sprache))));
    SpaltenbreiteWiederherstellen();

    // The walk keeps the recordset it started with, whatever a reset the
    // user starts meanwhile binds to the grid.
    const std::shared_ptr<jet::Recordset> lauf = rst;
    if (!(lauf->isBOF() && lauf->isEOF())) {
        const int dateiname = lauf->fieldIndex(text(1028));
        const int jahr = lauf->fieldIndex(text(1023));
        lauf->MoveFirst();
        m_bericht.SatzNummer = 1;
        platform::setMousePointer(platform::Pointer::Hourglass);
        while (!lauf->isEOF()) {
            m_bericht.PrüfDateiname = lauf->value(dateiname).toString();
            m_bericht.LogJahrWiderspruch(lauf->value(jahr).toString());
            lauf->MoveNext();
            ++m_bericht.SatzNummer;
            lblArbeitsfortschritt->setText(text(1008) + QLatin1Char(' ') +
                                           QString::number(m_bericht.SatzNummer));
            if (m_bericht.SatzNummer % 100 == 0)
                QCoreApplication::processEvents();
        }
    }
    platform::setMousePointer(platform::Pointer::Default);
    LogBeenden(text(1384));
    ButtonsEnabled();
}

} // namespace maintenance
