/*
 * Supplies the workspace tests with reproducible bitmaps, access to their raw bytes, and helpers
 * that record what a filter does. Pixels are addressed through BytesPerScanLine with three bytes
 * each, and comparisons take in the line padding. A picture that cannot be created, loaded or
 * written ends the run through qFatal, while a missing error or an exhausted number list only
 * marks the test as failed and lets it go on.
 */
#include "testpictures.h"

#include "picture/picture.h"
#include "workspace/imageprocessdib.h"

#include <QTest>

#include <cstring>
#include <random>

using workspace::cDIBSection;

cDIBSection flatPicture(int width, int height, Bgr colour) {
    cDIBSection picture;
    if (!picture.Create(width, height))
        qFatal("cannot create a test picture of %d x %d", width, height);
    // The fill covers whole lines and must come before the pixels, which then overwrite all but
    // the padding. With lines padded to 4 bytes, a width of 5 has 15 pixel bytes and one byte left
    // at 0xA5.
    std::memset(picture.DIBSectionBitsPtr(), 0xA5,
                std::size_t(picture.BytesPerScanLine()) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int c = 0; c < width; ++c)
            setPixel(picture, c, y, colour);
    return picture;
}

cDIBSection testPicture(int width, int height, unsigned seed) {
    cDIBSection picture = flatPicture(width, height, {0, 0, 0});
    // The same size and seed give the same picture, because mt19937's sequence is fixed. Adding,
    // dropping or reordering draws in the loops changes every later random value.
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int c = 0; c < width; ++c) {
            Bgr colour{};
            if (c < width / 3) {
                for (int& v : colour)
                    v = int(random() % 256);
            } else if (c < 2 * width / 3) {
                const int v = ((c / 7) + (y / 7)) % 2 ? 255 : 0;
                colour = {v, v, v};
            } else {
                // Each channel flat at 0 or 255 in its own bands, with a
                // single pixel of the opposite value now and then.
                for (int k = 0; k < 3; ++k) {
                    // Band sizes differ by channel: 5 by 3 pixels for blue, 6 by 5 for green, 7 by
                    // 7 for red. Their edges therefore rarely coincide, and mixed colours arise.
                    // About one value in 13 is then flipped.
                    int v = ((c / (5 + k)) + (y / (3 + 2 * k))) % 2 ? 255 : 0;
                    if (random() % 13 == 0)
                        v = 255 - v;
                    colour[std::size_t(k)] = v;
                }
            }
            setPixel(picture, c, y, colour);
        }
    }
    return picture;
}

cDIBSection copyOf(const cDIBSection& picture) {
    cDIBSection copy;
    if (!copy.Create(picture.Width(), picture.Height()))
        qFatal("cannot copy a test picture");
    // One block copy is enough because equal widths give both bitmaps the same line length.
    std::memcpy(copy.DIBSectionBitsPtr(), picture.DIBSectionBitsPtr(),
                std::size_t(picture.BytesPerScanLine()) * std::size_t(picture.Height()));
    return copy;
}

Bgr pixelAt(const cDIBSection& picture, int column, int line) {
    const uchar* p = picture.DIBSectionBitsPtr() + line * picture.BytesPerScanLine() + column * 3;
    return {p[0], p[1], p[2]};
}

void setPixel(cDIBSection& picture, int column, int line, Bgr colour) {
    uchar* p = picture.DIBSectionBitsPtr() + line * picture.BytesPerScanLine() + column * 3;
    // The cast keeps the low eight bits, so values belong in 0 to 255; 256 would be stored as 0.
    for (int k = 0; k < 3; ++k)
        p[k] = uchar(colour[std::size_t(k)]);
}

QByteArray allBytes(const cDIBSection& picture) {
    if (!picture.DIBSectionBitsPtr())
        return {};
    // The bytes are copied, so the result stays as it is when the picture is filtered afterwards.
    return QByteArray(reinterpret_cast<const char*>(picture.DIBSectionBitsPtr()),
                      picture.BytesPerScanLine() * picture.Height());
}

QByteArray filteredFile(const QString& path, const QList<int>& types) {
    cDIBSection picture;
    picture.CreateFromPicture(platform::loadPicture(path).image);
    cDIBSection buffer;
    if (!picture.DIBSectionBitsPtr() || !buffer.Create(picture.Width(), picture.Height()))
        qFatal("cannot load %s", qPrintable(path));
    workspace::cImageProcessDIB filter;
    // Each pass is given the same picture again, and the result is read from it, not from the
    // buffer. An empty list returns the bytes as loaded.
    for (const int type : types) {
        filter.setFilterType(type);
        filter.ProcessImage(picture, buffer);
    }
    return allBytes(picture);
}

void writeTestBmp(const QString& path, int width, int height, unsigned seed) {
    const QImage pattern = testPicture(width, height, seed).ToImage();
    QImage image = pattern.convertToFormat(QImage::Format_RGB888);
    // A red top row and a blue bottom row: a picture upside down differs.
    for (int c = 0; c < width; ++c) {
        image.setPixelColor(c, 0, Qt::red);
        // Blue is set after red, so a picture of a single row ends up blue.
        image.setPixelColor(c, height - 1, Qt::blue);
    }
    if (!image.save(path, "BMP"))
        qFatal("cannot write %s", qPrintable(path));
}

// Only a PictureError is caught; an exception of another type passes on to the caller.
workspace::PictureError raisedBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const workspace::PictureError& error) {
        return error;
    }
    // qFail records the failure but does not leave this function, so an error with number 0 is
    // returned.
    QTest::qFail("no PictureError was raised", __FILE__, __LINE__);
    return workspace::PictureError(0, {}, {});
}

// The slots hold a pointer to this log, and their connections end with the filter, not with the
// log. The log must therefore stay alive and in place for as long as the filter can raise events.
EventLog::EventLog(workspace::cImageProcessDIB& filter) {
    using workspace::cImageProcessDIB;
    QObject::connect(&filter, &cImageProcessDIB::InitProgress, &filter,
                     [this](int v) { entries << QStringLiteral("InitProgress %1").arg(v); });
    QObject::connect(&filter, &cImageProcessDIB::Progress, &filter,
                     [this](int v) { entries << QStringLiteral("Progress %1").arg(v); });
    QObject::connect(&filter, &cImageProcessDIB::Complete, &filter,
                     [this](int v) { entries << QStringLiteral("Complete %1").arg(v); });
}

QStringList EventLog::withoutTimes() const {
    QStringList result;
    for (const QString& entry : entries)
        result << (entry.startsWith(QLatin1String("Complete")) ? QStringLiteral("Complete")
                                                               : entry);
    return result;
}

float ListedRandom::next() {
    // The count of numbers drawn is also the index of the next one. With two numbers listed, the
    // third call fails the test, returns 0 and leaves the count at 2.
    if (drawn >= numbers.size()) {
        QTest::qFail("more random numbers drawn than listed", __FILE__, __LINE__);
        return 0;
    }
    return numbers[drawn++];
}
