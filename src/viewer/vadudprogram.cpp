/*
 * Joins the search form, the viewer and the list window through callbacks set once in the
 * constructor. A search hands its SQL to the list window and gets the result set back from there.
 * The language dialog and the exit procedure both receive closeConnections to release the album.
 */
#include "vadudprogram.h"

#include "album/frmsprache.h"
#include "album/programmende.h"
#include "album/vadudstate.h"
#include "commands/weitergabe.h"
#include "settings/module1.h"
#include "viewer/hilfebx.h"
#include "viewer/kommentarform.h"

namespace viewer {

// The callbacks capture this, so the object must stay at one address; the deleted copying also
// rules out moves.
VadudProgram::VadudProgram() : form1(query), dbGridForm(query, &form1) {
    query.anbindung.viewer = &form1;
    form1.setListenfenster(&dbGridForm);
    dbGridForm.setViewer({commands::verteilerVon(form1), [this] { form1.BildAnzeigen(); },
                          [this] { form1.Hilfebox(); },
                          [this] {
                              if (Hilfebx* hilfe = form1.geladeneFenster().hilfebx)
                                  hilfe->hide();
                          }});
    form1.setProgrammEnde([this] {
        // The list window and the comment window refuse to unload and only
        // hide; the search form's unload is the exit procedure.
        dbGridForm.close();
        unloadSecondaryWindows();
        // Comes last, since it leads to unloadHandler below, which closes the connections.
        query.close();
    });
    query.anbindung.secondaryWindowsUnload = [this] { unloadSecondaryWindows(); };
    query.anbindung.resultList = {
        [this](const QString& sql) { dbGridForm.bindeErgebnismenge(sql); },
        [this] { return dbGridForm.rsDataGrid.get(); }};
    query.anbindung.languageDialog = [this] {
        album::frmSprache::zeigen(
            query.album(), [this] { closeConnections(); }, &query);
    };
    query.anbindung.unloadHandler = [this] {
        album::ExitProcedure(settings::module1().AppPath, album::vadud().Lesemodus,
                             {[this] { closeConnections(); }, {}})
            .run();
    };
}

void VadudProgram::start(const QString& argv0, const QStringList& arguments) {
    form1.Form_Load(argv0, arguments);
}

void VadudProgram::unloadSecondaryWindows() {
    const Form1::Nebenfenster fenster = form1.geladeneFenster();
    if (fenster.hilfebx)
        fenster.hilfebx->hide();
    // Closed, not just hidden: hide() would bypass closeEvent.
    if (fenster.kommentarForm)
        fenster.kommentarForm->close();
}

void VadudProgram::closeConnections() {
    // The result set goes before the connection it lives on.
    dbGridForm.ErgebnismengeSchließen();
    query.closeConnections();
}

} // namespace viewer
