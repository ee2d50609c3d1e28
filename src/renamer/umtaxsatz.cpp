// What the change-or-delete dialog does to the main window: the set read
// again after a record changed, the rows after one went.
#include "umtax.h"

#include "dialogs/dialogs.h"
#include "grid/daodatacontrol.h"
#include "grid/datagrid.h"
#include "grid/datagridmodel.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "renamer/aendernmeldungen.h"
#include "renamer/albumstart.h"
#include "renamer/satzsuche.h"
#include "renamer/umtaxmeldungen.h"

namespace renamer {

void Umtax::folgen() {
    DBGrid1->followRecordset();
}

void Umtax::zeileEntfernt() {
    DBGrid1->model()->reload();
    DBGrid1->followRecordset();
}

void Umtax::satzNeuLesen(const QString& name) {
    try {
        Data1->Refresh();
    } catch (const jet::JetError&) {
        return; // the former set stays; the next try reports what it meets
    }
    try {
        SpaltenbreiteWiederherstellen();
    } catch (const jet::JetError&) {
        // The widths the window noted fit the columns of the same album.
    }
    jet::Recordset* rs = Data1->Recordset();
    try {
        if (rs && !findeGenau(*rs, m_album.names().fileName(), name) &&
            !(rs->isBOF() && rs->isEOF()))
            rs->MoveFirst();
    } catch (const jet::JetError&) {
    }
    DBGrid1->followRecordset();
}

void Umtax::zeigeUmbenanntenSatz(const QString& neuerName) {
    Data1->RecordSource = Albumstart::startAnweisung(m_album.names());
    try {
        Data1->Refresh();
    } catch (const jet::JetError& e) {
        platform::msgBox(meldung::datenbankFehler(e.number(), e.description()));
        return;
    }
    try {
        SpaltenbreiteWiederherstellen();
    } catch (const jet::JetError&) {
        // The widths the window noted fit the columns of the same album.
    }
    jet::Recordset* rs = Data1->Recordset();
    bool gefunden = false;
    try {
        gefunden = findeGenau(*rs, m_album.names().fileName(), neuerName);
        if (!gefunden && !(rs->isBOF() && rs->isEOF()))
            rs->MoveFirst();
    } catch (const jet::JetError&) {
        gefunden = false;
    }
    if (!gefunden)
        platform::msgBox(meldung::satzNichtWiedergefunden());
    DBGrid1->followRecordset();
}

} // namespace renamer
