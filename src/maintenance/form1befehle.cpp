// The main window's commands that are not checks: the generation and column
// windows behind their write test, the reset, help, and the exit with the
// album's compaction.
#include "maintenance/form1.h"
#include "maintenance/schreibtest.h"

#include "albumdb/albumcompaction.h"
#include "dialogs/dialogs.h"
#include "dialogs/program.h"
#include "grid/datagrid.h"
#include "jet/database.h"
#include "jet/error.h"
#include "jet/recordset.h"
#include "maintenance/datensteuerung.h"
#include "maintenance/pruefabfragen.h"
#include "settings/hilfedatei.h"
#include "settings/module1.h"
#include "window/keys.h"

#include <QLabel>

namespace maintenance {

bool Form1::schreibtestBestanden() {
    const bool schreibbar = albumSchreibbar(*this);
    if (!schreibbar)
        platform::msgBox(settings::text(1371));
    return schreibbar;
}

bool Form1::LesemodusAbweisen() {
    if (!Lesemodus)
        return false;
    platform::msgBox(datenbankName() + Zeilenumbruch + settings::text(1465));
    return true;
}

bool Form1::SchreibschutzAbweisen() {
    if (LesemodusAbweisen())
        return true;
    if (albumSchreibbar(*this))
        return false;
    platform::msgBox(datenbankName() + Zeilenumbruch + settings::text(1465));
    return true;
}

void Form1::btnGenerieren_Click() {
    if (!schreibtestBestanden())
        return;
    NeueDatensätzeGenerierenZeigen();
}

void Form1::btnNutzerdefinierteFelderAnlegen_Click() {
    if (!schreibtestBestanden())
        return;
    NDZeigen();
    // The grid shows a column the dialog may have added.
    btnReset_Click();
}

void Form1::DatenAnzeigen(std::shared_ptr<jet::Recordset> recordset) {
    rst = std::move(recordset);
    Data1->setRecordset(rst);
    Data1->Refresh();
}

void Form1::BefundeAnzeigen(std::shared_ptr<jet::Recordset> recordset) {
    DatenAnzeigen(std::move(recordset));
    SpaltenbreiteWiederherstellen();
}

void Form1::btnReset_Click() {
    SpaltenbreiteMerken();
    DuplikateAngezeigt = false;
    DatenAnzeigen(abfragen::standardSätze(*db, m_album.names()));
    SpaltenbreiteWiederherstellen();
    lblFehler->clear();
    lblArbeitsfortschritt->clear();
    DBGrid1->setCaption(datenbankName());
    DBGrid1->setAllowUpdate(false);
}

void Form1::btnHilfe_Click() {
    settings::hilfeDateiZeigen(
        settings::hilfeDatei(m_album.programFolder, m_album.sprache, QStringLiteral("pruvex.HLP")));
}

void Form1::Form_KeyDown(int& keyCode, int& /*shift*/) {
    if (keyCode != platform::Key::F1)
        return;
    // The help system would look for the bare name in its own search path.
    settings::hilfeDateiZeigen(QStringLiteral("pruvex.HLP"));
    keyCode = 0;
}

void Form1::btnBeenden_Click() {
    close();
}

void Form1::DatenbankSchließen() {
    // Everything read from db goes before db: the grid, the data control's
    // recordset, the window's own.
    if (Data1)
        Data1->close();
    rst.reset();
    // Check 3's scratch recordset lives on db as well.
    rstTempHaken.reset();
    if (db && ws)
        ws->closeDatabase(db);
    db = nullptr;
}

void Form1::Form_Unload() {
    // Every way of ending leads here; the album is compacted once.
    if (m_beendet)
        return;
    m_beendet = true;
    try {
        DatenbankSchließen();
        const albumdb::AlbumCompaction verdichtung(m_album.programFolder);
        verdichtung.removeLeftover();
        // A read-only run, a write-protected album or folder, an album another
        // program holds: the album stays as it is, byte for byte.
        verdichtung.compact(Lesemodus);
    } catch (...) {
        // The program ends whatever happens.
    }
    platform::End();
}

void Form1::befundErledigt() {
    m_bericht.FehlerGefunden = false;
    lblFehler->clear();
}

void Form1::gridAuffrischen() {
    if (!Data1->Recordset())
        return;
    SpaltenbreiteMerken();
    Data1->Refresh();
    SpaltenbreiteWiederherstellen();
}

void Form1::ersterDatensatz() {
    Data1->MoveFirst();
}

} // namespace maintenance
