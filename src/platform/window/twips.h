#pragma once

#include <QRect>

namespace platform {

// Twips (1/1440 inch) per screen pixel on each axis, from the screen's logical
// resolution: 15 at 96 DPI.
double twipsPerPixelX();
double twipsPerPixelY();

// Twips for a given logical DPI; the screen functions above use it.
double twipsPerPixelAt(double logicalDpi);

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
// A control's place and size given in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);
double pixelsToTwipsY(int pixels);

} // namespace platform
