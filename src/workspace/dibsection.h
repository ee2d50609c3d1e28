#pragma once

#include "random/random.h"

#include <QImage>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>

class QPainter;

namespace workspace {

// One 24-bit picture laid out as a bottom-up device-independent bitmap:
// Height() scan lines of BytesPerScanLine() bytes (Width() × 3 rounded up to a
// multiple of 4), scan line 0 the bottom row of the picture, each pixel blue,
// green, red; the 0 to 3 bytes that fill a line belong to no pixel. The filter
// class works on this memory in place; drawing and copying address the picture
// top-down, with 0, 0 its top left corner, as a device context does.
//
// Width() and Height() keep the last size asked for, also when the bitmap
// could not be made and after ClearUp; the pixel memory exists exactly when
// DIBSectionBitsPtr() is not null.
class cDIBSection {
public:
    cDIBSection() = default;
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;
    cDIBSection(cDIBSection&&) noexcept = default;
    cDIBSection& operator=(cDIBSection&&) noexcept = default;

    // A black bitmap of the given size in pixels; false, and no bitmap, when
    // either is not positive or the memory cannot be had.
    bool Create(int lWidth, int lHeight);
    // A bitmap of the picture's size holding a copy of it, converted line by
    // line straight into the bitmap's memory. A null picture gives the size
    // 0 × 0 and no bitmap; nothing is reported.
    void CreateFromPicture(const QImage& picThis);
    // The picture top-down as Format_BGR888, copied once; null without a bitmap.
    QImage ToImage() const;

    qsizetype BytesPerScanLine() const { return (qsizetype(m_width) * 3 + 3) & ~qsizetype(3); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uchar* DIBSectionBitsPtr() { return m_bits.get(); }
    const uchar* DIBSectionBitsPtr() const { return m_bits.get(); }

    // Copies the block of `source` at lSrcLeft, lSrcTop into this bitmap at
    // 0, 0; a negative width or height stands for this bitmap's own. Only the
    // part inside both bitmaps is copied; the line padding is never touched.
    void LoadPictureBlt(const cDIBSection& source, int lSrcLeft = 0, int lSrcTop = 0,
                        int lSrcWidth = -1, int lSrcHeight = -1);
    // Draws the block at lSrcLeft, lSrcTop of this bitmap unscaled at
    // lDestLeft, lDestTop; a negative width or height stands for the bitmap's.
    void PaintPicture(QPainter& painter, int lDestLeft = 0, int lDestTop = 0, int lDestWidth = -1,
                      int lDestHeight = -1, int lSrcLeft = 0, int lSrcTop = 0) const;

    // Puts the picture on the clipboard as an image. Asked for a device-
    // independent bitmap, it says it cannot and gives false instead.
    bool CopyToClipboard(bool bAsDIB) const;

    // Seeds the generator from the clock, then fills every pixel with random
    // grey values, or with blue 0 and random green and red.
    void RandomiseBits(bool bGray, platform::RandomNumbers& random = platform::programRandom());

    // Frees the bitmap; the size stays. May be called any number of times.
    void ClearUp() { m_bits.reset(); }

    // A new bitmap of the new size (note: height first) with this picture
    // scaled into it bilinearly, or an exact copy at the same size; null when
    // it cannot be made.
    std::unique_ptr<cDIBSection> Resample(int lNewHeight, int lNewWidth) const;

private:
    struct FreeBits {
        void operator()(uchar* bits) const { std::free(bits); }
    };

    void ResampleBilinear(cDIBSection& target) const;
    uchar* line(int y) { return m_bits.get() + qsizetype(y) * BytesPerScanLine(); }
    const uchar* line(int y) const { return m_bits.get() + qsizetype(y) * BytesPerScanLine(); }

    std::unique_ptr<uchar, FreeBits> m_bits;
    int m_width = 0;
    int m_height = 0;
};

// Test seam: when set, asked before the memory of every bitmap is taken;
// true makes that memory count as not available, as when the system has
// none left (Create then gives false). Unset, only the system decides.
void setBitmapMemoryRefusal(std::function<bool(std::size_t bytes)> refuse);

} // namespace workspace
