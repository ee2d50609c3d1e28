// The dispatcher: every command key of the slide show, the moves through
// the show list with wrap-around, the automatic advance and the zoom steps.
#include "commands/tastenhilfe.h"
#include "dialogs/program.h"
#include "display/anzeigebild.h"
#include "display/lupenrechteck.h"
#include "display/xypos.h"
#include "display/zoomform.h"
#include "display/zoomschritte.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "slideshow/imageform.h"
#include "slideshow/listboxform.h"
#include "slideshow/tasten.h"
#include "slideshow/vadidizform.h"
#include "slideshow/wertxform.h"
#include "window/mousepointer.h"
#include "window/twips.h"

#include <QDir>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace slideshow {

void VadidizForm::Form_KeyDown(int& keyCode, int& shift) {
    ImageForm* fenster = imageForm();
    fenster->Shape1->hide();
    hilfeBoxSchliessen();

    const bool ohneShow = keineShow();
    const Befehl befehl = befehlFür(keyCode, shift, ohneShow);
    if (m_anzeigeLäuft) {
        // Inside a display only F7 counts: it ends the automatic advance.
        if (befehl == Befehl::AutomatikStoppen)
            automatikStoppen();
        return;
    }
    switch (befehl) {
    case Befehl::ProgrammEnde:
    case Befehl::Hilfe:
        // Neither brings the picture window up.
        m_befehle.ausführen(befehl, keyCode);
        return;
    case Befehl::Nichts:
        if (ohneShow)
            return;
        break;
    default:
        break;
    }
    fenster->show();
    fenster->Image1->show();
    m_befehle.ausführen(befehl, keyCode);
}

bool VadidizForm::keineShow() const {
    // While the drop window gathers the next show, the last show's list stays
    // behind it until "Start" replaces it; a key there must not bring that
    // show back without the files just dropped. Even the Alt of "S&tart" is
    // a key of its own: it would show the last show's picture window, which
    // then takes the focus, and the T meant for the button goes to the show.
    return anzahlBilder() == 0 || cmdStartAfterDragDrop->isVisible();
}

std::vector<VadidizForm::Verteiler::Eintrag> VadidizForm::befehlsHandler() {
    using B = Befehl;
    const auto schritt = [this](Bildfolge::Schritt s) {
        return [this, s](int&) {
            this->schritt(s);
            BildAnzeigen();
        };
    };
    std::vector<Verteiler::Eintrag> handler{
        {B::ProgrammEnde, [](int&) { platform::End(); }},
        {B::Hilfe, [this](int&) { hilfeDatei(); }},
        {B::Erstes, schritt(Bildfolge::Schritt::Erstes)},
        {B::Letztes, schritt(Bildfolge::Schritt::Letztes)},
        {B::ZoomOut, [this](int&) { ZoomOut(); }},
        {B::Vorheriges, schritt(Bildfolge::Schritt::Vorheriges)},
        {B::Naechstes, schritt(Bildfolge::Schritt::Naechstes)},
        {B::ZoomIn, [this](int&) { ZoomIn(); }},
        {B::Liste,
         [this](int&) {
             // The list needs a pointer even while the show hides it.
             if (!MauszeigerSichtbar)
                 platform::setMousePointer(platform::Pointer::Default);
             listBoxForm()->show();
             listBoxForm()->raise();
             listBoxForm()->activateWindow();
         }},
        {B::AutomatikStarten,
         [this](int&) {
             zustand.F6TimerGestartet = true;
             // A running show keeps its step: F6 again does not restart it.
             if (!Timer1->isActive())
                 Timer1->start();
         }},
        {B::AutomatikStoppen, [this](int&) { automatikStoppen(); }},
        {B::NeueShow, [this](int& keyCode) { neueShow(keyCode); }},
        {B::Mauszeiger, [this](int&) { mauszeigerUmschalten(); }},
        {B::Werte,
         [this](int&) {
             platform::setMousePointer(platform::Pointer::Default);
             wertxForm()->show();
             wertxForm()->raise();
             wertxForm()->activateWindow();
         }},
        {B::Position,
         [this](int&) {
             platform::setMousePointer(platform::Pointer::Default);
             xyPos()->show();
             xyPos()->raise();
         }},
        {B::LupeScharf, [this](int&) { zustand.RechteckLupeScharf = true; }},
        {B::LupeAus, [this](int&) { zustand.RechteckLupeScharf = false; }},
        {B::ListeVerbergen, [this](int&) { listBoxForm()->hide(); }},
    };
    commands::schubHandler<Befehl>(
        handler, {B::LinksSchieben, B::RechtsSchieben, B::HochSchieben, B::RunterSchieben},
        [this](commands::Schub schub) {
            ImageForm* fenster = imageForm();
            fenster->setImage1Twips(fenster->image1Left() + schub.dx,
                                    fenster->image1Top() + schub.dy, fenster->image1Width(),
                                    fenster->image1Height());
        });
    return handler;
}

void VadidizForm::automatikStoppen() {
    zustand.F6TimerGestartet = false;
    Timer1->stop();
}

void VadidizForm::neueShow(int& keyCode) {
    Timer1->stop();
    keyCode = 0;
    ImageForm* fenster = imageForm();
    fenster->Image1->hide();
    cmdKeinNeustart->show();
    fenster->setHintergrund(QColor(0xC0, 0xC0, 0xC0));
    fenster->showNormal();
    setWindowTitle(settings::text(1201));
    if (!NeueVadidiz())
        return;
    fenster->hide();
    show();
}

void VadidizForm::mauszeigerUmschalten() {
    MauszeigerSichtbar = !MauszeigerSichtbar;
    if (MauszeigerSichtbar)
        platform::setMousePointer(platform::Pointer::Default);
    else
        platform::setMousePointerFromFile(
            QDir(settings::module1().AppPath).filePath(QStringLiteral("MOUSE01.ICO")));
}

void VadidizForm::schritt(Bildfolge::Schritt schritt) {
    const int ziel = m_bildfolge.ziel(schritt, aktuellerIndex(), anzahlBilder(), [this] {
        return zustand.F6TimerGestartet && !alphabetisch();
    });
    if (ziel >= 0)
        listBoxForm()->ListBoxNeu->setCurrentRow(ziel);
}

void VadidizForm::ErstesBild() {
    schritt(Bildfolge::Schritt::Erstes);
}

void VadidizForm::setZufall(std::function<double()> zufall) {
    m_bildfolge.setZufall(std::move(zufall));
}

bool VadidizForm::alphabetisch() {
    return wertxForm()->OptAlphabetisch->isChecked();
}

commands::Tastenhilfe* VadidizForm::hilfeBox() const {
    return m_hilfeBox.data();
}

void VadidizForm::hilfeBoxZeigen() {
    // Opening it while it is open loads nothing again.
    if (m_hilfeBox)
        return;
    // A key pressed in it only closes it; it closes (and goes) after every use.
    commands::Tastenhilfe::Gestalt g;
    g.objektname = "HilfeBoxForm";
    g.titel = 1203;
    g.groesse = {450, 400};
    g.ort = {200, 200};
    g.links = platform::twipsToPixelsX(120);
    g.breite = g.groesse.width() - 2 * g.links;
    g.ersteZeileOben = 120;
    g.zeilenAbstand = 360;
    g.zeilenHöhe = 255;
    g.tastenWeitergeben = false;
    commands::Tastenhilfe::Anbindung a;
    a.Form_KeyDown = commands::verteilerVon(*this);
    a.programmEnde = [] { platform::End(); };
    a.bildAuffrischen = [this] { imageForm()->Image1->update(); };
    a.ausblenden = [this] { hilfeBoxSchliessen(); };
    a.geschlossen = [this](commands::Tastenhilfe* fenster) { hilfeBoxGeschlossen(fenster); };
    a.tastaturZurück = [this] { return imageForm(); };
    m_hilfeBox = new commands::Tastenhilfe(g, hilfezeilen(), std::move(a), imageForm());
    m_hilfeBox->zeigenOhneFokus();
}

void VadidizForm::hilfeBoxSchliessen() {
    if (m_hilfeBox)
        m_hilfeBox->close();
}

void VadidizForm::hilfeBoxGeschlossen(commands::Tastenhilfe* fenster) {
    if (m_hilfeBox == fenster)
        m_hilfeBox = nullptr;
    fenster->deleteLater();
}

void VadidizForm::Timer1_Timer() {
    if (m_anzeigeLäuft)
        return; // the next tick comes
    Timer1->stop();
    display::ZoomForm::schließenAlle();
    schritt(Bildfolge::Schritt::Naechstes);
    BildAnzeigen();
    // The interval counts from the end of the display.
    Timer1->start();
}

void VadidizForm::ZoomOut() {
    ImageForm* fenster = imageForm();
    if (!display::zoomOutSchritt(*fenster->Image1, ZoomVerhältnis, BildschirmBreite, BildschirmHöhe,
                                 false))
        return;
    fenster->PIV =
        m_anzeige->groesse().width() * platform::twipsPerPixelX() / fenster->image1Width();
    fenster->show();
}

void VadidizForm::ZoomIn() {
    ImageForm* fenster = imageForm();
    if (!display::zoomInSchritt(*fenster->Image1, BildschirmBreite, BildschirmHöhe, false))
        return;
    fenster->PIV =
        m_anzeige->groesse().width() * platform::twipsPerPixelX() / fenster->image1Width();
    fenster->show();
}

} // namespace slideshow
