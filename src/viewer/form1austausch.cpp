// The viewer's doors to the exchange between albums: the export window
// (Ctrl+K).
#include "album/frmdatechoose.h"
#include "exchange/exportform.h"
#include "grid/datagriddatacontrol.h"
#include "viewer/dbgridform.h"
#include "viewer/form1.h"
#include "window/modal.h"

namespace viewer {

exchange::ExportForm* Form1::exportForm() {
    if (!m_exportForm) {
        exchange::Anbindung a;
        a.viewer = this;
        a.fenstermodus = [this] { return fenstermodus(); };
        a.ergebnismenge = [this] { return ergebnismenge(); };
        a.ergebnismengeBewegt = [this] {
            if (m_listenfenster && m_listenfenster->Adodc1)
                m_listenfenster->Adodc1->notifyMoved();
        };
        a.blnUnloadExportForm = &blnUnloadExportForm;
        a.datumWaehlen = [this] { album::frmDateChoose::zeigen(m_exportForm); };
        // Without a directory of the desktop's windows only this copy is known.
        a.fensterTitel = [this] { return QStringList{windowTitle()}; };
        m_exportForm = new exchange::ExportForm(std::move(a), this);
    }
    return m_exportForm;
}

void Form1::exportZeigen() {
    exchange::ExportForm* form = exportForm();
    // A second Ctrl+K while a command of the window runs (its cancel hides
    // it) would start another walk over the same result.
    if (form->laeuft())
        return;
    form->Form_Load();
    if (blnUnloadExportForm) {
        form->close();
        return;
    }
    platform::showModally(form);
}

} // namespace viewer
