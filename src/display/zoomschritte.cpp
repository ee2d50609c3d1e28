/*
 * Halves or doubles the shown size of a picture control. Each step reads the control's rectangle
 * in twips, lets verkleinern or vergrößern compute the new one, and writes it back in whole
 * pixels. The control is hidden while its size changes and visible again on return, whether the
 * step was accepted or refused; a refusal is told in a message and returned as false.
 */
#include "display/zoomschritte.h"

#include "dialogs/dialogs.h"
#include "picture/imagecontrol.h"
#include "settings/module1.h"
#include "window/twips.h"

#include <QWidget>

namespace display {

TwipsRechteck twipsGeometrie(const QWidget& control) {
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    return {control.x() * tx, control.y() * ty, control.width() * tx, control.height() * ty};
}

void setTwipsGeometrie(QWidget& control, const TwipsRechteck& r) {
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    // At 15 twips per pixel a height of 5 twips rounds to 0 pixels and is raised to 1. Left and
    // top have no such floor and may be negative.
    control.setGeometry(qRound(r.left / tx), qRound(r.top / ty), qMax(1, qRound(r.width / tx)),
                        qMax(1, qRound(r.height / ty)));
}

bool zoomOutSchritt(platform::ImageControl& image1, double& vorigesSeitenverhaeltnis,
                    double bildschirmBreite, double bildschirmHoehe, bool fenstermodus) {
    const TwipsRechteck vorher = twipsGeometrie(image1);
    image1.hide();
    const Raster raster{platform::twipsPerPixelX(), platform::twipsPerPixelY()};
    const Verkleinerung schritt = verkleinern(vorher, vorigesSeitenverhaeltnis, bildschirmBreite,
                                              bildschirmHoehe, fenstermodus, raster);
    // Set even when the step is refused: the halved picture stands behind the message, and vorher
    // is put back once that is answered.
    setTwipsGeometrie(image1, schritt.rechteck);
    image1.show();
    if (schritt.abgelehnt) {
        platform::msgBox(settings::text(2065));
        setTwipsGeometrie(image1, vorher);
        return false;
    }
    // Reached only by accepted steps, so a refused halving does not become the measure for the
    // next one.
    vorigesSeitenverhaeltnis = schritt.anzeigeSeitenverhaeltnis;
    return true;
}

bool zoomInSchritt(platform::ImageControl& image1, double bildschirmBreite, double bildschirmHoehe,
                   bool fenstermodus) {
    const TwipsRechteck vorher = twipsGeometrie(image1);
    image1.hide();
    // The limit is in pixels, while vergrößern reckons in twips, hence the conversion for each
    // direction.
    const double grenze = platform::ImageControl::maximumExtent();
    const Vergrößerung schritt =
        vergrößern(vorher, bildschirmBreite, bildschirmHoehe, fenstermodus,
                   grenze * platform::twipsPerPixelX(), grenze * platform::twipsPerPixelY());
    const QSize pixel(qRound(schritt.rechteck.width / platform::twipsPerPixelX()),
                      qRound(schritt.rechteck.height / platform::twipsPerPixelY()));
    // A refusal needs no restoring as in zoomOutSchritt, since the new rectangle is written only
    // further down. The control stays hidden until the message is answered.
    if (schritt.abgelehnt || !image1.setSizeChecked(pixel)) {
        platform::msgBox(settings::text(2066));
        image1.show();
        return false;
    }
    setTwipsGeometrie(image1, schritt.rechteck);
    image1.show();
    return true;
}

} // namespace display
