// The viewer's secondary windows: made at their first use, wired to the
// viewer's dispatcher, and kept (hidden) for the rest of the run; the
// details, zoom and version windows live only while they are shown.
#include "album/query.h"
#include "album/vadudstate.h"
#include "commands/weitergabe.h"
#include "display/wertxform.h"
#include "display/xypos.h"
#include "display/zoomform.h"
#include "jet/recordset.h"
#include "picture/imagecontrol.h"
#include "viewer/aboutform.h"
#include "viewer/dbgridform.h"
#include "viewer/f5mehrerezeilen.h"
#include "viewer/form1.h"
#include "viewer/hilfebx.h"
#include "viewer/kommentarform.h"
#include "window/mousepointer.h"
#include "window/twips.h"
#include "window/windowing.h"
#include "workspace/frmscharfunscharf.h"

#include <QGuiApplication>
#include <QScreen>

namespace viewer {

// Makes the viewer's secondary windows when they are first asked for and gives them the callbacks
// through which they reach back to it. A getter makes its window with the viewer as parent and
// returns the same one on later calls; only the sharpening workspace is made anew once it has been
// unloaded. anbindung supplies the common part, with the key dispatcher in it, and windows that
// need more add their own callbacks. These callbacks capture the viewer's pointer, so they must
// not be called after the viewer is gone.
commands::ViewerAnbindung Form1::anbindung() {
    commands::ViewerAnbindung a;
    a.viewer = this;
    a.fenstermodus = [this] { return fenstermodus(); };
    a.Form_KeyDown = commands::verteilerVon(*this);
    return a;
}

Hilfebx* Form1::hilfebx() {
    if (!m_hilfebx) {
        Hilfebx::Anbindung a;
        // The cast assigns only the common base part of the structure. The help window's own
        // callbacks have to be filled in separately below.
        static_cast<commands::ViewerAnbindung&>(a) = anbindung();
        a.programmEnde = [this] { ProgrammEnde(); };
        a.bildAuffrischen = [this] { Image1->update(); };
        m_hilfebx = neueHilfebx(std::move(a), this);
    }
    return m_hilfebx;
}

KommentarForm* Form1::kommentarForm() {
    if (!m_kommentarForm) {
        KommentarForm::Viewer v;
        v.Form_KeyDown = commands::verteilerVon(*this);
        // Activates the window titled LumivoTitle: in full screen the viewer
        // has no title, and nothing is activated.
        v.aktiviereViewer = [this] {
            if (windowTitle() == zustand.LumivoTitle)
                platform::activate(this);
        };
        // Asked for at each use instead of being stored, because the comment window outlives a
        // search and a new search can replace the result set.
        v.ergebnismenge = [this] { return ergebnismenge(); };
        m_kommentarForm = new KommentarForm(zustand.KommentarFensterEinblenden, std::move(v), this);
    }
    return m_kommentarForm;
}

display::WertxForm* Form1::wertxForm() {
    if (!m_wertxForm) {
        display::WertxForm::Anbindung a;
        static_cast<commands::ViewerAnbindung&>(a) = anbindung();
        a.Timer1 = Timer1;
        // Storing the value does not change the shown picture. zeigeBild reads it at the next
        // display, which the BildAnzeigen callback below can start.
        a.setHelligkeit = [this](int h) { zustand.Helligkeit = h; };
        a.setHintergrund = [this](const QColor& farbe) {
            QPalette p = palette();
            p.setColor(QPalette::Window, farbe);
            setPalette(p);
        };
        a.BildAnzeigen = [this] { BildAnzeigen(); };
        m_wertxForm = new display::WertxForm(std::move(a), this);
    }
    return m_wertxForm;
}

display::XYPos* Form1::xyPos() {
    if (!m_xyPos) {
        display::XYPos::Anbindung a;
        static_cast<commands::ViewerAnbindung&>(a) = anbindung();
        m_xyPos = new display::XYPos(std::move(a), this);
        // zeigeBild reports a size only to a window that already exists, so one made later gets
        // the current size here. Before the first picture there is no valid size to pass on.
        if (m_bildGröße.isValid())
            m_xyPos->zeigeBildgröße(m_bildGröße);
    }
    return m_xyPos;
}

workspace::frmScharfUnscharf* Form1::frmScharfUnscharf() {
    if (!scharfUnscharfGeladen()) {
        workspace::frmScharfUnscharf::Anbindung a;
        static_cast<commands::ViewerAnbindung&>(a) = anbindung();
        m_scharfUnscharf = new workspace::frmScharfUnscharf(std::move(a), this);
    }
    return m_scharfUnscharf;
}

// Reads the members and not the getters, which would make the missing windows. A window not made
// yet is null in the answer.
Form1::Nebenfenster Form1::geladeneFenster() const {
    Nebenfenster n;
    n.hilfebx = m_hilfebx;
    n.kommentarForm = m_kommentarForm;
    n.wertxForm = m_wertxForm;
    n.xyPos = m_xyPos;
    n.exportForm = m_exportForm;
    n.importForm = m_importForm;
    n.scharfUnscharf = scharfUnscharfGeladen();
    return n;
}

workspace::frmScharfUnscharf* Form1::scharfUnscharfGeladen() const {
    // A workspace the user closed is unloaded, though not yet deleted.
    return m_scharfUnscharf && !m_scharfUnscharf->entladen() ? m_scharfUnscharf.data() : nullptr;
}

// The pointer is cleared after the unloading, so the next frmScharfUnscharf call starts a fresh
// workspace. Without one loaded this does nothing more, and Form_KeyDown can call it at every key.
void Form1::scharfUnscharfEntladen() {
    if (workspace::frmScharfUnscharf* ws = scharfUnscharfGeladen())
        ws->Entladen();
    m_scharfUnscharf = nullptr;
}

// The setting is tested before the getter is called, so a comment window that is switched off is
// not even made.
void Form1::KommentarAnzeigen() {
    if (zustand.KommentarFensterEinblenden)
        kommentarForm()->KommentarAnzeigen(ergebnismenge());
}

void Form1::zoomFensterZeigen() {
    display::ZoomForm::Anbindung a = display::ZoomForm::ausBild(
        *Image1, zustand.StartX, zustand.StartY, zustand.EndX, zustand.EndY);
    a.Form_KeyDown = commands::verteilerVon(*this);
    display::ZoomForm::zeigen(std::move(a), this);
}

// The window gets the addresses of the five fields, not copies, so they must stay valid while it
// uses them. The result set is taken once, at opening.
void Form1::detailsZeigen() {
    F5MehrereZeilen::Viewer v;
    static_cast<commands::ViewerAnbindung&>(v) = anbindung();
    v.Image1Refresh = [this] { Image1->update(); };
    F5MehrereZeilen::oeffnen(ergebnismenge(), {&F5Feld1, &F5Feld2, &F5Feld3, &F5Feld4, &F5Feld5},
                             std::move(v));
}

void Form1::versionZeigen() {
    platform::setMousePointer(platform::Pointer::Default);
    AboutForm::zeigen(anbindung(), this);
}

} // namespace viewer
