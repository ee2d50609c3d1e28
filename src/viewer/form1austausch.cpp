// The viewer's doors to the exchange between albums: the export window
// (Ctrl+K) and the import window (Ctrl+I).
#include "album/frmdatechoose.h"
#include "album/query.h"
#include "exchange/exportform.h"
#include "exchange/importform.h"
#include "grid/datagriddatacontrol.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"
#include "window/modal.h"
#include "windowdir/windowdir.h"

namespace viewer {

exchange::Anbindung Form1::austauschAnbindung() {
    exchange::Anbindung a;
    a.album = m_query.album();
    a.viewer = this;
    a.fenstermodus = [this] { return fenstermodus(); };
    a.ergebnismenge = [this] { return ergebnismenge(); };
    a.ergebnismengeBewegt = [this] {
        if (m_listenfenster && m_listenfenster->Adodc1)
            m_listenfenster->Adodc1->notifyMoved();
    };
    a.blnUnloadExportForm = &zustand.blnUnloadExportForm;
    a.fensterTitel = [] { return platform::windowdir::topLevelTitles(); };
    a.viewerTitel = [this](const QString& titel) { setWindowTitle(titel); };
    a.viewerTitelZurück = [this] { setWindowTitle(zustand.LumivoTitle); };
    a.programmEnde = [this] { ProgrammEnde(); };
    return a;
}

exchange::ExportForm* Form1::exportForm() {
    if (!m_exportForm) {
        exchange::Anbindung a = austauschAnbindung();
        a.datumWählen = [this] { album::frmDateChoose::zeigen(m_exportForm); };
        m_exportForm = new exchange::ExportForm(std::move(a), this);
    }
    return m_exportForm;
}

exchange::ImportForm* Form1::importForm() {
    if (!m_importForm)
        m_importForm = new exchange::ImportForm(austauschAnbindung(), this);
    return m_importForm;
}

void Form1::exportZeigen() {
    exchange::ExportForm* form = exportForm();
    // A second Ctrl+K while a command of the window runs (its cancel hides
    // it) would start another walk over the same result.
    if (form->laeuft())
        return;
    // Its loading shows it: modal from that first showing, so that the wait
    // below need not hide it and show it again (a window manager that takes
    // the second map request before the unmap leaves it withdrawn, and the
    // viewer would wait behind a window nobody can see).
    form->setWindowModality(Qt::ApplicationModal);
    form->Form_Load();
    if (zustand.blnUnloadExportForm) {
        form->close();
        form->setWindowModality(Qt::NonModal);
        return;
    }
    platform::showModally(form);
}

void Form1::importZeigen() {
    importForm()->zeigen();
}

} // namespace viewer
