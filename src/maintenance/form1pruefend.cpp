// Check D: records that share a stored file name, shown one below the other;
// a double click deletes one of them after a question.
#include "dialogs/dialogs.h"
#include "grid/datagrid.h"
#include "jet/recordset.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/form1.h"
#include "maintenance/pruefendh.h"
#include "settings/module1.h"

#include <QLabel>

namespace maintenance {

void Form1::btnprüfenD_Click() {
    using settings::text;
    SpaltenbreiteMerken();
    btnReset_Click();
    const GridBefund befund = PrüfenDLauf(*db, m_album.names()).befunde();
    DatenAnzeigen(befund.sätze);
    SpaltenbreiteWiederherstellen();
    lblFehler->setText(befund.gefunden ? text(1449) + QLatin1Char(' ') + text(1450) : text(1382));
    DBGrid1->setCaption(text(1451) + DBGrid1->Caption());
    lblArbeitsfortschritt->setText(text(1452));
    DuplikateAngezeigt = true;
}

void Form1::DBGrid1_DblClick() {
    if (!DuplikateAngezeigt)
        return;
    const std::shared_ptr<jet::Recordset>& angezeigt = Data1->Recordset();
    if (!angezeigt || angezeigt->isBOF() || angezeigt->isEOF())
        return;
    if (SchreibschutzAbweisen())
        return;
    // A double click alone deletes nothing: the question names the record,
    // and No is preselected.
    const QString satz = PrüfenDLauf::satzText(*angezeigt, m_album.names());
    if (!platform::askYesNo(settings::text(1483) + QStringLiteral("\r\n\r\n") + satz))
        return;
    angezeigt->Delete();
    btnprüfenD_Click();
}

} // namespace maintenance
