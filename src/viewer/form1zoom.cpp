// Zoom out and in by halving and doubling the image control, dragging the
// picture with the left button, and the rectangle magnifier.
#include "dialogs/dialogs.h"
#include "display/bildgeometrie.h"
#include "display/lupenmaus.h"
#include "display/lupenrechteck.h"
#include "display/zoomschritte.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "viewer/dbgridformstate.h"
#include "viewer/form1.h"
#include "window/keys.h"
#include "window/twips.h"

namespace viewer {

void Form1::BildVerkleinern() {
    if (!zoomOutSchritt(*Image1, m_vorigesSeitenverhaeltnis, m_bildschirmBreite, m_bildschirmHoehe,
                        fenstermodus()))
        return;
    m_bildFaktor = m_bildGroesse.width() * platform::twipsPerPixelX() / image1Width();
    KommentarAnzeigen();
}

void Form1::BildVergroessern() {
    if (!zoomInSchritt(*Image1, m_bildschirmBreite, m_bildschirmHoehe, fenstermodus()))
        return;
    m_bildFaktor = m_bildGroesse.width() * platform::twipsPerPixelX() / image1Width();
    KommentarAnzeigen();
}

void Form1::Image1_MouseDown(int button, int, double xPixel, double yPixel) {
    const double x = xPixel * platform::twipsPerPixelX();
    const double y = yPixel * platform::twipsPerPixelY();
    hilfebxVerbergen();
    if (!m_rechteckLupeAktiv) {
        if (button == platform::MouseButton::Left && !listenfensterModul().blnDBGridNeuDblClick) {
            StartX = ganzeTwips(x);
            StartY = ganzeTwips(y);
        }
        return;
    }
    if (button == platform::MouseButton::Left) {
        Shape1->resize(0, 0);
        StartX = EndX = ganzeTwips(x);
        StartY = EndY = ganzeTwips(y);
        Shape1->move(Image1->x() + qRound(xPixel), Image1->y() + qRound(yPixel));
        Shape1->show();
        Shape1->raise();
    }
    Image1->update();
}

void Form1::Image1_MouseMove(int button, int, double xPixel, double yPixel) {
    viewer::Image1_MouseMove(button, xPixel, yPixel, {StartX, StartY, EndX, EndY, m_rechteckRechts},
                             *Shape1, m_xyPos, m_bildFaktor);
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
        EndX = StartX + ganzeTwips(Shape1->width() * platform::twipsPerPixelX());
        EndY = StartY + ganzeTwips(Shape1->height() * platform::twipsPerPixelY());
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
