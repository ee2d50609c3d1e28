#pragma once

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
double pixelsToTwipsY(int pixels);

} // namespace platform
