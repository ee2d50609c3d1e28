#pragma once

#include "random/random.h"
#include "workspace/dibsection.h"
#include "workspace/pictureerror.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace workspace {
class cImageProcessDIB;
}

using Bgr = std::array<int, 3>; // blue, green, red as the memory holds them

// A bitmap of the given size whose every pixel is `colour`; its line padding
// filled with 0xA5 so that a test sees any write into it.
workspace::cDIBSection flatPicture(int width, int height, Bgr colour);

// Noise, hard edges and saturated areas: random bytes in the left third,
// black and white blocks of 7 pixels in the middle, and in the right third
// areas of 0 and 255 per channel with single bright and dark pixels in them.
workspace::cDIBSection testPicture(int width, int height, unsigned seed);

// A bitmap of the same size with the same bytes, padding included.
workspace::cDIBSection copyOf(const workspace::cDIBSection& picture);

Bgr pixelAt(const workspace::cDIBSection& picture, int column, int line);
void setPixel(workspace::cDIBSection& picture, int column, int line, Bgr colour);

// The bytes of every line up to BytesPerScanLine, padding included.
QByteArray allBytes(const workspace::cDIBSection& picture);

// The bytes of the picture file as the workspace loads it into its bitmap,
// after the filter types given ran on it one after another.
QByteArray filteredFile(const QString& path, const QList<int>& types);

// A 24-bit BMP file of the size given with noise and hard edges in it
// (testPicture's pattern), top and bottom rows told apart.
void writeTestBmp(const QString& path, int width, int height, unsigned seed = 1);

// Runs `action` and gives the PictureError it raised; fails the test (and
// gives a default error) when none was raised.
workspace::PictureError raisedBy(const std::function<void()>& action);

// The events a filter object raised, as "InitProgress 9", "Progress 3", ...
class EventLog {
public:
    explicit EventLog(workspace::cImageProcessDIB& filter);
    QStringList entries;
    // The entries without the time of Complete ("Complete").
    QStringList withoutTimes() const;
};

// Random numbers from a list, in order; counts the numbers drawn and the seeds.
class ListedRandom : public platform::RandomNumbers {
public:
    explicit ListedRandom(QList<float> numbers = {}) : numbers(std::move(numbers)) {}
    float next() override;
    void seedFromClock() override { ++seeds; }

    QList<float> numbers;
    int drawn = 0;
    int seeds = 0;
};
