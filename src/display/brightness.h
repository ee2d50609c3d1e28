#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

// The brightness table and the 24-bit pixel routine that the viewer and the
// slide show run on their two hidden pictures (destination and source).
namespace display {

// Entry i is the new value of a colour byte whose old value is i.
using HelligkeitsTabelle = std::array<std::uint8_t, 256>;

// One source row per destination row, read only by "HRipple"; nothing fills
// it, so all its entries are 0.
using RippleTabelle = std::array<std::int16_t, 301>;

// The table for a brightness value: e^(h/50) / 5 times i, rounded half to
// even, capped at 255. 80 is the normal brightness, yet not the identity.
HelligkeitsTabelle helligkeitsTabelle(std::int16_t helligkeit);

// The pictures are 24-bit device-independent bitmaps: QImage::Format_BGR888,
// whose rows hold blue, green, red per pixel followed by padding up to
// bytesPerLine, like a Windows bitmap's.
bool isTwentyFourBit(const QImage& image);

enum class ImageProResult {
    Done,
    NotTwentyFourBit, // the destination is no 24-bit bitmap: the message was shown
    UnknownOperation, // a name outside the list: nothing changed, nothing shown
    SourceMismatch,   // the source's bytes do not cover the destination's: nothing changed
};

// Runs the named operation ("Brightness/Contrast", "Invert", "Blur", "HRipple",
// "RGB0", "RGB1", "RGB2", "Apply Changes"; names compared exactly) from src to
// dest through the table, byte by byte over every row including its padding.
// Only "Apply Changes" writes src. A destination that is not 24-bit gets the
// message " 24-bit bitmaps only" and stays unchanged.
ImageProResult doImagePro(const QString& routineToDo, QImage& dest, QImage& src,
                          const HelligkeitsTabelle& tabelle, const RippleTabelle& ripple = {});

} // namespace display
