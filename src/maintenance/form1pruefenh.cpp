// Check H: records that hold a double quote in one of their text columns,
// shown in the grid for editing.
#include "grid/datagrid.h"
#include "jet/recordset.h"
#include "maintenance/form1.h"
#include "settings/module1.h"

#include <QLabel>

namespace maintenance {

QString Form1::PrüfenHAbfrage() {
    using settings::text;
    const QString f = text(2529);
    QStringList bedingungen;
    for (const int spalte : {1024, 1025, 1026, 1027, 1030})
        bedingungen << text(spalte) + QStringLiteral(" Like '*\"*'");
    return QStringLiteral("SELECT ") + f + QStringLiteral(".* From ") + f +
           QStringLiteral(" WHERE ") + bedingungen.join(QStringLiteral(" OR ")) +
           QStringLiteral(" ORDER BY ") + text(1028) + QLatin1Char(';');
}

void Form1::btnPrüfenH_Click() {
    using settings::text;
    SpaltenbreiteMerken();
    btnReset_Click();
    DatenAnzeigen(std::make_shared<jet::Recordset>(*db, PrüfenHAbfrage()));
    SpaltenbreiteWiederherstellen();
    if (!rst->isBOF() && !rst->isEOF()) {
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
