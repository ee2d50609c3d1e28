/*
 * Turns presses, moves and releases over the picture control into a magnifier rectangle or a shift
 * of the picture. A press stores the start point in twips, moves with the left button held stretch
 * the rectangle and store its end, and the release decides what both points mean. The handlers
 * share these points through references to the caller's variables, so they rely on the order
 * press, move, release. The flag for a pick in the file list steers press and release alike and is
 * false after each release.
 */
#include "display/lupenmaus.h"

#include "dialogs/dialogs.h"
#include "display/bildgeometrie.h"
#include "display/lupenrechteck.h"
#include "display/xypos.h"
#include "display/zoomschritte.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QLabel>

#include <cmath>

namespace display {

// The halves are settled by nearbyint, and lround then just converts. Under the default rounding
// mode 22.5 becomes 22 and 37.5 becomes 38, while lround alone would turn 22.5 into 23.
long ganzeTwips(double twips) {
    return std::lround(std::nearbyint(twips));
}

void Image1_MouseMove(int button, double xPixel, double yPixel, const LupenPunkte& p,
                      LupenRechteck& Shape1, XYPos* xyPos, double bildFaktor) {
    const long x = ganzeTwips(xPixel * platform::twipsPerPixelX());
    const long y = ganzeTwips(yPixel * platform::twipsPerPixelY());
    // A bit test, so a left button held together with another still counts; press and release
    // compare for equality instead.
    if (button & platform::MouseButton::Left) {
        p.rechteckRechts = x;
        // EndX and EndY still hold the point stored before this move, so they must not be
        // overwritten until the step has been worked out.
        const LupenSchritt schritt = lupeBewegen(p.StartX, p.StartY, p.EndX, p.EndY, x, y);
        // A stopped move leaves the end point as it was, although rechteckRechts has already taken
        // the new pointer position.
        if (schritt.abbrechen)
            return;
        if (schritt.rechteckÄndern)
            Shape1.resize(platform::twipsToPixelsX(schritt.breite),
                          platform::twipsToPixelsY(schritt.hoehe));
        p.EndX = x;
        p.EndY = y;
    }
    // Runs with or without a button held. Both axes use the one factor and the product is not
    // rounded to whole pixels: pointer 101 with factor 2.5 shows 252.5.
    if (xyPos) {
        xyPos->lblXPos->setText(QString::number(xPixel * bildFaktor));
        xyPos->lblYPos->setText(QString::number(yPixel * bildFaktor));
    }
}

} // namespace display

namespace display {

void Image1_MouseDown(const LupenMaus& m, int button, double xPixel, double yPixel) {
    const long x = ganzeTwips(xPixel * platform::twipsPerPixelX());
    const long y = ganzeTwips(yPixel * platform::twipsPerPixelY());
    const bool links = button == platform::MouseButton::Left;
    const bool rechteck = m.lupeAktiv || (m.regeln.rechteckNachListenwahl && m.nachListenwahl);
    // A press of another button stores no start point; it repaints the control and ends here.
    if (rechteck || !links) {
        if (rechteck && links) {
            // The rectangle starts empty and start and end coincide, so nothing of an earlier drag
            // enters the first move.
            m.Shape1.resize(0, 0);
            m.punkte.StartX = m.punkte.EndX = x;
            m.punkte.StartY = m.punkte.EndY = y;
            // The pointer is relative to the control, so the control's own position is added: a
            // control at x 40 and a pointer at 25 put the rectangle at 65.
            m.Shape1.move(m.Image1.x() + qRound(xPixel), m.Image1.y() + qRound(yPixel));
            m.Shape1.show();
            m.Shape1.raise();
        }
        m.Image1.update();
        return;
    }
    // The start of a drag that moves the picture; the release of a pick in
    // the file list moves nothing.
    if (!m.nachListenwahl) {
        m.punkte.StartX = x;
        m.punkte.StartY = y;
    }
}

void Image1_MouseUp(const LupenMaus& m, int button, double xPixel, double yPixel) {
    const double x = xPixel * platform::twipsPerPixelX();
    const double y = yPixel * platform::twipsPerPixelY();
    // The copy holds the same references, so writing p.EndX or p.EndY changes the caller's
    // variables.
    LupenPunkte p = m.punkte;
    if (!m.lupeAktiv && !m.nachListenwahl && button == platform::MouseButton::Left) {
        // The picture jumps at the release; it does not follow the drag.
        const TwipsRechteck g = twipsGeometrie(m.Image1);
        // The picture shifts by release minus press: left 300, pressed at 1000 and released at
        // 1450, gives 750. Width and height stay.
        setTwipsGeometrie(m.Image1,
                          {g.left + x - p.StartX, g.top + y - p.StartY, g.width, g.height});
        return;
    }
    m.nachListenwahl = false;
    if (button == platform::MouseButton::Right && !m.Shape1.isVisible()) {
        if (m.hilfeZeigen)
            m.hilfeZeigen();
        return;
    }
    // A release that only ends a double click in the file list.
    if (!m.Shape1.isVisible())
        return;
    // Takes the end point from the rectangle as shown, since the pointer may stand elsewhere. At
    // 15 twips per pixel, a width of 200 pixels puts EndX 3000 twips right of StartX.
    const auto rechteckEnde = [&] {
        p.EndX = p.StartX + ganzeTwips(m.Shape1.width() * platform::twipsPerPixelX());
        p.EndY = p.StartY + ganzeTwips(m.Shape1.height() * platform::twipsPerPixelY());
    };
    // A rectangle drawn after a pick in the file list zooms whatever its size.
    const LupenErgebnis ergebnis = m.lupeAktiv
                                       ? lupeLoslassen(p.StartX, p.StartY, p.EndX, p.EndY,
                                                       m.regeln.mindestBreite, m.regeln.mindestHöhe)
                                       : LupenErgebnis::ZoomFenster;
    switch (ergebnis) {
    case LupenErgebnis::NurKlick:
        m.Shape1.hide();
        if (m.hilfeSchließen)
            m.hilfeSchließen();
        platform::msgBox(settings::text(2049) + platform::CrLf + settings::text(2050) +
                         platform::CrLf + platform::CrLf + settings::text(2051));
        m.Image1.update();
        break;
    case LupenErgebnis::ZoomFenster:
        // The end point must be measured before the callback runs, so that the callback finds the
        // final values.
        rechteckEnde();
        if (m.zoomFensterZeigen)
            m.zoomFensterZeigen();
        break;
    case LupenErgebnis::ZuKlein:
        platform::msgBox(settings::text(2052) + platform::CrLf + settings::text(2053) +
                         platform::CrLf + settings::text(2054) + platform::CrLf +
                         settings::text(2055));
        // The rectangle stays visible in this case. Without this rule the end point remains where
        // the last accepted move left it.
        if (m.regeln.zuKleinMisstRechteck)
            rechteckEnde();
        break;
    }
}

} // namespace display
