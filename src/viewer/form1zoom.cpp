// Zoom out and in by halving and doubling the image control, dragging the
// picture with the left button, and the rectangle magnifier.
#include "display/lupenmaus.h"
#include "display/lupenrechteck.h"
#include "display/zoomschritte.h"
#include "picture/imagecontrol.h"
#include "viewer/dbgridformstate.h"
#include "viewer/form1.h"
#include "window/keys.h"
#include "window/twips.h"

namespace viewer {

// A step that reports false leaves both the factor and the comment display as they were.
void Form1::BildVerkleinern() {
    if (!display::zoomOutSchritt(*Image1, m_vorigesSeitenverhaeltnis, m_bildschirmBreite,
                                 m_bildschirmHoehe, fenstermodus()))
        return;
    // The factor is the picture's own width in twips divided by the width shown. A picture of 1600
    // pixels at 15 twips each has 24000; shown at 12000 the factor is 2, and after halving to 6000
    // it is 4.
    m_bildFaktor = m_bildGröße.width() * platform::twipsPerPixelX() / image1Width();
    KommentarAnzeigen();
}

void Form1::BildVergroessern() {
    if (!display::zoomInSchritt(*Image1, m_bildschirmBreite, m_bildschirmHoehe, fenstermodus()))
        return;
    // Enlarging lowers the factor: going from 12000 to 24000 in the same example takes it from 2
    // to 1.
    m_bildFaktor = m_bildGröße.width() * platform::twipsPerPixelX() / image1Width();
    KommentarAnzeigen();
}

// Press and release both get their controls, drag state and callbacks from here, so the two ends
// of a drag work on the same set.
display::LupenMaus Form1::lupenMaus() {
    ListenfensterModul& liste = listenfensterModul();
    // The key help hides at every press already.
    return {*Image1,
            *Shape1,
            {zustand.StartX, zustand.StartY, zustand.EndX, zustand.EndY, m_rechteckRechts},
            m_rechteckLupeAktiv,
            liste.blnDBGridNeuDblClick,
            display::LupenRegeln{},
            [this] { Hilfebox(); },
            {},
            [this] { zoomFensterZeigen(); }};
}

void Form1::Image1_MouseDown(int button, int, double xPixel, double yPixel) {
    // The help must hide before the press is handled, because the handler holds a callback to
    // Hilfebox() and could open it; hiding afterwards would close it again.
    hilfebxVerbergen();
    display::Image1_MouseDown(lupenMaus(), button, xPixel, yPixel);
}

void Form1::Image1_MouseMove(int button, int, double xPixel, double yPixel) {
    // Moving uses the same start and end points as press and release, plus m_bildFaktor, which
    // therefore has to be current after each zoom step.
    display::Image1_MouseMove(
        button, xPixel, yPixel,
        {zustand.StartX, zustand.StartY, zustand.EndX, zustand.EndY, m_rechteckRechts}, *Shape1,
        m_xyPos, m_bildFaktor);
}

void Form1::Image1_MouseUp(int button, int, double xPixel, double yPixel) {
    display::Image1_MouseUp(lupenMaus(), button, xPixel, yPixel);
}

void Form1::Form_MouseDown(int button) {
    if (button == platform::MouseButton::Right)
        Hilfebox();
}

} // namespace viewer
