#pragma once

#include "display/bildgeometrie.h"

class QWidget;
namespace platform {
class ImageControl;
}

namespace display {

// A control's place and size in twips, and setting them: sizes in whole
// pixels, at least one each way, so that the picture factor (the picture's
// width over the shown width) stays a number.
TwipsRechteck twipsGeometrie(const QWidget& control);
void setTwipsGeometrie(QWidget& control, const TwipsRechteck& r);

// The zoom steps of the viewer and the slide show on the picture control,
// centred on a screen of bildschirmBreite x bildschirmHoehe twips (at the top
// left in window mode).
//
// Halving (F1): refused with catalogue text 2065 once a halving changes the
// shown proportions by more than 0.2 against vorigesSeitenverhaeltnis (the
// ratio after the last accepted halving, 0 after a display); the control
// then keeps its place and size. An accepted step stores its ratio there.
bool zoomOutSchritt(platform::ImageControl& image1, double& vorigesSeitenverhaeltnis,
                    double bildschirmBreite, double bildschirmHoehe, bool fenstermodus);
// Doubling (F4): refused with catalogue text 2066 when the control does not
// take the doubled size; it keeps its place and size.
bool zoomInSchritt(platform::ImageControl& image1, double bildschirmBreite, double bildschirmHoehe,
                   bool fenstermodus);

} // namespace display
