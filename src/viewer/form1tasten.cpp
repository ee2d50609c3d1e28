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

// Turns a key into a command and runs it. Form_KeyDown first unloads a temporary workspace, then
// lets befehlFür choose the command, and m_befehle carries it out; befehlsHandler pairs the
// commands with their actions. Two states narrow the choice: during a step only the stop of the
// automatic advance gets through, and in an empty album only the import. keyCode is passed by
// reference down to the action, and NeueSuche sets it to 0.
void Form1::Form_KeyDown(int& keyCode, int& shift) {
    // A temporary sharpen or blur lasts until the next key.
    scharfUnscharfEntladen();
    const album::VadudState& state = album::vadud();
    const Befehl befehl = befehlFür(keyCode, shift, videoGeladen(), state.DatenbankLeer);
    if (m_schrittLäuft) {
        // Inside a move or display only F7 counts: it ends the automatic
        // advance's skipping at the next record.
        if (befehl == Befehl::AutomatikStoppen)
            automatikStoppen();
        return;
    }
    if (state.DatenbankLeer) {
        // Only the import is meaningful in an empty album.
        if (befehl == Befehl::Import)
            m_befehle.ausführen(befehl, keyCode);
        return;
    }
    // These are hidden before the command and not after it, since the command may show one of them
    // again: KommentarEin would otherwise lose its window at once. A display also brings the
    // comment back while its setting is on.
    Shape1->hide();
    hilfebxVerbergen();
    kommentarFormVerbergen();
    m_befehle.ausführen(befehl, keyCode);
}

std::vector<Form1::Verteiler::Eintrag> Form1::befehlsHandler() {
    using B = Befehl;
    // A command that shows another record or a window first stops a video.
    const auto nachVideo = [this](void (Form1::*schritt)()) {
        // The step is captured by value, because the returned handler is called long after
        // nachVideo has ended.
        return [this, schritt](int&) {
            VideoStoppen();
            (this->*schritt)();
        };
    };
    // Moving and showing are separate steps: the move changes only the current record, and
    // BildAnzeigen then shows it. The move has to be finished by then, because BildAnzeigen
    // returns at once while m_schrittLäuft is set.
    const auto datensatz = [this](void (Form1::*schritt)()) {
        return [this, schritt](int&) {
            VideoStoppen();
            (this->*schritt)();
            BildAnzeigen();
        };
    };
    std::vector<Verteiler::Eintrag> handler{
        {B::Export,
         [this](int&) {
             VideoStoppen();
             platform::setMousePointer(platform::Pointer::Default);
             // exportZeigen tests this flag after loading the window and closes it when set. A
             // value left from an earlier export would shut the new window straight away.
             zustand.blnUnloadExportForm = false;
             exportZeigen();
         }},
        {B::Import, nachVideo(&Form1::importZeigen)},
        {B::ErsterDatensatz, datensatz(&Form1::ErsterDatensatz)},
        {B::LetzterDatensatz, datensatz(&Form1::LetzterDatensatz)},
        {B::ZoomOut, nachVideo(&Form1::BildVerkleinern)},
        {B::ZoomIn, nachVideo(&Form1::BildVergroessern)},
        {B::Vorheriges, datensatz(&Form1::VorherigesBild)},
        {B::Naechstes, datensatz(&Form1::NaechstesBild)},
        {B::ProgrammEnde, [this](int&) { ProgrammEnde(); }},
        {B::Listenfenster, [this](int&) { listenfensterZeigen(false); }},
        {B::Details, [this](int&) { listenfensterZeigen(true); }},
        {B::AutomatikStarten, [this](int&) { automatikStarten(); }},
        {B::AutomatikStoppen, [this](int&) { automatikStoppen(); }},
        {B::NeueSuche, [this](int& keyCode) { NeueSuche(keyCode); }},
        {B::Mauszeiger, [this](int&) { mauszeigerUmschalten(); }},
        {B::KommentarEin, [this](int&) { kommentarEinblenden(); }},
        {B::KommentarAus,
         [this](int&) {
             // Hiding alone would not last: KommentarAnzeigen reads this setting at the next
             // picture and would show the window again.
             zustand.KommentarFensterEinblenden = false;
             kommentarFormVerbergen();
         }},
        {B::Werte,
         [this](int&) {
             platform::setMousePointer(platform::Pointer::Default);
             wertxForm()->show();
             wertxForm()->raise();
         }},
        {B::Position, [this](int&) { positionZeigen(); }},
        {B::LupeScharf, [this](int&) { m_rechteckLupeAktiv = true; }},
        {B::LupeAus, [this](int&) { m_rechteckLupeAktiv = false; }},
        {B::Scharf, [this](int&) { ScharfTemporaer(); }},
        {B::Unscharf, [this](int&) { UnscharfTemporaer(); }},
        {B::Version, [this](int&) { versionZeigen(); }},
    };
    commands::schubHandler<Befehl>(
        handler, {B::LinksSchieben, B::RechtsSchieben, B::HochSchieben, B::RunterSchieben},
        [this](commands::Schub schub) {
            // The push comes in twips and Image1 moves in pixels: 150 twips at 15 per pixel are 10
            // pixels, while 7 twips round to 0 and move nothing. The shift lasts until zeigeBild
            // places a picture again.
            Image1->move(Image1->x() + qRound(schub.dx / platform::twipsPerPixelX()),
                         Image1->y() + qRound(schub.dy / platform::twipsPerPixelY()));
        });
    return handler;
}

// Both are needed. With only the timer stopped, the next picture would start it again; with only
// the flag cleared, a tick already due would still move on. NaechstesBild also tests the flag
// between records, which ends its skipping.
void Form1::automatikStoppen() {
    m_automatikLaeuft = false;
    Timer1->stop();
}

void Form1::automatikStarten() {
    m_automatikLaeuft = true;
    // The kind of file is tested below by the resolved name, so that has to belong to the current
    // record. Nothing is shown here: the record on screen stays for the first interval.
    if (!aktuellenDateinamenAuflösen())
        return;
    Timer1->start();
    // A video advances from the end of its playback, not by the timer.
    if (display::dateiart(album::vadud().AufgeloesterDateiname) == display::Dateiart::Video)
        Timer1->stop();
}

void Form1::mauszeigerUmschalten() {
    // A playing video is left alone.
    if (!videoGeladen())
        VideoStoppen();
    if (m_standardMauszeiger) {
        // The flag outlasts this call: mauszeigerWiederherstellen follows it after each picture,
        // and BildAnzeigen shows the hourglass only while it is true.
        m_standardMauszeiger = false;
        // A missing or unreadable icon leaves the pointer as it is.
        platform::setMousePointerFromFile(
            QDir(m_query.album().programFolder).filePath(QStringLiteral("MOUSE01.ICO")));
    } else {
        m_standardMauszeiger = true;
        platform::setMousePointer(platform::Pointer::Default);
    }
}

// The setting comes first, because KommentarAnzeigen does nothing while it is off.
void Form1::kommentarEinblenden() {
    zustand.KommentarFensterEinblenden = true;
    KommentarAnzeigen();
}

void Form1::listenfensterZeigen(bool details) {
    platform::setMousePointer(platform::Pointer::Default);
    // The details need the list window as well, since the result set they show is taken from it.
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
    display::XYPos* position = xyPos();
    // In windowed mode the window is put at the viewer's own corner at each call. In full screen
    // it stays where it was last.
    if (fenstermodus())
        position->move(pos());
    position->show();
    position->raise();
}

} // namespace viewer
