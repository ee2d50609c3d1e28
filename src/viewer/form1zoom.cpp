// Zoom out and in by halving and doubling the image control, dragging the
// picture with the left button, and the rectangle magnifier.
#include "dialogs/dialogs.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "viewer/bildgeometrie.h"
#include "viewer/dbgridformstate.h"
#include "viewer/form1.h"
#include "viewer/lupenrechteck.h"
#include "viewer/xypos.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QLabel>

#include <cmath>

namespace viewer {

namespace {

// A coordinate in whole twips, halves rounded to even.
long ganz(double twips) {
    return std::lround(std::nearbyint(twips));
}

Raster raster() {
    return {platform::twipsPerPixelX(), platform::twipsPerPixelY()};
}

} // namespace

void Form1::BildVerkleinern() {
    const TwipsRechteck vorher{image1Left(), image1Top(), image1Width(), image1Height()};
    const double vorherFaktor = m_bildFaktor;
    Image1->hide();
    const Verkleinerung schritt =
        verkleinern(vorher, m_vorigesSeitenverhaeltnis, m_bildschirmBreite, m_bildschirmHoehe,
                    fenstermodus(), raster());
    setImage1Twips(schritt.rechteck.left, schritt.rechteck.top, schritt.rechteck.width,
                   schritt.rechteck.height);
    Image1->show();
    m_bildFaktor = m_bildGroesse.width() * platform::twipsPerPixelX() / image1Width();
    m_anzeigeSeitenverhaeltnis = image1Width() / image1Height();
    if (schritt.abgelehnt) {
        platform::msgBox(settings::text(2065));
        setImage1Twips(vorher.left, vorher.top, vorher.width, vorher.height);
        m_bildFaktor = vorherFaktor;
        return;
    }
    m_vorigesSeitenverhaeltnis = m_anzeigeSeitenverhaeltnis;
    KommentarAnzeigen();
}

void Form1::BildVergroessern() {
    const TwipsRechteck vorher{image1Left(), image1Top(), image1Width(), image1Height()};
    Image1->hide();
    const double grenze = platform::ImageControl::maximumExtent();
    const Vergroesserung schritt =
        vergroessern(vorher, m_bildschirmBreite, m_bildschirmHoehe, fenstermodus(),
                     grenze * platform::twipsPerPixelX(), grenze * platform::twipsPerPixelY());
    const QSize pixel(qRound(schritt.rechteck.width / platform::twipsPerPixelX()),
                      qRound(schritt.rechteck.height / platform::twipsPerPixelY()));
    if (schritt.abgelehnt || !Image1->setSizeChecked(pixel)) {
        platform::msgBox(settings::text(2066));
        Image1->show();
        return;
    }
    setImage1Twips(schritt.rechteck.left, schritt.rechteck.top, schritt.rechteck.width,
                   schritt.rechteck.height);
    Image1->show();
    m_bildFaktor = m_bildGroesse.width() * platform::twipsPerPixelX() / image1Width();
    KommentarAnzeigen();
}

void Form1::Image1_MouseDown(int button, int, double xPixel, double yPixel) {
    const double x = xPixel * platform::twipsPerPixelX();
    const double y = yPixel * platform::twipsPerPixelY();
    hilfebxVerbergen();
    if (!m_rechteckLupeAktiv) {
        if (button == platform::MouseButton::Left && !listenfensterModul().blnDBGridNeuDblClick) {
            StartX = ganz(x);
            StartY = ganz(y);
        }
        return;
    }
    if (button == platform::MouseButton::Left) {
        Shape1->resize(0, 0);
        StartX = EndX = ganz(x);
        StartY = EndY = ganz(y);
        Shape1->move(Image1->x() + qRound(xPixel), Image1->y() + qRound(yPixel));
        Shape1->show();
        Shape1->raise();
    }
    Image1->update();
}

void Form1::Image1_MouseMove(int button, int, double xPixel, double yPixel) {
    const double x = xPixel * platform::twipsPerPixelX();
    const double y = yPixel * platform::twipsPerPixelY();
    if (button & platform::MouseButton::Left) {
        m_rechteckRechts = ganz(x);
        const LupenSchritt schritt = lupeBewegen(StartX, StartY, EndX, EndY, ganz(x), ganz(y));
        if (schritt.abbrechen)
            return;
        if (schritt.rechteckAendern)
            Shape1->resize(platform::twipsToPixelsX(schritt.breite),
                           platform::twipsToPixelsY(schritt.hoehe));
        EndX = ganz(x);
        EndY = ganz(y);
    }
    if (m_xyPos) {
        m_xyPos->lblXPos->setText(QString::number(xPixel * m_bildFaktor));
        m_xyPos->lblYPos->setText(QString::number(yPixel * m_bildFaktor));
    }
}

void Form1::Image1_MouseUp(int button, int, double xPixel, double yPixel) {
    const double x = xPixel * platform::twipsPerPixelX();
    const double y = yPixel * platform::twipsPerPixelY();
    ListenfensterModul& liste = listenfensterModul();
    if (!m_rechteckLupeAktiv && !liste.blnDBGridNeuDblClick &&
        button == platform::MouseButton::Left) {
        // The picture moves once, on release.
        setImage1Twips(image1Left() + x - StartX, image1Top() + y - StartY, image1Width(),
                       image1Height());
        return;
    }
    liste.blnDBGridNeuDblClick = false;
    if (button == platform::MouseButton::Right && !Shape1->isVisible()) {
        Hilfebox();
        return;
    }
    if (!Shape1->isVisible())
        return;
    switch (lupeLoslassen(StartX, StartY, EndX, EndY)) {
    case LupenErgebnis::NurKlick:
        Shape1->hide();
        platform::msgBox(settings::text(2049) + platform::CrLf + settings::text(2050) +
                         platform::CrLf + platform::CrLf + settings::text(2051));
        Image1->update();
        break;
    case LupenErgebnis::ZoomFenster:
        EndX = StartX + ganz(Shape1->width() * platform::twipsPerPixelX());
        EndY = StartY + ganz(Shape1->height() * platform::twipsPerPixelY());
        zoomFensterZeigen();
        break;
    case LupenErgebnis::ZuKlein:
        platform::msgBox(settings::text(2052) + platform::CrLf + settings::text(2053) +
                         platform::CrLf + settings::text(2054) + platform::CrLf +
                         settings::text(2055));
        break;
    }
}

void Form1::Form_MouseDown(int button) {
    if (button == platform::MouseButton::Right)
        Hilfebox();
}

} // namespace viewer
