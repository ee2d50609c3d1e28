// The list window's marker button and the checks of rows edited in its grid.

#include "dbgridform.h"

#include "album/query.h"
#include "dialogs/dialogs.h"
#include "grid/datagrid.h"
#include "grid/datagriddatacontrol.h"
#include "grid/datagridtext.h"
#include "jet/error.h"
#include "settings/module1.h"
#include "viewer/dbgridformpruefung.h"
#include "viewer/ergebnisliste.h"
#include "window/mousepointer.h"

namespace viewer {

void DbGridForm::btnMerkerspalteEinschalten_Click() {
    // A row in editing is written first, so the new markers are not
    // overwritten by it afterwards; a refused row keeps the button's work.
    if (!DBGridNeu->commitPendingRow())
        return;
    platform::setMousePointer(platform::Pointer::Hourglass);
    const QString anweisung = Adodc1->RecordSource();
    try {
        Ergebnisliste(m_query.adoCn)
            .alleMerkerSetzen(m_query.album().names(), m_naechsterMerkerWert);
        m_naechsterMerkerWert = !m_naechsterMerkerWert;
        if (!anweisung.isEmpty())
            bindeErgebnismenge(anweisung);
    } catch (const jet::JetError& e) {
        // A refused change changed nothing (a read-only album): the result
        // set stays bound and the next press tries the same value again.
        platform::setMousePointer(platform::Pointer::Default);
        platform::msgBox(fehlerMeldung(e));
        return;
    }
    SetSpaltenBreite();
    platform::setMousePointer(platform::Pointer::Default);
}

void DbGridForm::DBGridNeu_BeforeUpdate(int& cancel) {
    const int spalte = DBGridNeu->Col();
    switch (prüfeZeile(spalte, DBGridNeu->columnText(spalte))) {
    case Zeilenprüfung::MerkerFalsch:
        platform::msgBox(settings::text(2001));
        DBGridNeu->setColumnText(0, QStringLiteral("0"));
        cancel = -1;
        break;
    case Zeilenprüfung::JahrFalsch:
        platform::msgBox(settings::text(2127));
        cancel = -1;
        break;
    case Zeilenprüfung::Gut:
        break;
    }
}

void DbGridForm::DBGridNeu_Change() {
    if (!rsDataGrid)
        return;
    const auto gespeichert = [this](const GeschützteSpalte& spalte) -> QVariant {
        try {
            return rsDataGrid->value(feldName(spalte));
        } catch (const jet::JetError&) {
            return {};
        }
    };
    const GeschützteSpalte* geaendert = ersteGeänderteSpalte(
        [this](int position) { return DBGridNeu->columnText(position); }, gespeichert);
    if (!geaendert)
        return;
    DBGridNeu->setColumnText(geaendert->position, platform::gridText(gespeichert(*geaendert)));
    platform::msgBox(schutzMeldung(*geaendert));
}

void DbGridForm::DBGridNeu_Error(int, int& response) {
    // No message of the grid's own; the grid then drops the row's change.
    response = 0;
}

} // namespace viewer
