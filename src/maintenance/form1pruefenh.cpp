// Check H: records that hold a double quote in one of their text columns,
// shown in the grid for editing.
#include "grid/datagrid.h"
#include "maintenance/form1.h"
#include "maintenance/pruefendh.h"
#include "settings/module1.h"

#include <QLabel>

namespace maintenance {

void Form1::btnPrüfenH_Click() {
    using settings::text;
    SpaltenbreiteMerken();
    btnReset_Click();
    const GridBefund befund = PrüfenHLauf(*db, m_album.names()).befunde();
    DatenAnzeigen(befund.sätze);
    SpaltenbreiteWiederherstellen();
    if (befund.gefunden) {
        lblFehler->setText(text(1453) + text(1454));
        DBGrid1->setAllowUpdate(true);
    } else {
        lblFehler->setText(text(1382));
    }
    DBGrid1->setCaption(text(1455) + DBGrid1->Caption());
    lblArbeitsfortschritt->setText(text(1456));
    HochkommasAngezeigt = true;
}

} // namespace maintenance
