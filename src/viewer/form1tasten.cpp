// The viewer's command dispatcher: every command of the viewer is a key.
#include "album/query.h"
#include "album/vadudstate.h"
#include "dialogs/dialogs.h"
#include "display/bildgeometrie.h"
#include "display/lupenrechteck.h"
#include "display/wertxform.h"
#include "display/xypos.h"
#include "grid/datagrid.h"
#include "jet/error.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "viewer/aboutform.h"
#include "viewer/befehle.h"
#include "viewer/dateiname.h"
#include "viewer/dbgridform.h"
#include "viewer/f5mehrerezeilen.h"
#include "viewer/form1.h"
#include "viewer/hilfebx.h"
#include "viewer/kommentarform.h"
#include "window/mousepointer.h"
#include "window/twips.h"

#include <QDir>
#include <QScreen>
#include <QTimer>

namespace viewer {

void Form1::Form_KeyDown(int& keyCode, int& shift) {
    // A temporary sharpen or blur lasts until the next key.
    scharfUnscharfEntladen();
    const album::VadudState& state = album::vadud();
    const Befehl befehl = befehlFuer(keyCode, shift, videoGeladen(), state.DatenbankLeer);
    if (m_schrittLaeuft) {
        // Inside a move or display only F7 counts: it ends the automatic
        // advance's skipping at the next record.
        if (befehl == Befehl::AutomatikStoppen) {
            m_automatikLaeuft = false;
            Timer1->stop();
        }
        return;
    }
    if (state.DatenbankLeer) {
        // Only the import is meaningful in an empty album.
        if (befehl == Befehl::Import) {
            VideoStoppen();
            keyCode = 0;
            importZeigen();
        }
        return;
    }
    Shape1->hide();
    hilfebxVerbergen();
    kommentarFormVerbergen();
    if (verbrauchtTaste(befehl))
        keyCode = 0;

    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    switch (befehl) {
    case Befehl::Nichts:
        break;
    case Befehl::Export:
        VideoStoppen();
        platform::setMousePointer(platform::Pointer::Default);
        blnUnloadExportForm = false;
        exportZeigen();
        break;
    case Befehl::Import:
        VideoStoppen();
        importZeigen();
        break;
    case Befehl::ErsterDatensatz:
        VideoStoppen();
        ErsterDatensatz();
        BildAnzeigen();
        break;
    case Befehl::LetzterDatensatz:
        VideoStoppen();
        LetzterDatensatz();
        BildAnzeigen();
        break;
    case Befehl::ZoomOut:
        VideoStoppen();
        BildVerkleinern();
        break;
    case Befehl::ZoomIn:
        VideoStoppen();
        BildVergroessern();
        break;
    case Befehl::Vorheriges:
        VideoStoppen();
        VorherigesBild();
        BildAnzeigen();
        break;
    case Befehl::Naechstes:
        VideoStoppen();
        NaechstesBild();
        BildAnzeigen();
        break;
    case Befehl::LinksSchieben:
        Image1->move(Image1->x() - qRound(4000 / tx), Image1->y());
        break;
    case Befehl::RechtsSchieben:
        Image1->move(Image1->x() + qRound(4000 / tx), Image1->y());
        break;
    case Befehl::HochSchieben:
        Image1->move(Image1->x(), Image1->y() - qRound(2000 / ty));
        break;
    case Befehl::RunterSchieben:
        Image1->move(Image1->x(), Image1->y() + qRound(2000 / ty));
        break;
    case Befehl::ProgrammEnde:
        ProgrammEnde();
        break;
    case Befehl::Listenfenster:
        listenfensterZeigen(false);
        break;
    case Befehl::Details:
        listenfensterZeigen(true);
        break;
    case Befehl::AutomatikStarten:
        automatikStarten();
        break;
    case Befehl::AutomatikStoppen:
        m_automatikLaeuft = false;
        Timer1->stop();
        break;
    case Befehl::NeueSuche:
        NeueSuche(keyCode);
        break;
    case Befehl::Mauszeiger:
        mauszeigerUmschalten();
        break;
    case Befehl::KommentarEin:
        kommentarEinblenden();
        break;
    case Befehl::KommentarAus:
        KommentarFensterEinblenden = false;
        kommentarFormVerbergen();
        break;
    case Befehl::Werte:
        platform::setMousePointer(platform::Pointer::Default);
        wertxForm()->show();
        wertxForm()->raise();
        break;
    case Befehl::Position:
        positionZeigen();
        break;
    case Befehl::LupeScharf:
        m_rechteckLupeAktiv = true;
        break;
    case Befehl::LupeAus:
        m_rechteckLupeAktiv = false;
        break;
    case Befehl::Scharf:
        ScharfTemporaer();
        break;
    case Befehl::Unscharf:
        UnscharfTemporaer();
        break;
    case Befehl::Version:
        versionZeigen();
        break;
    }
}

void Form1::automatikStarten() {
    m_automatikLaeuft = true;
    if (!aktuellenDateinamenAufloesen())
        return;
    Timer1->start();
    // A video advances from the end of its playback, not by the timer.
    if (dateiart(album::vadud().AufgeloesterDateiname) == Dateiart::Video)
        Timer1->stop();
}

void Form1::mauszeigerUmschalten() {
    // A playing video is left alone.
    if (!videoGeladen())
        VideoStoppen();
    if (m_standardMauszeiger) {
        m_standardMauszeiger = false;
        // A missing or unreadable icon leaves the pointer as it is.
        platform::setMousePointerFromFile(
            QDir(settings::module1().AppPath).filePath(QStringLiteral("MOUSE01.ICO")));
    } else {
        m_standardMauszeiger = true;
        platform::setMousePointer(platform::Pointer::Default);
    }
}

void Form1::kommentarEinblenden() {
    KommentarFensterEinblenden = true;
    KommentarAnzeigen();
}

void Form1::listenfensterZeigen(bool details) {
    platform::setMousePointer(platform::Pointer::Default);
    if (!m_listenfenster)
        return;
    m_listenfenster->wendeBearbeitungsregelnAn();
    if (details) {
        detailsZeigen();
        return;
    }
    m_listenfenster->zeigeVomViewer();
}

void Form1::positionZeigen() {
    platform::setMousePointer(platform::Pointer::Default);
    XYPos* position = xyPos();
    if (fenstermodus())
        position->move(pos());
    position->show();
    position->raise();
}

} // namespace viewer
