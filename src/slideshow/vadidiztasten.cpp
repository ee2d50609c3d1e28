// The dispatcher: every command key of the slide show, the moves through
// the show list with wrap-around, the automatic advance and the zoom steps.
#include "dialogs/program.h"
#include "display/anzeigebild.h"
#include "display/lupenrechteck.h"
#include "display/xypos.h"
#include "display/zoomform.h"
#include "display/zoomschritte.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "slideshow/hilfeboxform.h"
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
#include <chrono>
#include <memory>
#include <random>

namespace slideshow {

void VadidizForm::Form_KeyDown(int& keyCode, int& shift) {
    ImageForm* fenster = imageForm();
    fenster->Shape1->hide();
    hilfeBoxSchliessen();

    // While the drop window gathers the next show, the last show's list stays
    // behind it until "Start" replaces it; a key there must not bring that
    // show back without the files just dropped. Even the Alt of "S&tart" is
    // a key of its own: it would show the last show's picture window, which
    // then takes the focus, and the T meant for the button goes to the show.
    const bool ohneShow = anzahlBilder() == 0 || cmdStartAfterDragDrop->isVisible();
    const Befehl befehl = befehlFuer(keyCode, shift, ohneShow);
    if (m_anzeigeLaeuft) {
        // Inside a display only F7 counts: it ends the automatic advance.
        if (befehl == Befehl::AutomatikStoppen) {
            F6TimerGestartet = false;
            Timer1->stop();
        }
        return;
    }
    switch (befehl) {
    case Befehl::ProgrammEnde:
        platform::End();
        return;
    case Befehl::Hilfe:
        hilfeDatei();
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
    if (verbrauchtTaste(befehl))
        keyCode = 0;

    switch (befehl) {
    case Befehl::Erstes:
        ErstesBild();
        BildAnzeigen();
        break;
    case Befehl::Letztes:
        LetztesBild();
        BildAnzeigen();
        break;
    case Befehl::ZoomOut:
        ZoomOut();
        break;
    case Befehl::Vorheriges:
        VorherigesBild();
        BildAnzeigen();
        break;
    case Befehl::Naechstes:
        NaechstesBild();
        BildAnzeigen();
        break;
    case Befehl::LinksSchieben:
        fenster->setImage1Twips(fenster->image1Left() - 4000, fenster->image1Top(),
                                fenster->image1Width(), fenster->image1Height());
        break;
    case Befehl::RechtsSchieben:
        fenster->setImage1Twips(fenster->image1Left() + 4000, fenster->image1Top(),
                                fenster->image1Width(), fenster->image1Height());
        break;
    case Befehl::HochSchieben:
        fenster->setImage1Twips(fenster->image1Left(), fenster->image1Top() - 2000,
                                fenster->image1Width(), fenster->image1Height());
        break;
    case Befehl::RunterSchieben:
        fenster->setImage1Twips(fenster->image1Left(), fenster->image1Top() + 2000,
                                fenster->image1Width(), fenster->image1Height());
        break;
    case Befehl::ZoomIn:
        ZoomIn();
        break;
    case Befehl::Liste:
        // The list needs a pointer even while the show hides it.
        if (!MauszeigerSichtbar)
            platform::setMousePointer(platform::Pointer::Default);
        listBoxForm()->show();
        listBoxForm()->raise();
        listBoxForm()->activateWindow();
        break;
    case Befehl::AutomatikStarten:
        F6TimerGestartet = true;
        // A running show keeps its step: F6 again does not restart it.
        if (!Timer1->isActive())
            Timer1->start();
        break;
    case Befehl::AutomatikStoppen:
        F6TimerGestartet = false;
        Timer1->stop();
        break;
    case Befehl::NeueShow:
        neueShow(keyCode);
        break;
    case Befehl::Mauszeiger:
        mauszeigerUmschalten();
        break;
    case Befehl::Werte:
        platform::setMousePointer(platform::Pointer::Default);
        wertxForm()->show();
        wertxForm()->raise();
        wertxForm()->activateWindow();
        break;
    case Befehl::Position:
        platform::setMousePointer(platform::Pointer::Default);
        xyPos()->show();
        xyPos()->raise();
        break;
    case Befehl::LupeScharf:
        RechteckLupeScharf = true;
        break;
    case Befehl::LupeAus:
        RechteckLupeScharf = false;
        break;
    case Befehl::ListeVerbergen:
        listBoxForm()->hide();
        break;
    case Befehl::Nichts:
    case Befehl::Hilfe:
    case Befehl::ProgrammEnde:
        break;
    }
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

void VadidizForm::ErstesBild() {
    if (anzahlBilder() > 0)
        listBoxForm()->ListBoxNeu->setCurrentRow(0);
}

void VadidizForm::LetztesBild() {
    if (anzahlBilder() > 0)
        listBoxForm()->ListBoxNeu->setCurrentRow(anzahlBilder() - 1);
}

void VadidizForm::NaechstesBild() {
    const int i = aktuellerIndex();
    if (i + 1 >= anzahlBilder()) {
        ErstesBild();
        return;
    }
    listBoxForm()->ListBoxNeu->setCurrentRow(i + 1);
    ZufallsBild();
}

void VadidizForm::VorherigesBild() {
    const int i = aktuellerIndex();
    if (i <= 0) {
        LetztesBild();
        return;
    }
    listBoxForm()->ListBoxNeu->setCurrentRow(i - 1);
    ZufallsBild();
}

void VadidizForm::ZufallsBild() {
    if (!F6TimerGestartet || alphabetisch())
        return;
    const int n = anzahlBilder();
    if (n > 0)
        listBoxForm()->ListBoxNeu->setCurrentRow(zufallsIndex(n));
}

void VadidizForm::setZufall(std::function<double()> zufall) {
    m_zufall = std::move(zufall);
}

int VadidizForm::zufallsIndex(int n) {
    if (!m_zufall) {
        // Seeded once from the clock: seeding at every draw, as quick steps
        // do, would repeat the same draws.
        auto generator = std::make_shared<std::mt19937>(
            std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
        m_zufall = [generator] { return std::generate_canonical<double, 32>(*generator); };
    }
    return qBound(0, int(m_zufall() * n), n - 1);
}

bool VadidizForm::alphabetisch() {
    return wertxForm()->OptAlphabetisch->isChecked();
}

HilfeBoxForm* VadidizForm::hilfeBox() const {
    return m_hilfeBox.data();
}

void VadidizForm::hilfeBoxZeigen() {
    // Opening it while it is open loads nothing again.
    if (m_hilfeBox)
        return;
    m_hilfeBox = new HilfeBoxForm(*this, imageForm());
    m_hilfeBox->zeigen();
}

void VadidizForm::hilfeBoxSchliessen() {
    if (m_hilfeBox)
        m_hilfeBox->close();
}

void VadidizForm::hilfeBoxGeschlossen(HilfeBoxForm* fenster) {
    if (m_hilfeBox == fenster)
        m_hilfeBox = nullptr;
    fenster->deleteLater();
}

void VadidizForm::Timer1_Timer() {
    if (m_anzeigeLaeuft)
        return; // the next tick comes
    Timer1->stop();
    viewer::ZoomForm::schliessenAlle();
    NaechstesBild();
    BildAnzeigen();
    // The interval counts from the end of the display.
    Timer1->start();
}

void VadidizForm::ZoomOut() {
    ImageForm* fenster = imageForm();
    if (!viewer::zoomOutSchritt(*fenster->Image1, ZoomVerhältnis, BildschirmBreite, BildschirmHöhe,
                                false))
        return;
    fenster->PIV =
        m_anzeige->groesse().width() * platform::twipsPerPixelX() / fenster->image1Width();
    fenster->show();
}

void VadidizForm::ZoomIn() {
    ImageForm* fenster = imageForm();
    if (!viewer::zoomInSchritt(*fenster->Image1, BildschirmBreite, BildschirmHöhe, false))
        return;
    fenster->PIV =
        m_anzeige->groesse().width() * platform::twipsPerPixelX() / fenster->image1Width();
    fenster->show();
}

} // namespace slideshow
