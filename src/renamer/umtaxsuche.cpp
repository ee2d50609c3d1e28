// The main window's ways to a record: the search in the stored file names,
// the sort by a column header, and the double-click that opens the dialog.
#include "umtax.h"

#include "dialogs/dialogs.h"
#include "grid/daodatacontrol.h"
#include "grid/datagrid.h"
#include "grid/kopfsortierung.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "renamer/satzsuche.h"
#include "renamer/umtaxmeldungen.h"
#include "settings/module1.h"

#include <QLineEdit>

namespace renamer {

void Umtax::btnWeitersuchen_Click() {
    jet::Recordset* rs = Data1->Recordset();
    if (!rs)
        return;
    try {
        // From the record after the current one towards the end: the current
        // record itself is not looked at.
        if (rs->FindNext(suchKriterium(m_album.names().fileName(), txtSuchen->text()))) {
            DBGrid1->followRecordset();
            return;
        }
    } catch (const jet::JetError& e) {
        platform::msgBox(meldung::datenbankFehler(e.number(), e.description()));
        return;
    }
    platform::msgBox(meldung::suchbegriffNichtGefunden());
    try {
        if (!(rs->isBOF() && rs->isEOF()))
            rs->MoveFirst();
    } catch (const jet::JetError&) {
        // An album emptied meanwhile has no first record.
    }
    DBGrid1->followRecordset();
}

void Umtax::DBGrid1_HeadClick(int colIndex) {
    const int links = DBGrid1->LeftCol();
    const QString vorher = Data1->RecordSource;
    try {
        SpaltenbreiteMerken();
        Data1->RecordSource =
            platform::umsortierteAnweisung(vorher, DBGrid1->columnCaption(colIndex));
        Data1->Refresh();
    } catch (const jet::JetError& e) {
        // The former order stays, and so does its statement.
        Data1->RecordSource = vorher;
        platform::msgBox(meldung::datenbankFehler(e.number(), e.description()));
        return;
    }
    try {
        SpaltenbreiteWiederherstellen();
    } catch (const jet::JetError&) {
        // The new binding has the same columns; a note that does not fit
        // leaves the default widths.
    }
    DBGrid1->Scroll(links, 0);
}

void Umtax::DBGrid1_DblClick() {
    GeklickterDateiName.clear();
    if (jet::Recordset* rs = Data1->Recordset()) {
        try {
            if (!rs->isBOF() && !rs->isEOF())
                GeklickterDateiName = rs->value(m_album.names().fileName()).toString();
        } catch (const jet::JetError&) {
            // A record deleted meanwhile has no name.
        }
    }
    if (GeklickterDateiName.isEmpty()) {
        platform::msgBox(meldung::dateinameLeer());
        return;
    }
    try {
        SpaltenbreiteMerken();
    } catch (const jet::JetError&) {
    }
    if (m_aendernFormZeigen)
        m_aendernFormZeigen();
}

} // namespace renamer
