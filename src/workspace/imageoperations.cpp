// The filter class's operations on whole pictures besides the filters.
#include "workspace/hlsrgb.h"
#include "workspace/imageprocessdib.h"
#include "workspace/palette.h"
#include "workspace/pictureerror.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

namespace workspace {

namespace {

using detail::Pixels;

// Brightness for comparing two pixels: 222 red + 707 green + 71 blue.
int brightness(const uchar* p) {
    return 222 * p[2] + 707 * p[1] + 71 * p[0];
}

// Writes a channel value that is not limited: outside 0..255 it overflows.
void storeByte(uchar& byte, std::int64_t value) {
    if (value < 0 || value > 255)
        raiseRuntimeError(Err::Overflow, imageProcessClass);
    byte = uchar(value);
}

uchar limited(int value) {
    return uchar(std::clamp(value, 0, 255));
}

// Walks the pixels column by column through hue, saturation and lightness:
// adjust(h, s, l) changes them before the way back. A channel that comes back
// outside 0..255 overflows where it is written.
template <typename Adjust>
void walkThroughHls(const Pixels& to, detail::RunEvents& events, Adjust adjust) {
    detail::walkColumns(to, &events, [&](int c, int y) {
        uchar* p = to.at(c, y);
        float h = 0, s = 0, l = 0;
        ConvertRgbToHls(p[2], p[1], p[0], h, s, l);
        adjust(h, s, l);
        int r = 0, g = 0, b = 0;
        ConvertHlsToRgb(h, s, l, r, g, b);
        storeByte(p[0], b);
        storeByte(p[1], g);
        storeByte(p[2], r);
    });
}

// Copies width × height of `from` into `to`, scan line by scan line.
void copyPixels(const Pixels& from, const Pixels& to) {
    for (int y = 0; y < from.height; ++y)
        std::memcpy(to.line(y), from.line(y), std::size_t(from.width) * 3);
}

// Whether a + m × (b + o) over all bytes b, for every term of AddImages,
// stays within 32 bits for every pair of bytes: then no sum can overflow.
bool addImagesCannotOverflow(std::int32_t fromMultiplier, const std::int32_t fromOffsets[3],
                             std::int32_t toMultiplier, const std::int32_t toOffsets[3]) {
    const auto fits = [](std::int64_t v) {
        return v >= std::numeric_limits<std::int32_t>::min() &&
               v <= std::numeric_limits<std::int32_t>::max();
    };
    for (int k = 0; k < 3; ++k) {
        std::int64_t low = 0;
        std::int64_t high = 0;
        for (const auto& [multiplier, offset] :
             {std::pair{fromMultiplier, fromOffsets[k]}, std::pair{toMultiplier, toOffsets[k]}}) {
            const std::int64_t a = std::int64_t(offset);
            const std::int64_t b = std::int64_t(offset) + 255;
            if (!fits(a) || !fits(b) || !fits(multiplier * a) || !fits(multiplier * b))
                return false;
            low += std::min(multiplier * a, multiplier * b);
            high += std::max(multiplier * a, multiplier * b);
        }
        if (!fits(low) || !fits(high))
            return false;
    }
    return true;
}

} // namespace

template <typename Compare>
void cImageProcessDIB::addByBrightness(const cDIBSection& cFrom, cDIBSection& cTo,
                                       Compare replace) {
    const Pixels to = pixels(cTo, cTo.Width(), cTo.Height());
    const Pixels from = pixels(cFrom, to.width, to.height);
    detail::walkLines(to, nullptr, [&](int c, int y) {
        const uchar* f = from.at(c, y);
        uchar* t = to.at(c, y);
        if (replace(brightness(f), brightness(t)))
            std::memcpy(t, f, 3);
    });
}

void cImageProcessDIB::AddLightest(const cDIBSection& cFrom, cDIBSection& cTo) {
    // Copies the darker cFrom pixel: cTo ends with the darker of the two.
    addByBrightness(cFrom, cTo, std::less<int>());
}

void cImageProcessDIB::AddDarkest(const cDIBSection& cFrom, cDIBSection& cTo) {
    // Copies the lighter cFrom pixel: cTo ends with the lighter of the two.
    addByBrightness(cFrom, cTo, std::greater<int>());
}

bool cImageProcessDIB::AddImages(const cDIBSection& cFrom, cDIBSection& cTo,
                                 std::int32_t lFromMultiplier, std::int32_t lFromOffsetR,
                                 std::int32_t lFromOffsetG, std::int32_t lFromOffsetB,
                                 std::int32_t lToMultiplier, std::int32_t lToOffsetR,
                                 std::int32_t lToOffsetG, std::int32_t lToOffsetB) {
    const Pixels to = pixels(cTo, cTo.Width(), cTo.Height());
    const Pixels from = pixels(cFrom, to.width, to.height);
    // The offsets named R apply to the first byte of a pixel, which is blue.
    const std::int32_t fromOffsets[3] = {lFromOffsetR, lFromOffsetG, lFromOffsetB};
    const std::int32_t toOffsets[3] = {lToOffsetR, lToOffsetG, lToOffsetB};
    if (addImagesCannotOverflow(lFromMultiplier, fromOffsets, lToMultiplier, toOffsets)) {
        detail::walkLines(to, nullptr, [&](int c, int y) {
            const uchar* f = from.at(c, y);
            uchar* t = to.at(c, y);
            for (int k = 0; k < 3; ++k)
                t[k] = limited(lFromMultiplier * (f[k] + fromOffsets[k]) +
                               lToMultiplier * (t[k] + toOffsets[k]));
        });
        return false;
    }
    // Every step checked, column by column, so the walk stops where an
    // overflow first occurs.
    const auto checked = [](std::int64_t v) { return detail::checked32(v, imageProcessClass); };
    detail::walkColumns(to, nullptr, [&](int c, int y) {
        const uchar* f = from.at(c, y);
        uchar* t = to.at(c, y);
        for (int k = 0; k < 3; ++k) {
            const std::int64_t fromTerm = checked(std::int64_t(lFromMultiplier) *
                                                  checked(std::int64_t(f[k]) + fromOffsets[k]));
            const std::int64_t toTerm =
                checked(std::int64_t(lToMultiplier) * checked(std::int64_t(t[k]) + toOffsets[k]));
            t[k] = limited(checked(fromTerm + toTerm));
        }
    });
    return false;
}

void cImageProcessDIB::BlackAndWhite(cDIBSection& cFrom, cDIBSection& cTo) {
    QElapsedTimer started;
    started.start();
    const Pixels to = pixels(cTo, cTo.Width(), cTo.Height());
    const Pixels from = pixels(cFrom, to.width, to.height);
    GrayScale(cFrom);
    const int w = to.width;
    const int h = to.height;
    detail::RunEvents events = startRun(0, w - 1, started);
    // Adds factor × e / 16 (truncated) to the grey of a cFrom pixel.
    const auto spread = [&](int c, int y, int factor, int e) {
        uchar* p = from.at(c, y);
        p[0] = p[1] = p[2] = limited(p[0] + factor * e / 16);
    };
    detail::walkColumns(to, &events, [&](int c, int y) {
        const int v = from.at(c, y)[0];
        int e = 0;
        if (v > 128) {
            std::memset(to.at(c, y), 255, 3);
            e = 127 - v;
        } else {
            std::memset(to.at(c, y), 0, 3);
            e = v > 16 ? v : 0;
        }
        if (c < w - 2)
            spread(c + 1, y, 7, e);
        if (y < h - 1) {
            // The first and the last column never take an error from below.
            const int targets[3][2] = {{c - 1, 3}, {c, 5}, {c + 1, 1}};
            for (const auto& [column, factor] : targets)
                if (column >= 1 && column <= w - 2)
                    spread(column, y + 1, factor, e);
        }
    });
    copyPixels(to, from);
    events.complete();
}

void cImageProcessDIB::ApplyPalette(cDIBSection& cFrom, cDIBSection& cTo, const cPalette& cPal) {
    const Pixels to = pixels(cTo, cTo.Width(), cTo.Height());
    const Pixels from = pixels(cFrom, to.width, to.height);
    const int w = to.width;
    const int h = to.height;
    detail::RunEvents events = startRun(0, w - 1);
    detail::walkColumns(to, &events, [&](int c, int y) {
        const uchar* f = from.at(c, y);
        uchar* t = to.at(c, y);
        // No entry found (0) raises the palette's subscript error here.
        const int index = cPal.ClosestIndex(f[2], f[1], f[0]);
        t[2] = cPal.Red(index);
        t[1] = cPal.Green(index);
        t[0] = cPal.Blue(index);
        const int error[3] = {f[0] - t[0], f[1] - t[1], f[2] - t[2]};
        if (std::abs(error[0]) + std::abs(error[1]) + std::abs(error[2]) <= 3)
            return;
        const auto spread = [&](int column, int line, int factor) {
            uchar* p = from.at(column, line);
            for (int k = 0; k < 3; ++k)
                p[k] = limited(p[k] + factor * error[k] / 16);
        };
        if (c < w - 2)
            spread(c + 1, y, 7);
        if (y < h - 1) {
            const int targets[3][2] = {{c - 1, 0}, {c, 4}, {c + 1, 0}};
            for (const auto& [column, factor] : targets)
                if (column >= 1 && column <= w - 2)
                    spread(column, y + 1, factor);
        }
    });
    copyPixels(to, from);
    events.complete();
}

void cImageProcessDIB::GrayScale(cDIBSection& cTo) {
    const Pixels to = pixels(cTo, cTo.Width(), cTo.Height());
    detail::RunEvents events = startRun(0, to.width - 1);
    detail::walkLines(to, &events, [&](int c, int y) {
        uchar* p = to.at(c, y);
        // Halves to the even neighbour: 24.5 gives 24.
        const double grey = std::nearbyint((707 * p[1] + 222 * p[2] + 71 * p[0]) / 1000.0);
        p[0] = p[1] = p[2] = uchar(grey);
    });
    events.complete();
}

void cImageProcessDIB::AddNoise(cDIBSection& cTo, std::int32_t lPercent, bool bRandom) {
    const Pixels to = pixels(cTo, cTo.Width(), cTo.Height());
    const std::int32_t range =
        detail::checked32(std::int64_t(lPercent) * 128, imageProcessClass) / 100;
    const std::int32_t halfRange = range / 2;
    detail::RunEvents events = startRun(0, to.width - 1);
    // Column by column: the random numbers fall to the pixels in this order.
    detail::walkColumns(to, &events, [&](int c, int y) {
        if (bRandom && !(double(m_random.next() * 100.0f) > double(lPercent)))
            return;
        uchar* p = to.at(c, y);
        for (int k = 0; k < 3; ++k) {
            const double value =
                std::nearbyint(double(m_random.next()) * range + (p[k] - halfRange));
            if (!(value >= std::numeric_limits<std::int32_t>::min() &&
                  value <= std::numeric_limits<std::int32_t>::max()))
                raise(Err::Overflow);
            p[k] = limited(int(value));
        }
    });
    events.complete();
}

void cImageProcessDIB::Fade(cDIBSection& cTo, std::int32_t lAmount) {
    const Pixels to = pixels(cTo, cTo.Width(), cTo.Height());
    detail::RunEvents events = startRun(0, to.width - 1);
    const auto fade = [&](int c, int y) {
        uchar* p = to.at(c, y);
        for (int k = 0; k < 3; ++k)
            storeByte(p[k], std::int64_t(p[k]) * lAmount / 255);
    };
    // Outside 0..255 a byte can overflow, and the walk stops where it does.
    if (lAmount >= 0 && lAmount <= 255)
        detail::walkLines(to, &events, fade);
    else
        detail::walkColumns(to, &events, fade);
    events.complete();
}

void cImageProcessDIB::Lighten(cDIBSection& cTo, std::int32_t lAmount) {
    const Pixels to = pixels(cTo, cTo.Width(), cTo.Height());
    const double factor = lAmount / 100.0 + 1;
    detail::RunEvents events = startRun(0, to.width - 1);
    walkThroughHls(to, events,
                   [&](float&, float&, float& l) { l = std::min(float(l * factor), 1.0f); });
    events.complete();
}

void cImageProcessDIB::Colourise(cDIBSection& cTo, float fHue, float fSaturation) {
    // The saturation used is the pixel's own (0.5 for a hue of exactly 0);
    // the argument is taken and not read.
    Q_UNUSED(fSaturation);
    const Pixels to = pixels(cTo, cTo.Width(), cTo.Height());
    detail::RunEvents events = startRun(0, to.width - 1);
    walkThroughHls(to, events, [&](float& h, float& s, float&) {
        if (h == 0)
            s = 0.5f;
        h = fHue;
    });
    events.complete();
}

} // namespace workspace
