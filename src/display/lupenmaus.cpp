#include "display/lupenmaus.h"

#include "display/bildgeometrie.h"
#include "display/lupenrechteck.h"
#include "display/xypos.h"
#include "window/keys.h"
#include "window/twips.h"

#include <QLabel>

#include <cmath>

namespace viewer {

long ganzeTwips(double twips) {
    return std::lround(std::nearbyint(twips));
}

void Image1_MouseMove(int button, double xPixel, double yPixel, const LupenPunkte& p,
                      LupenRechteck& Shape1, XYPos* xyPos, double bildFaktor) {
    const long x = ganzeTwips(xPixel * platform::twipsPerPixelX());
    const long y = ganzeTwips(yPixel * platform::twipsPerPixelY());
    if (button & platform::MouseButton::Left) {
        p.rechteckRechts = x;
        const LupenSchritt schritt = lupeBewegen(p.StartX, p.StartY, p.EndX, p.EndY, x, y);
        if (schritt.abbrechen)
            return;
        if (schritt.rechteckAendern)
            Shape1.resize(platform::twipsToPixelsX(schritt.breite),
                          platform::twipsToPixelsY(schritt.hoehe));
        p.EndX = x;
        p.EndY = y;
    }
    if (xyPos) {
        xyPos->lblXPos->setText(QString::number(xPixel * bildFaktor));
        xyPos->lblYPos->setText(QString::number(yPixel * bildFaktor));
    }
}

} // namespace viewer
