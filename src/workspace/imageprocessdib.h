#pragma once

#include "random/random.h"
#include "workspace/dibsection.h"
#include "workspace/pixels.h"

#include <QObject>

#include <cstdint>
#include <vector>

namespace workspace {

class cPalette;

// The filter class of the sharpen/blur workspace: one filter (a type from 1 to
// 13 and, for the convolution types, a square kernel of whole numbers with its
// divisor) run on a 24-bit picture with a second bitmap of the same size as
// work buffer, and further operations on such pictures. Misuse and runs that
// cannot go on raise PictureError (source "Vadud.cImageProcess").
//
// Progress: a run raises InitProgress with the last value Progress will
// report, Progress with 3 × column for every column in order, and Complete
// with the milliseconds it took. The filters compute scan line by scan line
// and raise the column values in the same order, in proportion to the lines
// done; a run that stops raises no Complete.
class cImageProcessDIB : public QObject {
    Q_OBJECT

public:
    // Types 7 to 12 have no kernel of their own; 13 runs the kernel as set.
    enum FilterTypes {
        BoxBlur3 = 1,
        BoxBlur5 = 2,
        Blur = 3,
        BlurMore = 4,
        Sharpen = 5,
        SharpenMore = 6,
        UnsharpMask = 7,
        Relief = 8,
        Mean = 9,
        Minimum = 10,
        Maximum = 11,
        NoFilter = 12,
        UserKernel = 13,
    };

    // random: where AddNoise draws its numbers; the program's generator
    // unless a test hands in its own.
    explicit cImageProcessDIB(platform::RandomNumbers& random = platform::programRandom(),
                              QObject* parent = nullptr);

    // Sets the type and, unless it is 13, builds its kernel and weight. A type
    // outside 1..13 raises "Invalid filter types." and changes nothing.
    void setFilterType(int eType);
    int FilterArraySize() const { return m_filterArraySize; }
    // An odd size from 3 to 9; the kernel becomes that size, all 0. Anything
    // else raises its error and changes nothing.
    void setFilterArraySize(int lSize);
    // iX to the right, iY towards scan line 0, each from -size/2 to size/2;
    // outside that the subscript-out-of-range error.
    std::int32_t FilterValue(int iX, int iY) const;
    void setFilterValue(int iX, int iY, std::int32_t lValue);
    std::int32_t FilterWeight() const { return m_filterWeight; }
    void setFilterWeight(std::int32_t lWeight) { m_filterWeight = lWeight; }

    // Runs the current type on cImage with cBuffer (at least as large) as
    // work buffer; false for type 12 and before a type was set.
    bool ProcessImage(cDIBSection& cImage, cDIBSection& cBuffer);

    // The operations on whole pictures. The two-picture ones walk cTo and read
    // cFrom at the same place, so cFrom must be at least as large.
    void AddLightest(const cDIBSection& cFrom, cDIBSection& cTo);
    void AddDarkest(const cDIBSection& cFrom, cDIBSection& cTo);
    bool AddImages(const cDIBSection& cFrom, cDIBSection& cTo, std::int32_t lFromMultiplier,
                   std::int32_t lFromOffsetR, std::int32_t lFromOffsetG, std::int32_t lFromOffsetB,
                   std::int32_t lToMultiplier, std::int32_t lToOffsetR, std::int32_t lToOffsetG,
                   std::int32_t lToOffsetB);
    void BlackAndWhite(cDIBSection& cFrom, cDIBSection& cTo);
    void ApplyPalette(cDIBSection& cFrom, cDIBSection& cTo, const cPalette& cPal);
    void GrayScale(cDIBSection& cTo);
    void AddNoise(cDIBSection& cTo, std::int32_t lPercent, bool bRandom);
    void Fade(cDIBSection& cTo, std::int32_t lAmount);
    void Lighten(cDIBSection& cTo, std::int32_t lAmount);
    void Colourise(cDIBSection& cTo, float fHue, float fSaturation);

Q_SIGNALS:
    void InitProgress(int lMax);
    void Progress(int lPosition);
    void Complete(int lTimeMs);

private:
    void BuildKernel();
    // Filter the inner pixels of cImage into cBuffer; with writeBack the
    // results go into cImage too, each line as soon as no later line reads it.
    bool ApplyRankFilter(cDIBSection& cImage, cDIBSection& cBuffer, bool writeBack);
    bool ApplyKernel(cDIBSection& cImage, cDIBSection& cBuffer, bool writeBack);
    [[noreturn]] void raise(std::int32_t number) const;
    // The pixels of a walk over width × height of `bitmap` (subscript error
    // when it is smaller or has no memory).
    detail::Pixels pixels(const cDIBSection& bitmap, int width, int height) const;
    // Raises InitProgress for the columns first to last; Complete counts from
    // `started` when given.
    detail::RunEvents startRun(int firstColumn, int lastColumn, QElapsedTimer started = {});
    // AddLightest and AddDarkest: copy the cFrom pixel where `replace` holds
    // for the brightness of the cFrom and the cTo pixel.
    template <typename Compare>
    void addByBrightness(const cDIBSection& cFrom, cDIBSection& cTo, Compare replace);

    platform::RandomNumbers& m_random;
    int m_filterType = 0;
    int m_filterArraySize = 0;
    int m_half = 0;
    // Row-major from iY = -half: the value at (iX, iY) is at
    // (iY + half) * size + iX + half.
    std::vector<std::int32_t> m_kernel;
    std::int32_t m_filterWeight = 0;
};

} // namespace workspace
