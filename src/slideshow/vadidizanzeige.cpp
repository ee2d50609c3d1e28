// The display of the current slide: the picture decoded at the size shown,
// fitted when it is larger than the screen, else centred at its own size,
// with the brightness applied; the next slide decoded meanwhile.
#include "dialogs/dialogs.h"
#include "display/anzeigebild.h"
#include "display/bildgeometrie.h"
#include "display/xypos.h"
#include "files/displayname.h"
#include "picture/imagecontrol.h"
#include "picture/picture.h"
#include "settings/module1.h"
#include "slideshow/imageform.h"
#include "slideshow/listboxform.h"
#include "slideshow/vadidizform.h"
#include "window/mousepointer.h"
#include "window/twips.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QScreen>

namespace slideshow {

namespace {

QString programmDatei(const char* name) {
    return QDir(settings::module1().AppPath).filePath(QLatin1String(name));
}

} // namespace

QString VadidizForm::aktuellerPfad() const {
    if (!m_listBoxForm)
        return {};
    const QListWidgetItem* eintrag = m_listBoxForm->ListBoxNeu->currentItem();
    return eintrag ? eintrag->text() : QString();
}

int VadidizForm::anzahlBilder() const {
    return m_listBoxForm ? m_listBoxForm->ListBoxNeu->count() : 0;
}

int VadidizForm::aktuellerIndex() const {
    return m_listBoxForm ? m_listBoxForm->ListBoxNeu->currentRow() : -1;
}

void VadidizForm::bildschirmMessen() {
    const QScreen* s = m_imageForm ? m_imageForm->screen() : QGuiApplication::primaryScreen();
    const QSize pixel = s ? s->geometry().size() : QSize(1024, 768);
    BildschirmBreite = qRound(pixel.width() * platform::twipsPerPixelX());
    BildschirmHöhe = qRound(pixel.height() * platform::twipsPerPixelY());
}

void VadidizForm::mauszeigerNachAnzeige() {
    if (MauszeigerSichtbar)
        platform::setMousePointer(platform::Pointer::Default);
    else
        platform::setMousePointerFromFile(programmDatei("MOUSE01.ICO"));
}

void VadidizForm::BildAnzeigen() {
    if (m_anzeigeLäuft)
        return;
    const QScopedValueRollback anzeige(m_anzeigeLäuft, true);
    listBoxForm()->hide();
    if (MauszeigerSichtbar)
        platform::setMousePointer(platform::Pointer::Hourglass);
    ImageForm* fenster = imageForm();
    platform::ImageControl* Image1 = fenster->Image1;
    Image1->hide();
    ZoomVerhältnis = 0;

    if (aktuellerIndex() < 0) {
        // No entry is current (its file was just deleted): an empty picture,
        // as loading no file gives, and nothing to report.
        Image1->clearPicture();
        mauszeigerNachAnzeige();
        return;
    }
    const QString pfad = aktuellerPfad();
    bildschirmMessen();
    const platform::LoadedPicture bild = m_anzeige->laden(pfad, BildschirmBreite, BildschirmHöhe);
    if (!bild.ok()) {
        platform::setMousePointer(platform::Pointer::Default);
        BildNichtLadbar();
        return;
    }
    xyPos()->zeigeBildgröße(bild.size);

    // No system here limits the size of a picture that can be shown.
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    const double breite = bild.size.width() * tx, hoehe = bild.size.height() * ty;
    Seitenverhältnis = breite / hoehe;

    if (zustand.Helligkeit != 80)
        platform::setMousePointerFromFile(programmDatei("miscA55.ico"));
    // No events run inside a display: a key handled here would start the
    // next display in the middle of this one.
    m_anzeige->übernehmen(pfad, bild, zustand.Helligkeit);
    Image1->setPicture(m_anzeige->bild(), bild.size);

    const display::TwipsRechteck platz =
        display::einpassen(breite, hoehe, BildschirmBreite, BildschirmHöhe, false);
    fenster->setImage1Twips(platz.left, platz.top, platz.width, platz.height);
    Image1->show();
    Image1->lower();
    mauszeigerNachAnzeige();
    fenster->PIV = breite / fenster->image1Width();

    if (fenster->isHidden()) {
        // The whole screen also where no window manager honours full screen.
        if (const QScreen* s = fenster->screen())
            fenster->setGeometry(s->geometry());
        fenster->showFullScreen();
    }
    fenster->raise();
    fenster->activateWindow();
    hide();
    naechstesBildVorbereiten();
}

void VadidizForm::BildNichtLadbar() {
    platform::msgBox(settings::text(2056) + Zeilenwechsel +
                         platform::files::displayName(aktuellerPfad()) + Zeilenwechsel +
                         settings::text(2301) + Zeilenwechsel + settings::text(2302),
                     platform::Buttons::Ok, platform::Icon::Information);
}

void VadidizForm::naechstesBildVorbereiten() {
    // The next slide in order is decoded while this one shows, so that F3
    // and the automatic advance show it at once. In random order only a
    // guess: whatever comes is decoded by the display itself when needed.
    const int n = anzahlBilder();
    if (n < 2)
        return;
    const int nächstes = (aktuellerIndex() + 1) % n;
    m_anzeige->vorbereiten(m_listBoxForm->ListBoxNeu->item(nächstes)->text(), BildschirmBreite,
                           BildschirmHöhe);
}

void VadidizForm::image1Auflösung(const QSize& shownSize) {
    if (m_anzeige->schärfer(shownSize, zustand.Helligkeit))
        imageForm()->Image1->setPicture(m_anzeige->bild());
}

} // namespace slideshow
