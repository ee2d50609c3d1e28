#pragma once

namespace workspace {

// Hue, lightness and saturation in single precision. Lightness and
// saturation lie in 0..1; the hue is in sixths of the colour circle and not
// wrapped: red 0, green 2, blue 4, and from RGB it comes out in -1 (pure
// magenta) up to below 5.
void ConvertRgbToHls(int r, int g, int b, float& h, float& s, float& l);

// The way back, each channel times 255 rounded half to even. Hues below -1
// or from 5 up are not wrapped and can give values outside 0..255.
void ConvertHlsToRgb(float h, float s, float l, int& r, int& g, int& b);

float MaxOfThree(float a, float b, float c);
float MinOfThree(float a, float b, float c);

} // namespace workspace
