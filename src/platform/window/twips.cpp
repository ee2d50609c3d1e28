/*
 * Converts between twips and pixels, separately for each axis. The conversions go through
 * twipsPerPixelAt with the primary screen's logical DPI, which is read anew on each call and not
 * cached.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {
namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kDefaultDpi = 96.0;

double screenDpi(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kDefaultDpi;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : kDefaultDpi;
}
} // namespace

double twipsPerPixelAt(double logicalDpi) {
    // A DPI of 144 gives 1440 / 144 = 10 twips per pixel; zero or less counts as 96.
    return kTwipsPerInch / (logicalDpi > 0 ? logicalDpi : kDefaultDpi);
}

double twipsPerPixelX() {
    return twipsPerPixelAt(screenDpi(true));
}
double twipsPerPixelY() {
    return twipsPerPixelAt(screenDpi(false));
}

int twipsToPixelsX(double twips) {
    // Rounds to the nearest pixel instead of cutting: at 96 DPI, 100 twips are 6.67 pixels and
    // give 7.
    return int(std::lround(twips / twipsPerPixelX()));
}
int twipsToPixelsY(double twips) {
    return int(std::lround(twips / twipsPerPixelY()));
}
double pixelsToTwipsX(int pixels) {
    return pixels * twipsPerPixelX();
}
double pixelsToTwipsY(int pixels) {
    return pixels * twipsPerPixelY();
}

QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
            twipsToPixelsY(height)};
}

} // namespace platform
