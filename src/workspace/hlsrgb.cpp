#include "workspace/hlsrgb.h"

#include <cmath>
#include <limits>

namespace workspace {

namespace {

// Times 255, halves to the even neighbour (nearbyint in the default rounding
// mode). A value beyond the whole numbers, or none at all, comes back as the
// nearest end of their range, so callers see it outside 0..255.
int toByteValue(float channel) {
    const double value = std::nearbyint(double(channel * 255.0f));
    if (!(value >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return int(value);
}

} // namespace

void ConvertRgbToHls(int r, int g, int b, float& h, float& s, float& l) {
    const float red = float(r / 255.0);
    const float green = float(g / 255.0);
    const float blue = float(b / 255.0);
    const float max = MaxOfThree(red, green, blue);
    const float min = MinOfThree(red, green, blue);
    l = (max + min) / 2;
    if (max == min) {
        s = 0;
        h = 0;
        return;
    }
    const float delta = max - min;
    s = l <= 0.5f ? delta / (max + min) : delta / (2 - max - min);
    // In this order: a tie between red and another channel counts as red.
    if (red == max)
        h = (green - blue) / delta;
    else if (green == max)
        h = 2 + (blue - red) / delta;
    else
        h = 4 + (red - green) / delta;
}

void ConvertHlsToRgb(float h, float s, float l, int& r, int& g, int& b) {
    float red = l;
    float green = l;
    float blue = l;
    if (s != 0) {
        const float m1 = l <= 0.5f ? l * (1 - s) : l - s * (1 - l);
        const float m2 = 2 * l - m1;
        const float d = m2 - m1;
        if (h < 0) {
            red = m2, green = m1, blue = m1 - h * d;
        } else if (h < 1) {
            red = m2, green = m1 + h * d, blue = m1;
        } else if (h < 2) {
            red = m1 - (h - 2) * d, green = m2, blue = m1;
        } else if (h < 3) {
            red = m1, green = m2, blue = m1 + (h - 2) * d;
        } else if (h < 4) {
            red = m1, green = m1 - (h - 4) * d, blue = m2;
        } else {
            red = m1 + (h - 4) * d, green = m1, blue = m2;
        }
    }
    r = toByteValue(red);
    g = toByteValue(green);
    b = toByteValue(blue);
}

float MaxOfThree(float a, float b, float c) {
    if (a > b)
        return a > c ? a : c;
    return c > b ? c : b;
}

float MinOfThree(float a, float b, float c) {
    if (a < b)
        return a < c ? a : c;
    return c < b ? c : b;
}

} // namespace workspace
